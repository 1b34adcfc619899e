#!/usr/bin/env bash
# Builds the lesson and its tests with warnings as errors, installing what is missing, and runs
# every test.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${MORSE_BUILD_DIR:-$root/build}
"$root/scripts/setup.sh" --tests -DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DMORSE_BUILD_TESTS=ON
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)"
