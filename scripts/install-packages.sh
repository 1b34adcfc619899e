#!/usr/bin/env bash
# Installs those of the named Debian packages that are not installed yet, with apt-get (through
# sudo when not run as root); does nothing when all are there. Waits for another apt or dpkg
# run to finish rather than fail on its lock.
# Usage: install-packages.sh PACKAGE...
set -euo pipefail
if ! command -v dpkg-query >/dev/null 2>&1; then
    echo "No dpkg here: install by hand what these need: $*"
    exit 0
fi
missing=()
for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
        missing+=("$package")
done
((${#missing[@]})) || exit 0
echo "Installing: ${missing[*]}"
sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
lock=(-o DPkg::Lock::Timeout=600)
"${sudo[@]}" apt-get "${lock[@]}" update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get "${lock[@]}" install -y -qq \
    --no-install-recommends "${missing[@]}"
