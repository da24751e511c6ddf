#!/bin/sh
# The real graphpath in a real X server with a window manager (openbox): a connection drag whose
# window is minimised before the button comes up. The window never sees that release; the drag
# ends all the same, where the pointer was last seen, with no rubber band left, and the next click
# (on node 3) completes no old drag: node 1 stays out of reach of node 3.
# usage: pointer_lost_e2e.sh BIN-DIR
set -u
bin=$1
GP_ROOT=$(cd "$(dirname "$0")/../../.." && pwd)
. "$GP_ROOT/scripts/graphpath-x11.sh"
command -v openbox >/dev/null 2>&1 || { echo "skipped: openbox is not installed"; exit 77; }
command -v xprop >/dev/null 2>&1 || { echo "skipped: xprop is not installed"; exit 77; }

gp_start_xvfb
openbox --sm-disable --config-file "$(dirname "$0")/openbox-rc.xml" >"$GP_WORK/openbox.log" 2>&1 &
GP_WM_PID=$!
managed() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
for _ in $(seq 250); do
    managed && break
    sleep 0.02
done
managed || gp_fail "openbox did not start: $(cat "$GP_WORK/openbox.log")"

gp_start_program "$bin"
# The window manager holds the pointer's events from a press until it has looked at it, and
# events sent meanwhile come out with the pointer's later position: each click here waits
# until the program has shown what it did before the next one goes.
region() { # FILE X Y W H: a fingerprint of the rectangle of the picture
    convert "$1" -crop "$4x$5+$2+$3" +repage -format '%#' info:
}
click_changing() { # X Y, then the rectangle X Y W H that the click changes
    gp_shot "$GP_WORK/before.png"
    before=$(region "$GP_WORK/before.png" "$3" "$4" "$5" "$6")
    gp_click "$1" "$2"
    gp_send
    changed() { [ "$(region "$1" "$changed_x" "$changed_y" "$changed_w" "$changed_h")" != "$before" ]; }
    changed_x=$3 changed_y=$4 changed_w=$5 changed_h=$6
    gp_shot_until "$GP_WORK/after.png" changed || gp_fail "the click at ($1, $2) changed nothing"
}
icon() { # K: the tool icon's click, and its box
    click_changing 32 $((30 * $1 + 50)) 20 $((30 * $1 + 40)) 25 21
}
click_changing 150 200 130 180 41 41
click_changing 300 300 280 280 41 41
click_changing 450 200 430 180 41 41
icon 2
# Press on node 1 and rest at (300, 120): the band from the press point is drawn once the
# program has seen the cursor rest; (225, 160) lies on it.
gp_xdotool mousemove --window "$GP_WINDOW" 150 200 mousedown 1 \
    mousemove --window "$GP_WINDOW" 300 120
shot="$GP_WORK/band.png"
band_shown() { [ "$(gp_count "$1" 225 160 1 1 '#AAAAAA')" = 1 ]; }
gp_shot_until "$shot" band_shown || gp_fail "the rubber band never showed"

gp_xdotool windowminimize --sync "$GP_WINDOW"
gp_xdotool mouseup 1
gp_xdotool windowactivate --sync "$GP_WINDOW" 2>/dev/null
echo "minimised during the drag, the button released, the window back"

# A click on node 3: with the old drag still going, it would connect 1 and 3.
gp_click 450 200
gp_send
icon 3
click_changing 150 200 20 310 31 21
icon 4
click_changing 450 200 20 360 31 21
icon 5
shot="$GP_WORK/after.png"
gp_expect "node 1 out of reach of node 3" "$(gp_status_line "$shot")" \
    "Node 1 ke Node 3 Tidak Terhubung" "$shot"
gp_expect "no rubber band left" "$(gp_count "$shot" 225 160 1 1 '#000000')" 1 "$shot"
gp_close
