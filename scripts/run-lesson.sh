#!/usr/bin/env bash
# Builds the lesson, installing what is missing, and starts it.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/setup.sh"
echo "The window does not exist yet: the lesson core is built, there is nothing to start."
