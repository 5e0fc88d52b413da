#!/usr/bin/env bash
# Builds the game for the browser into build-web/site/: the page, the game's
# .js, .wasm and data, the web app manifest and the service worker.
#
# From a clean clone it installs the Debian packages it needs, adds a source
# entry for Debian's own archive to apt when there is none, and builds SDL2,
# SDL2_image, SDL2_mixer, SDL2_ttf, freetype and Box2D for WebAssembly from
# Debian's source packages. Those are kept built between runs in a cache
# (COCOA_WEB_CACHE, default ~/.cache/cocoa-road/web), so a later run only
# builds the game.
#
#   tools/web/build.sh             the site in build-web/site/
#   COCOA_WEB_BUILD=DIR            build the game in DIR instead of build-web/
#   JOBS=N                         parallel jobs (default: every core)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out=${COCOA_WEB_BUILD:-$root/build-web}
cache=${COCOA_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/cocoa-road/web}
JOBS=${JOBS:-$(nproc)}

say() { echo "web build: $*" >&2; }
# The first file of an installed package whose path matches.
package_file() { { dpkg -L "$1" || true; } | grep -m1 "$2"; }
as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

# --- Debian packages: the compiler, the header-only libraries the game
# uses on every build, the font, and what unpacks source packages.
packages=(emscripten cmake ninja-build dpkg-dev fonts-comic-neue nlohmann-json3-dev libglm-dev libcli11-dev
          librsvg2-bin)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    say "installing ${missing[*]}"
    as_root apt-get update -qq
    DEBIAN_FRONTEND=noninteractive as_root apt-get install -y -qq "${missing[@]}" >/dev/null
fi

# emscripten's JavaScript helpers need Debian's node modules (acorn); a node
# that is not Debian's own does not look there.
acorn=$(package_file node-acorn '/acorn/package.json$')
export NODE_PATH=$(dirname "$(dirname "$acorn")")${NODE_PATH:+:$NODE_PATH}

# --- Debian's source packages: apt needs a deb-src entry for its archive.
has_sources() {
    grep -rqsE '^[[:space:]]*(Types:.*deb-src|deb-src[[:space:]])' /etc/apt/sources.list /etc/apt/sources.list.d/
}
add_sources() {
    local d=/etc/apt/sources.list.d entries
    # Stanzas of Debian's archive (signed by its keyring) again, for sources.
    entries=$(cat "$d"/*.sources 2>/dev/null | awk -v RS= -v ORS='\n\n' \
        '/debian-archive-keyring/ && /(^|\n)Types:[^\n]*deb/ { sub(/Types:[^\n]*/, "Types: deb-src"); print }')
    if [ -n "$entries" ]; then
        printf '%s' "$entries" | as_root tee "$d/cocoa-road-web-sources.sources" >/dev/null
    fi
    entries=$(cat /etc/apt/sources.list "$d"/*.list 2>/dev/null | sed -n 's|^[[:space:]]*deb[[:space:]]\(.*/debian.*\)|deb-src \1|p')
    if [ -n "$entries" ]; then
        printf '%s\n' "$entries" | as_root tee "$d/cocoa-road-web-sources.list" >/dev/null
    fi
    as_root apt-get update -qq
}

SRC=$cache/src PREFIX=$cache/prefix
src=$SRC prefix=$PREFIX
mkdir -p "$src" "$prefix"
. "$here/libraries.sh"

# The unpacked source of a package, fetched once.
unpacked() {
    local pkg=$1 dsc
    dsc=$(ls "$src/${pkg}"_*.dsc 2>/dev/null | sort -V | tail -1 || true)
    if [ -z "$dsc" ]; then
        has_sources || { say "adding a deb-src entry for Debian's archive"; add_sources; }
        say "fetching the source of $pkg"
        (cd "$src" && apt-get source --download-only -qq "$pkg" >"$src/fetch-$pkg.log" 2>&1) || {
            cat "$src/fetch-$pkg.log" >&2
            say "apt-get source $pkg failed"
            return 1
        }
        dsc=$(ls "$src/${pkg}"_*.dsc | sort -V | tail -1)
    fi
    local dir=$src/$(basename "$dsc" .dsc)
    [ -d "$dir" ] || dpkg-source --no-check -x "$dsc" "$dir" >/dev/null 2>&1
    echo "$dir"
}

# Each library is built again only when its source, the recipe or the
# compiler changed.
emver=$(emcc --version | head -1)
recipe=$(sha256sum "$here/libraries.sh" | cut -c1-16)
for pkg in "${web_libraries[@]}"; do
    dir=$(unpacked "$pkg")
    stamp="$(basename "$dir") $recipe $emver"
    if [ "$(cat "$prefix/.built-$pkg" 2>/dev/null)" != "$stamp" ]; then
        say "building $pkg for WebAssembly"
        rm -rf "$src/build-$pkg"
        "build_$pkg" "$dir"
        echo "$stamp" >"$prefix/.built-$pkg"
    fi
done

# Header-only libraries: a copy of their headers and CMake files of their
# own, since the host's /usr/include must never reach an emscripten build.
for lib in nlohmann:nlohmann_json glm:glm CLI:CLI11; do
    headers=${lib%%:*} config=${lib##*:}
    mkdir -p "$prefix/include" "$prefix/share/cmake"
    # Their own times kept, so an unchanged header builds nothing again.
    rm -rf "${prefix:?}/include/$headers" "${prefix:?}/share/cmake/$config"
    cp -rp "/usr/include/$headers" "$prefix/include/"
    cp -rp "/usr/share/cmake/$config" "$prefix/share/cmake/"
done

# --- the game
font=$(package_file fonts-comic-neue 'ComicNeue-Bold.otf$')
mkdir -p "$out"
say "building the game"
emcmake cmake -S "$root" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCOCOA_TESTS=OFF -DCOCOA_BENCH=OFF \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DCOCOA_FONT="$font" >"$out/configure.log" 2>&1 ||
    { tail -30 "$out/configure.log" >&2; exit 1; }
cmake --build "$out" -j "$JOBS" --target web-site
say "the site is in $out/site (tools/web/serve.sh serves it)"
