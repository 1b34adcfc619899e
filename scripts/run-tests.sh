#!/usr/bin/env bash
# Builds the lesson and its tests with warnings as errors, installing what is missing, and runs
# every test: the whole suite in a normal build, the whole suite again with AddressSanitizer and
# UndefinedBehaviorSanitizer, the core's fuzzer for a bounded time, the Windows build under Wine,
# and the whole suite once more inside a fresh root of the other supported Debian release
# (12 "bookworm", 13 "trixie").
#   MORSE_SANITIZERS=0    skip the sanitizer build
#   MORSE_FUZZ_SECONDS=N  fuzz for N seconds (default 60; 0 skips the fuzzer)
#   MORSE_WINDOWS=0       skip the Windows build and its tests under Wine
#   MORSE_OTHER_RELEASE=0 skip the other release's suite (it needs root and debootstrap)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${MORSE_BUILD_DIR:-$root/build}
jobs=$(nproc)
passed=0
summary=()
scratch=()
trap 'rm -rf "${scratch[@]}"' EXIT

release=unknown
[[ -r /etc/os-release ]] && release=$(. /etc/os-release && echo "${VERSION_CODENAME:-unknown}")
case $release in
bookworm) other_release=trixie ;;
trixie) other_release=bookworm ;;
*) other_release= ;;
esac

# The tests a build's ctest runs: those not disabled on this system.
tests_in() {
    ctest --test-dir "$1" -N --show-only=json-v1 | /usr/bin/python3 -c '
import json, sys
tests = json.load(sys.stdin)["tests"]
print(sum(not any(p["name"] == "DISABLED" and p["value"] for p in t.get("properties", []))
          for t in tests))'
}

# Runs a stage whose output ends with "WORD: N passed, 0 failed", shows that output, and sets
# `counted` to N.
run_counted() {
    local word=$1 log
    shift
    log=$(mktemp)
    scratch+=("$log")
    "$@" 2>&1 | tee "$log"
    [[ ${PIPESTATUS[0]} -eq 0 ]] || exit 1
    counted=$(sed -n "s/^$word: \([0-9]*\) passed, 0 failed\$/\1/p" "$log" | tail -n 1)
    [[ -n $counted ]] || { echo "no count from $*" >&2; exit 1; }
}

echo "== build and test"
"$root/scripts/setup.sh" --tests -DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DMORSE_BUILD_TESTS=ON
ctest --test-dir "$build" --output-on-failure --parallel "$jobs"
passed=$((passed + $(tests_in "$build")))

if [[ ${MORSE_SANITIZERS:-1} != 0 ]]; then
    echo "== build and test with AddressSanitizer and UndefinedBehaviorSanitizer"
    MORSE_BUILD_DIR=$build-sanitize "$root/scripts/setup.sh" --tests \
        -DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DMORSE_SANITIZE=ON -DMORSE_HARDEN=OFF
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
        LSAN_OPTIONS=suppressions=$root/tests/sanitizer/lsan.supp \
        ctest --test-dir "$build-sanitize" --output-on-failure --parallel "$jobs"
    passed=$((passed + $(tests_in "$build-sanitize")))
fi

seconds=${MORSE_FUZZ_SECONDS:-60}
if ((seconds > 0)); then
    echo "== fuzz the core for $seconds s"
    CXX=clang++ cmake -S "$root" -B "$build-fuzz" -G Ninja -Wno-dev -DMORSE_FUZZ=ON \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
    cmake --build "$build-fuzz"
    corpus=$(mktemp -d)
    scratch+=("$corpus")
    # New inputs go to the scratch folder; the committed seeds stay as they are.
    "$build-fuzz/tests/fuzz/fuzz_core" -max_total_time="$seconds" -print_final_stats=1 \
        -artifact_prefix="$build-fuzz/" "$corpus" "$root/tests/fuzz/corpus" 2>&1 | tail -n 15
    [[ ${PIPESTATUS[0]} -eq 0 ]]
    passed=$((passed + 1))
fi
if [[ ${MORSE_WINDOWS:-1} != 0 ]]; then
    echo "== the Windows build, under Wine"
    MORSE_WINDOWS_BUILD_DIR=$build-windows "$root/scripts/make-windows.sh"
    run_counted windows "$root/tests/windows/check-windows.sh" "$build-windows"
    passed=$((passed + counted))
fi
summary+=("Debian $release (here, $SECONDS s): $passed passed, 0 failed")

if [[ ${MORSE_OTHER_RELEASE:-1} != 0 ]]; then
    [[ -n $other_release ]] ||
        { echo "the other release's suite: this is not Debian 12 or 13 but $release" >&2; exit 1; }
    echo "== the whole suite in a fresh root of Debian $other_release"
    start=$SECONDS
    run_counted total "$root/scripts/test-in-release.sh" "$other_release"
    passed=$((passed + counted))
    summary+=("Debian $other_release (fresh root, $((SECONDS - start)) s): $counted passed, 0 failed")
fi

printf '%s\n' "${summary[@]}"
echo "total: $passed passed, 0 failed"
