#!/usr/bin/env bash
# Makes DEST a fresh minimal root of a Debian release (debootstrap --variant=minbase), from a
# tarball of such a root kept in a cache outside the checkout (scripts/cache-dirs.sh). The tarball is made anew when it is missing or older than a week,
# so that the root's packages stay close to the release's current ones.
# Needs root. Usage: release-root.sh CODENAME DEST
set -euo pipefail
codename=$1 dest=$2
fail() { echo "release-root: $*" >&2; exit 1; }

[[ $(id -u) -eq 0 ]] || fail "making a root of Debian $codename needs root (debootstrap, chroot)"
command -v debootstrap >/dev/null || fail "debootstrap is not installed"
[[ -e /usr/share/debootstrap/scripts/$codename ]] ||
    fail "this debootstrap does not know Debian $codename"

. "$(dirname "${BASH_SOURCE[0]}")/cache-dirs.sh"
arch=$(dpkg --print-architecture)
cache=$morse_cache/roots
tarball=$cache/debian-$codename-minbase-$arch.tar.gz
mkdir -p "$cache"

# One maker at a time: parallel tests may ask for the same release.
exec 9>"$cache/.lock"
flock 9
if [[ ! -s $tarball ]] || [[ -n $(find "$tarball" -mtime +6) ]]; then
    echo "release-root: debootstrap $codename into the cache (once a week)"
    scratch=$(mktemp -d "$cache/.make-$codename.XXXXXX")
    trap 'rm -rf --one-file-system "$scratch"' EXIT
    debootstrap --variant=minbase "$codename" "$scratch/root" >"$scratch/log" 2>&1 ||
        { tail -n 20 "$scratch/log" >&2; fail "debootstrap $codename failed"; }
    rm -rf "$scratch/root/var/cache/apt/archives/"*.deb
    tar -C "$scratch/root" --numeric-owner -czf "$scratch/root.tar.gz" .
    mv "$scratch/root.tar.gz" "$tarball"
    rm -rf --one-file-system "$scratch"
    trap - EXIT
fi
flock -u 9

mkdir -p "$dest"
tar -C "$dest" --numeric-owner -xzf "$tarball"
