#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite through CTest.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build-tests -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr \
    -DORVIASCAPE_BUILD_TESTS=ON >/dev/null
cmake --build build-tests
cd build-tests
ctest --output-on-failure --timeout 600 -j "$(nproc)"
