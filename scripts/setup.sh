#!/usr/bin/env bash
# Installs the Debian packages the build, the tools and the tests need.
# Idempotent: does nothing when every package is already installed.
set -euo pipefail

packages=(
  build-essential clang libclang-rt-14-dev cmake pkg-config git
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-ttf-dev fonts-liberation2 fonts-dejavu-core
  libcurl4-openssl-dev libssl-dev libarchive-dev
  libstb-dev libpng-dev libjpeg-dev zlib1g-dev
  libproj-dev proj-data libicu-dev libpugixml-dev
  libosmium2-dev libprotozero-dev libexpat1-dev libbz2-dev liblz4-dev
  libcairo2-dev libcpp-httplib-dev libsqlite3-dev
  routino libroutino-dev
  xvfb xauth x11-utils xdotool curl p7zip-full python3 time
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed'; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
