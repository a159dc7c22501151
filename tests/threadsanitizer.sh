#!/usr/bin/env bash
# Builds the changer's and the composition pipeline's tests with ThreadSanitizer in a build folder
# of their own and runs the change that works on a worker thread while the lists are edited, and
# the decoding thread that runs ahead of the composition. Any data race fails the test.
# Usage: threadsanitizer.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir=$1
build_dir=$2
cmake -S "$source_dir" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVIASCAPE_SANITIZE=thread \
    -DORVIASCAPE_BUILD_BENCH=OFF >/dev/null
cmake --build "$build_dir" --target changer_tests pipeline_tests >/dev/null
TSAN_OPTIONS="halt_on_error=1 exitcode=66" "$build_dir/tests/engine/changer_tests" --gtest_filter='*WorkerThread*'
TSAN_OPTIONS="halt_on_error=1 exitcode=66" "$build_dir/tests/engine/pipeline_tests"
