#!/usr/bin/env bash
# Installs what the game needs to build, run and test on Debian (bookworm).
set -euo pipefail
packages=(
  build-essential dpkg-dev cmake ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  libbox2d-dev libglm-dev nlohmann-json3-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  fonts-comic-neue
  xvfb xauth
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi
# Box2D is built from Debian's source package with its step timers off
# (cmake/box2d.cmake); should the source not be reachable, the build uses
# the system library, with the same physics.
"$(dirname "$0")/box2d/fetch_source.sh" || echo "tools/setup.sh: building with the system Box2D" >&2
