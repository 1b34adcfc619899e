#!/usr/bin/env bash
# Starts the built lesson on a private X server and saves a PNG of its window.
# Usage: scripts/screenshot.sh [OUTPUT.png]   (default docs/screenshot.png)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
output=$(realpath -m "${1:-$root/docs/screenshot.png}")
executable=${MORSE_LESSON:-${MORSE_BUILD_DIR:-$root/build}/app/morse-lesson}
mkdir -p "$(dirname "$output")"
export MORSE_SHOT_OUTPUT=$output MORSE_SHOT_EXE=$executable
export MORSE_FIND_WINDOW=$root/tests/lesson-window-id.sh
"$root/tests/with-xvfb.sh" --no-wm bash -c '
    "$MORSE_SHOT_EXE" & pid=$!
    window=$("$MORSE_FIND_WINDOW" "$pid") || { kill "$pid"; exit 1; }
    sleep 0.5
    import -window "$window" "$MORSE_SHOT_OUTPUT"
    kill "$pid"'
echo "saved $output"
