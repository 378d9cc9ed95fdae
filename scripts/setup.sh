#!/usr/bin/env bash
# Installs what building and testing Zentrova needs on Debian; does nothing when all is there.
set -euo pipefail

packages=(
  cmake make g++ googletest libbenchmark-dev
  g++-mingw-w64-x86-64-posix mingw-w64-tools
  wine64 xvfb xauth x11-utils imagemagick
  fonts-wine fonts-liberation fonts-dejavu-core fonts-droid-fallback xfonts-base
  nsis fp-utils util-linux procps python3 clang-format
  wixl msitools osslsigncode openssl binutils
  xdotool
  xserver-xorg-core xserver-xorg-video-dummy
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup: installing ${missing[*]}"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
# With recommends: Wine's own and X's fonts and libraries come that way, and the
# programs' drawing (and the tests that look at it) rely on them.
$SUDO apt-get install -y -qq "${missing[@]}"
