#!/usr/bin/env bash
# Builds the Debian package, unpacks it into a scratch root and checks what a
# teacher's machine would get: the package's dependencies, both programs (and
# qlytool's report module, where qlytool finds it), the program's own files
# where the window finds them, the menu entry and the sheet files' MIME type,
# icons, metainfo, licence and manual pages, and programs built as Debian
# builds its own (a stack guard, no search path).
#   check-package.sh BUILD_DIR "PROGRAM..." FILES_CHECK_PROGRAM PROGRAM_FILE...
set -euo pipefail
build_dir=$1
read -ra programs <<<"$2"
files_check=$3
shift 3

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack -G DEB --config "$build_dir/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log" >&2; fail "cpack could not build the package"; }
debs=("$scratch"/out/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one .deb, got: ${debs[*]}"
deb=${debs[0]}
echo "package: $(basename "$deb")"
[ "$(dpkg-deb -f "$deb" Version)" = 2.60-1 ] || fail "the package is not version 2.60-1"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
root=$scratch/root
dpkg -x "$deb" "$root"
usr=$root/usr
app_id=org.quillery.Quillery

# Every Qt library the window links, libsodium, libcups, and the fonts the window and
# the reports are laid out in must come with the package.
needed=(libqt6core6 libqt6gui6 libqt6widgets6 libsodium23 libcups2 fonts-liberation2)
[ -f "$usr/bin/quillery" ] && objdump -p "$usr/bin/quillery" | grep -q 'NEEDED.*libQt6PrintSupport' && needed+=(libqt6printsupport6)
for package in "${needed[@]}"; do
  grep -Eq "(^|, )$package( |,|$)" <<<"$depends" || fail "Depends lacks $package"
done

for program in "${programs[@]}"; do
  [ -x "$usr/bin/$program" ] || fail "usr/bin/$program missing"
  headers=$(objdump -p "$usr/bin/$program")
  ! grep -Eq 'RPATH|RUNPATH' <<<"$headers" || fail "usr/bin/$program has a library search path"
  symbols=$(objdump -T "$usr/bin/$program")
  grep -q '__stack_chk_fail' <<<"$symbols" || fail "usr/bin/$program is built without the stack guard"
done
bitmaps=$(find "$usr/share/quillery" -name '*.bmp' | wc -l)
[ "$bitmaps" -eq 39 ] || fail "expected 39 bitmaps in usr/share/quillery, found $bitmaps"
doc=$usr/share/doc/quillery
[ -f "$doc/HowToUseQLY.txt" ] || fail "help text missing from usr/share/doc/quillery"
[ -f "$doc/copyright" ] || fail "copyright file missing"
grep -q '^License: GPL-3+$' "$doc/copyright" || fail "copyright does not give the licence GPL-3+"
zcat "$doc/changelog.Debian.gz" | head -1 | grep -q "^quillery ($(dpkg-deb -f "$deb" Version))" ||
  fail "changelog missing or not about this version"

# The lookup of the window, run from the installed bin/.
cp "$files_check" "$usr/bin/"
"$usr/bin/$(basename "$files_check")" "$@" || fail "program files not found from usr/bin"

if [[ " ${programs[*]} " == *" qlytool "* ]]; then
  "$usr/bin/qlytool" --help >"$scratch/help.txt" || fail "qlytool --help failed"
  grep -q "qlytool" "$scratch/help.txt" || fail "qlytool --help printed no usage"
  # A report loads qlytool's report module from the package's library folder.
  cat >"$scratch/class.json" <<'JSON'
{"title": "Class", "assignments": [{"name": "Quiz", "value": 10}],
 "students": [{"name": "Adams, Ann", "alias": "AA"}],
 "scores": [[{"kind": "int", "value": 8}]]}
JSON
  "$usr/bin/qlytool" build "$scratch/class.json" "$scratch/class.qly" >/dev/null ||
    fail "qlytool build failed"
  "$usr/bin/qlytool" report 4 "$scratch/class.qly" --out "$scratch/report.txt" >/dev/null ||
    fail "qlytool report failed: its module is not where the package puts it"
  grep -q "Assignment Report" "$scratch/report.txt" || fail "qlytool report wrote no report"
fi

desktop=$usr/share/applications/$app_id.desktop
desktop-file-validate "$desktop" || fail "desktop file invalid"
grep -qx "Exec=quillery %f" "$desktop" || fail "desktop file does not start quillery with a file"
grep -qx "MimeType=application/x-quillery-sheet;" "$desktop" || fail "desktop file names no sheet type"
grep -q 'glob pattern="\*\.qly"' "$usr/share/mime/packages/quillery.xml" ||
  fail "the MIME type of *.qly is not installed"
appstreamcli validate --no-net "$usr/share/metainfo/$app_id.metainfo.xml" >/dev/null ||
  fail "metainfo invalid"
grep -q '<project_license>GPL-3.0-or-later</project_license>' "$usr/share/metainfo/$app_id.metainfo.xml" ||
  fail "metainfo does not give the licence"
! grep -Eq 'https?://' "$usr/share/metainfo/$app_id.metainfo.xml" ||
  fail "metainfo names a web address"

for size in 32 48 64 128; do
  icon=$usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png
  [ "$(identify -format '%wx%h' "$icon")" = "${size}x${size}" ] || fail "icon $size wrong"
done
[ "$(identify -format '%[type]' "$usr/share/icons/hicolor/32x32/apps/$app_id.png")" = PaletteAlpha ] ||
  fail "the 32 x 32 icon is not a 256-colour icon"
[ -f "$usr/share/icons/hicolor/scalable/apps/$app_id.svg" ] || fail "scalable icon missing"

# Both manual pages, dated like the metainfo's release.
released=$(sed -n 's/.*<release version="[^"]*" date="\([^"]*\)".*/\1/p' "$usr/share/metainfo/$app_id.metainfo.xml")
[ -n "$released" ] || fail "metainfo has no release date"
for page in quillery:"Help > How To Use" qlytool:"qlytool dump"; do
  name=${page%%:*}
  manpage=$usr/share/man/man1/$name.1.gz
  gzip -t "$manpage" || fail "manual page of $name missing or damaged"
  zcat "$manpage" | grep -q "^\.TH ${name^^} 1 \"$released\"" ||
    fail "manual page of $name has no title dated $released"
  if command -v man >/dev/null; then
    MANWIDTH=80 man -l "$manpage" 2>/dev/null | grep -q "${page#*:}" ||
      fail "manual page of $name unreadable"
  fi
done

echo "package installs and finds its files"
