#!/usr/bin/env bash
# Writes small seed files of every decoder's variants into DIR/{bmp,jpeg,png,gif} with ImageMagick,
# small files declaring huge pictures beside them, the DIB writer's seeds into DIR/dib (the bitmaps
# without their 14-byte file header), and data files (whole, cut short, damaged, with names that are
# not UTF-8) into DIR/datafile.
set -euo pipefail
dir=${1:?usage: make_seeds.sh DIR}
im=/usr/bin/convert
mkdir -p "$dir"/{bmp,jpeg,png,gif,dib,datafile}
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

# Small files declaring 20000 x 20000 (18000 x 18000 for the JPEG) pictures: a GIF screen around
# a one-pixel frame, a run-length encoded BMP that ends at once, an interlaced PNG cut after its
# header, a progressive JPEG whose frame header was enlarged.
printf 'GIF89a\x20\x4e\x20\x4e\x80\x00\x00\x00\x00\xff\xff\x00\x00,\x05\x00\x05\x00\x01\x00\x01\x00\x00\x02\x02\x4c\x01\x00;' \
    >"$dir/gif/screen-bomb.gif"
printf 'BM\x40\0\0\0\0\0\0\0\x3e\0\0\0\x28\0\0\0\x20\x4e\0\0\x20\x4e\0\0\x01\0\x08\0\x01\0\0\0' >"$dir/bmp/rle-bomb.bmp"
head -c 20 /dev/zero >>"$dir/bmp/rle-bomb.bmp"
printf '\0\0\xff\0\0\0\0\0\0\x01' >>"$dir/bmp/rle-bomb.bmp"
python3 - "$dir" <<'PY'
import struct, sys, zlib
out = sys.argv[1]
header = struct.pack('>IIBBBBB', 20000, 20000, 8, 2, 0, 0, 1)
ihdr = struct.pack('>I', 13) + b'IHDR' + header + struct.pack('>I', zlib.crc32(b'IHDR' + header))
open(out + '/png/interlaced-bomb.png', 'wb').write(b'\x89PNG\r\n\x1a\n' + ihdr + struct.pack('>I', 0) + b'IDAT')
jpeg = bytearray(open(out + '/jpeg/progressive.jpg', 'rb').read())
at = jpeg.find(b'\xff\xc2')
jpeg[at + 5:at + 9] = struct.pack('>HH', 18000, 18000)
open(out + '/jpeg/progressive-bomb.jpg', 'wb').write(bytes(jpeg))
PY

# Data files: whole, cut in a record, with a NUL, and with paths that are not UTF-8.
head='<FileInfo>\n\t<Version>1.0</Version>\n</FileInfo>\n'
printf "$head"'<Categories>\n\t<Category>\n\t\t<Name></Name>\n\t</Category>\n\t<Category>\n\t\t<Name>Nature</Name>\n\t\t<ResizePosition>Tile</ResizePosition>\n\t</Category>\n</Categories>\n' \
    >"$dir/datafile/categories.dat"
head -c 120 "$dir/datafile/categories.dat" >"$dir/datafile/categories-cut.dat"
{ head -c 60 "$dir/datafile/categories.dat"; printf '\0'; tail -c +61 "$dir/datafile/categories.dat"; } \
    >"$dir/datafile/categories-nul.dat"
printf "$head"'<Wallpapers>\n\t<Wallpaper>\n\t\t<Type>File</Type>\n\t\t<Category>Nature</Category>\n\t\t<Path>/home/u/caf\xe9 &lt;1&gt;.jpg</Path>\n\t</Wallpaper>\n</Wallpapers>\n' \
    >"$dir/datafile/wallpapers-bytes.dat"
