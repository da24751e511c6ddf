# Shell helpers that run graphpath in a private X server and work it like a user: real mouse
# events through xdotool, window pictures through ImageMagick's import. Sourced by the
# end-to-end test and by the screenshot script. Every wait is bounded, and everything started
# here is stopped by its process id on exit.

GP_XVFB_PID=""
GP_PROGRAM_PID=""
GP_WINDOW=""
GP_WORK=""

gp_fail() {
    echo "FAIL: $*" >&2
    if [ -n "$GP_WORK" ] && [ -s "$GP_WORK/program.out" ]; then
        echo "--- what graphpath printed:" >&2
        head -c 4000 "$GP_WORK/program.out" >&2
    fi
    exit 1
}

gp_cleanup() {
    if [ -n "$GP_PROGRAM_PID" ] && kill -0 "$GP_PROGRAM_PID" 2>/dev/null; then
        kill "$GP_PROGRAM_PID" 2>/dev/null
    fi
    gp_stop_xvfb
    [ -n "$GP_WORK" ] && rm -rf "$GP_WORK"
}

# gp_stop_xvfb [SIGNAL]: stops the X server started here (TERM unless given), and waits for it.
gp_stop_xvfb() {
    if [ -n "$GP_XVFB_PID" ]; then
        kill "-${1:-TERM}" "$GP_XVFB_PID" 2>/dev/null
        wait "$GP_XVFB_PID" 2>/dev/null
        GP_XVFB_PID=""
    fi
}

# gp_launch_xvfb SIZE DISPLAY_FILE LOG_FILE: starts Xvfb in the background (GP_LAUNCHED_PID) on a
# display number it picks itself, written to DISPLAY_FILE, and waits until the server answers a
# client there: under load a program started right after the number was written could fail to
# open the display (seen about once in 40 runs with eight tests starting servers at once). The
# starts of the tests and measurements here also take turns under one lock, so that no two
# servers look for a free number at the same moment. Needs nothing of the other helpers.
gp_launch_xvfb() {
    exec 9>"${TMPDIR:-/tmp}/graphpath-xvfb-start.lock"
    flock 9
    Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp 3>"$2" >"$3" 2>&1 9>&- &
    GP_LAUNCHED_PID=$!
    for _ in $(seq 100); do
        [ -s "$2" ] && break
        sleep 0.05
    done
    for _ in $(seq 100); do
        [ -s "$2" ] && DISPLAY=":$(head -n 1 "$2")" xdotool getdisplaygeometry >/dev/null 2>&1 && break
        sleep 0.05
    done
    flock -u 9
    exec 9>&-
}

# gp_start_xvfb [WIDTHxHEIGHTxDEPTH]: a private X server (1024x768x24 unless given) on a display
# number it picks itself; exports DISPLAY. Called again, it stops the server it started before.
gp_start_xvfb() {
    for tool in Xvfb xdotool import convert; do
        command -v "$tool" >/dev/null 2>&1 || gp_fail "$tool is not installed"
    done
    if [ -z "$GP_WORK" ]; then
        GP_WORK=$(mktemp -d)
        trap gp_cleanup EXIT
    fi
    gp_stop_xvfb
    rm -f "$GP_WORK/display"
    gp_launch_xvfb "${1:-1024x768x24}" "$GP_WORK/display" "$GP_WORK/xvfb.log"
    GP_XVFB_PID=$GP_LAUNCHED_PID
    [ -s "$GP_WORK/display" ] || gp_fail "Xvfb did not start: $(cat "$GP_WORK/xvfb.log")"
    DISPLAY=":$(cat "$GP_WORK/display")"
    export DISPLAY
}

# gp_start_program DIR [PROGRAM]: starts PROGRAM (DIR/graphpath unless given) in the folder DIR,
# where it finds its pictures, and waits for its window. In a sanitizer build the leak check is
# left to the in-process tests: the window system libraries that SDL loads keep some allocations
# until the process ends, which is not the program's doing.
gp_start_program() {
    gp_program=${2:-./graphpath}
    (cd "$1" && ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" exec "$gp_program") \
        >"$GP_WORK/program.out" 2>&1 &
    GP_PROGRAM_PID=$!
    GP_WINDOW=""
    for _ in $(seq 200); do
        GP_WINDOW=$(timeout 5 xdotool search --pid "$GP_PROGRAM_PID" --name '^graphpath$' \
            2>/dev/null | head -n 1)
        [ -n "$GP_WINDOW" ] && break
        kill -0 "$GP_PROGRAM_PID" 2>/dev/null || break # it ended without a window
        sleep 0.05
    done
    [ -n "$GP_WINDOW" ] || gp_fail "no graphpath window appeared"
    # Clicks sent before the window is on the screen go elsewhere: wait until it is mapped and
    # shows the start-up screen (black canvas, grey background), however loaded the machine is.
    for _ in $(seq 100); do
        if timeout 5 xdotool search --onlyvisible --pid "$GP_PROGRAM_PID" --name '^graphpath$' \
            >/dev/null 2>&1 &&
            timeout 10 import -window "$GP_WINDOW" "$GP_WORK/ready.png" 2>/dev/null &&
            [ "$(gp_count "$GP_WORK/ready.png" 300 250 1 1 '#000000')" = 1 ] &&
            [ "$(gp_count "$GP_WORK/ready.png" 5 300 1 1 '#AAAAAA')" = 1 ]; then
            return 0
        fi
        sleep 0.1
    done
    gp_fail "graphpath did not show its start-up screen"
}

# gp_press X Y / gp_release X Y: the left button down or up at screen pixel (X, Y) of the
# window, a tenth of a second apart, as a hand does. gp_quick_click sends both at once, as a
# touchpad tap or a synthetic click does.
gp_xdotool() {
    timeout 5 xdotool "$@" || gp_fail "xdotool $*"
}
gp_press() {
    gp_xdotool mousemove --window "$GP_WINDOW" "$1" "$2" mousedown 1
    sleep 0.1
}
gp_release() {
    gp_xdotool mousemove --window "$GP_WINDOW" "$1" "$2"
    sleep 0.05
    gp_xdotool mouseup 1
    sleep 0.1
}
gp_click() {
    gp_press "$1" "$2"
    gp_release "$1" "$2"
}
gp_quick_click() {
    gp_xdotool mousemove --window "$GP_WINDOW" "$1" "$2" click 1
}

# gp_drag X1 Y1 X2 Y2: press, move half-way and rest, move on and rest, release.
gp_drag() {
    gp_press "$1" "$2"
    gp_xdotool mousemove --window "$GP_WINDOW" $((($1 + $3) / 2)) $((($2 + $4) / 2))
    sleep 0.1
    gp_xdotool mousemove --window "$GP_WINDOW" "$3" "$4"
    sleep 0.1
    gp_release "$3" "$4"
}

# gp_tool K: a click in the middle of tool icon K (1..7).
gp_tool() {
    gp_click 32 $((30 * $1 + 50))
}

# gp_shot FILE: the window's picture once it has settled: two pictures in a row the same, so
# that every event sent before has been answered even on a loaded machine.
gp_shot() {
    previous="$GP_WORK/settling.png"
    rm -f "$previous"
    for _ in $(seq 50); do
        sleep 0.2
        kill -0 "$GP_PROGRAM_PID" 2>/dev/null || gp_fail "graphpath is no longer running"
        # Bounded: import asks for a window to be clicked when the given one has gone.
        timeout 10 import -window "$GP_WINDOW" "$1" || gp_fail "import could not read the window"
        if [ -f "$previous" ] && [ "$(compare -metric AE "$1" "$previous" null: 2>&1)" = 0 ]; then
            return 0
        fi
        cp "$1" "$previous"
    done
}

# gp_count FILE X Y W H COLOUR: pixels of COLOUR (#RRGGBB) in the W x H rectangle at (X, Y).
gp_count() {
    convert "$1" -crop "$4x$5+$2+$3" +repage txt:- | grep -c -i " $6 " || true
}

# gp_wait_exit SECONDS: waits for the program to end and sets GP_EXIT to its exit code, or to
# "running" when it is still running after SECONDS.
gp_wait_exit() {
    GP_EXIT=running
    for _ in $(seq $(($1 * 20))); do
        if ! kill -0 "$GP_PROGRAM_PID" 2>/dev/null; then
            GP_EXIT=0
            wait "$GP_PROGRAM_PID" || GP_EXIT=$?
            GP_PROGRAM_PID=""
            return 0
        fi
        sleep 0.05
    done
}
