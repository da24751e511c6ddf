#!/bin/sh
# `cmake --install` under a prefix of its own: the man pages name that prefix's folders (the
# pictures, the program, the menu entry), never another's; the launcher, the pictures and the
# menu icons (scalable, 48 and 256 px, at their sizes) land under it.
#   sh install_prefix_test.sh BUILD
set -u
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

prefix=$work/opt/shortest-routes
cmake --install "$build" --prefix "$prefix" --component graphpath >"$work/install.log" 2>&1 ||
    { cat "$work/install.log" >&2; echo "FAIL: cmake --install failed" >&2; exit 1; }

page=$prefix/share/man/man1/graphpath.1.gz
if [ ! -f "$page" ]; then
    fail "no man page at $page"
else
    text=$(gzip -dc "$page")
    for path in "$prefix/share/graphpath/" "$prefix/libexec/graphpath/graphpath" \
        "$prefix/share/applications/graphpath.desktop"; do
        case $text in *"$path"*) ;; *) fail "graphpath(1) does not name $path" ;; esac
    done
    others=$(printf '%s\n' "$text" | grep -E '(^|[^/a-z])/usr/(share|libexec|local)' | grep -v -F "$prefix")
    [ -z "$others" ] || fail "graphpath(1) names folders of another prefix: $others"
fi
[ -f "$prefix/share/man/man1/matrixpath.1.gz" ] || fail "no matrixpath(1)"

[ -x "$prefix/bin/graphpath" ] || fail "no launcher at $prefix/bin/graphpath"
[ -f "$prefix/share/graphpath/header.bmp" ] || fail "no pictures in $prefix/share/graphpath"
for program in graphpath matrixpath; do
    svg=$prefix/share/icons/hicolor/scalable/apps/$program.svg
    grep -q '<svg' "$svg" 2>/dev/null || fail "no scalable icon $svg"
    for size in 48 256; do
        png=$prefix/share/icons/hicolor/${size}x$size/apps/$program.png
        # The PNG header's width and height: bytes 17-24, big-endian.
        dimensions=$(od -An -tu1 -j16 -N8 "$png" 2>/dev/null |
            awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4 "x" $5 * 16777216 + $6 * 65536 + $7 * 256 + $8 }')
        [ "$dimensions" = "${size}x$size" ] ||
            fail "$png is not $size x $size (header: $dimensions)"
    done
done

[ "$failures" = 0 ] && echo "ok: installed under $prefix, the man pages name it"
exit "$((failures > 0))"
