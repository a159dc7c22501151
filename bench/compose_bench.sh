#!/usr/bin/env bash
# Times whole `orviascape compose` runs (wall time and peak memory of the process, best of RUNS)
# beside libvips, ImageMagick and a floor (djpeg decoding the same JPEG to nowhere plus writing a
# screen-size bitmap), all in the same run on generated sources.
# Usage: bench/compose_bench.sh [BUILD_DIR] (default: build); RUNS=5 by default.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
orviascape=$build/shell/orviascape
tintcheck=$build/bench/orviascape_tintcheck
runs=${RUNS:-5}
im=/usr/bin/convert # the real ImageMagick, whatever else is first in PATH
[[ -x $orviascape ]] || { echo "build first: $orviascape is missing" >&2; exit 1; }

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

# best "SECONDS KIB" over the runs of a command
measure() {
    local best="" line
    for ((i = 0; i < runs; i++)); do
        if ! /usr/bin/time -o "$work/time.txt" -f '%e %M' "$@" >/dev/null 2>&1; then
            echo "failed: $*" >&2
            return 1
        fi
        line=$(tail -1 "$work/time.txt")
        if [[ -z $best ]] || awk -v a="${line% *}" -v b="${best% *}" 'BEGIN { exit !(a < b) }'; then
            best=$line
        fi
    done
    echo "$best"
}

report() { # name, "seconds kib"
    awk -v name="$1" -v s="${2% *}" -v k="${2#* }" 'BEGIN { printf "  %-12s %6.0f ms %7.1f MiB\n", name, s * 1000, k / 1024 }'
}

run_case() { # source, width, height, with floor (1/0)
    local src=$1 w=$2 h=$3 floor=$4
    echo
    echo "$src -> ${w}x${h} (BestFit, Best, Global Tint)"
    report orviascape "$(measure "$orviascape" compose "$src" out.bmp --size "${w}x${h}")"
    report libvips "$(measure sh -c "vipsthumbnail '$src' --size ${w}x${h} -o '$work/t.v' && vips gravity '$work/t.v' vips.bmp centre $w $h --extend background")"
    report ImageMagick "$(measure "$im" "$src" -resize "${w}x${h}" -background black -gravity center -extent "${w}x${h}" BMP3:im.bmp)"
    if [[ $floor == 1 ]]; then
        local bytes=$((54 + w * h * 3))
        report floor "$(measure sh -c "djpeg -ppm -outfile /dev/null '$src' && head -c $bytes /dev/zero > floor.bmp")"
    fi
}

echo "Best of $runs runs each; wall time and peak resident memory of the whole process."
run_case big.jpg 1920 1080 1
run_case big.jpg 3840 2160 1
run_case big.png 3840 2160 0
run_case small.jpg 3840 2160 1

if [[ -x $tintcheck ]]; then
    echo
    echo "Global Tint from the DCT-scaled decode against the full decode (needed sizes of the cases above):"
    "$tintcheck" big.jpg 1620x1080 3240x2160 | sed 's/^/  /'
    "$im" -size 6000x4000 gradient:red-blue -swirl 200 -quality 90 saturated.jpg
    "$tintcheck" saturated.jpg 1620x1080 3240x2160 | sed 's/^/  /'
    "$im" -size 6000x4000 pattern:checkerboard -quality 90 checker.jpg
    "$tintcheck" checker.jpg 1620x1080 3240x2160 | sed 's/^/  /'
fi
