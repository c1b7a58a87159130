#!/usr/bin/env bash
# Regenerates the program's icons with ImageMagick: the window's picture
# (window/images/make_images.sh) redrawn on a square with rounded corners. The
# results are committed; the build only installs them.
set -euo pipefail
cd "$(dirname "$0")"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

size=256
# Scene coordinates are those of the 210 x 130 window picture; the icon shows
# its 130 x 130 middle.
k=$(awk -v s="$size" 'BEGIN { printf "%.6f", s / 130 }')
m="scale $k,$k translate -30,0"
convert -size ${size}x${size} gradient:'#f6c56b'-'#3a5f9e' -rotate 180 \
    -fill '#fff2b0' -draw "$m circle 138,56 138,43" \
    -fill '#5d7a3a' -draw "$m polygon 0,130 0,80 40,66 85,82 130,64 175,78 210,70 210,130" \
    -fill '#46602b' -draw "$m polygon 0,130 0,98 55,86 110,100 160,88 210,96 210,130" \
    -fill '#33461f' -draw "$m polygon 0,130 0,114 70,106 140,116 210,108 210,130" \
    -stroke '#2b2b2b' -strokewidth 4 \
    -draw "$m line 40,104 40,74" -draw "$m line 64,100 64,70" -draw "$m line 88,104 88,76" \
    -stroke none \
    -fill '#b22222' -draw "$m polygon 41,74 58,78 41,83" \
    -fill '#1f4fa8' -draw "$m polygon 65,70 82,74 65,79" \
    -fill '#d8a620' -draw "$m polygon 89,76 106,80 89,85" \
    "$work/scene.png"
r=$((size / 8))
convert -size ${size}x${size} xc:none -fill white \
    -draw "roundrectangle 0,0 $((size - 1)),$((size - 1)) $r,$r" "$work/mask.png"
convert "$work/scene.png" "$work/mask.png" -alpha off -compose CopyOpacity -composite \
    "$work/icon.png"
for s in 48 128; do
    convert "$work/icon.png" -resize ${s}x${s} -strip -define png:exclude-chunks=date,time \
        "icons/unitbatch-$s.png"
done
