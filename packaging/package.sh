#!/bin/sh
# Builds the two artifacts of a release in BUILD, a configured native build folder:
#   BUILD/graphpath_<version>_<arch>.deb      the programs, pictures, man pages, menu entries
#                                             and the web edition
#   BUILD/graphpath-web-<version>.tar.gz      the web edition's static folder
# and checks them: desktop-file-validate on the menu entries; lintian on the package, where an
# error or any hardening tag fails (warnings and notes are printed); the archive's modes, where a
# file that could be run fails; both pages in the archive and in the package.
# The package's programs are built apart, in BUILD/deb, with the distribution's hardening flags
# (dpkg-buildflags, all hardening features on); the web edition comes from BUILD itself.
#   sh packaging/package.sh BUILD [JOBS]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:?usage: packaging/package.sh BUILD [JOBS]}
jobs=${2:-4}
case $build in
/*) ;;
*) build=$root/$build ;;
esac

cmake --build "$build" -j "$jobs"
sh "$root/graphpath/page/build.sh" "$build" "$jobs"

desktop-file-validate "$root/packaging/graphpath.desktop" "$root/packaging/matrixpath.desktop"

# The distribution's flags: CPPFLAGS (_FORTIFY_SOURCE) go with the compiler's, LDFLAGS (relro,
# bind now) with the linker's.
flags() { DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1"; }
debbuild=$build/deb
cmake -S "$root" -B "$debbuild" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS="$(flags CPPFLAGS) $(flags CXXFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$(flags LDFLAGS)" \
    -DWEB_EDITION_DIR="$build/web" \
    -DBUILD_TESTING=OFF -DBUILD_BENCHMARKS=OFF >"$build/deb-configure.log" 2>&1 || {
    cat "$build/deb-configure.log" >&2
    echo "the package's build could not be configured" >&2
    exit 1
}
cmake --build "$debbuild" -j "$jobs"
# Every object of the package's build with the flags.
unhardened=$(grep '"command"' "$debbuild/compile_commands.json" | grep -cv -- '-D_FORTIFY_SOURCE=2 .*-fstack-protector-strong') || true
if [ "$unhardened" != 0 ]; then
    echo "$unhardened objects of the package's build lack the hardening flags" >&2
    exit 1
fi

rm -f "$build"/graphpath_*.deb "$build"/graphpath-web-*.tar.gz "$debbuild"/graphpath_*.deb
if ! (cd "$debbuild" && cpack -G DEB) >"$build/cpack.log" 2>&1; then
    cat "$build/cpack.log" >&2
    echo "cpack could not build the package" >&2
    exit 1
fi
mv "$debbuild"/graphpath_*_*.deb "$build/"
cmake --build "$build" --target graphpath_web_archive >/dev/null

set -- "$build"/graphpath_*_*.deb
deb=$1
echo "== lintian $(basename "$deb")"
# Root is how CI runs; the package is only read here.
lintian --allow-root -EvIL +pedantic "$deb" >"$build/lintian.log" 2>&1 || true
cat "$build/lintian.log"
if grep -q '^E: ' "$build/lintian.log"; then
    echo "lintian found errors in $deb" >&2
    exit 1
fi
if grep -q ' hardening-' "$build/lintian.log"; then
    echo "lintian finds programs in $deb built without the hardening flags" >&2
    exit 1
fi
echo "lintian: no errors, no hardening tags"

set -- "$build"/graphpath-web-*.tar.gz
archive=$1
echo "== modes in $(basename "$archive")"
tar -tvzf "$archive" | awk '{ print $1, $NF }'
# Folders drwxr-xr-x, files -rw-r--r--: nothing of the page is run.
if tar -tvzf "$archive" | awk '$1 !~ /^(drwxr-xr-x|-rw-r--r--)$/ { bad = 1 } END { exit !bad }'; then
    echo "$archive holds a file or folder with another mode" >&2
    exit 1
fi
# Both pages, each with its script and its WebAssembly (graphpath's pictures too), in the archive
# and in the package's web folder.
listing=$(tar -tzf "$archive")
contents=$(dpkg-deb --contents "$deb" | awk '{ print $NF }')
for file in index.html graphpath.js graphpath.wasm graphpath.data matrixpath.html matrixpath.js \
    matrixpath.wasm; do
    if ! printf '%s\n' "$listing" | grep -qx "[^/]*/$file"; then
        echo "$archive lacks $file" >&2
        exit 1
    fi
    if ! printf '%s\n' "$contents" | grep -qx "\./usr/share/graphpath/web/$file"; then
        echo "$deb lacks /usr/share/graphpath/web/$file" >&2
        exit 1
    fi
done
echo "built: $deb"
echo "built: $archive"
