#!/usr/bin/env bash
# Builds the lesson and its tests with warnings as errors, installing what is missing, and runs
# every test: the whole suite in a normal build, the whole suite again with AddressSanitizer and
# UndefinedBehaviorSanitizer, and the core's fuzzer for a bounded time.
#   MORSE_SANITIZERS=0    skip the sanitizer build
#   MORSE_FUZZ_SECONDS=N  fuzz for N seconds (default 60; 0 skips the fuzzer)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${MORSE_BUILD_DIR:-$root/build}
jobs=$(nproc)
passed=0

echo "== build and test"
"$root/scripts/setup.sh" --tests -DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DMORSE_BUILD_TESTS=ON
ctest --test-dir "$build" --output-on-failure --parallel "$jobs"
passed=$((passed + $(ctest --test-dir "$build" -N | sed -n 's/^Total Tests: //p')))

if [[ ${MORSE_SANITIZERS:-1} != 0 ]]; then
    echo "== build and test with AddressSanitizer and UndefinedBehaviorSanitizer"
    MORSE_BUILD_DIR=$build-sanitize "$root/scripts/setup.sh" --tests \
        -DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DMORSE_SANITIZE=ON -DMORSE_HARDEN=OFF
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
        ctest --test-dir "$build-sanitize" --output-on-failure --parallel "$jobs"
    passed=$((passed + $(ctest --test-dir "$build-sanitize" -N | sed -n 's/^Total Tests: //p')))
fi

seconds=${MORSE_FUZZ_SECONDS:-60}
if ((seconds > 0)); then
    echo "== fuzz the core for $seconds s"
    CXX=clang++ cmake -S "$root" -B "$build-fuzz" -G Ninja -Wno-dev -DMORSE_FUZZ=ON \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
    cmake --build "$build-fuzz"
    corpus=$(mktemp -d)
    trap 'rm -rf "$corpus"' EXIT
    # New inputs go to the scratch folder; the committed seeds stay as they are.
    "$build-fuzz/tests/fuzz/fuzz_core" -max_total_time="$seconds" -print_final_stats=1 \
        -artifact_prefix="$build-fuzz/" "$corpus" "$root/tests/fuzz/corpus" 2>&1 | tail -n 15
    [[ ${PIPESTATUS[0]} -eq 0 ]]
    passed=$((passed + 1))
fi

echo "all stages: $passed passed, 0 failed"
