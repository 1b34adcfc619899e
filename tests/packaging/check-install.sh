#!/usr/bin/env bash
# `cmake --install` puts exactly the expected files into a staging prefix.
# Usage: check-install.sh BUILD_DIR EXPECTED_LIST
set -euo pipefail
build=$1 expected=$2
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
cmake --install "$build" --prefix "$stage" >/dev/null
diff -u "$expected" <(cd "$stage" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
[[ -x $stage/bin/morse-lesson ]]
echo "install layout: ok"
