#!/bin/sh
# Builds the web edition into BUILD/web: graphpath's page (index.html, graphpath.js,
# graphpath.wasm and graphpath.data) and matrixpath's (matrixpath.html, matrixpath.js and
# matrixpath.wasm), where BUILD is a configured native build folder: its bin/ supplies the
# pictures, and BUILD/web-cmake keeps the emscripten build for the next time.
#   sh graphpath/page/build.sh BUILD [JOBS]
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:?usage: graphpath/page/build.sh BUILD [JOBS]}
jobs=${2:-4}
case $build in
/*) ;;
*) build=$root/$build ;;
esac

# Debian's emscripten finds its JavaScript tools through NODE_PATH; its cache is complete as
# installed, so EM_CACHE stays unset.
NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
export NODE_PATH

cmake --build "$build" --target graphpath_pictures >/dev/null
webbuild=$build/web-cmake
if [ ! -f "$webbuild/build.ninja" ]; then
    toolchain=$(em-config EMSCRIPTEN_ROOT)/cmake/Modules/Platform/Emscripten.cmake
    cmake -S "$root" -B "$webbuild" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DPICTURES_DIR="$build/bin" -DWEB_OUTPUT_DIR="$build/web" >/dev/null
fi
cmake --build "$webbuild" -j "$jobs"
