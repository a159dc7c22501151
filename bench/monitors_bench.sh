#!/usr/bin/env bash
# Times a wallpaper installation for two 3840x2160 monitors against one 3840x2160 monitor, from the
# same 6000x4000 JPEG: whole `orviascape apply` runs (profile opened, picture composed with the All
# Categories settings, bitmaps written, desktop told), as a change does them, in a home of their own.
# Three kinds of desktop: a command with %f wants the spanning bitmap only (as x11, GNOME, LXQt), a
# command with %m each monitor's own (as XFCE, KDE, sway), and "file" both (the most writing).
# Prints the best and the median of RUNS runs (default 7) and the load average before each case.
# Usage: bench/monitors_bench.sh [BUILD_DIR] (default: build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
orviascape=$build/shell/orviascape
runs=${RUNS:-7}
im=/usr/bin/convert
[[ -x $orviascape ]] || { echo "build first: $orviascape is missing" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/orviascape-monitors-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
export XDG_CACHE_HOME=$work/home/.cache XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$HOME" "$XDG_CONFIG_HOME/Tellbrook" && mkdir -m 700 "$XDG_RUNTIME_DIR"

echo "Generating a 6000x4000 JPEG in $work ..."
"$im" -seed 7 -size 600x400 plasma:fractal -resize '6000x4000!' -attenuate 0.4 +noise Gaussian \
    -quality 90 "$work/big.jpg"

# milliseconds of wall time of each run, one a line
times_of() {
    for ((i = 0; i < runs; i++)); do
        /usr/bin/time -o "$work/time.txt" -f '%e' "$@" >/dev/null 2>"$work/err.txt" ||
            { cat "$work/err.txt" >&2; return 1; }
        awk '{ printf "%d\n", $1 * 1000 }' "$work/time.txt"
    done
}

one='--size 3840x2160'
two='--monitors 3840x2160+0+0,3840x2160+3840+0'
echo "$(nproc) cores; best and median of $runs runs"
# name, backend, command of the "command" backend
desktops=("spanning command true %f" "monitors command true %m %f" "both file -")
for entry in "${desktops[@]}"; do
    read -r desktop backend command <<<"$entry"
    printf '[Desktop]\nCommand=%s\n' "$command" > "$XDG_CONFIG_HOME/Tellbrook/Orviascape.conf"
    for layout in one two; do
        load=$(cut -d' ' -f1-3 /proc/loadavg)
        # shellcheck disable=SC2086 # the options are two words
        sorted=$(ORVIASCAPE_DESKTOP=$backend times_of "$orviascape" apply "$work/big.jpg" ${!layout} | sort -n)
        best=$(head -1 <<<"$sorted")
        median=$(sed -n "$(((runs + 1) / 2))p" <<<"$sorted")
        printf '  %-8s %-4s monitor(s): best %5d ms, median %5d ms (load before: %s)\n' \
            "$desktop" "$layout" "$best" "$median" "$load"
        eval "${desktop}_${layout}=$median"
    done
    awk -v a="$(eval echo "\$${desktop}_two")" -v b="$(eval echo "\$${desktop}_one")" -v d="$desktop" \
        'BEGIN { printf "  %-8s two monitors / one monitor (medians): %.2f\n", d, a / b }'
done
