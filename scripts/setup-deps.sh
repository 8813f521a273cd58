#!/usr/bin/env bash
# Installs the Debian packages that building, testing and running Quillery need.
# Does nothing when every package is present already.
set -euo pipefail

packages=(
  build-essential cmake pkg-config clang
  qt6-base-dev libsodium-dev libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool poppler-utils imagemagick fonts-liberation2 fontconfig
  desktop-file-utils appstream
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update
"${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
