#!/usr/bin/env bash
# Wall time and peak memory of `orviascape source fetch` bringing 30 pictures from a feed served on
# 127.0.0.1, with HOME and the XDG folders in a temporary folder. The pictures are PNGs of noise
# (which do not compress), once of 4 MiB each and once of 1 MiB each: downloads go to the file in
# pieces and the check decodes a row at a time, so the peak must not grow with the picture's size.
# Nothing is asserted; this is run by hand.
# Usage: bench/sourcefetch_bench.sh [BUILD_DIR] (default: build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
orviascape=$build/shell/orviascape
[[ -x $orviascape ]] || { echo "build first: $orviascape is missing" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/orviascape-sourcebench-XXXXXX")
server=
trap '[[ -n $server ]] && kill "$server"; rm -rf "$work"' EXIT

# 30 PNGs of noise of about the given size, and a Media RSS feed of them.
make_pictures() {
    python3 - "$1" "$2" "$3" <<'PY'
import os, struct, sys, zlib
folder, size, port = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
os.makedirs(folder, exist_ok=True)
width = 1024
height = size // (width * 3)
def chunk(kind, data):
    return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))
items = []
for n in range(30):
    rows = b''.join(b'\0' + os.urandom(width * 3) for _ in range(height))
    data = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 2, 0, 0, 0))
    data += chunk(b'IDAT', zlib.compress(rows, 1)) + chunk(b'IEND', b'')
    with open(os.path.join(folder, f'{n}.png'), 'wb') as f:
        f.write(data)
    items.append(f'<item><title>Noise {n}</title><media:content url="http://127.0.0.1:{port}/'
                 f'{os.path.basename(folder)}/{n}.png" type="image/png"/><media:credit>Bench</media:credit></item>')
with open(os.path.join(folder, 'feed.xml'), 'w') as f:
    f.write('<?xml version="1.0"?><rss version="2.0" xmlns:media="http://search.yahoo.com/mrss/"><channel>'
            + ''.join(items) + '</channel></rss>')
PY
}

port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
make_pictures "$work/www/4mib" $((4 << 20)) "$port"
make_pictures "$work/www/1mib" $((1 << 20)) "$port"
python3 -m http.server "$port" --bind 127.0.0.1 --directory "$work/www" >/dev/null 2>&1 &
server=$!
for _ in $(seq 50); do
    python3 -c "import socket; socket.create_connection(('127.0.0.1', $port))" 2>/dev/null && break
    sleep 0.1
done

unset http_proxy https_proxy all_proxy HTTP_PROXY HTTPS_PROXY ALL_PROXY DISPLAY WAYLAND_DISPLAY
for size in 4mib 1mib; do
    home=$work/home-$size
    mkdir -p "$home/runtime"
    chmod 700 "$home/runtime"
    export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share \
        XDG_CACHE_HOME=$home/.cache XDG_RUNTIME_DIR=$home/runtime
    "$orviascape" source add feed "http://127.0.0.1:$port/$size/feed.xml" --name Bench --keep 0 >/dev/null
    bytes=$(du -cb "$work/www/$size"/*.png | tail -1 | cut -f1)
    /usr/bin/time -f "%e %M" -o "$work/time" "$orviascape" source fetch >"$work/fetched"
    read -r wall peak <"$work/time"
    printf '30 pictures of %s (%d MiB in all): %d fetched, %s s wall, peak resident %d MiB\n' \
        "$size" $((bytes >> 20)) "$(wc -l <"$work/fetched")" "$wall" $((peak / 1024))
done
