#!/bin/sh
# The real graphpath in a real X server: positions off the 640 x 480 picture are in none of its
# areas. Two parts, each a test of its own:
#   margin-clicks        the window made 1000 x 800, so that the picture sits in a black
#                        letterbox, and clicks in the letterbox at its four sides and corners;
#   releases-off-window  connection drags from node 1 released beyond the window's four edges
#                        and at the screen's top right.
# Neither ends the program or changes the network: afterwards the next node placed is node 4,
# node 3 is still out of reach of node 1, and node 2 is still 10 from it.
# usage: margins_e2e.sh BIN-DIR PART
set -u
bin=$1
part=$2
GP_ROOT=$(cd "$(dirname "$0")/../../.." && pwd)
. "$GP_ROOT/scripts/graphpath-x11.sh"

# Places the window at the given size and place on the screen (there is no window manager).
place_window() { # WIDTH HEIGHT X Y
    gp_xdotool windowsize "$GP_WINDOW" "$1" "$2" windowmove "$GP_WINDOW" "$3" "$4"
    for _ in $(seq 250); do
        eval "$(xdotool getwindowgeometry --shell "$GP_WINDOW")"
        [ "$WIDTH" = "$1" ] && [ "$HEIGHT" = "$2" ] && [ "$X" = "$3" ] && [ "$Y" = "$4" ] &&
            return 0
        sleep 0.02
    done
    gp_fail "the window did not become $1 x $2 at ($3, $4)"
}
# A click at a pixel of the window, picture or not.
window_click() {
    GP_CHAIN="$GP_CHAIN mousemove --window $GP_WINDOW $1 $2 mousedown 1 mouseup 1"
}

gp_start_xvfb 1280x1024x24
gp_start_program "$bin"
place_window 640 480 320 272

# Node 1 at (200, 200), node 2 at (290, 200), joined (10); node 3 alone at (400, 300).
gp_click 200 200
gp_click 290 200
gp_click 400 300
gp_tool 2
gp_drag 200 200 290 200
gp_send

case $part in
margin-clicks)
    # The picture at (180, 160) of the window, at scale 1.
    gp_tool 1
    gp_send
    place_window 1000 800 140 112
    GP_LEFT=180
    GP_TOP=160
    for spot in "90 400" "910 400" "500 80" "500 720" "5 5" "995 5" "5 795" "995 795" \
        "900 170" "800 50" "990 5" "179 159" "820 159" "820 640" "179 640"; do
        window_click $spot
    done
    echo "clicked the letterbox at its sides and corners"
    ;;
releases-off-window)
    # The window spans (320, 272)-(959, 751) of the screen. Each drag starts on node 1 and ends
    # at a screen position beyond one edge, and at the screen's top right corner.
    for target in "100 400" "1200 400" "600 100" "600 900" "1000 250" "1279 0"; do
        GP_CHAIN="$GP_CHAIN mousemove --window $GP_WINDOW 200 200 mousedown 1"
        GP_CHAIN="$GP_CHAIN mousemove --window $GP_WINDOW 250 260 mousemove $target mouseup 1"
    done
    gp_tool 1
    echo "released connection drags beyond every edge of the window"
    ;;
*)
    gp_fail "no part $part"
    ;;
esac

# The sentinels: a node at (300, 380), start 1, end 3, compute.
gp_click 300 380
gp_tool 3
gp_click 200 200
gp_tool 4
gp_click 400 300
gp_tool 5
gp_send
shot="$GP_WORK/after.png"
gp_shot_until "$shot" gp_status_shown || gp_fail "no route was shown"
gp_expect "node 1 still out of reach of node 3" "$(gp_status_line "$shot")" \
    "Node 1 ke Node 3 Tidak Terhubung" "$shot"
# Node 4 is filled red (#AA0000); a node 5 would be magenta.
gp_expect "the next node placed is node 4" "$(gp_count "$shot" 286 388 6 6 '#AA0000')" 36 "$shot"
gp_tool 4
gp_click 290 200
gp_tool 5
gp_send
shot="$GP_WORK/route.png"
shows_route() { [ "$(gp_status_line "$1")" = "1 - 2" ]; }
gp_shot_until "$shot" shows_route || gp_expect "the route 1 - 2" "$(gp_status_line "$shot")" \
    "1 - 2" "$shot"
gp_expect "the connection 1 - 2 is still 10" "$(gp_distance_box "$shot")" 10 "$shot"
gp_close
