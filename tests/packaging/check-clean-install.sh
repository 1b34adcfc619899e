#!/usr/bin/env bash
# The Debian package on a clean system of the release that built it, as on a classroom
# computer: a minimal root made by debootstrap, the package installed there with
# `apt-get install --no-install-recommends`, and the program started from that root on an X
# server; then piuparts installs, removes and purges it in a copy of the same clean root.
# Needs root (chroot); exits 77 (skipped) without it or on a system that is not Debian.
# Usage: check-clean-install.sh BUILD_DIR
set -euo pipefail
build=$1
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

if [[ $(id -u) -ne 0 ]]; then
    echo "skipped: needs root for chroot"
    exit 77
fi
. /etc/os-release
if [[ ${ID:-} != debian || -z ${VERSION_CODENAME:-} ]]; then
    echo "skipped: builds a clean root of the host's Debian release, and this is ${ID:-unknown}"
    exit 77
fi

work=$(mktemp -d /var/tmp/morse-clean-root.XXXXXX)
cleanup() {
    for mount in "$work/root/proc"; do
        mountpoint -q "$mount" && umount "$mount"
    done
    rm -rf --one-file-system "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; fail "cpack"; }
deb=$(find "$work/out" -maxdepth 1 -name '*.deb' | head -n 1)
[[ -n $deb ]] || fail "no .deb made"

echo "== debootstrap $VERSION_CODENAME (minbase)"
debootstrap --variant=minbase "$VERSION_CODENAME" "$work/base" >"$work/debootstrap.log" 2>&1 ||
    { tail -n 30 "$work/debootstrap.log"; fail "debootstrap"; }
cp -a "$work/base" "$work/root"

echo "== apt-get install --no-install-recommends ./$(basename "$deb")"
cp "$deb" "$work/root/tmp/"
mount -t proc proc "$work/root/proc"
in_root() { DEBIAN_FRONTEND=noninteractive chroot "$work/root" "$@"; }
in_root apt-get update -qq >"$work/apt.log" 2>&1 &&
    in_root apt-get install -y -qq --no-install-recommends "/tmp/$(basename "$deb")" \
        >>"$work/apt.log" 2>&1 || { tail -n 30 "$work/apt.log"; fail "apt-get install"; }
in_root dpkg-query -W -f='${Version}\n' morse-lesson

echo "== the installed program starts in the clean root"
export MORSE_ROOT=$work/root MORSE_FIND_WINDOW=$here/../lesson-window-id.sh
"$here/../with-xvfb.sh" bash -c '
    chroot "$MORSE_ROOT" /usr/bin/morse-lesson 2>"$XDG_RUNTIME_DIR/lesson.log" & pid=$!
    window=$("$MORSE_FIND_WINDOW" "$pid") || {
        echo "FAIL: no window from the installed program" >&2
        cat "$XDG_RUNTIME_DIR/lesson.log" >&2
        kill "$pid"
        exit 1
    }
    wmctrl -i -c "$window"
    wait "$pid"'
umount "$work/root/proc"

echo "== piuparts"
piuparts --existing-chroot="$work/base" -d "$VERSION_CODENAME" "$deb" >"$work/piuparts.log" 2>&1 ||
    { tail -n 40 "$work/piuparts.log"; fail "piuparts"; }
grep -m 1 'PASS: All tests' "$work/piuparts.log"
echo "clean install: ok"
