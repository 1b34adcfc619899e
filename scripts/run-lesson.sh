#!/usr/bin/env bash
# Builds the lesson, installing what is missing, and starts it.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${MORSE_BUILD_DIR:-$root/build}
"$root/scripts/setup.sh"
exec "$build/app/morse-lesson"
