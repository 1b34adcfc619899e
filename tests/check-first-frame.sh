#!/usr/bin/env bash
# The start-up benchmark's outside view works: for each program, started once on an X server,
# first_frame sees the map and the first frame of its window and its peak memory then. With
# --same-pixels, the first frames of the two programs given must show the same pixels, to
# within a grey level or two where antialiased edges are blended in another order (the
# lesson's and its content floor's).
# Usage: check-first-frame.sh [--same-pixels] FIRST_FRAME PROGRAM...
set -euo pipefail
same_pixels=false
if [[ ${1:-} == --same-pixels ]]; then
    same_pixels=true
    shift
fi
first_frame=$1
shift
frames=$(mktemp -d)
trap 'rm -rf "$frames"' EXIT

saved=()
for program in "$@"; do
    name=$(basename "$program")
    out=$("$first_frame" --save-frame "$frames/$name.ppm" "$program")
    saved+=("$frames/$name.ppm")
    echo "$name: $out"
    [[ $out =~ ^map-us\ ([0-9]+)\ frame-us\ ([0-9]+)\ peak-rss-kb\ ([0-9]+)$ ]] ||
        { echo "FAIL: unexpected output" >&2; exit 1; }
    map=${BASH_REMATCH[1]} frame=${BASH_REMATCH[2]} rss=${BASH_REMATCH[3]}
    ((map > 0 && frame >= map && rss > 1000)) || { echo "FAIL: implausible figures" >&2; exit 1; }
done

if $same_pixels; then
    (($# == 2)) || { echo "FAIL: --same-pixels compares two programs" >&2; exit 2; }
    echo -n "$(basename "$2") against $(basename "$1"): "
    /usr/bin/python3 "$(dirname "$0")/compare-frames.py" "${saved[0]}" "${saved[1]}" 4 2 \
        "$frames/difference.ppm" || {
        kept=${MORSE_FAILED_FRAMES:-$PWD/failed-frames}
        mkdir -p "$kept"
        cp "$frames"/*.ppm "$kept/"
        echo "the frames and their difference are in $kept" >&2
        exit 1
    }
fi
