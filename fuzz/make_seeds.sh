#!/usr/bin/env bash
# Writes small seed files of every decoder's variants into DIR/{bmp,jpeg,png,gif} with ImageMagick, and
# the DIB writer's seeds into DIR/dib: the bitmaps without their 14-byte file header.
set -euo pipefail
dir=${1:?usage: make_seeds.sh DIR}
im=/usr/bin/convert
mkdir -p "$dir"/{bmp,jpeg,png,gif,dib}
src=(-size 19x13 gradient:red-blue -fill green -draw "circle 9,6 9,2")
"$im" "${src[@]}" -type Palette -colors 2 BMP3:"$dir/bmp/1bit.bmp"
"$im" "${src[@]}" -colors 16 BMP3:"$dir/bmp/4bit.bmp"
"$im" "${src[@]}" -colors 16 -compress RLE BMP3:"$dir/bmp/rle4.bmp"
"$im" "${src[@]}" -colors 200 BMP3:"$dir/bmp/8bit.bmp"
"$im" "${src[@]}" -colors 200 -compress RLE BMP3:"$dir/bmp/rle8.bmp"
"$im" "${src[@]}" -define bmp:subtype=RGB565 BMP:"$dir/bmp/565.bmp"
"$im" "${src[@]}" BMP3:"$dir/bmp/24bit.bmp"
"$im" "${src[@]}" -alpha on BMP:"$dir/bmp/32bit.bmp"
"$im" "${src[@]}" BMP2:"$dir/bmp/core.bmp"
"$im" "${src[@]}" -quality 80 "$dir/jpeg/baseline.jpg"
"$im" "${src[@]}" -interlace Plane -quality 70 "$dir/jpeg/progressive.jpg"
"$im" "${src[@]}" -colorspace Gray "$dir/jpeg/grey.jpg"
"$im" "${src[@]}" -colorspace CMYK "$dir/jpeg/cmyk.jpg"
"$im" "${src[@]}" -sampling-factor 1x1 "$dir/jpeg/444.jpg"
"$im" "${src[@]}" PNG24:"$dir/png/rgb.png"
"$im" "${src[@]}" -alpha on -channel A -evaluate set 50% PNG32:"$dir/png/rgba.png"
"$im" "${src[@]}" -colors 7 PNG8:"$dir/png/palette.png"
"$im" "${src[@]}" -colorspace Gray -depth 16 PNG:"$dir/png/grey16.png"
"$im" "${src[@]}" -depth 16 PNG48:"$dir/png/rgb16.png"
"$im" "${src[@]}" -interlace PNG PNG24:"$dir/png/interlaced.png"
"$im" "${src[@]}" -monochrome PNG:"$dir/png/grey1.png"
"$im" "${src[@]}" "$dir/gif/plain.gif"
"$im" "${src[@]}" -interlace GIF "$dir/gif/interlaced.gif"
"$im" "${src[@]}" -transparent green "$dir/gif/transparent.gif"
"$im" -size 8x8 xc:red -size 8x8 xc:blue -loop 0 "$dir/gif/animated.gif"
for bmp in "$dir"/bmp/*.bmp; do
    tail -c +15 "$bmp" >"$dir/dib/$(basename "$bmp" .bmp).dib"
done
