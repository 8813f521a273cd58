#!/usr/bin/env bash
# Builds the commit HEAD of a checkout twice, each time from a copy of its
# own in another folder with other file dates, and checks that the two
# Debian packages are the same byte for byte. It takes two full builds, so
# it is run by hand (packaging.reproducible, which every `make test` runs,
# checks the packaging of one build and that the programs name no folder).
#   packaging/two-builds-check.sh [SOURCE_DIR] [JOBS]
set -euo pipefail
source_dir=$(cd "${1:-.}" && pwd)
jobs=${2:-4}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

SOURCE_DATE_EPOCH=$(git -C "$source_dir" log -1 --format=%ct)
export SOURCE_DATE_EPOCH
for copy in one two; do
  mkdir -p "$scratch/$copy/src"
  git -C "$source_dir" archive HEAD | tar -x -C "$scratch/$copy/src"
  # A checkout of its own: every file dated now.
  find "$scratch/$copy/src" -exec touch {} +
  echo "build $copy in $scratch/$copy"
  cmake -S "$scratch/$copy/src" -B "$scratch/$copy/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQUILLERY_TESTS=OFF >"$scratch/$copy.log" 2>&1 || { cat "$scratch/$copy.log" >&2; fail "configure"; }
  cmake --build "$scratch/$copy/build" -j "$jobs" >>"$scratch/$copy.log" 2>&1 ||
    { tail -30 "$scratch/$copy.log" >&2; fail "build"; }
  (cd "$scratch/$copy/build" && cpack -G DEB >>"$scratch/$copy.log" 2>&1) || fail "cpack"
  sleep 2
done
one=("$scratch"/one/build/*.deb)
two=("$scratch"/two/build/*.deb)
cmp "${one[0]}" "${two[0]}" || fail "the two builds give different packages"
echo "two builds of $(git -C "$source_dir" rev-parse --short HEAD) give the same $(basename "${one[0]}")"
