#!/usr/bin/env bash
# The start-up benchmark's outside view works, and its content floor is honest. For each
# program, started once on an X server, first_frame sees the map and the first frame of its
# window and its peak memory then; and the content floor's first frame shows the lesson's
# pixels, to within a grey level or two where antialiased edges are blended in another order.
# Usage: check-first-frame.sh FIRST_FRAME FLOOR CONTENT_FLOOR LESSON
set -euo pipefail
first_frame=$1 floor=$2 content_floor=$3 lesson=$4
frames=$(mktemp -d)
trap 'rm -rf "$frames"' EXIT

for program in "$floor" "$content_floor" "$lesson"; do
    name=$(basename "$program")
    out=$("$first_frame" --save-frame "$frames/$name.ppm" "$program")
    echo "$name: $out"
    [[ $out =~ ^map-us\ ([0-9]+)\ frame-us\ ([0-9]+)\ peak-rss-kb\ ([0-9]+)$ ]] ||
        { echo "FAIL: unexpected output" >&2; exit 1; }
    map=${BASH_REMATCH[1]} frame=${BASH_REMATCH[2]} rss=${BASH_REMATCH[3]}
    ((map > 0 && frame >= map && rss > 1000)) || { echo "FAIL: implausible figures" >&2; exit 1; }
done

echo -n "content floor against the lesson: "
/usr/bin/python3 "$(dirname "$0")/compare-frames.py" "$frames/$(basename "$lesson").ppm" \
    "$frames/$(basename "$content_floor").ppm" 4 2 "$frames/difference.ppm" || {
    mkdir -p "${MORSE_FAILED_FRAMES:-$PWD/failed-frames}"
    cp "$frames"/*.ppm "${MORSE_FAILED_FRAMES:-$PWD/failed-frames}/"
    echo "the frames and their difference are in ${MORSE_FAILED_FRAMES:-$PWD/failed-frames}" >&2
    exit 1
}
