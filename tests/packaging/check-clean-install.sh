#!/usr/bin/env bash
# The Debian package on clean systems, as on classroom computers: for each supported release
# (Debian 12 "bookworm", Debian 13 "trixie"), a fresh minimal root (debootstrap minbase, from
# the cache of scripts/release-root.sh), the package installed there with
# `apt-get install --no-install-recommends`, and the program started from that root on an X
# server. A package built on one release installs on that release and the later ones; on an
# earlier release apt must refuse it, since the libraries it was linked with are not there.
# Then piuparts installs, removes and purges it in a clean root of the release that built it.
# Needs root (chroot); exits 77 (skipped) without it or on a system that is not Debian 12 or 13.
# Usage: check-clean-install.sh BUILD_DIR
set -euo pipefail
build=$1
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
release_root=$here/../../scripts/release-root.sh
. "$here/../../scripts/cache-dirs.sh"
releases=(bookworm trixie)

if [[ $(id -u) -ne 0 ]]; then
    echo "skipped: needs root for chroot"
    exit 77
fi
. /etc/os-release
host=-1
for i in "${!releases[@]}"; do
    [[ ${ID:-} == debian && ${VERSION_CODENAME:-} == "${releases[i]}" ]] && host=$i
done
if ((host < 0)); then
    echo "skipped: installs into clean roots of Debian 12 and 13, and this is ${PRETTY_NAME:-unknown}"
    exit 77
fi

work=$(mktemp -d /var/tmp/morse-clean-root.XXXXXX)
mounted=()
cleanup() {
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
        umount "${mounted[i]}" 2>/dev/null || true
    done
    rm -rf --one-file-system "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; fail "cpack"; }
deb=$(find "$work/out" -maxdepth 1 -name '*.deb' | head -n 1)
[[ -n $deb ]] || fail "no .deb made"
deb_name=$(basename "$deb")

# A fresh root of a release, with the package copied in and apt's downloads kept in the cache.
make_root() {
    local codename=$1 root=$2
    "$release_root" "$codename" "$root" || fail "no clean root of $codename"
    cp "$deb" "$root/tmp/"
    mount --bind "$(apt_archives_for "$codename")" "$root/var/cache/apt/archives"
    mounted+=("$root/var/cache/apt/archives")
    mount -t proc proc "$root/proc"
    mounted+=("$root/proc")
}

for i in "${!releases[@]}"; do
    codename=${releases[i]}
    root=$work/$codename
    make_root "$codename" "$root"
    in_root() { DEBIAN_FRONTEND=noninteractive chroot "$root" "$@"; }
    in_root apt-get update -qq >"$work/apt-$codename.log" 2>&1 ||
        { tail -n 30 "$work/apt-$codename.log"; fail "apt-get update in $codename"; }

    if ((i < host)); then
        echo "== $codename refuses the package built on ${releases[host]}"
        # Not quiet: apt names the unmet dependency only then.
        if in_root apt-get install -y --no-install-recommends "/tmp/$deb_name" \
            >>"$work/apt-$codename.log" 2>&1; then
            fail "apt installed on $codename a package built on ${releases[host]}"
        fi
        grep -E "^ *morse-lesson : Depends: .* but it is not (installable|going to be installed)" \
            "$work/apt-$codename.log" ||
            { tail -n 20 "$work/apt-$codename.log"; fail "apt refused for another reason"; }
        continue
    fi

    echo "== $codename: apt-get install --no-install-recommends ./$deb_name"
    in_root apt-get install -y -qq --no-install-recommends "/tmp/$deb_name" \
        >>"$work/apt-$codename.log" 2>&1 ||
        { tail -n 30 "$work/apt-$codename.log"; fail "apt-get install in $codename"; }
    in_root dpkg-query -W -f='${Version}\n' morse-lesson

    echo "== $codename: the installed program starts"
    export MORSE_ROOT=$root MORSE_FIND_WINDOW=$here/../lesson-window-id.sh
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
done

echo "== piuparts on ${releases[host]}"
"$release_root" "${releases[host]}" "$work/piuparts-base" || fail "no clean root for piuparts"
TMPDIR=$work piuparts --existing-chroot="$work/piuparts-base" -d "${releases[host]}" "$deb" \
    >"$work/piuparts.log" 2>&1 || { tail -n 40 "$work/piuparts.log"; fail "piuparts"; }
grep -m 1 'PASS: All tests' "$work/piuparts.log"
echo "clean install: ok"
