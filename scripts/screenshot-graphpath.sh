#!/bin/sh
# Makes docs/graphpath.png: the real graphpath, started from the build's bin folder in a private
# X server, worked with the mouse through xdotool, with a computed route on the screen.
# usage: scripts/screenshot-graphpath.sh   (BUILD_DIR chooses the build folder, default build)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-build}
case $build in /*) ;; *) build="$root/$build" ;; esac
bin="$build/bin"
[ -x "$bin/graphpath" ] || { echo "build graphpath first (./run build)" >&2; exit 1; }
GP_ROOT=$root
. "$root/scripts/graphpath-x11.sh"

gp_start_xvfb
gp_start_program "$bin"

# Six nodes...
for point in "150 120" "330 100" "500 170" "200 330" "370 290" "530 380"; do
    gp_click $point
done
# ...eight connections...
gp_tool 2
for link in "150 120 330 100" "330 100 500 170" "150 120 200 330" "200 330 370 290" \
    "370 290 500 170" "330 100 370 290" "370 290 530 380" "500 170 530 380"; do
    gp_drag $link
done
# ...start 1, end 6, and the route.
gp_tool 3
gp_click 150 120
gp_tool 4
gp_click 530 380
gp_tool 5
gp_send

mkdir -p "$root/docs"
gp_shot_until "$root/docs/graphpath.png" gp_status_shown || gp_fail "no route was shown"
gp_close
echo "wrote docs/graphpath.png"
