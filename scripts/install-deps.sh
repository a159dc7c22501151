#!/usr/bin/env bash
# Installs every Debian package Orviascape needs to build, run and test.
# Idempotent: quiet and quick when everything is already there.
set -euo pipefail

packages=(
  # build
  build-essential cmake ninja-build pkg-config clang-format
  # libraries
  qt6-base-dev qt6-base-dev-tools libqt6dbus6 libqt6network6 libqt6test6 libqt6widgets6 libqt6concurrent6
  qt6-svg-dev libqt6svg6 qt6-wayland qt6-base-private-dev libwayland-dev wayland-protocols
  # translations: lupdate and lrelease, their CMake functions, Qt's own catalogues
  qt6-l10n-tools qt6-tools-dev qt6-translations-l10n
  libjpeg-dev libturbojpeg0-dev libpng-dev zlib1g-dev libgif-dev libicu-dev libx11-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev
  xvfb xauth x11-utils dbus dbus-x11 libglib2.0-bin gsettings-desktop-schemas xfconf libxfconf-0-3
  python3 libjpeg-turbo-progs imagemagick libvips-tools time
  openbox trayer xdotool nodejs
  # the layer-shell backend against a real headless sway; the lock screens' real schemas
  sway swaybg grim mate-desktop-common mate-screensaver-common cinnamon-desktop-data
  # the GTK platform theme, to look at the program in GTK's dark style
  qt6-gtk-platformtheme
  dpkg-dev file lintian appstream desktop-file-utils bash-completion
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
