#!/usr/bin/env bash
# Starts the catalogues of one or more new languages and fills them with every text of the sources:
#   scripts/add-translation.sh it        (a language code as in QLocale: it, pt_BR, ...)
# Then translate translations/orviascape_it.ts and translations/nuvora_it.ts with Qt Linguist.
# After changing texts in the sources, update every catalogue with
#   cmake --build build --target update_translations
# The build folder is ./build, or ORVIASCAPE_BUILD_DIR.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${ORVIASCAPE_BUILD_DIR:-$root/build}
[[ $# -gt 0 ]] || { echo "usage: $0 LANGUAGE..." >&2; exit 2; }

for language in "$@"; do
  [[ $language =~ ^[a-z]{2,3}(_[A-Z]{2})?$ ]] || { echo "$0: '$language' is not a language code" >&2; exit 2; }
  for catalogue in orviascape nuvora; do
    file=$root/translations/${catalogue}_$language.ts
    [[ -e $file ]] || printf '<?xml version="1.0" encoding="utf-8"?>\n<!DOCTYPE TS>\n<TS version="2.1" language="%s">\n</TS>\n' \
      "$language" >"$file"
  done
done

# Configuring again picks the new catalogues up; the update fills them.
if [[ -f $build/CMakeCache.txt ]]; then
  cmake "$build" >/dev/null
else
  cmake -S "$root" -B "$build" -G Ninja >/dev/null
fi
cmake --build "$build" --target update_translations
