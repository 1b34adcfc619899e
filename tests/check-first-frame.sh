#!/usr/bin/env bash
# The start-up benchmark's outside view works: for each program, started once on an X server,
# first_frame sees the map and the first frame of its window and its peak memory then.
# Usage: check-first-frame.sh FIRST_FRAME PROGRAM...
set -euo pipefail
first_frame=$1
shift
for program in "$@"; do
    out=$("$first_frame" "$program")
    echo "$(basename "$program"): $out"
    [[ $out =~ ^map-us\ ([0-9]+)\ frame-us\ ([0-9]+)\ peak-rss-kb\ ([0-9]+)$ ]] ||
        { echo "FAIL: unexpected output" >&2; exit 1; }
    map=${BASH_REMATCH[1]} frame=${BASH_REMATCH[2]} rss=${BASH_REMATCH[3]}
    ((map > 0 && frame >= map && rss > 1000)) || { echo "FAIL: implausible figures" >&2; exit 1; }
done
