#!/usr/bin/env bash
# Regenerates the window's pictures with ImageMagick. The results are
# committed; the build only compiles them in.
set -euo pipefail
cd "$(dirname "$0")"

# Browse button: a closed folder, 14 x 14, in the 16 standard colours, on an
# olive background that the window masks out.
cat > /tmp/unitbatch_folder.xpm <<'XPM'
/* XPM */
static char *folder[] = {
"14 14 4 1",
"o c #808000",
". c #000000",
"y c #FFFF00",
"w c #FFFFFF",
"oooooooooooooo",
"oooooooooooooo",
"o.....oooooooo",
".wywyw.ooooooo",
".ywywy........",
".wywywywywywy.",
".ywywywywywyw.",
".wywywywywywy.",
".ywywywywywyw.",
".wywywywywywy.",
".ywywywywywyw.",
"..............",
"oooooooooooooo",
"oooooooooooooo"
};
XPM
convert /tmp/unitbatch_folder.xpm -type Palette BMP3:folder.bmp
rm /tmp/unitbatch_folder.xpm

# Picture beside the file group: evening sky, three rows of hills and a camp
# of banners, 210 x 130.
convert -size 210x130 gradient:'#f6c56b'-'#3a5f9e' -rotate 180 \
    -fill '#fff2b0' -draw 'circle 150,62 150,48' \
    -fill '#5d7a3a' -draw 'polygon 0,130 0,80 40,66 85,82 130,64 175,78 210,70 210,130' \
    -fill '#46602b' -draw 'polygon 0,130 0,98 55,86 110,100 160,88 210,96 210,130' \
    -fill '#33461f' -draw 'polygon 0,130 0,114 70,106 140,116 210,108 210,130' \
    -stroke '#2b2b2b' -strokewidth 2 \
    -draw 'line 40,104 40,74' -draw 'line 64,100 64,70' -draw 'line 88,104 88,76' \
    -stroke none \
    -fill '#b22222' -draw 'polygon 41,74 58,78 41,83' \
    -fill '#1f4fa8' -draw 'polygon 65,70 82,74 65,79' \
    -fill '#d8a620' -draw 'polygon 89,76 106,80 89,85' \
    -quality 90 image1.jpg

# The program's icon for Windows (window/unitbatch.rc): the square middle of
# the picture, banners and sun, in the sizes Windows shows.
convert image1.jpg -crop 130x130+36+0 +repage -define icon:auto-resize=64,48,32,16 unitbatch.ico
