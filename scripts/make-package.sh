#!/usr/bin/env bash
# Makes the Debian package of the lesson in build/, installing what is missing. Arguments go to
# cmake's configure step, for example -DMORSE_AUTHOR_CREDIT="школы № 1". Every run gives the
# package a newer version, so installing it upgrades computers that have an older one.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${MORSE_BUILD_DIR:-$root/build}
"$root/scripts/setup.sh" --package "$@"
rm -f "$build"/morse-lesson_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
ls "$build"/morse-lesson_*.deb
