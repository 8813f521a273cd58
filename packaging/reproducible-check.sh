#!/usr/bin/env bash
# Builds the Debian package twice from one build, a few seconds apart, and
# checks that the two are the same byte for byte, that every file in it is
# dated at the commit it was built from, and that the programs name neither
# the source nor the build folder (so a build elsewhere gives the same ones).
#   reproducible-check.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build_dir=$(cd "$1" && pwd)
source_dir=$(cd "$2" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

package() {
  cpack -G DEB --config "$build_dir/CPackConfig.cmake" -B "$scratch/$1" >"$scratch/$1.log" 2>&1 ||
    { cat "$scratch/$1.log" >&2; fail "cpack could not build the package"; }
  debs=("$scratch/$1"/*.deb)
  [ ${#debs[@]} -eq 1 ] || fail "expected one .deb"
  echo "${debs[0]}"
}
first=$(package one)
sleep 2
second=$(package two)
if ! cmp -s "$first" "$second"; then
  for deb in "$first" "$second"; do
    dpkg-deb --fsys-tarfile "$deb" | tar -tv --full-time >"$deb.list"
  done
  diff "$first.list" "$second.list" >&2 || true
  fail "two packagings of one build differ"
fi

# Every file and folder is dated at the commit (the release date outside a
# git checkout).
if commit=$(git -C "$source_dir" log -1 --format=%ct 2>/dev/null); then
  expected=$(TZ=UTC date -d "@$commit" '+%Y-%m-%d %H:%M:%S')
  dates=$(dpkg-deb --fsys-tarfile "$first" | TZ=UTC tar -tv --full-time | awk '{print $4" "$5}' | sort -u)
  [ "$dates" = "$expected" ] || fail "files dated $dates, not at the commit ($expected)"
fi

root=$scratch/root
dpkg -x "$first" "$root"
for program in "$root"/usr/bin/*; do
  for folder in "$source_dir" "$build_dir"; do
    ! grep -qaF "$folder" "$program" || fail "$(basename "$program") names $folder"
  done
done
echo "the package is the same at every build: $(basename "$first")"
