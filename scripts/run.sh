#!/usr/bin/env bash
# Installs what is missing, builds Orviascape and starts it. Arguments go to the program
# (without any, it starts the application in the tray and shows its window).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVIASCAPE_BUILD_TESTS=OFF >/dev/null
cmake --build build --target orviascape
exec build/shell/orviascape "$@"
