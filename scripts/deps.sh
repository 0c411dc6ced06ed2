#!/usr/bin/env bash
# Installs the Debian packages the game needs, only those that are missing.
# Runs apt-get directly as root, through sudo otherwise.
#   deps.sh --play [PACKAGE...]   what building and playing the game needs
#   deps.sh [PACKAGE...]          that and what its tests and benchmarks need
# and, either way, the packages a caller names (e.g. the Windows build's).
set -euo pipefail

# Building the game and playing it: the compiler, Qt, Qt's Russian texts
# (the box's button, the journal's menu) and its Wayland plugin.
play=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libgl-dev qt6-wayland
)
# The tests and benchmarks: X and Wayland servers of their own and what
# drives them, the fonts of common desktops, the package checks, the
# accessibility bus with Orca, valgrind for the instruction counts, and node
# with npm for the page's script.
test=(
  xvfb xauth x11-utils xdotool xclip libx11-dev imagemagick openbox fonts-dejavu-core nodejs npm
  weston fonts-noto-core fonts-cantarell fonts-liberation2
  desktop-file-utils appstream dpkg-dev file lintian
  valgrind googletest
  at-spi2-core dbus-daemon dbus-bin python3-pyatspi gir1.2-atspi-2.0 orca
)
packages=("${play[@]}")
if [[ ${1:-} == --play ]]; then
  shift
else
  packages+=("${test[@]}")
fi
packages+=("$@")

# A package counts as there when an installed one provides it (a node from
# elsewhere brings its own npm, and Debian's would conflict with it).
provided=" $(dpkg-query -W -f='${db:Status-Status} ${Provides}\n' 2>/dev/null |
  sed -n 's/^installed //p' | tr ',\n' '  ' | sed 's/([^)]*)//g') "
missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
  [ "$status" = installed ] || [[ $provided == *" $p "* ]] || missing+=("$p")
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
