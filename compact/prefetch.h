// SPDX-License-Identifier: MIT
#pragma once

// Asks memory for what lies at the address, ahead of reading it: for walks through a million
// names or slots in an order of their own, where each read would otherwise wait for memory.
inline void prefetch([[maybe_unused]] const void *address)
{
#if defined(__GNUC__)
    __builtin_prefetch(address);
    // GCC sees no effect in a prefetch: a function that only asks ahead would be found pure and
    // its call dropped. This empty statement is an effect it keeps.
    asm volatile("" : : "r"(address));
#endif
}
