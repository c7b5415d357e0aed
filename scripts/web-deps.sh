#!/usr/bin/env bash
# Builds the browser build's C/C++ libraries for wasm32 from Debian's own source packages
# with Debian's emscripten: SDL2, SDL2_ttf (with HarfBuzz), SDL2_image, freetype, harfbuzz,
# libpng, zlib, fribidi and nlohmann-json. Nothing is downloaded but through apt.
#   usage: scripts/web-deps.sh WORKDIR PREFIX
#   (WORKDIR gets src/, build/, logs/ and times.tsv; the libraries install into PREFIX)
# Needs emscripten and deb-src entries (scripts/web sets both up). scripts/web keys its
# cache on this file's hash: any change here rebuilds the libraries.
set -euo pipefail
OUT=$(realpath -m "${1:?usage: web-deps.sh WORKDIR PREFIX}")
P=$(realpath -m "${2:?usage: web-deps.sh WORKDIR PREFIX}")
rm -rf "$OUT"/{src,build,logs} "$P"
mkdir -p "$OUT"/{src,build,logs}
jobs="${RD_JOBS:-4}"
# Debian's emcc finds its optimizer's acorn here only.
export NODE_PATH=/usr/share/nodejs
# emcc 3.1.6's output loads its .wasm with fetch() whenever fetch exists, which fails
# under Node 18+ on a file path: configure scripts that run test programs need this.
export NODE_OPTIONS=--no-experimental-fetch
TIMES=$OUT/times.tsv; : > "$TIMES"

step() {  # step NAME CMD... : runs CMD into logs/NAME.log and records its wall seconds
    local name=$1; shift
    local t0 t1
    t0=$(date +%s.%N)
    if ! "$@" > "$OUT/logs/$name.log" 2>&1; then
        echo "FAILED: $name (see $OUT/logs/$name.log)" >&2
        tail -20 "$OUT/logs/$name.log" >&2
        exit 1
    fi
    t1=$(date +%s.%N)
    printf '%s\t%.1f\n' "$name" "$(echo "$t1 - $t0" | bc)" | tee -a "$TIMES"
}
ecm() {  # ecm SRC BUILD ARGS... : configures a CMake project for our prefix
    local src=$1 b=$2; shift 2
    emcmake cmake -G Ninja -S "$src" -B "$b" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$P" -DCMAKE_FIND_ROOT_PATH="$P" -DBUILD_SHARED_LIBS=OFF "$@"
}
cmake_install() {  # cmake_install BUILD
    cmake --build "$1" -j "$jobs" && cmake --install "$1"
}

cd "$OUT/src"
step apt-source apt-get source -q libsdl2 libsdl2-ttf libsdl2-image freetype harfbuzz \
    libpng1.6 zlib fribidi nlohmann-json3
S=$OUT/src B=$OUT/build
only_dir() {  # the one unpacked source folder matching a pattern
    local found=("$S"/$1/)
    [ ${#found[@]} -eq 1 ] && [ -d "${found[0]}" ] || { echo "no single source folder for $1" >&2; exit 1; }
    echo "${found[0]}"
}
SDL=$(only_dir 'libsdl2-2*') TTF=$(only_dir 'libsdl2-ttf-*') IMG=$(only_dir 'libsdl2-image-*')
FT=$(only_dir 'freetype-*') HB=$(only_dir 'harfbuzz-*') PNGS=$(only_dir 'libpng1.6-*')
Z=$(only_dir 'zlib-*') FB=$(only_dir 'fribidi-*') NJ=$(only_dir 'nlohmann-json3-*')

# zlib: Debian's tree lacks win32/, which its CMakeLists needs, so ./configure it.
cp -a "$Z" "$B/zlib"
step zlib-configure bash -c "cd '$B/zlib' && emconfigure ./configure --static --prefix='$P'"
step zlib-build-install bash -c "cd '$B/zlib' && emmake make -j$jobs libz.a && emmake make install"

step libpng-configure ecm "$PNGS" "$B/libpng" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DSKIP_INSTALL_EXECUTABLES=ON
step libpng-build-install cmake_install "$B/libpng"

# freetype without png/bz2/brotli (FindFreetype would not carry those to the final link).
# zlib stays on: off, freetype compiles its own copy with public names that clash with libz.a.
step freetype-configure ecm "$FT" "$B/freetype" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_ZLIB=OFF -DFT_REQUIRE_ZLIB=ON
step freetype-build-install cmake_install "$B/freetype"

step harfbuzz-configure ecm "$HB" "$B/harfbuzz" -DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF \
    -DHB_BUILD_UTILS=OFF -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF -DHB_HAVE_GOBJECT=OFF
step harfbuzz-build-install cmake_install "$B/harfbuzz"

step sdl2-configure ecm "$SDL" "$B/sdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
step sdl2-build-install cmake_install "$B/sdl2"

step sdl2_ttf-configure ecm "$TTF" "$B/sdl2_ttf" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON -DSDL2TTF_SAMPLES=OFF
step sdl2_ttf-build-install cmake_install "$B/sdl2_ttf"

# SDL2_image decodes PNG and JPEG with its bundled stb_image. VENDORED=ON: with OFF its
# installed config asks consumers for libjpeg even with the stb backend.
step sdl2_image-configure ecm "$IMG" "$B/sdl2_image" -DSDL2IMAGE_VENDORED=ON -DSDL2IMAGE_BACKEND_STB=ON \
    -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_AVIF=OFF \
    -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF
step sdl2_image-build-install cmake_install "$B/sdl2_image"

cp -a "$FB" "$B/fribidi"
step fribidi-configure bash -c "cd '$B/fribidi' && emconfigure ./configure --disable-shared --enable-static --prefix='$P'"
step fribidi-build-install bash -c "cd '$B/fribidi' && emmake make -j$jobs -C lib && emmake make -C lib install && emmake make install-pkgconfigDATA"

step nlohmann-json-install bash -c "emcmake cmake -G Ninja -S '$NJ' -B '$B/nlohmann' -DCMAKE_INSTALL_PREFIX='$P' -DJSON_BuildTests=OFF -DJSON_Install=ON && cmake --install '$B/nlohmann'"
echo "prefix: $P"
