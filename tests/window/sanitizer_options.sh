# Sourced by the suites that run the window host of build-sanitize: the
# sanitizers stop at the first report, and the leaks that libdbus and SDL keep
# for the life of the process are suppressed (see leak_suppressions.txt).
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
LSAN_OPTIONS=suppressions=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/leak_suppressions.txt:print_suppressions=0
export LSAN_OPTIONS
