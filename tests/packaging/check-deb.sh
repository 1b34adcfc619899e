#!/usr/bin/env bash
# `cpack -G DEB` makes a package with the expected files and dependencies, and the binary it
# installs starts on an X server and shows its window with the application icon.
# Usage: check-deb.sh BUILD_DIR EXPECTED_LIST
set -euo pipefail
build=$1 expected=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; fail "cpack"; }
deb=$(find "$work/out" -maxdepth 1 -name '*.deb' | head -n 1)
[[ -n $deb ]] || fail "no .deb made"

diff -u <(sed 's|^|usr/|' "$expected") \
    <(dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sed 's|^\./||' | LC_ALL=C sort)

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for package in libc6 libqt6widgets6 libqt6gui6 libqt6core6 qt6-qpa-plugins fonts-liberation2; do
    grep -qE "(^|, )$package( |,|$)" <<<"$depends" || fail "Depends lacks $package"
done
[[ $(dpkg-deb -f "$deb" Section) == education ]] || fail "section"
[[ -n $(dpkg-deb -f "$deb" Maintainer) ]] || fail "maintainer"
[[ -n $(dpkg-deb -f "$deb" Description) ]] || fail "description"

dpkg-deb -x "$deb" "$work/root"
export MORSE_INSTALLED=$work/root/usr/bin/morse-lesson
export MORSE_FIND_WINDOW=$here/../lesson-window-id.sh
"$here/../with-xvfb.sh" bash -c '
    "$MORSE_INSTALLED" 2>"$XDG_RUNTIME_DIR/lesson.log" & pid=$!
    window=$("$MORSE_FIND_WINDOW" "$pid") || {
        echo "FAIL: no window from the packaged binary" >&2
        cat "$XDG_RUNTIME_DIR/lesson.log" >&2
        kill $pid
        exit 1
    }
    xprop -id "$window" _NET_WM_ICON | grep -q "Icon (16 x 16)" ||
        { echo "FAIL: the window shows no icon" >&2; kill $pid; exit 1; }
    wmctrl -i -c "$window"
    wait $pid'
echo "deb package: ok"
