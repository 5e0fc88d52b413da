# The libraries the game links, built for WebAssembly from Debian's own
# source packages (emscripten's ports would download them). Sourced by
# tools/web/build.sh, which sets SRC (unpacked sources), PREFIX (where they
# are installed) and JOBS. A change to this file builds them all again.

# Debian source package, and the recipe that builds and installs it.
web_libraries=(freetype box2d libsdl2 libsdl2-image libsdl2-mixer libsdl2-ttf)

# Every library is a static archive of release code, found by the game's
# CMake through PREFIX.
web_cmake() {
    local name=$1 dir=$2
    shift 2
    emcmake cmake -S "$dir" -B "$SRC/build-$name" -G Ninja \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" \
        -DCMAKE_FIND_ROOT_PATH="$PREFIX" -DBUILD_SHARED_LIBS=OFF "$@" >"$SRC/build-$name.log" 2>&1 &&
        cmake --build "$SRC/build-$name" -j "$JOBS" >>"$SRC/build-$name.log" 2>&1 &&
        cmake --install "$SRC/build-$name" >>"$SRC/build-$name.log" 2>&1 ||
        { tail -30 "$SRC/build-$name.log" >&2; echo "web build: $name failed (log: $SRC/build-$name.log)" >&2; return 1; }
}

build_freetype() {
    # Only what SDL2_ttf asks of it: outlines of an OpenType font.
    web_cmake freetype "$1" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
        -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

build_box2d() {
    web_cmake box2d "$1" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
}

build_libsdl2() {
    # No threads: the page must run from any static host, without the
    # headers that shared memory between threads needs.
    web_cmake sdl2 "$1" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
}

build_libsdl2-image() {
    # SVG through SDL2_image's own rasterizer, PNG through stb: no other
    # library behind it.
    web_cmake sdl2_image "$1" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_SAMPLES=OFF \
        -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF \
        -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF \
        -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF \
        -DSDL2IMAGE_XV=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2_DIR="$PREFIX/lib/cmake/SDL2"
}

build_libsdl2-mixer() {
    # WAV by its own reader, Ogg by the stb_vorbis it carries.
    web_cmake sdl2_mixer "$1" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_WAVE=ON \
        -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
        -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_CMD=OFF -DSDL2_DIR="$PREFIX/lib/cmake/SDL2"
}

build_libsdl2-ttf() {
    web_cmake sdl2_ttf "$1" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF \
        -DSDL2_DIR="$PREFIX/lib/cmake/SDL2"
}
