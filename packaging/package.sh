#!/bin/sh
# Builds the two artifacts of a release in BUILD, a configured native build folder:
#   BUILD/graphpath_<version>_<arch>.deb      the programs, pictures, man pages and menu entries
#   BUILD/graphpath-web-<version>.tar.gz      the web edition's static folder
# and checks them: desktop-file-validate on the menu entries, lintian on the package (an error
# fails; warnings and notes are printed).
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

rm -f "$build"/graphpath_*.deb "$build"/graphpath-web-*.tar.gz
if ! (cd "$build" && cpack -G DEB) >"$build/cpack.log" 2>&1; then
    cat "$build/cpack.log" >&2
    echo "cpack could not build the package" >&2
    exit 1
fi
cmake --build "$build" --target graphpath_web_archive >/dev/null

set -- "$build"/graphpath_*_*.deb
deb=$1
echo "== lintian $(basename "$deb")"
# Root is how CI runs; the package is only read here.
lintian --allow-root --fail-on error --display-info "$deb" || {
    echo "lintian found errors in $deb" >&2
    exit 1
}
echo "lintian: no errors"
set -- "$build"/graphpath-web-*.tar.gz
echo "built: $deb"
echo "built: $1"
