# Sourced by the suites that run the window host of build-sanitize: the
# sanitizers stop at the first report, and the leaks that libdbus, SDL and
# libspeechd keep for the life of the process are suppressed (see
# leak_suppressions.txt).
# Allocations are traced with the slow unwinder, which also walks through
# libraries built without frame pointers (glib's), so that a suppression can
# name the library function that made them.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:fast_unwind_on_malloc=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
LSAN_OPTIONS=suppressions=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/leak_suppressions.txt:print_suppressions=0
export LSAN_OPTIONS
