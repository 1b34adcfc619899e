#!/usr/bin/env bash
# Start-up benchmark, as the student sees it: on a private X server with no window manager,
# starts the lesson, the content floor (the lesson's first frame painted by one widget) and the
# bare floor (a minimal Qt window of the same size) in triples, in an order that rotates from
# one triple to the next, and measures each from outside with bench/first_frame: exec to the
# window's MapNotify, exec to the first frame of its pixels on the X server, and the peak
# resident memory then. Each run prints the medians and the medians of the triples' ratios
# lesson / content floor, content floor / bare floor and lesson / bare floor.
# Usage: bench/startup.sh [TRIPLES [RUNS]]   (default 15 triples, at least 7; 3 runs)
# MORSE_LESSON may name another build of the lesson, to compare it with the same floors.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${MORSE_BUILD_DIR:-$root/build}
triples=${1:-15}
runs=${2:-3}
((triples >= 7)) || { echo "use at least 7 triples" >&2; exit 2; }
((runs >= 1)) || { echo "use at least 1 run" >&2; exit 2; }
"$root/scripts/setup.sh" --tests >/dev/null

export MORSE_BENCH_TRIPLES=$triples MORSE_FIRST_FRAME=$build/bench/first_frame
export MORSE_LESSON=${MORSE_LESSON:-$build/app/morse-lesson} MORSE_CONTENT_FLOOR=$build/bench/startup_content_floor
export MORSE_FLOOR=$build/bench/startup_floor
for run in $(seq "$runs"); do
    echo "== run $run of $runs"
    "$root/tests/with-xvfb.sh" --no-wm bash -c '
        programs=(lesson content bare)
        declare -A path=([lesson]=$MORSE_LESSON [content]=$MORSE_CONTENT_FLOOR [bare]=$MORSE_FLOOR)
        # One unmeasured start of each warms the caches for all alike.
        for name in "${programs[@]}"; do "$MORSE_FIRST_FRAME" "${path[$name]}" >/dev/null; done
        for i in $(seq 0 $((MORSE_BENCH_TRIPLES - 1))); do
            for k in 0 1 2; do
                name=${programs[$(((i + k) % 3))]}
                echo "$i $name $("$MORSE_FIRST_FRAME" "${path[$name]}")"
            done
        done' | /usr/bin/python3 "$root/bench/summarise.py"
done
