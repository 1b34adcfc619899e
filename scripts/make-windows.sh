#!/usr/bin/env bash
# Makes the Windows build of the lesson from nothing on Debian 12 or 13: installs what is
# missing, builds Qt for Windows (64-bit, shared, release, only what the lesson uses) from
# Debian's own qt6-base source of the host's Qt version with Debian's MinGW-w64, keeps that Qt in
# a cache outside the checkout and reuses it, cross-builds the lesson and its Qt Test suites,
# and leaves a portable zip and an MSI installer in build-windows/.
#   MORSE_CACHE_DIR  where the Windows Qt is kept (scripts/cache-dirs.sh)
# Further arguments go to the lesson's configure step (-DMORSE_AUTHOR_CREDIT=...).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out=${MORSE_WINDOWS_BUILD_DIR:-$root/build-windows}
. "$root/scripts/cache-dirs.sh"
cache=$morse_cache
toolchain=$root/scripts/windows/mingw-w64-x86_64.cmake
jobs=$(nproc)

"$root/scripts/install-packages.sh" cmake ninja-build qt6-base-dev qt6-base-dev-tools \
    qt6-translations-l10n g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 \
    mingw-w64-x86-64-dev dpkg-dev xz-utils wixl msitools python3

# Qt's build tools (moc, rcc, uic) run on this machine, so the Windows Qt must be the host's
# version: its source is the host's qt6-base source package.
qt_source_version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev)
qt_options=(
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON
    -DQT_BUILD_TESTS=OFF -DQT_BUILD_EXAMPLES=OFF
    # Only Core, Gui, Widgets and Test, with the Windows platform plugin and styles.
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_xml=OFF
    -DFEATURE_concurrent=OFF -DFEATURE_printsupport=OFF
    -DFEATURE_opengl=OFF -DINPUT_opengl=no -DFEATURE_vulkan=OFF
    # Debian's repack has no wintab.h, which tablet support needs; no tablets in the lesson.
    -DFEATURE_tabletevent=OFF
    # In 6.4 the plugin links only with both Direct2D parts off; Windows draws with GDI.
    -DFEATURE_direct2d=OFF -DFEATURE_directwrite3=OFF
    # The lesson shows PNG icons and Windows' own fonts.
    -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_freetype=OFF
)
# The host Qt's CMake files, for its build tools.
host_qt_cmake=/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake
key=$( { echo "$qt_source_version"; printf '%s\n' "${qt_options[@]}"; cat "$toolchain";
         x86_64-w64-mingw32-g++-posix --version | head -n 1; } | sha256sum | cut -c1-16)
qt=$cache/qt-windows/$qt_source_version-$key

build_qt() {
    local scratch
    scratch=$(mktemp -d "$cache/qt-windows/.build.XXXXXX")
    trap 'rm -rf "$scratch"' RETURN
    echo "== Qt $qt_source_version for Windows, into $qt (once)"
    # Debian's source package, through apt with a source list of this machine's own mirrors.
    mkdir -p "$scratch/apt/parts" "$scratch/apt/lists/partial" "$scratch/apt/cache"
    for list in /etc/apt/sources.list.d/*.sources; do
        [[ -e $list ]] && sed 's/^Types: deb$/Types: deb-src/' "$list" >"$scratch/apt/parts/${list##*/}"
    done
    for list in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [[ -e $list ]] && sed -n 's/^deb \(.*\)/deb-src \1/p' "$list" >>"$scratch/apt/parts/host.list"
    done
    local apt=(apt-get -q -o Dir::Etc::SourceList="$scratch/apt/none.list"
               -o Dir::Etc::SourceParts="$scratch/apt/parts" -o Dir::State::Lists="$scratch/apt/lists"
               -o Dir::Cache="$scratch/apt/cache" -o APT::Sandbox::User=root)
    "${apt[@]}" update >"$scratch/apt.log" 2>&1 || { cat "$scratch/apt.log"; exit 1; }
    (cd "$scratch" && "${apt[@]}" source --download-only "qt6-base=$qt_source_version") \
        >>"$scratch/apt.log" 2>&1 || { cat "$scratch/apt.log"; exit 1; }
    # apt checked the files against the signed archive index; dpkg-source needs no keyring.
    dpkg-source -x "$scratch"/qt6-base_*.dsc "$scratch/src" >"$scratch/source.log" 2>&1 ||
        { cat "$scratch/source.log"; exit 1; }

    cmake -S "$scratch/src" -B "$scratch/build" -G Ninja -Wno-dev \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$scratch/prefix" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="$host_qt_cmake" \
        "${qt_options[@]}" >"$scratch/configure.log" 2>&1 ||
        { tail -n 40 "$scratch/configure.log"; exit 1; }
    cmake --build "$scratch/build" --parallel "$jobs" >"$scratch/build.log" 2>&1 ||
        { grep -B 5 -A 20 'FAILED:' "$scratch/build.log" | head -n 60; exit 1; }
    cmake --install "$scratch/build" >/dev/null
    # What Qt's licence asks to go with its libraries.
    mkdir -p "$scratch/prefix/licenses"
    cp "$scratch/src/LICENSES/"{LGPL-3.0-only,GPL-3.0-only,GPL-2.0-only}.txt "$scratch/prefix/licenses/"
    echo "Qt $qt_source_version, built from Debian's qt6-base source package with: ${qt_options[*]}" \
        >"$scratch/prefix/licenses/qt-build.txt"
    mv "$scratch/prefix" "$qt"
}

mkdir -p "$cache/qt-windows"
if [[ ! -e $qt/lib/cmake/Qt6/Qt6Config.cmake ]]; then
    start=$SECONDS
    build_qt
    echo "Qt for Windows built in $((SECONDS - start)) s"
fi

echo "== the lesson for Windows"
cmake -S "$root" -B "$out/build" -G Ninja -Wno-dev -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_PREFIX_PATH="$qt" -DCMAKE_FIND_ROOT_PATH="$qt" -DQT_HOST_PATH=/usr \
    -DQT_HOST_PATH_CMAKE_DIR="$host_qt_cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
    -DMORSE_QT_TRANSLATIONS_DIR=/usr/share/qt6/translations "$@" >/dev/null
cmake --build "$out/build" --parallel "$jobs"
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$out/build/CPackConfig.cmake")

python3 "$root/scripts/windows/stage.py" --qt "$qt" --build "$out/build" \
    --version "$version" --licence "$root/LICENSE" --out "$out"
