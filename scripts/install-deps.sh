#!/usr/bin/env bash
# Installs the Debian packages Loudmere builds, runs and tests with.
# Installs only what is missing, so a second run is silent and quick. The sanitizers'
# runtimes (libasan, libubsan) come with gcc through build-essential.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config clang libclang-rt-14-dev clang-format
  libsdl2-dev libsdl2-mixer-dev libglew-dev libsoil-dev libimgui-dev
  rapidjson-dev libglm-dev libgtest-dev libgmock-dev libbenchmark-dev
  libstb-dev libvorbis-dev fonts-league-spartan fonts-dejavu-core
  xvfb xauth libgl1-mesa-dri
)

missing=()
for pkg in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then
    SUDO="sudo"
  else
    echo "Missing packages (${missing[*]}) and no root rights: install them as root." >&2
    exit 1
  fi
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
