#!/usr/bin/env bash
# Installs what is missing, builds Orviascape and starts it. Arguments go to the program
# (without any, it starts the application in the tray and shows its window).
# ORVIASCAPE_RUN_BUILD names the build folder (default: build).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${ORVIASCAPE_RUN_BUILD:-build}
scripts/install-deps.sh
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVIASCAPE_BUILD_TESTS=OFF \
    -DORVIASCAPE_BUILD_BENCH=OFF >/dev/null
# The default target is the program with everything it loads at run time: the Nuvora plug-in beside
# it, the help page.
cmake --build "$build"
exec "$build/shell/orviascape" "$@"
