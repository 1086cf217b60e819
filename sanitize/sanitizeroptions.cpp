// SPDX-License-Identifier: MIT
// Defaults that the sanitizer runtimes read at start-up, before ASAN_OPTIONS, UBSAN_OPTIONS
// and LSAN_OPTIONS (which override them).

// A finding ends the program with status 86: neither a status of the program (0, 1, 255) nor a
// crash that a test could take for an expected end.
extern "C" const char *__asan_default_options()
{
    return "exitcode=86:detect_stack_use_after_return=1:check_initialization_order=1"
           ":strict_init_order=1:detect_leaks=1:print_suppressions=0";
}

extern "C" const char *__ubsan_default_options()
{
    return "exitcode=86:halt_on_error=1:print_stacktrace=1";
}

// Leaks of system libraries that Qt loads, which free nothing at exit; none of them holds
// memory that Moltavo allocated.
extern "C" const char *__lsan_default_suppressions()
{
    // D-Bus, reached by Qt's X11 platform: its connection buffer stays at exit.
    return "leak:libdbus-1.so\n";
}
