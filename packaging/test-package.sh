#!/bin/sh
# The Debian package for real: builds it (./run package), installs it with dpkg, works the
# installed programs from a folder outside the checkout, removes the package and checks that
# nothing of it is left.
#   sh packaging/test-package.sh [BUILD]
# It needs root (or sudo) and leaves the machine as it found it: it refuses to start when a
# graphpath package is already known to dpkg or when the package would replace a file of another
# package, keeps a copy of any other file the package would replace and puts it back, and removes
# the package on every way out.
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-${BUILD_DIR:-build}}
case $build in
/*) ;;
*) build=$root/$build ;;
esac
GP_ROOT=$root
. "$root/scripts/graphpath-x11.sh"

if [ "$(id -u)" -eq 0 ]; then
    as_root() { "$@"; }
elif command -v sudo >/dev/null 2>&1; then
    as_root() { sudo "$@"; }
else
    gp_fail "installing a package needs root or sudo"
fi

# dpkg, again while another apt-get or dpkg holds the lock.
dpkg_locked_retry() {
    for _ in $(seq 60); do
        if out=$(as_root dpkg "$@" 2>&1); then
            printf '%s\n' "$out"
            return 0
        fi
        case $out in
        *lock*) sleep 2 ;;
        *)
            printf '%s\n' "$out" >&2
            return 1
            ;;
        esac
    done
    printf '%s\n' "$out" >&2
    return 1
}

package_status() {
    dpkg-query -W -f='${Status}' graphpath 2>/dev/null || true
}

case $(package_status) in
"" | *" not-installed") ;;
*) gp_fail "dpkg already knows graphpath ($(package_status)); remove it first (dpkg --purge graphpath)" ;;
esac

work=$(mktemp -d)
installed=0

# On every way out: stop what runs, remove the package, put back what it replaced.
finish() {
    rc=$?
    trap - EXIT
    gp_cleanup
    if [ "$installed" = 1 ]; then
        dpkg_locked_retry --purge graphpath >/dev/null || rc=1
    fi
    if [ -s "$work/dirs-before" ]; then
        while read -r mode owner dir; do
            if [ ! -d "$dir" ]; then
                as_root mkdir -p "$dir" && as_root chmod "$mode" "$dir" &&
                    as_root chown "$owner" "$dir"
            fi
        done <"$work/dirs-before"
    fi
    if [ -s "$work/backed-up" ]; then
        while read -r path; do
            as_root cp -a "$work/backup$path" "$path" || rc=1
        done <"$work/backed-up"
    fi
    as_root rm -rf "$work"
    exit "$rc"
}
trap finish EXIT
trap 'exit 130' INT TERM HUP

echo "== building the package"
BUILD_DIR=$build "$root/run" package || gp_fail "./run package failed"
set -- "$build"/graphpath_*_*.deb
[ $# = 1 ] && [ -f "$1" ] || gp_fail "not exactly one package in $build: $*"
deb=$1

# What the package holds, and what of it is on the machine already.
dpkg-deb --fsys-tarfile "$deb" | tar -t | sed 's,^\./,/,' >"$work/paths"
: >"$work/dirs-before"
: >"$work/backed-up"
while read -r path; do
    case $path in
    / | "") ;;
    */)
        dir=${path%/}
        [ -d "$dir" ] && stat -c '%a %u:%g %n' "$dir" >>"$work/dirs-before"
        ;;
    *)
        if [ -e "$path" ] || [ -L "$path" ]; then
            if owner=$(dpkg-query -S "$path" 2>/dev/null); then
                gp_fail "$path belongs to another package (${owner%%:*}); not installing over it"
            fi
            echo "note: keeping a copy of $path, which the package replaces"
            as_root mkdir -p "$work/backup$(dirname "$path")"
            as_root cp -a "$path" "$work/backup$path" || gp_fail "cannot copy $path"
            echo "$path" >>"$work/backed-up"
        fi
        ;;
    esac
done <"$work/paths"

echo "== installing $(basename "$deb")"
installed=1
dpkg_locked_retry -i "$deb" >"$work/dpkg.log" || {
    cat "$work/dpkg.log" >&2
    gp_fail "dpkg -i failed"
}
[ "$(package_status)" = "install ok installed" ] || gp_fail "after dpkg -i: $(package_status)"
echo "ok: installed"

# Everything below runs from a folder that is not the checkout.
elsewhere=$work/elsewhere
mkdir -p "$elsewhere"
cd "$elsewhere" || gp_fail "cannot enter $elsewhere"
for program in matrixpath graphpath; do
    [ "$(command -v "$program")" = "/usr/bin/$program" ] ||
        gp_fail "$program runs $(command -v "$program"), not /usr/bin/$program"
done

# matrixpath through a pipe: the sample network, exactly as the checkout's build shows it.
printf '4\n' | matrixpath >"$work/matrixpath.out" 2>&1
rc=$?
printf '4\n' | "$build/bin/matrixpath" >"$work/matrixpath.expected" 2>&1
expected_rc=$?
[ "$rc" = "$expected_rc" ] || gp_fail "matrixpath exit code $rc, the checkout's build gives $expected_rc"
cmp -s "$work/matrixpath.out" "$work/matrixpath.expected" || {
    diff "$work/matrixpath.expected" "$work/matrixpath.out" >&2
    gp_fail "the installed matrixpath shows another screen than the checkout's build"
}
grep -q 'Matrik Keterhubungan' "$work/matrixpath.out" &&
    grep -q '^    1    0    6    4    -    4    -    -    -    -$' "$work/matrixpath.out" &&
    grep -q '^    8    -    -    -    -    -    -    -    0    3$' "$work/matrixpath.out" ||
    gp_fail "the installed matrixpath does not show the sample table: $(cat "$work/matrixpath.out")"
echo "ok: matrixpath through a pipe shows the sample table (exit code $rc)"

# graphpath in a private X server: the checkout's build, then the installed command as a user
# types it; the two start-up screens must be the same picture, with the header and the
# highlighted first icon on it.
gp_start_xvfb
trap finish EXIT
close_program() {
    gp_click 620 10
    gp_send
    gp_wait_exit 10
    [ "$GP_EXIT" = 0 ] || gp_fail "$1: exit $GP_EXIT after a click on the close area"
}
gp_start_program "$build/bin"
gp_shot "$work/checkout.png"
close_program "the checkout's graphpath"

mkdir -p "$elsewhere/by-name"
printf '#!/bin/sh\nexec graphpath "$@"\n' >"$elsewhere/by-name/graphpath"
chmod +x "$elsewhere/by-name/graphpath"
gp_start_program "$elsewhere/by-name"
gp_shot "$work/installed.png"
exe=$(readlink "/proc/$GP_PROGRAM_PID/exe")
cwd=$(readlink "/proc/$GP_PROGRAM_PID/cwd")
[ "$exe" = /usr/libexec/graphpath/graphpath ] || gp_fail "graphpath runs $exe"
[ "$cwd" = /usr/share/graphpath ] || gp_fail "graphpath runs in $cwd"
echo "ok: the graphpath command runs /usr/libexec/graphpath/graphpath in /usr/share/graphpath"
differing=$(compare -metric AE "$work/installed.png" "$work/checkout.png" null: 2>&1)
[ "$differing" = 0 ] || {
    cp "$work/installed.png" "${TMPDIR:-/tmp}/graphpath-installed.png"
    cp "$work/checkout.png" "${TMPDIR:-/tmp}/graphpath-checkout.png"
    gp_fail "the installed start-up screen differs in $differing pixels; pictures in ${TMPDIR:-/tmp}"
}
[ "$(gp_count "$work/installed.png" 5 5 1 1 '#0000AA')" = 1 ] || gp_fail "no header picture"
[ "$(gp_count "$work/installed.png" 20 70 1 1 '#AA0000')" = 1 ] || gp_fail "icon 1 not highlighted"
echo "ok: the installed graphpath shows the same start-up screen, all pictures on it"
close_program "the installed graphpath"
echo "ok: it ends with exit code 0 through the close area"

# The man pages render without a warning and are found by name.
for page in matrixpath graphpath; do
    file=/usr/share/man/man1/$page.1.gz
    [ "$(man -w "$page")" = "$file" ] || gp_fail "man -w $page gives $(man -w "$page")"
    MANWIDTH=80 MANPAGER=cat man --warnings -l "$file" >"$work/$page.man" 2>"$work/$page.warnings"
    [ -s "$work/$page.warnings" ] && gp_fail "man -l $file warns: $(cat "$work/$page.warnings")"
    grep -q "^NAME" "$work/$page.man" && grep -q "^EXIT STATUS" "$work/$page.man" ||
        gp_fail "man -l $file shows no NAME and EXIT STATUS sections"
done
echo "ok: man -l renders both pages"

for entry in graphpath matrixpath; do
    desktop-file-validate "/usr/share/applications/$entry.desktop" ||
        gp_fail "$entry.desktop does not validate"
    for size in 16 22 24 32 48 64 128 256; do
        icon=/usr/share/icons/hicolor/${size}x$size/apps/$entry.png
        [ "$(identify -format '%wx%h' "$icon" 2>/dev/null)" = "${size}x$size" ] ||
            gp_fail "no $size x $size icon at $icon"
    done
done
grep -qx 'Terminal=true' /usr/share/applications/matrixpath.desktop ||
    gp_fail "matrixpath's entry does not open a terminal"
echo "ok: both menu entries validate, with their icons in eight sizes"

# The web edition's folder: both pages, each file as the build made it, none of them runnable.
for file in index.html graphpath.js graphpath.wasm graphpath.data matrixpath.html matrixpath.js \
    matrixpath.wasm; do
    installed=/usr/share/graphpath/web/$file
    cmp -s "$installed" "$build/web/$file" || gp_fail "$installed is not the built $file"
    [ "$(stat -c %a "$installed")" = 644 ] || gp_fail "$installed has mode $(stat -c %a "$installed")"
done
echo "ok: /usr/share/graphpath/web holds both pages as built"

echo "== removing the package"
cd "$work" || exit 1
dpkg_locked_retry -r graphpath >"$work/dpkg.log" || {
    cat "$work/dpkg.log" >&2
    gp_fail "dpkg -r failed"
}
installed=0
case $(package_status) in
"" | *" not-installed") ;;
*) gp_fail "after dpkg -r: $(package_status)" ;;
esac
left=""
while read -r path; do
    case $path in
    / | "") ;;
    */)
        dir=${path%/}
        if [ -d "$dir" ] && ! grep -q " $dir\$" "$work/dirs-before"; then
            left="$left $dir/"
        fi
        ;;
    *)
        if { [ -e "$path" ] || [ -L "$path" ]; } && ! grep -qx "$path" "$work/backed-up"; then
            left="$left $path"
        fi
        ;;
    esac
done <"$work/paths"
[ -z "$left" ] || gp_fail "dpkg -r left behind:$left"
echo "ok: dpkg -r removes the package and leaves nothing of it behind"
