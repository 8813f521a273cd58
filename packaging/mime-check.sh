#!/usr/bin/env bash
# Builds a MIME database holding only the package's MIME type, as the
# desktop's database would take it in, and checks that "*.qly" names it.
#   mime-check.sh MIME_XML
set -euo pipefail
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

mime=$scratch/mime
mkdir -p "$mime/packages"
cp "$1" "$mime/packages/quillery.xml"
# update-mime-database refuses a file that does not follow the format, and
# says so.
XDG_DATA_HOME=$scratch XDG_DATA_DIRS=$scratch update-mime-database "$mime" >"$scratch/log" 2>&1 ||
  { cat "$scratch/log" >&2; fail "not a MIME package"; }
! grep -q . "$scratch/log" || { cat "$scratch/log" >&2; fail "update-mime-database complained"; }
grep -qx '50:application/x-quillery-sheet:\*\.qly' "$mime/globs2" ||
  fail "*.qly does not name application/x-quillery-sheet: $(cat "$mime/globs2")"
grep -qx 'application/x-quillery-sheet' "$mime/types" || fail "the type is not listed"
echo "*.qly is application/x-quillery-sheet"
