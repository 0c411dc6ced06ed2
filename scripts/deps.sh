#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need, only those that
# are missing. Runs apt-get directly as root, through sudo otherwise.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libgl-dev
  xvfb xauth x11-utils xdotool xclip libx11-dev imagemagick openbox fonts-dejavu-core
  qt6-wayland weston fonts-noto-core fonts-cantarell fonts-liberation2
  desktop-file-utils appstream dpkg-dev file lintian
  valgrind
  at-spi2-core dbus-daemon dbus-bin python3-pyatspi gir1.2-atspi-2.0 orca
)
packages+=("$@")  # and those a caller names, e.g. the Windows build

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
  [ "$status" = installed ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}" >&2
if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null 2>&1; then
  sudo=(sudo)
else
  echo "Missing packages (${missing[*]}) and no root or sudo to install them" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
