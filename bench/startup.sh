#!/usr/bin/env bash
# Start-up benchmark: starts the lesson and the floor (a minimal Qt window) alternately on a
# private X server and prints, for each, the median time from exec to the first painted frame
# and the median peak resident memory, and the ratios lesson / floor.
# Usage: bench/startup.sh [RUNS]   (default 11, at least 7)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${MORSE_BUILD_DIR:-$root/build}
runs=${1:-11}
((runs >= 7)) || { echo "use at least 7 runs" >&2; exit 2; }
"$root/scripts/setup.sh" --tests >/dev/null

export MORSE_BENCH_RUNS=$runs MORSE_LESSON=$build/app/morse-lesson
export MORSE_FLOOR=$build/bench/startup_floor
"$root/tests/with-xvfb.sh" --no-wm bash -c '
    measure() {
        local start line
        start=$(date +%s%N)
        line=$(MORSE_STARTUP_PROBE=1 "$1")
        set -- $line
        echo "$(( ($2 - start) / 1000 )) $4"
    }
    # One unmeasured start of each warms the caches for both alike.
    measure "$MORSE_LESSON" >/dev/null; measure "$MORSE_FLOOR" >/dev/null
    for i in $(seq "$MORSE_BENCH_RUNS"); do
        echo "lesson $(measure "$MORSE_LESSON")"
        echo "floor $(measure "$MORSE_FLOOR")"
    done' | /usr/bin/python3 "$root/bench/summarise.py"
