#!/usr/bin/env bash
# Renders the application icon from its one SVG source into the PNG sizes of the hicolor icon
# theme, a Windows .ico and a macOS .icns, all kept in the repository.
# Needs librsvg2-bin (rsvg-convert), imagemagick (convert) and icnsutils (png2icns).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
id=io.github.morselesson.MorseLesson
icons=$root/desktop/icons
source=$icons/$id.svg

for size in 16 32 48 64 128 256; do
    mkdir -p "$icons/hicolor/${size}x${size}/apps"
    rsvg-convert -w "$size" -h "$size" "$source" -o "$icons/hicolor/${size}x${size}/apps/$id.png"
done

png() { echo "$icons/hicolor/$1x$1/apps/$id.png"; }
/usr/bin/convert "$(png 16)" "$(png 32)" "$(png 48)" "$(png 64)" "$(png 128)" "$(png 256)" \
    "$icons/$id.ico"
png2icns "$icons/$id.icns" "$(png 16)" "$(png 32)" "$(png 48)" "$(png 128)" "$(png 256)" >/dev/null
echo "icons written to $icons"
