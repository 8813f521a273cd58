#!/usr/bin/env bash
# Runs every test through ctest, headless.
#   scripts/run-tests.sh [BUILD_DIR] [JOBS]
set -euo pipefail
build_dir=${1:-build}
jobs=${2:-$(nproc)}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  XDG_RUNTIME_DIR=$(mktemp -d)
  chmod 700 "$XDG_RUNTIME_DIR"
  export XDG_RUNTIME_DIR
fi
echo "test: running the tests with $jobs jobs"
cd "$build_dir"
ctest --progress --output-on-failure -j "$jobs"
