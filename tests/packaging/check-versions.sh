#!/usr/bin/env bash
# Each configure gives the package a version that sorts after the one before, so that a rebuilt
# package upgrades the installed one; the metainfo's release and the packaged changelog carry
# the same version, also after a second configure and build in the same folder.
# Usage: check-versions.sh SOURCE_DIR
set -euo pipefail
source=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

configured_version() {
    cmake -S "$source" -B "$work/build" -G Ninja -Wno-dev -DMORSE_BUILD_TESTS=OFF >/dev/null
    cmake --build "$work/build" --target morse_docs >/dev/null
    local version changelog
    version=$(sed -n 's/^set(CPACK_DEBIAN_PACKAGE_VERSION "\(.*\)")$/\1/p' \
        "$work/build/CPackConfig.cmake")
    changelog=$(gzip -dc "$work/build/desktop/gz/changelog.gz" | sed -n '1s/^morse-lesson (\(.*\)) .*/\1/p')
    [[ $changelog == "$version" ]] || fail "package version $version, changelog $changelog"
    echo "$version"
}

first=$(configured_version)
sleep 1.1
second=$(configured_version)
echo "versions: $first, then $second"
[[ $first =~ ^[0-9]+\.[0-9]+\.[0-9]+\+r[0-9]+\.[0-9]{14}$ ]] || fail "version $first"
dpkg --compare-versions "$second" gt "$first" || fail "$second does not sort after $first"
metainfo=$(find "$work/build" -name '*.metainfo.xml' | head -n 1)
grep -q "<release version=\"$second\"" "$metainfo" || fail "metainfo release is not $second"
echo "versions: ok"
