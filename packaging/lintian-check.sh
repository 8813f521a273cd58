#!/usr/bin/env bash
# Builds the Debian package and runs lintian on it: any error or warning
# fails; informational tags are shown. Exits 77 (skipped) without lintian.
#   lintian-check.sh BUILD_DIR
set -euo pipefail
build_dir=$1
command -v lintian >/dev/null || { echo "lintian is not installed"; exit 77; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cpack -G DEB --config "$build_dir/CPackConfig.cmake" -B "$scratch" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log" >&2; echo "FAIL: cpack could not build the package" >&2; exit 1; }
debs=("$scratch"/*.deb)
# As root lintian only warns that it would rather not run as root.
lintian --info --display-info --fail-on error,warning "${debs[0]}" 2> >(grep -v 'root privileges' >&2)
echo "lintian: no errors or warnings"
