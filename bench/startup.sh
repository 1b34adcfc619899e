#!/usr/bin/env bash
# Start-up benchmark, as the student sees it: on a private X server with no window manager,
# starts the lesson and the floor (a minimal Qt window of the same size) alternately, in pairs,
# and measures each from outside with bench/first_frame: exec to the window's MapNotify, exec to
# the first frame of its pixels on the X server, and the peak resident memory then. Prints the
# medians and the medians of the pairs' ratios lesson / floor.
# Usage: bench/startup.sh [PAIRS]   (default 15, at least 7)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${MORSE_BUILD_DIR:-$root/build}
pairs=${1:-15}
((pairs >= 7)) || { echo "use at least 7 pairs" >&2; exit 2; }
"$root/scripts/setup.sh" --tests >/dev/null

export MORSE_BENCH_PAIRS=$pairs MORSE_FIRST_FRAME=$build/bench/first_frame
export MORSE_LESSON=$build/app/morse-lesson MORSE_FLOOR=$build/bench/startup_floor
"$root/tests/with-xvfb.sh" --no-wm bash -c '
    # One unmeasured start of each warms the caches for both alike.
    "$MORSE_FIRST_FRAME" "$MORSE_LESSON" >/dev/null
    "$MORSE_FIRST_FRAME" "$MORSE_FLOOR" >/dev/null
    for i in $(seq "$MORSE_BENCH_PAIRS"); do
        echo "lesson $("$MORSE_FIRST_FRAME" "$MORSE_LESSON")"
        echo "floor $("$MORSE_FIRST_FRAME" "$MORSE_FLOOR")"
    done' | /usr/bin/python3 "$root/bench/summarise.py"
