#!/bin/sh
# The real graphpath in a real X server, in one of three parts (each a test of its own):
#   route         place two nodes, connect them, choose start and end, compute, read the result
#                 from the window's picture, and end through the close area with a quick click;
#   close-window  end it by closing its window;
#   no-display    start it without a display.
# usage: graphpath_e2e.sh BIN-DIR CLOSE-WINDOW-HELPER PART
set -u
bin=$1
closer=$2
part=$3
GP_ROOT=$(cd "$(dirname "$0")/../../.." && pwd)
. "$GP_ROOT/scripts/graphpath-x11.sh"

expect_count() { # what, count, minimum, maximum
    if [ "$2" -lt "$3" ] || [ "$2" -gt "$4" ]; then
        gp_expect "$1" "$2 pixels" "$3 to $4 pixels" "$shot"
    fi
    echo "ok: $1 ($2 pixels)"
}

case $part in
route)
    # Node 1 at (200, 200), node 2 at (290, 200): 90 pixels apart, distance 10.
    gp_start_xvfb
    gp_start_program "$bin"
    gp_click 200 200
    gp_click 290 200
    gp_tool 2
    gp_drag 200 200 290 200
    gp_tool 3
    gp_click 200 200
    gp_tool 4
    gp_click 290 200
    gp_tool 5
    gp_send
    shot="$GP_WORK/route.png"
    gp_shot_until "$shot" gp_status_shown || gp_fail "no route was shown"
    # Colours of the standard palette: blue #0000AA, green #00AA00, magenta #AA00AA, light cyan
    # #55FFFF.
    expect_count "node 1 is filled blue" "$(gp_count "$shot" 186 208 6 6 '#0000AA')" 36 36
    expect_count "node 2 is filled green" "$(gp_count "$shot" 276 208 6 6 '#00AA00')" 36 36
    label=$(gp_count "$shot" 245 200 16 8 '#55FFFF')
    expect_count "distance 10 in light cyan at the midpoint" "$label" 1 128
    expect_count "no light cyan anywhere else on the canvas" \
        "$(gp_count "$shot" 60 40 541 401 '#55FFFF')" "$label" "$label"
    gp_expect "the total in the distance box" "$(gp_distance_box "$shot")" "10" "$shot"
    gp_expect "the route in the status line" "$(gp_status_line "$shot")" "1 - 2" "$shot"

    # A quick click, press and release in one go: the window's driver passes them on a query
    # apart, so the wait after the press still sees the release and one click is enough.
    gp_close
    echo "ok: one quick click on the close area ends the program with exit code 0"
    ;;
close-window)
    gp_start_xvfb
    gp_start_program "$bin"
    [ -x "$closer" ] || gp_fail "no window-closing helper at $closer"
    timeout 5 "$closer" "$GP_WINDOW" || gp_fail "the window could not be asked to close"
    gp_wait_exit 5
    [ "$GP_EXIT" = 0 ] || gp_fail "after closing the window: exit $GP_EXIT"
    echo "ok: closing the window ends the program with exit code 0"
    ;;
no-display)
    # The message goes to standard output; what the window library says on standard error
    # while it looks for a display is not ours.
    out=$(cd "$bin" && ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" \
        env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 10 ./graphpath 2>/dev/null)
    rc=$?
    [ "$rc" = 1 ] || gp_fail "without a display: exit $rc"
    [ "$out" = "BGI Error: Graphics not initialized (use InitGraph)" ] ||
        gp_fail "without a display it printed: $out"
    echo "ok: without a display it prints the graphics error and exits 1"
    ;;
*)
    gp_fail "no part $part"
    ;;
esac
