#!/usr/bin/env bash
# `cpack -G DEB` makes a package with the expected files and dependencies that lintian
# (--pedantic) finds nothing in, and the binary it installs starts on an X server and shows
# its window with the application icon.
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
# Debian 13 renamed some libraries' packages for 64-bit time (libqt6core6t64).
for package in libc6 libqt6widgets6 libqt6gui6 libqt6core6 fonts-liberation2; do
    grep -qE "(^|, )$package(t64)?( |,|$)" <<<"$depends" || fail "Depends lacks $package"
done
# Debian 12's qt6-qpa-plugins holds only the VNC and TUIO plugins; X11's is in libqt6gui6.
grep -q qt6-qpa-plugins <<<"$depends" && fail "Depends names qt6-qpa-plugins"
version=$(dpkg-deb -f "$deb" Version)
metainfo_version=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO --wildcards '*.metainfo.xml' |
    sed -n 's/.*<release version="\([^"]*\)".*/\1/p')
[[ $version == "$metainfo_version" ]] ||
    fail "package version $version, metainfo release $metainfo_version"
dpkg-deb -f "$deb" Maintainer | grep -qv '@localhost' || fail "maintainer address"

# Lintian leaves scratch files in TMPDIR; they go with the work folder.
TMPDIR=$work lintian --pedantic --display-level '>=pedantic' --tag-display-limit 0 "$deb" 2>&1 |
    grep -v 'running with root privileges' >"$work/lintian.log" || true
if grep -qE '^[EWP]: |binary-has-unneeded-section' "$work/lintian.log"; then
    cat "$work/lintian.log"
    fail "lintian"
fi
echo "lintian --pedantic: nothing found"
[[ $(dpkg-deb -f "$deb" Section) == education ]] || fail "section"
[[ -n $(dpkg-deb -f "$deb" Maintainer) ]] || fail "maintainer"
[[ -n $(dpkg-deb -f "$deb" Description) ]] || fail "description"

# Without dpkg-shlibdeps cpack must refuse, not make a package that names no libraries. The
# program is hidden in a private mount namespace, which needs root.
if [[ $(id -u) -eq 0 ]]; then
    shlibdeps=$(command -v dpkg-shlibdeps)
    if unshare -m sh -c 'mount --bind /dev/null "$1" && shift && exec "$@"' sh "$shlibdeps" \
        cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/no-shlibdeps" \
        >"$work/no-shlibdeps.log" 2>&1; then
        fail "cpack made a package without dpkg-shlibdeps"
    fi
    grep -q "needs dpkg-shlibdeps" "$work/no-shlibdeps.log" ||
        { cat "$work/no-shlibdeps.log"; fail "no clear message without dpkg-shlibdeps"; }
    [[ -z $(find "$work/no-shlibdeps" -name '*.deb' 2>/dev/null) ]] ||
        fail "a package was left without dpkg-shlibdeps"
    echo "without dpkg-shlibdeps: refused"
fi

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
    # The icon follows the first frame.
    for _ in $(seq 50); do
        xprop -id "$window" _NET_WM_ICON | grep -q "Icon (16 x 16)" && break
        sleep 0.1
    done
    xprop -id "$window" _NET_WM_ICON | grep -q "Icon (16 x 16)" ||
        { echo "FAIL: the window shows no icon" >&2; kill $pid; exit 1; }
    wmctrl -i -c "$window"
    wait $pid'
echo "deb package: ok"
