#!/usr/bin/env bash
# Installs whatever the build needs and is missing, then configures the tree and builds the
# lesson with Ninja. With --package, also what making the Debian package needs, and the files
# the package holds; with --tests, also what the test suite needs, and everything. Further
# arguments go to cmake's configure step.
# Debian 12 and 13 for the installing part (apt-get); elsewhere, install Qt 6 and CMake yourself.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${MORSE_BUILD_DIR:-$root/build}

with_tests=false
with_package=false
case ${1:-} in
--tests) with_tests=true with_package=true && shift ;;
--package) with_package=true && shift ;;
esac

packages=(g++ cmake ninja-build qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libgl-dev
          fonts-liberation2 fontconfig)
if $with_package; then
    # CPack's DEB generator: dpkg-shlibdeps finds the libraries' packages, file the binaries.
    packages+=(dpkg-dev file binutils gzip)
fi
if $with_tests; then
    packages+=(git xvfb xauth xdotool x11-xkb-utils x11-utils openbox wmctrl imagemagick
               dbus dbus-x11 at-spi2-core python3 python3-gi gir1.2-atspi-2.0
               libx11-dev orca desktop-file-utils appstream librsvg2-bin lintian man-db debootstrap piuparts
               clang libclang-rt-dev qt6-gtk-platformtheme binutils-mingw-w64-x86-64)
fi

"$root/scripts/install-packages.sh" "${packages[@]}"

cmake -S "$root" -B "$build" -G Ninja -Wno-dev "$@" >/dev/null
if $with_tests; then
    cmake --build "$build"
elif $with_package; then
    cmake --build "$build" --target morse-lesson morse_docs
else
    cmake --build "$build" --target morse-lesson
fi
