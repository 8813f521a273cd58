#!/usr/bin/env bash
# Starts the gradebook from the build tree.
set -euo pipefail
build_dir=${1:-build}
if [ -x "$build_dir/quillery" ]; then
  exec "$build_dir/quillery"
fi
echo "The gradebook window is not built yet; here is qlytool, the command-line companion:"
exec "$build_dir/qlytool" --help
