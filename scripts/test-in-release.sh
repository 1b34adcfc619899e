#!/usr/bin/env bash
# Runs the whole suite (scripts/run-tests.sh, without the sanitizer, fuzz and Windows stages)
# inside a fresh minimal root of another Debian release, on a copy of this checkout, as a new
# developer on that release would. Downloaded packages are kept in the cache beside the root's
# tarball, so that a later run installs without downloading them again.
# Needs root. Usage: test-in-release.sh CODENAME
set -euo pipefail
codename=$1
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
. "$root/scripts/cache-dirs.sh"
fail() { echo "test-in-release: $*" >&2; exit 1; }

[[ $(id -u) -eq 0 ]] || fail "testing in a root of Debian $codename needs root (chroot)"
work=$(mktemp -d /var/tmp/morse-release-"$codename".XXXXXX)
trap 'rm -rf --one-file-system "$work"' EXIT
# release-root.sh says in one line why it could not make the root.
"$root/scripts/release-root.sh" "$codename" "$work/root" || exit 1

# The checkout as it stands, uncommitted files included, with its history (for the version).
mkdir "$work/root/src"
git -C "$root" ls-files -z --cached --others --exclude-standard |
    tar -C "$root" --null -T - -cf - | tar -C "$work/root/src" -xf -
cp -a "$root/.git" "$work/root/src/.git"

apt_cache=$(apt_archives_for "$codename")
cp /etc/resolv.conf "$work/root/etc/resolv.conf"

# In a mount namespace of its own, every mount below goes when the run ends, however it ends.
unshare --mount --propagation private bash -euo pipefail -c '
    work=$1 cache=$2 apt_cache=$3
    # The root is a mount point of its own, as a real system'"'"'s is: tools inside that make
    # mount namespaces (unshare, piuparts) need that.
    mount --bind "$work/root" "$work/root"
    mount -t proc proc "$work/root/proc"
    mount --rbind /sys "$work/root/sys"
    mount --rbind /dev "$work/root/dev"
    mount -t tmpfs tmpfs "$work/root/dev/shm"
    mount -t tmpfs tmpfs "$work/root/tmp"
    mount --bind "$apt_cache" "$work/root/var/cache/apt/archives"
    # The suite inside makes clean roots too, from the same cache.
    mkdir -p "$work/root$cache"
    mount --bind "$cache" "$work/root$cache"
    exec chroot "$work/root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root \
        LANG=C.UTF-8 MORSE_CACHE_DIR="$cache" MORSE_SANITIZERS=0 MORSE_FUZZ_SECONDS=0 \
        MORSE_WINDOWS=0 MORSE_OTHER_RELEASE=0 /src/scripts/run-tests.sh
' bash "$work" "$morse_cache" "$apt_cache"
