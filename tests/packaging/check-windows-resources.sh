#!/usr/bin/env bash
# The Windows resource scripts compile: the icon resource, and the manifest resource that a
# MinGW build links in. Usage: check-windows-resources.sh RESOURCE_DIR
set -euo pipefail
cd "$1"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for rc in morse-lesson.rc manifest.rc; do
    x86_64-w64-mingw32-windres --preprocessor=cpp "$rc" -O coff -o "$out/${rc%.rc}.o"
done
# The icon holds the six renderings; the manifest resource holds the manifest's text.
[[ $(stat -c %s "$out/morse-lesson.o") -gt 50000 ]] || { echo "FAIL: icon resource too small"; exit 1; }
grep -q "Microsoft.Windows.Common-Controls" "$out/manifest.o" || { echo "FAIL: no manifest"; exit 1; }
echo "windows resources: ok"
