# Sourced by the scripts that run the tests: the sanitizers' settings and the environment the tests
# run in.

# intercept_tls_get_addr=0: the leak checker then does not scan dynamic TLS blocks, whose bounds it
# misreads on this glibc for a library loaded at run time: its tracer read a bogus range and
# crashed a window test now and then ("Tracer caught signal 11").
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=0:intercept_tls_get_addr=0:suppressions=$PWD/scripts/asan.supp"
# scripts/ubsan.supp names the reports inside third-party headers; the run stops at any other.
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:suppressions=$PWD/scripts/ubsan.supp"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
# No GL integration, as the program chooses for itself: under Xvfb it only loads Mesa's software
# driver, whose allocations held in its thread-local blocks the leak checker (told not to scan
# dynamic TLS above) reports as leaks, even when a program merely lists its cases.
export QT_XCB_GL_INTEGRATION="${QT_XCB_GL_INTEGRATION:-none}"
if [[ $(id -u) -eq 0 ]]; then
  export QTWEBENGINE_DISABLE_SANDBOX=1
fi
