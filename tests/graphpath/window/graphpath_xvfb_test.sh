#!/bin/sh
# The real graphpath's window in a real X server, where it is light and sturdy, in parts that
# are tests of their own, each with its own server:
#   idle              one thread that does not wake while it waits;
#   sizes             a drag whose press, moves and release arrive in one batch; a window shrunk
#                     below the screen's size and one grown to 32767 x 32767;
#   pictures          pictures that are a pipe and a terabyte;
#   killed-waiting, killed-dragging, killed-holding
#                     the X server killed while the program waits, drags or holds the button.
# usage: graphpath_xvfb_test.sh BIN-DIR PART
set -u
bin=$(cd "$1" && pwd)
part=$2
GP_ROOT=$(cd "$(dirname "$0")/../../.." && pwd)
. "$GP_ROOT/scripts/graphpath-x11.sh"

ok() { echo "ok: $*"; }

# The main thread's voluntary context switches: one for every time it went to sleep.
sleeps() {
    sed -n 's/^voluntary_ctxt_switches:[[:space:]]*//p' "/proc/$GP_PROGRAM_PID/task/$GP_PROGRAM_PID/status"
}
# Whether the main thread is asleep now.
asleep() {
    sed -n 's/^State:[[:space:]]*\(.\).*/\1/p' "/proc/$GP_PROGRAM_PID/task/$GP_PROGRAM_PID/status" |
        grep -q '^S$'
}
# Waits (bounded) until the main thread is asleep.
wait_asleep() {
    for _ in $(seq 250); do
        asleep && return 0
        sleep 0.02
    done
    gp_fail "graphpath never went to sleep"
}
# Waits (bounded) until the main thread has slept through a tenth of a second: asleep alone may
# be a round trip to the X server in the middle of its work, which a loaded machine draws out.
wait_quiet() {
    for _ in $(seq 50); do
        wait_asleep
        quiet_from=$(sleeps)
        sleep 0.1
        [ "$(sleeps)" = "$quiet_from" ] && asleep && return 0
    done
    gp_fail "graphpath never came to rest"
}
# gp_shot_until checks: the window's size, and pixels of the picture.
window_size_is() { # WIDTH HEIGHT
    eval "$(xdotool getwindowgeometry --shell "$GP_WINDOW")"
    [ "$WIDTH" = "$1" ] && [ "$HEIGHT" = "$2" ]
}
wait_window_size() {
    for _ in $(seq 250); do
        window_size_is "$1" "$2" && return 0
        sleep 0.02
    done
    gp_fail "the window never became $1 x $2"
}

case $part in
idle)
    gp_start_xvfb
    gp_start_program "$bin"
    threads=$(ls "/proc/$GP_PROGRAM_PID/task" | wc -l)
    [ "$threads" = 1 ] || gp_fail "graphpath runs $threads threads, not 1"
    ok "graphpath runs in one thread"
    # The pointer comes to rest over the window; once the program has come to rest, a second of
    # nothing happening. The one wake the move may still bring is allowed for.
    gp_xdotool mousemove --window "$GP_WINDOW" 320 20
    wait_quiet
    before=$(sleeps)
    sleep 1 # the span measured, not a wait for anything
    woken=$(($(sleeps) - before))
    [ "$woken" -le 1 ] || gp_fail "woken $woken times in 1 s with nothing happening"
    ok "waiting, it was woken $woken times in 1 s"
    ;;
sizes)
    gp_start_xvfb
    gp_start_program "$bin"
    # A drag whose press, moves and release reach the window in one batch keeps its
    # connection: node 1 at (200, 200), node 2 at (290, 200), distance 10.
    gp_click 200 200
    gp_click 290 200
    gp_tool 2
    gp_send
    gp_xdotool mousemove --window "$GP_WINDOW" 200 200 mousedown 1 \
        mousemove --window "$GP_WINDOW" 245 215 mousemove --window "$GP_WINDOW" 290 200 mouseup 1
    shot="$GP_WORK/batched.png"
    labelled() { [ "$(gp_count "$1" 245 200 16 8 '#55FFFF')" -gt 0 ]; }
    gp_shot_until "$shot" labelled || gp_fail "no distance label after a drag sent in one batch"
    line=$(gp_count "$shot" 221 200 20 1 '#AAAAAA')
    [ "$line" = 20 ] || gp_fail "the connection line has $line of 20 pixels between the nodes"
    ok "a drag sent in one batch keeps its connection (label and line)"

    # Shrunk to 416 x 312 (0.65): the one-pixel connection line on screen line 200 falls on
    # window row 130 and fades to a grey instead of vanishing, all along between the circles.
    gp_xdotool windowsize "$GP_WINDOW" 416 312
    shot="$GP_WORK/shrunk.png"
    lit() { convert "$1" -crop "$2" +repage -threshold 10% -format '%[fx:mean*w*h]' info:; }
    shrunk() { window_size_is 416 312 && [ "$(lit "$1" 30x1+144+130)" = 30 ]; }
    gp_shot_until "$shot" shrunk || gp_fail "shrunk to 0.65, only $(lit "$shot" 30x1+144+130) of 30 pixels of the line are visible"
    dark=$(lit "$shot" 30x1+144+125)
    [ "$dark" = 0 ] || gp_fail "the canvas above the shrunken line is not black ($dark pixels lit)"
    ok "shrunk to 0.65, the one-pixel line stays visible along its length"

    # Grown to 32767 x 32767 and back: no crash, and presses still land where they should.
    gp_xdotool windowsize "$GP_WINDOW" 32767 32767
    wait_window_size 32767 32767
    gp_xdotool windowsize "$GP_WINDOW" 7680 4320
    wait_window_size 7680 4320
    gp_xdotool windowsize "$GP_WINDOW" 640 480
    wait_window_size 640 480
    gp_tool 1
    gp_click 400 300
    gp_send
    shot="$GP_WORK/regrown.png"
    node3() { [ "$(gp_count "$1" 386 308 6 6 '#00AAAA')" = 36 ]; }
    gp_shot_until "$shot" node3 || gp_fail "node 3 was not placed after 32767 x 32767"
    ok "through 32767 x 32767 and 7680 x 4320 and back, the window works on"
    gp_close
    ;;
pictures)
    # A picture name that is a pipe with no writer, and one that is a terabyte (nearly all of
    # it a hole in the file): start-up goes on at once, without them, and the program works.
    gp_start_xvfb
    pictures="$GP_WORK/pictures"
    mkdir -p "$pictures"
    cp "$bin"/*.bmp "$pictures/"
    rm "$pictures/header.bmp" "$pictures/about.bmp"
    mkfifo "$pictures/header.bmp"
    head -c 118 "$bin/about.bmp" >"$pictures/about.bmp"
    truncate -s 1T "$pictures/about.bmp"
    printf '\377\377\377\077' | dd of="$pictures/about.bmp" bs=1 seek=22 conv=notrunc 2>/dev/null
    gp_start_program "$pictures" "$bin/graphpath"
    gp_tool 7
    gp_send
    shot="$GP_WORK/pipe.png"
    # The terabyte's rows that reach the screen lie in its hole: the about strip shows colour 0.
    about_shown() { [ "$(gp_count "$1" 612 110 20 20 '#000000')" = 400 ]; }
    gp_shot_until "$shot" about_shown || gp_fail "the terabyte picture was not shown"
    [ "$(gp_count "$shot" 600 0 40 30 '#AA0000')" = 0 ] || gp_fail "a header was drawn from the pipe"
    ok "with a pipe and a terabyte for pictures, start-up went on and the tools work"
    gp_close
    ;;
killed-*)
    # The X server killed while the program waits, drags, or holds the button: it ends with
    # exit code 1 within a second each time. The kill comes once the program has shown what the
    # input did: the rubber band resting on the canvas, or the node placed by the held press.
    state=${part#killed-}
    gp_start_xvfb
    gp_start_program "$bin"
    shot="$GP_WORK/before-kill.png"
    case $state in
    dragging)
        gp_click 200 200
        gp_click 290 200
        gp_tool 2
        gp_send
        gp_xdotool mousemove --window "$GP_WINDOW" 200 200 mousedown 1 \
            mousemove --window "$GP_WINDOW" 230 210 mousemove --window "$GP_WINDOW" 250 300
        band() { [ "$(gp_count "$1" 225 250 1 1 '#AAAAAA')" = 1 ]; }
        gp_shot_until "$shot" band || gp_fail "the rubber band never showed"
        ;;
    holding)
        gp_xdotool mousemove --window "$GP_WINDOW" 300 300 mousedown 1
        node1() { [ "$(gp_count "$1" 286 308 6 6 '#0000AA')" = 36 ]; }
        gp_shot_until "$shot" node1 || gp_fail "the held press placed no node"
        ;;
    waiting) ;;
    *) gp_fail "no part $part" ;;
    esac
    wait_asleep
    gp_stop_xvfb KILL
    gp_wait_exit 1
    [ "$GP_EXIT" = 1 ] || gp_fail "X server killed while $state: exit '$GP_EXIT' after a second"
    ok "X server killed while $state: exit 1 within a second"
    ;;
*)
    gp_fail "no part $part"
    ;;
esac
