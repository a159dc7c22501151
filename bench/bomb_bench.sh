#!/usr/bin/env bash
# Peak resident memory of `orviascape compose` for a 3840 x 2160 screen on small files that declare
# huge pictures: a 35-byte GIF with a 20000 x 20000 screen, a 64-byte run-length encoded BMP of that
# size, interlaced and plain PNGs of zeros of that size, and an 18000 x 18000 progressive JPEG.
# Each is composed with Best Fit, Tile and Center; a composition must stay under 256 MiB, and a
# picture that cannot is refused with its size.
# Usage: bench/bomb_bench.sh [BUILD_DIR] (default: build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
orviascape=$build/shell/orviascape
[[ -x $orviascape ]] || { echo "build first: $orviascape is missing" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/orviascape-bombs-XXXXXX")
trap 'rm -rf "$work"' EXIT

python3 - "$work" <<'PY'
import os, struct, sys, zlib
out = sys.argv[1]
def write(name, data):
    with open(os.path.join(out, name), 'wb') as f:
        f.write(data)
# GIF: a 20000 x 20000 screen with a two-colour global map and one 1 x 1 frame.
gif = b'GIF89a' + struct.pack('<HHBBB', 20000, 20000, 0x80, 0, 0) + bytes([0, 0, 255, 255, 0, 0])
gif += b',' + struct.pack('<HHHHB', 5, 5, 1, 1, 0) + bytes([2, 2, 0x4C, 0x01, 0]) + b';'
write('screen.gif', gif)
# BMP: 8-bit run-length encoded, 20000 x 20000; the stream only says "end of bitmap".
palette, bits = bytes([0, 0, 255, 0, 0, 255, 0, 0]), bytes([0, 1])
offset = 14 + 40 + len(palette)
bmp = b'BM' + struct.pack('<IHHI', offset + len(bits), 0, 0, offset)
bmp += struct.pack('<IiiHHIIiiII', 40, 20000, 20000, 1, 8, 1, len(bits), 2835, 2835, 2, 0)
write('rle.bmp', bmp + palette + bits)
# PNG: 20000 x 20000 grey zeros, interlaced and not, compressed as they are made.
def chunk(kind, data):
    return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))
def png(name, interlaced, size=20000):
    passes = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2), (0, 1, 1, 2)]
    if not interlaced:
        passes = [(0, 0, 1, 1)]
    raw = 0
    for x0, y0, dx, dy in passes:
        width, height = (size - x0 + dx - 1) // dx, (size - y0 + dy - 1) // dy
        raw += height * (1 + width) if width else 0
    deflate, parts, block = zlib.compressobj(9), [], bytes(1 << 24)
    while raw:
        n = min(raw, len(block))
        parts.append(deflate.compress(block[:n]))
        raw -= n
    parts.append(deflate.flush())
    header = struct.pack('>IIBBBBB', size, size, 8, 0, 0, 0, 1 if interlaced else 0)
    write(name, b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + chunk(b'IDAT', b''.join(parts)) + chunk(b'IEND', b''))
png('interlaced.png', True)
png('plain.png', False)
PY
# A real 18000 x 18000 progressive JPEG of one grey (under 2 MB).
python3 -c "
import sys
out = sys.stdout.buffer
out.write(b'P6\\n18000 18000\\n255\\n')
row = bytes(18000 * 3)
for _ in range(18000):
    out.write(row)
" | cjpeg -progressive -quality 50 >"$work/progressive.jpg"

printf '%-16s %-8s %6s %12s  %s\n' file position exit 'peak RSS' 'message'
for file in screen.gif rle.bmp interlaced.png plain.png progressive.jpg; do
    for position in bestfit tile center; do
        set +e
        /usr/bin/time -v -o "$work/time.txt" "$orviascape" compose "$work/$file" "$work/out.bmp" \
            --size 3840x2160 --position "$position" --seed 1 2>"$work/err.txt" >/dev/null
        status=$?
        set -e
        peak=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$work/time.txt")
        printf '%-16s %-8s %6s %8s KiB  %s\n' "$file" "$position" "$status" "$peak" \
            "$(sed 's/.*(\(.*\))$/\1/' "$work/err.txt" | head -c 110)"
    done
done
