// The end of a test program with windows.
#pragma once

#include <unistd.h>

#include <cstdio>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace vt::test {

// Leaves without the exit handlers, once the application object is gone: the one that ends Qt's
// D-Bus thread (started for the accessibility bridge of the first window) now and then waits on
// that thread for ever. The leak check they would run is run here.
[[noreturn]] inline void ExitWithoutHandlers(int rc) {
    std::fflush(nullptr);
#if defined(__SANITIZE_ADDRESS__)
    __lsan_do_leak_check();
#endif
    _exit(rc);
}

}  // namespace vt::test
