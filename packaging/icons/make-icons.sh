#!/usr/bin/env bash
# Renders the program icon's PNG sizes from org.quillery.Quillery.mvg with
# ImageMagick: drawn at 128 x 128 and scaled down. The 32 x 32 icon
# of the window is a 256-colour (palette) PNG. Run it after changing the
# artwork and commit the PNGs.
set -euo pipefail
cd "$(dirname "$0")"
name=org.quillery.Quillery
big=$(mktemp --suffix=.png)
convert -background none "mvg:$name.mvg" "$big"
for size in 48 64 128; do
  convert "$big" -resize ${size}x${size} -strip "PNG32:$name-$size.png"
done
convert "$big" -resize 32x32 -strip -colors 255 "PNG8:$name-32.png"
rm -f "$big"
