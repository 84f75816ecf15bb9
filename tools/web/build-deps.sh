#!/usr/bin/env bash
# Builds the web build's libraries (zlib, SDL2, FreeType, SDL2_ttf, SDL2_image, Box2D, SQLite) from
# Debian's own source packages into a static WebAssembly sysroot. Emscripten's "ports" download
# from the internet, which we cannot reach, so every library comes from `apt-get source`.
#
# The sysroot lives outside the repo, in ${DORVELA_WEB_DEPS:-$XDG_CACHE_HOME/dorvela-web-deps}, so a
# fresh clone on the same machine (CI) reuses it; build-web/deps is a link to it. Each library is
# rebuilt only when its Debian version, the emscripten version or this script changes.
#
# Usage: tools/web/build-deps.sh BUILD_DIR   (prints nothing when everything is up to date)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build_dir=${1:?usage: build-deps.sh BUILD_DIR}
cache=${DORVELA_WEB_DEPS:-${XDG_CACHE_HOME:-$HOME/.cache}/dorvela-web-deps}
export NODE_PATH=/usr/share/nodejs
jobs=${DORVELA_JOBS:-$(nproc)}

emcc_version=$(emcc -dumpversion)
# Checkouts with different recipes (branches, older clones) share the cache without rebuilding
# each other's libraries: each recipe has its own sysroot.
recipe_set=$(sha256sum "${BASH_SOURCE[0]}" | cut -c1-10)
sysroot=$cache/sysroot-emcc$emcc_version-$recipe_set
src_root=$cache/src
mkdir -p "$sysroot"/{include,lib,stamps} "$src_root" "$build_dir"
# Checkouts on one machine (CI beside a developer's tree) share the cache: one builds at a time.
exec 9>"$cache/lock"
flock 9
ln -sfn "$sysroot" "$build_dir/deps"

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Debian bookworm lists its archives in deb822 form; a separate deb-src file names the same URIs
# and suites, so the original file stays untouched.
ensure_deb_src() {
  local list=/etc/apt/sources.list.d/dorvela-deb-src.sources
  if apt-get source --print-uris -qq libsdl2 >/dev/null 2>&1; then return; fi
  if [ ! -f "$list" ]; then
    echo "Adding deb-src entries for Debian's sources ($list)"
    sed -E 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | as_root tee "$list" >/dev/null
  fi
  as_root apt-get update -qq
}

# The release's own suite: some security updates are listed without their sources on the mirror.
codename=$(. /etc/os-release && echo "$VERSION_CODENAME")

# Prints the Debian version apt-get source would fetch for a package ("zlib" or "zlib/bookworm"),
# taken from the .dsc name it reports.
source_version() {
  apt-get source --print-uris -qq "$1" | grep -oE "[^/' ]+\.dsc'" | head -1 | sed -E "s/^[^_]+_//; s/\.dsc'$//; s/%2b/+/gI; s/%3a/:/gI"
}

# Unpacks the source package once per version and prints its folder.
fetch_source() {
  local pkg=$1 version=$2 dir=$src_root/${1%/*}-$2
  if [ ! -f "$dir/.unpacked" ]; then
    rm -rf "$dir" && mkdir -p "$dir"
    (cd "$dir" && apt-get source -qq "$pkg" >"$dir.log" 2>&1) || { cat "$dir.log" >&2; return 1; }
    touch "$dir/.unpacked"
  fi
  find "$dir" -mindepth 1 -maxdepth 1 -type d | head -1
}

cmake_web() {  # source folder, then extra cmake arguments
  local src=$1 out=$2
  shift 2
  emcmake cmake -S "$src" -B "$out" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$sysroot" \
    -DCMAKE_PREFIX_PATH="$sysroot" -DCMAKE_FIND_ROOT_PATH="$sysroot" -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_POSITION_INDEPENDENT_CODE=OFF "$@" >"$out.log" 2>&1 &&
    cmake --build "$out" -j"$jobs" >>"$out.log" 2>&1 &&
    cmake --install "$out" >>"$out.log" 2>&1
}

build_zlib() {
  # Debian's source leaves out the Windows files its CMake list names, so the library's C files
  # are compiled directly.
  local src=$1 out=$2 file
  mkdir -p "$out"
  for file in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate \
              inftrees trees uncompr zutil; do
    emcc -O2 -DZ_HAVE_UNISTD_H -c "$src/$file.c" -o "$out/$file.o" >>"$out.log" 2>&1 || return 1
  done
  emar rcs "$sysroot/lib/libz.a" "$out"/*.o && cp "$src/zlib.h" "$src/zconf.h" "$sysroot/include/"
}
build_libsdl2() {
  cmake_web "$1" "$2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
}
build_freetype() {
  # FreeType takes the zlib built above; its own bundled copy would clash with it at link time.
  cmake_web "$1" "$2" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_BROTLI=ON -DFT_REQUIRE_ZLIB=ON
}
build_libsdl2_ttf() {
  cmake_web "$1" "$2" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
}
build_libsdl2_image() {
  # Our pictures are PNG (generated) and JPEG (downloaded ads): the built-in decoders suffice.
  cmake_web "$1" "$2" -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
    -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF \
    -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF \
    -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF \
    -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF \
    -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON
}
build_box2d() {
  cmake_web "$1" "$2" -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_DOCS=OFF
}
build_sqlite3() {
  # The amalgamation is generated natively, then compiled alone for the web. Every sync copies
  # the whole WAL file to IndexedDB, so it is checkpointed early (64 pages) to stay small.
  local src=$1 out=$2
  mkdir -p "$out"
  (cd "$out" && "$src/configure" >"$out.log" 2>&1 && make -j"$jobs" sqlite3.c >>"$out.log" 2>&1) &&
    emcc -O2 -c "$out/sqlite3.c" -o "$out/sqlite3.o" -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
      -DSQLITE_DEFAULT_WAL_SYNCHRONOUS=1 -DSQLITE_DEFAULT_WAL_AUTOCHECKPOINT=64 &&
    emar rcs "$sysroot/lib/libsqlite3.a" "$out/sqlite3.o" &&
    cp "$out/sqlite3.h" "$sysroot/include/"
}

ensure_deb_src
# Order matters: SDL2_ttf needs FreeType and SDL2; SDL2_image needs SDL2.
for pkg in zlib libsdl2 freetype libsdl2-ttf libsdl2-image box2d sqlite3; do
  version=$(source_version "$pkg")
  [ -n "$version" ] || { echo "error: no Debian source for $pkg" >&2; exit 1; }
  stamp=$sysroot/stamps/$pkg
  # The recipe is the library's own build function and the shared cmake step.
  recipe=$( (declare -f "build_${pkg//-/_}" cmake_web) | sha256sum | cut -c1-12)
  wanted="$version $recipe"
  [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$wanted" ] && continue
  echo "Building $pkg $version for the web"
  started=$(date +%s)
  # A version whose sources the mirror lacks (some security updates) falls back to the
  # release's own suite; the stamp keeps the offered version, so this is decided once.
  if ! src=$(fetch_source "$pkg" "$version" 2>/dev/null); then
    fallback=$(source_version "$pkg/$codename")
    echo "  $pkg $version has no sources on the mirror; building $fallback from $codename"
    src=$(fetch_source "$pkg/$codename" "$fallback") || exit 1
  fi
  out=$cache/build/$pkg-$version
  rm -rf "$out" && mkdir -p "$cache/build"
  if ! "build_${pkg//-/_}" "$src" "$out"; then
    echo "error: building $pkg failed; see $out.log" >&2
    tail -20 "$out.log" >&2 || true
    exit 1
  fi
  echo "$wanted" >"$stamp"
  echo "  $pkg done in $(($(date +%s) - started)) s"
done

# nlohmann-json is headers only: Debian's own copy serves the web build unchanged.
rm -rf "$sysroot/include/nlohmann" && cp -r /usr/include/nlohmann "$sysroot/include/nlohmann"
