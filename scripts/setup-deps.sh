#!/usr/bin/env bash
# Installs the Debian packages that building, testing, packaging and running
# Quillery need, on a Debian 12 system as small as a minimal install (as root,
# or as a user who may use sudo). Does nothing when every package is present.
set -euo pipefail

packages=(
  # compilers and build tools; `file` and dpkg-dev let CPack work out the
  # package's library dependencies
  build-essential cmake pkg-config clang file dpkg-dev
  # libraries
  qt6-base-dev libsodium-dev libcups2-dev libgtest-dev libgmock-dev libbenchmark-dev
  # the fonts the window and the reports are laid out in, and a second family
  # that the font and layout tests measure against
  fonts-liberation2 fontconfig fonts-dejavu-core
  # headless window tests, screenshots and reading PDFs
  xvfb xauth xdotool poppler-utils imagemagick
  # the window read over the desktop's accessibility bus, as a screen reader
  # reads it: a session bus, the accessibility bus and its client library
  dbus-daemon dbus-bin at-spi2-core python3-pyatspi
  # checking the menu entry, the metainfo, the manual pages and the package
  desktop-file-utils appstream shared-mime-info man-db lintian
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null ||
    { echo "setup: these packages are missing and sudo is not installed: ${missing[*]}" >&2; exit 1; }
  as_root=(sudo)
fi
# sudo does not pass the environment on: name the variable on its command line.
apt=("${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -q -y -o Dpkg::Use-Pty=0)

log=$(mktemp)
trap 'rm -f "$log"' EXIT
run() {
  "$@" >>"$log" 2>&1 || { cat "$log" >&2; echo "setup: failed: $*" >&2; exit 1; }
}

echo "setup: updating the package lists"
run "${apt[@]}" update
echo "setup: installing ${#missing[@]} packages: ${missing[*]}"
run "${apt[@]}" install --no-install-recommends "${missing[@]}"
echo "setup: done"
