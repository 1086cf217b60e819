// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <functional>

// Fault injection for the tests of the file side. The library defines renameat2, linkat,
// unlinkat, renameat, openat, getdents64 and faccessat ahead of the C library; each call goes through to
// the C library unless a test armed a fault on it. Linked into a test, it needs no LD_PRELOAD
// (which AddressSanitizer dislikes).
namespace RenameFaults {

enum class Call { Renameat2, Linkat, Unlinkat, Renameat, Openat };

// The n-th call of `call` from now (0 is the next one) first runs `before`, if given, and then
// fails with errorNumber without reaching the file system, or goes through when it is 0.
void arm(Call call, int n, int errorNumber, std::function<void()> before = {});

// Every call of `call` fails with errorNumber until disarm(), as on a file system that lacks it.
void failEvery(Call call, int errorNumber);

// Forgets every armed fault and read limit, and starts counting calls afresh.
void disarm();

// Calls of `call` made since the last disarm().
int calls(Call call);

// Armed faults that fired since the process started.
int fired();

// Calls failed by failEvery() since the process started.
int failedEvery();

// Each getdents64 from now on returns at most about `bytes` of entries, as volumes that hand
// out a few entries a call do (FUSE, NFS, CIFS); 0 reads as much as the caller asks again.
void limitDirectoryReads(std::size_t bytes);

// Each faccessat from now on, the question whether a file may be written, first waits this
// many microseconds, as on a slow or remote volume; 0 answers at once again.
void slowAccessChecks(unsigned microseconds);

} // namespace RenameFaults
