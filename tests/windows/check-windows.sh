#!/usr/bin/env bash
# The Windows build, proven under Wine on a private X server with a window manager, in a fresh
# Wine prefix: the executable's headers and resources; the cross-built Qt Test suites with the
# Windows platform plugin; the portable folder, unzipped into a folder of its own, played through
# with real clicks; and the MSI installed silently, upgraded from an older build, started from
# Program Files and uninstalled. Prints "windows: N passed, 0 failed" when all hold.
# Usage: check-windows.sh BUILD_WINDOWS_DIR   (as left by scripts/make-windows.sh)
set -euo pipefail
out=$(cd "$1" && pwd)
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$here/../..

"$root/scripts/install-packages.sh" wine wine64 icoutils xclip xvfb xauth xdotool openbox \
    wmctrl x11-utils fonts-liberation2 python3 python3-gi gir1.2-atspi-2.0

zip=$(find "$out" -maxdepth 1 -name 'morse-lesson-*-win64.zip' | head -n 1)
msi=$(find "$out" -maxdepth 1 -name 'morse-lesson-*-win64.msi' | head -n 1)
[[ -n $zip && -n $msi ]] || { echo "FAIL: no zip or MSI in $out" >&2; exit 1; }
stage=${zip%.zip}

work=$(mktemp -d /var/tmp/morse-wine.XXXXXX)
export MORSE_WINE_WORK=$work
# Wine's server keeps its socket in TMPDIR; it goes with the work folder.
mkdir "$work/tmp"
export TMPDIR=$work/tmp
trap 'WINEPREFIX=$work/prefix wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT

export MORSE_WINDOWS_OUT=$out MORSE_WINDOWS_ZIP=$zip MORSE_WINDOWS_MSI=$msi
export MORSE_WINDOWS_STAGE=$stage MORSE_ROOT=$root
"$root/tests/with-xvfb.sh" /usr/bin/python3 "$here/wine_lesson.py"
