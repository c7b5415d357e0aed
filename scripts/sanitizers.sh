# The AddressSanitizer and UndefinedBehaviorSanitizer build that scripts/test and
# scripts/soak share, sourced by both: its folder, its CMake flags, and the options that
# make any finding fatal.
# -O1 keeps the instrumented build quick to compile and its stack traces readable.
sanitizer_dir=build-asan
sanitizer_flags=(-DRD_SANITIZE=ON -DRD_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g")
# Stop at the first report and make it fatal, so no finding scrolls by unnoticed.
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_stack_use_after_return=1:strict_string_checks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
