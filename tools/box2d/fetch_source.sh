#!/usr/bin/env bash
# Unpacks Debian's source package of Box2D (the version of the installed
# libbox2d-dev) into .deps/box2d and applies the patches beside this script,
# for cmake/box2d.cmake to build it with its step timers off. tools/setup.sh
# runs it; without it the build uses the system library. Adds Debian's
# source lines to apt when none are set up.
#
# The patches change how fast the library finds its results, never the
# results: the same steps give the same bodies to the last bit.
set -euo pipefail
cd "$(dirname "$0")/../.."
dest=.deps/box2d
patches=$(cat tools/box2d/*.patch | sha256sum | cut -d' ' -f1)
[ -f "$dest/src/dynamics/b2_world.cpp" ] && [ "$(cat "$dest/.cocoa-patches" 2>/dev/null)" = "$patches" ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
version=$(dpkg-query -W -f='${Version}' libbox2d-dev 2>/dev/null || true)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fetch() {
  (cd "$work" && apt-get source --download-only -qq "box2d${version:+=$version}" >/dev/null 2>&1)
}

# Source lines for the same archives as the binary ones.
add_source_lines() {
  local list=/etc/apt/sources.list.d/cocoa-road-sources.sources
  [ -f "$list" ] && return 0
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | $sudo tee "$list" >/dev/null
  elif [ -f /etc/apt/sources.list ]; then
    list=/etc/apt/sources.list.d/cocoa-road-sources.list
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list | $sudo tee "$list" >/dev/null
  else
    return 1
  fi
  $sudo apt-get update -qq
}

if ! fetch; then
  add_source_lines && fetch || { echo "tools/box2d/fetch_source.sh: Box2D's source package is not reachable" >&2; exit 1; }
fi
dpkg-source --no-check -x "$work"/box2d_*.dsc "$work/box2d" >/dev/null
for p in tools/box2d/*.patch; do patch -s -d "$work/box2d" -p1 < "$p"; done
echo "$patches" > "$work/box2d/.cocoa-patches"
mkdir -p .deps
rm -rf "$dest"
mv "$work/box2d" "$dest"
echo "Box2D's source: $dest (built with its step timers off)"
