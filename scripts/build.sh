#!/usr/bin/env bash
# Builds a configured build folder and shows what is compiled and linked,
# without the per-target bookkeeping lines of CMake's makefiles.
#   scripts/build.sh BUILD_DIR JOBS [TARGET...]
set -uo pipefail
build_dir=$1
jobs=$2
shift 2
targets=()
[ $# -gt 0 ] && targets=(--target "$@")

echo "build: $build_dir/ with $jobs jobs"
cmake --build "$build_dir" -j "$jobs" "${targets[@]}" 2>&1 |
  { grep --line-buffered -v -E '^(\[ *[0-9]+%\] Built target |Consolidate compiler generated dependencies|\[ *[0-9]+%\] Automatic (MOC|RCC|MOC and UIC) for target |-- )' || true; }
status=${PIPESTATUS[0]}
[ "$status" -eq 0 ] || echo "build: failed" >&2
exit "$status"
