#!/bin/sh
# The real graphpath in a real X server, under bursts of input: 70 nodes in a snake, then
# REPEATS back-to-back xdotool runs of 69 drags from node i to node i + 1 (those from the odd
# nodes first, then those from the even ones), sent with no pause while the program is stopped,
# so that all of them wait for it at once.
# Whatever piles up, the network holds exactly the connections drawn: the route from node 1 to
# node 70 runs through every node in turn, 69 legs of 6, 414 in all. A connection nobody drew
# (a press of one drag joined to the release of another) would be a shortcut: the snake's rows
# zigzag, so that any two nodes that are not neighbours on it lie closer than the way between
# them along it; and since two drags in a row share no node, joining one's press to the next
# one's release would draw such a connection.
# usage: burst_e2e.sh BIN-DIR REPEATS
set -u
bin=$1
repeats=$2
GP_ROOT=$(cd "$(dirname "$0")/../../.." && pwd)
. "$GP_ROOT/scripts/graphpath-x11.sh"

# Node k (1..70) of the snake: ten to a row, rows left to right and right to left in turn; in a
# row every second node 27 pixels lower. Neighbours are 52.5 pixels apart in a row and 54 from
# one row to the next: a distance of 6 each.
node_x() {
    row=$((($1 - 1) / 10))
    column=$((($1 - 1) % 10))
    [ $((row % 2)) = 1 ] && column=$((9 - column))
    echo $((90 + 45 * column))
}
node_y() {
    row=$((($1 - 1) / 10))
    column=$((($1 - 1) % 10))
    [ $((row % 2)) = 1 ] && column=$((9 - column))
    echo $((65 + 54 * row + 27 * (column % 2)))
}

gp_start_xvfb
gp_start_program "$bin"
k=1
while [ $k -le 70 ]; do
    gp_click "$(node_x $k)" "$(node_y $k)"
    k=$((k + 1))
done
gp_tool 2
gp_send
# Node 70 is filled brown (#AA5500).
node70() { [ "$(gp_count "$1" $(($(node_x 70) - 14)) $(($(node_y 70) + 8)) 6 6 '#AA5500')" = 36 ]; }
gp_shot_until "$GP_WORK/nodes.png" node70 || gp_fail "the 70 nodes were not placed"
echo "placed 70 nodes"

# The drags are sent while the program is stopped, so that every one of them is waiting for it
# when it goes on, as when a busy or stopped program falls behind its input.
kill -STOP "$GP_PROGRAM_PID"
for first in 1 2; do
    k=$first
    while [ $k -lt 70 ]; do
        gp_drag "$(node_x $k)" "$(node_y $k)" "$(node_x $((k + 1)))" "$(node_y $((k + 1)))"
        k=$((k + 2))
    done
done
drags=$GP_CHAIN
run=1
while [ $run -le "$repeats" ]; do
    GP_CHAIN=$drags
    gp_send
    run=$((run + 1))
done
kill -CONT "$GP_PROGRAM_PID"
echo "sent $repeats runs of 69 drags"

gp_tool 3
gp_click "$(node_x 1)" "$(node_y 1)"
gp_tool 4
gp_click "$(node_x 70)" "$(node_y 70)"
gp_tool 5
gp_send
shot="$GP_WORK/route.png"
gp_shot_until "$shot" gp_status_shown 500 || gp_fail "no route was shown"
gp_expect "the route's total" "$(gp_distance_box "$shot")" 414 "$shot"
gp_expect "the route, as far as the status line shows it" "$(gp_status_line "$shot")" \
    "1 - 2 - 3 - 4 - 5 - 6 - 7 - 8 - 9 - 10 - 11 - 12 - 13 - 14 - 15 - 16 -" "$shot"
gp_close
