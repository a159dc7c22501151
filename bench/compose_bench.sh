#!/usr/bin/env bash
# Times whole `orviascape compose` runs (wall time and peak memory of the process, best of RUNS)
# beside libvips, ImageMagick and a floor, all in the same run on generated sources. The floor of a
# JPEG is djpeg decoding it to nowhere plus writing a screen-size bitmap's bytes; that of a PNG is
# zlib alone inflating its image data (orviascape_idatinflate, linked with the zlib libpng uses).
# The machine's load is printed first: on a busy machine the figures say little.
# Usage: bench/compose_bench.sh [BUILD_DIR] (default: build); RUNS=5 by default.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
orviascape=$build/shell/orviascape
tintcheck=$build/bench/orviascape_tintcheck
idatinflate=$build/bench/orviascape_idatinflate
runs=${RUNS:-5}
im=/usr/bin/convert # the real ImageMagick, whatever else is first in PATH
for tool in "$orviascape" "$idatinflate"; do
    [[ -x $tool ]] || { echo "build first: $tool is missing" >&2; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/orviascape-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"

echo "Generating sources in $work ..."
# A photo-like picture: smooth colour fields with fine grain, so JPEG sizes resemble a camera's.
"$im" -seed 7 -size 600x400 plasma:fractal -resize '6000x4000!' -attenuate 0.4 +noise Gaussian \
    -quality 90 big.jpg
"$im" big.jpg big.png
"$im" big.jpg -resize '800x600!' -quality 90 small.jpg
ls -l big.jpg big.png small.jpg | awk '{print "  " $9 ": " $5 " bytes"}'

# best "SECONDS KIB" over the runs of a command: wall time from the shell's clock (finer than
# time's hundredths), peak memory from time
measure() {
    local best="" line start end
    for ((i = 0; i < runs; i++)); do
        start=$EPOCHREALTIME
        if ! /usr/bin/time -o "$work/time.txt" -f '%M' "$@" >/dev/null 2>&1; then
            echo "failed: $*" >&2
            return 1
        fi
        end=$EPOCHREALTIME
        line="$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.4f", b - a }') $(tail -1 "$work/time.txt")"
        if [[ -z $best ]] || awk -v a="${line% *}" -v b="${best% *}" 'BEGIN { exit !(a < b) }'; then
            best=$line
        fi
    done
    echo "$best"
}

report() { # name, "seconds kib"
    awk -v name="$1" -v s="${2% *}" -v k="${2#* }" 'BEGIN { printf "  %-22s %6.0f ms %7.1f MiB\n", name, s * 1000, k / 1024 }'
}

ratio() { # name, "seconds kib" over "seconds kib"
    awk -v name="$1" -v a="${2% *}" -v b="${3% *}" 'BEGIN { printf "  %-22s %6.2f x\n", name, a / b }'
}

run_case() { # source, width, height, floor (jpeg, png or none)
    local src=$1 w=$2 h=$3 floor=$4 ours vips floor_time
    echo
    echo "$src -> ${w}x${h} (BestFit, Best, Global Tint); load: $(cut -d' ' -f1-3 /proc/loadavg)"
    ours=$(measure "$orviascape" compose "$src" out.bmp --size "${w}x${h}")
    report orviascape "$ours"
    vips=$(measure sh -c "vipsthumbnail '$src' --size ${w}x${h} -o '$work/t.v' && vips gravity '$work/t.v' vips.bmp centre $w $h --extend background")
    report libvips "$vips"
    report ImageMagick "$(measure "$im" "$src" -resize "${w}x${h}" -background black -gravity center -extent "${w}x${h}" BMP3:im.bmp)"
    case $floor in
    jpeg)
        local bytes=$((54 + w * h * 3))
        floor_time=$(measure sh -c "djpeg -ppm -outfile /dev/null '$src' && head -c $bytes /dev/zero > floor.bmp")
        report "floor (djpeg + write)" "$floor_time"
        ;;
    png)
        floor_time=$(measure "$idatinflate" "$src")
        report "floor (zlib inflate)" "$floor_time"
        ;;
    esac
    [[ -n ${floor_time:-} ]] && ratio "orviascape / floor" "$ours" "$floor_time"
    ratio "libvips / orviascape" "$vips" "$ours"
}

echo "Best of $runs runs each; wall time and peak resident memory of the whole process."
echo "$(nproc) cores; load before: $(cut -d' ' -f1-3 /proc/loadavg)"
run_case big.jpg 1920 1080 jpeg
run_case big.jpg 3840 2160 jpeg
run_case big.png 3840 2160 png
run_case small.jpg 3840 2160 jpeg

if [[ -x $tintcheck ]]; then
    echo
    echo "Global Tint from the DCT-scaled decode against the full decode (needed sizes of the cases above):"
    "$tintcheck" big.jpg 1620x1080 3240x2160 | sed 's/^/  /'
    "$im" -size 6000x4000 gradient:red-blue -swirl 200 -quality 90 saturated.jpg
    "$tintcheck" saturated.jpg 1620x1080 3240x2160 | sed 's/^/  /'
    "$im" -size 6000x4000 pattern:checkerboard -quality 90 checker.jpg
    "$tintcheck" checker.jpg 1620x1080 3240x2160 | sed 's/^/  /'
fi
