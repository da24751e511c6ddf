# Shell helpers that run graphpath in a private X server and work it like a user: real mouse
# events through xdotool, window pictures through ImageMagick's import. Sourced by the
# end-to-end tests and by the screenshot script, which set GP_ROOT to the repository's folder
# first.
#
# Input goes out in chains: gp_click, gp_drag and gp_tool only add to the chain, and gp_send
# hands the whole chain to one xdotool, with no pause between its events. The program takes its
# input in order however fast it comes, so nothing waits for the program between two events;
# what a script then looks at, it waits for: gp_shot_until takes pictures of the window until a
# check of the script's own passes. Every wait is bounded, and everything started here is
# stopped by its process id on exit; nothing is left behind.

GP_XVFB_PID=""
GP_XVFB_DISPLAY=""
GP_LAUNCHED_PID=""
GP_PROGRAM_PID=""
GP_WINDOW=""
GP_WORK=""
GP_CHAIN=""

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
        wait "$GP_PROGRAM_PID" 2>/dev/null
    fi
    [ -n "${GP_WM_PID:-}" ] && kill "$GP_WM_PID" 2>/dev/null
    gp_stop_xvfb
    [ -n "$GP_WORK" ] && rm -rf "$GP_WORK"
}

# gp_stop_xvfb [SIGNAL]: stops the X server started here (TERM unless given), and waits for it.
# A server that could not clean up after itself (killed) leaves its lock and socket files
# behind: they are removed here, as the server would have, as long as the lock still names it.
gp_stop_xvfb() {
    if [ -n "$GP_XVFB_PID" ]; then
        kill "-${1:-TERM}" "$GP_XVFB_PID" 2>/dev/null
        wait "$GP_XVFB_PID" 2>/dev/null
        if gp_lock_names "$GP_XVFB_DISPLAY" "$GP_XVFB_PID"; then
            rm -f "/tmp/.X11-unix/X$GP_XVFB_DISPLAY" "/tmp/.X$GP_XVFB_DISPLAY-lock"
        fi
        GP_XVFB_PID=""
    fi
}

# gp_lock_names DISPLAY PID: whether the X server lock of the display names the process.
gp_lock_names() {
    [ "$({ tr -d ' \n' <"/tmp/.X$1-lock"; } 2>/dev/null)" = "$2" ]
}

# gp_launch_xvfb SIZE DISPLAY_FILE LOG_FILE: starts Xvfb in the background (GP_LAUNCHED_PID) on a
# free display number, written to DISPLAY_FILE, and waits until the server answers a client
# there. The number is the server's once its lock names it: a server that finds the number
# taken ends, and the next number is tried. The numbers start from one of the process's own,
# far from those servers take when left to pick for themselves, and the starts of the tests, the
# screenshot and the measurements here take turns, under a lock on this file itself, which every
# one of them has and which nobody has to make or remove. The server does not reset when its last
# client leaves: the program connecting just after the check here has gone would find it
# resetting and no display to open.
gp_launch_xvfb() {
    exec 9<"$GP_ROOT/scripts/graphpath-x11.sh"
    flock 9
    gp_number=$((200 + $$ % 500))
    for _ in $(seq 20); do
        : >"$2"
        Xvfb ":$gp_number" -screen 0 "$1" -nolisten tcp -noreset >"$3" 2>&1 9<&- &
        GP_LAUNCHED_PID=$!
        for _ in $(seq 250); do
            kill -0 "$GP_LAUNCHED_PID" 2>/dev/null || break
            if gp_lock_names "$gp_number" "$GP_LAUNCHED_PID" &&
                DISPLAY=":$gp_number" xdotool getdisplaygeometry >/dev/null 2>&1; then
                echo "$gp_number" >"$2"
                flock -u 9
                exec 9<&-
                return 0
            fi
            sleep 0.02
        done
        kill "$GP_LAUNCHED_PID" 2>/dev/null
        wait "$GP_LAUNCHED_PID" 2>/dev/null
        gp_number=$((gp_number + 1))
    done
    flock -u 9
    exec 9<&-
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
    gp_launch_xvfb "${1:-1024x768x24}" "$GP_WORK/display" "$GP_WORK/xvfb.log"
    [ -s "$GP_WORK/display" ] || gp_fail "Xvfb did not start: $(cat "$GP_WORK/xvfb.log")"
    GP_XVFB_PID=$GP_LAUNCHED_PID
    GP_XVFB_DISPLAY=$(head -n 1 "$GP_WORK/display")
    DISPLAY=":$GP_XVFB_DISPLAY"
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
    GP_CHAIN=""
    for _ in $(seq 250); do
        GP_WINDOW=$(timeout 5 xdotool search --pid "$GP_PROGRAM_PID" --name '^graphpath$' \
            2>/dev/null | head -n 1)
        [ -n "$GP_WINDOW" ] && break
        kill -0 "$GP_PROGRAM_PID" 2>/dev/null || break # it ended without a window
        sleep 0.02
    done
    [ -n "$GP_WINDOW" ] || gp_fail "no graphpath window appeared"
    # Clicks sent before the window is on the screen go elsewhere: wait until it is mapped and
    # shows the start-up screen (black canvas, grey background), however loaded the machine is.
    gp_shot_until "$GP_WORK/ready.png" gp_shows_start_up 200 ||
        gp_fail "graphpath did not show its start-up screen"
}
gp_shows_start_up() {
    timeout 5 xdotool search --onlyvisible --pid "$GP_PROGRAM_PID" --name '^graphpath$' \
        >/dev/null 2>&1 &&
        [ "$(gp_count "$1" 300 250 1 1 '#000000')" = 1 ] &&
        [ "$(gp_count "$1" 5 300 1 1 '#AAAAAA')" = 1 ]
}

# The window's offset of the picture: (0, 0) unless a letterbox surrounds it.
GP_LEFT=0
GP_TOP=0

# gp_click X Y, gp_drag X1 Y1 X2 Y2 (press, a move half-way, a move to the end, release),
# gp_tool K (a click in the middle of tool icon K, 1..7), gp_move X Y: added to the chain, at
# screen pixels of the picture. gp_send sends the chain.
gp_click() {
    GP_CHAIN="$GP_CHAIN mousemove --window $GP_WINDOW $((GP_LEFT + $1)) $((GP_TOP + $2))"
    GP_CHAIN="$GP_CHAIN mousedown 1 mouseup 1"
}
gp_drag() {
    GP_CHAIN="$GP_CHAIN mousemove --window $GP_WINDOW $((GP_LEFT + $1)) $((GP_TOP + $2)) mousedown 1"
    gp_move $((($1 + $3) / 2)) $((($2 + $4) / 2))
    gp_move "$3" "$4"
    GP_CHAIN="$GP_CHAIN mouseup 1"
}
gp_move() {
    GP_CHAIN="$GP_CHAIN mousemove --window $GP_WINDOW $((GP_LEFT + $1)) $((GP_TOP + $2))"
}
gp_tool() {
    gp_click 32 $((30 * $1 + 50))
}
gp_xdotool() {
    timeout 10 xdotool "$@" || gp_fail "xdotool $*"
}
# shellcheck disable=SC2086 # the chain is split into xdotool's words on purpose
gp_send() {
    [ -n "$GP_CHAIN" ] && gp_xdotool $GP_CHAIN
    GP_CHAIN=""
}

# gp_shot FILE: the window's picture now.
gp_shot() {
    kill -0 "$GP_PROGRAM_PID" 2>/dev/null || gp_fail "graphpath is no longer running"
    # Bounded: import asks for a window to be clicked when the given one has gone.
    timeout 10 import -window "$GP_WINDOW" "$1" 2>/dev/null
}

# gp_shot_until FILE CHECK [TRIES]: takes pictures of the window into FILE until `CHECK FILE`
# succeeds (every 20 ms, 250 tries unless given); false when it never did.
gp_shot_until() {
    for _ in $(seq "${3:-250}"); do
        gp_shot "$1" && "$2" "$1" && return 0
        sleep 0.02
    done
    return 1
}

# gp_count FILE X Y W H COLOUR: pixels of COLOUR (#RRGGBB) in the W x H rectangle at (X, Y) of
# the picture.
gp_count() {
    convert "$1" -crop "$4x$5+$((GP_LEFT + $2))+$((GP_TOP + $3))" +repage txt:- |
        grep -c -i " $6 " || true
}

# gp_read_text FILE X Y CELLS COLOUR: the text written at (X, Y) in COLOUR (#RRGGBB), read as
# CELLS character cells of 8 x 8 pixels, each matched against the glyphs of the program's font
# ("?" where none matches); trailing blanks dropped.
gp_read_text() {
    convert "$1" -crop "$(($4 * 8))x8+$((GP_LEFT + $2))+$((GP_TOP + $3))" +repage txt:- |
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
' "$GP_ROOT/graphpath/graphics/font8x8.cpp" "$4" "$5"
}

# What the editor shows in its boxes, in the colours of the standard palette: the status line in
# magenta (#AA00AA), 70 characters from (80, 460); the distance box in green (#00AA00).
gp_status_line() { gp_read_text "$1" 80 460 70 '#AA00AA'; }
gp_distance_box() { gp_read_text "$1" 20 420 4 '#00AA00'; }
gp_status_shown() { [ -n "$(gp_status_line "$1")" ]; }

# gp_expect WHAT ACTUAL EXPECTED [PICTURE]: fails the test, keeping the picture in TMPDIR as
# graphpath-x11-failure.png, unless ACTUAL is EXPECTED.
gp_expect() {
    if [ "$2" != "$3" ]; then
        [ -n "${4:-}" ] && cp "$4" "${TMPDIR:-/tmp}/graphpath-x11-failure.png" 2>/dev/null &&
            echo "the picture is in ${TMPDIR:-/tmp}/graphpath-x11-failure.png" >&2
        gp_fail "$1: \"$2\" (expected \"$3\")"
    fi
    echo "ok: $1: \"$2\""
}

# gp_wait_exit SECONDS: waits for the program to end and sets GP_EXIT to its exit code, or to
# "running" when it is still running after SECONDS.
gp_wait_exit() {
    GP_EXIT=running
    for _ in $(seq $(($1 * 50))); do
        if ! kill -0 "$GP_PROGRAM_PID" 2>/dev/null; then
            GP_EXIT=0
            wait "$GP_PROGRAM_PID" || GP_EXIT=$?
            GP_PROGRAM_PID=""
            return 0
        fi
        sleep 0.02
    done
}

# gp_close: a click on the cross, and the program's end with exit code 0 within five seconds.
gp_close() {
    gp_click 620 10
    gp_send
    gp_wait_exit 5
    [ "$GP_EXIT" = 0 ] || gp_fail "after a click on the cross: exit $GP_EXIT"
}
