#!/bin/sh
# The real graphpath in a real X server: routes are shown as routes whatever their total. A chain
# of 21 connections whose total passes 999, and a connection of length 0 between two nodes placed
# 3 pixels apart, each show their total and their node list; a node that nothing reaches still
# gives the message. The status line and the distance box are read back glyph by glyph against
# the program's own font. Two parts, each a test of its own: chain and zero.
# usage: route_e2e.sh BIN-DIR PART
set -u
bin=$1
part=$2
GP_ROOT=$(cd "$(dirname "$0")/../../.." && pwd)
. "$GP_ROOT/scripts/graphpath-x11.sh"

gp_start_xvfb
case $part in
chain)
    # 22 nodes, node 2k + 1 on the top row from the left, node 2k + 2 on the bottom row
    # from the right, joined in order by 21 connections of 36 to 63 (1012 in all): the only route
    # from node 1 to node 22.
    gp_start_program "$bin"
    echo "chain: placing 22 nodes"
    i=0
    while [ $i -lt 11 ]; do
        gp_click $((100 + 45 * i)) 70
        gp_click $((550 - 45 * i)) 415
        i=$((i + 1))
    done
    gp_tool 2
    echo "chain: joining them with 21 connections"
    i=0
    while [ $i -lt 11 ]; do
        gp_drag $((100 + 45 * i)) 70 $((550 - 45 * i)) 415
        [ $i -lt 10 ] && gp_drag $((550 - 45 * i)) 415 $((145 + 45 * i)) 70
        i=$((i + 1))
    done
    gp_tool 3
    gp_click 100 70
    gp_tool 4
    gp_click 100 415
    gp_tool 5
    gp_send
    shot="$GP_WORK/chain.png"
    gp_shot_until "$shot" gp_status_shown || gp_fail "no route was shown"
    gp_expect "the chain's total in the distance box" "$(gp_distance_box "$shot")" "1012" "$shot"
    gp_expect "the chain in the status line, cut by the screen edge" "$(gp_status_line "$shot")" \
        "1 - 2 - 3 - 4 - 5 - 6 - 7 - 8 - 9 - 10 - 11 - 12 - 13 - 14 - 15 - 16 -" "$shot"
    gp_close
    ;;
zero)
    # Node 1 at (200, 200) and node 2 at (203, 200), joined by a connection of length 0
    # (pressed on node 2 only, released where node 1 comes first); node 3 alone at (400, 300).
    gp_start_program "$bin"
    echo "length 0: placing and joining the nodes"
    gp_click 200 200
    gp_click 203 200
    gp_click 400 300
    gp_tool 2
    gp_drag 222 200 200 200
    gp_tool 3
    gp_click 200 200
    gp_tool 4
    gp_click 222 200
    gp_tool 5
    gp_send
    shot="$GP_WORK/zero.png"
    gp_shot_until "$shot" gp_status_shown || gp_fail "no route was shown"
    gp_expect "a total of 0 in the distance box" "$(gp_distance_box "$shot")" "0" "$shot"
    gp_expect "the route of length 0 in the status line" "$(gp_status_line "$shot")" "1 - 2" "$shot"
    gp_tool 4
    gp_click 400 300
    gp_tool 5
    gp_send
    shot="$GP_WORK/apart.png"
    shows_message() { [ "$(gp_status_line "$1")" != "1 - 2" ] && gp_status_shown "$1"; }
    gp_shot_until "$shot" shows_message || gp_fail "the second route was never shown"
    gp_expect "nothing in the distance box for a node out of reach" "$(gp_distance_box "$shot")" "" \
        "$shot"
    gp_expect "the message for a node out of reach" "$(gp_status_line "$shot")" \
        "Node 1 ke Node 3 Tidak Terhubung" "$shot"
    gp_close
    ;;
*)
    gp_fail "no part $part"
    ;;
esac
