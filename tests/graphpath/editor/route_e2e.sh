#!/bin/sh
# The real graphpath in a real X server: routes are shown as routes whatever their total. A chain
# of 21 connections whose total passes 999, and a connection of length 0 between two nodes placed
# 3 pixels apart, each show their total and their node list; a node that nothing reaches still
# gives the message. The status line and the distance box are read back glyph by glyph against
# the program's own font.
# usage: route_e2e.sh BIN-DIR
set -u
bin=$1
here=$(dirname "$0")
. "$here/../../../scripts/graphpath-x11.sh"
font="$here/../../../graphpath/graphics/font8x8.cpp"

# read_text FILE X Y CELLS COLOUR: the text written at (X, Y) in COLOUR (#RRGGBB), read as CELLS
# character cells of 8 x 8 pixels, each matched against the glyphs of the font ("?" where none
# matches); trailing blanks dropped.
read_text() {
    convert "$1" -crop "$(($4 * 8))x8+$2+$3" +repage txt:- |
        /usr/bin/python3 -c '
import re, sys
font, cells, colour = sys.argv[1], int(sys.argv[2]), sys.argv[3].upper()
rows = re.findall(r"\"([.#]{8})\"", open(font).read())
glyphs = {tuple(rows[8 * i:8 * i + 8]): chr(32 + i) for i in range(len(rows) // 8)}
lit = set()
for line in sys.stdin:
    m = re.match(r"(\d+),(\d+):.*(#[0-9A-Fa-f]{6})\b", line)
    if m and m.group(3).upper() == colour:
        lit.add((int(m.group(1)), int(m.group(2))))
text = ""
for c in range(cells):
    cell = tuple("".join("#" if (8 * c + x, y) in lit else "." for x in range(8)) for y in range(8))
    text += glyphs.get(cell, "?")
print(text.rstrip())
' "$font" "$4" "$5"
}

# expect_shown WHAT ACTUAL EXPECTED
expect_shown() {
    if [ "$2" != "$3" ]; then
        cp "$shot" "${TMPDIR:-/tmp}/graphpath-route-e2e-failure.png" 2>/dev/null
        gp_fail "$1: \"$2\" (expected \"$3\"); picture in ${TMPDIR:-/tmp}/graphpath-route-e2e-failure.png"
    fi
    echo "ok: $1: \"$2\""
}

# Colours of the standard palette: magenta #AA00AA (the status line), green #00AA00 (the total).
status_line() { read_text "$shot" 80 460 70 '#AA00AA'; }
distance_box() { read_text "$shot" 20 420 4 '#00AA00'; }

gp_start_xvfb

# Session 1: 22 nodes, node 2k + 1 on the top row from the left, node 2k + 2 on the bottom row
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
shot="$GP_WORK/chain.png"
gp_shot "$shot"
expect_shown "the chain's total in the distance box" "$(distance_box)" "1012"
expect_shown "the chain in the status line, cut by the screen edge" "$(status_line)" \
    "1 - 2 - 3 - 4 - 5 - 6 - 7 - 8 - 9 - 10 - 11 - 12 - 13 - 14 - 15 - 16 -"
gp_quick_click 620 10
gp_wait_exit 5
[ "$GP_EXIT" = 0 ] || gp_fail "after the close area: exit $GP_EXIT"

# Session 2: node 1 at (200, 200) and node 2 at (203, 200), joined by a connection of length 0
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
shot="$GP_WORK/zero.png"
gp_shot "$shot"
expect_shown "a total of 0 in the distance box" "$(distance_box)" "0"
expect_shown "the route of length 0 in the status line" "$(status_line)" "1 - 2"
gp_tool 4
gp_click 400 300
gp_tool 5
shot="$GP_WORK/apart.png"
gp_shot "$shot"
expect_shown "nothing in the distance box for a node out of reach" "$(distance_box)" ""
expect_shown "the message for a node out of reach" "$(status_line)" \
    "Node 1 ke Node 3 Tidak Terhubung"
gp_quick_click 620 10
gp_wait_exit 5
[ "$GP_EXIT" = 0 ] || gp_fail "after the close area: exit $GP_EXIT"
