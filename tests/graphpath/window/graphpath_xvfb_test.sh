#!/bin/sh
# The real graphpath's window in a real X server, where it is light and sturdy: one thread that
# does not wake while it waits; a drag whose press, moves and release arrive in one batch; a
# window shrunk below the screen's size and one grown to 32767 x 32767; pictures that are a pipe
# and a terabyte; and the X server killed while the program waits, drags and holds the button.
# usage: graphpath_xvfb_test.sh BIN-DIR
set -u
bin=$(cd "$1" && pwd)
. "$(dirname "$0")/../../../scripts/graphpath-x11.sh"

ok() { echo "ok: $*"; }

# The main thread's voluntary context switches: one for every time it went to sleep.
sleeps() {
    sed -n 's/^voluntary_ctxt_switches:[[:space:]]*//p' "/proc/$GP_PROGRAM_PID/task/$GP_PROGRAM_PID/status"
}

gp_start_xvfb

# --- One thread, asleep while it waits.
gp_start_program "$bin"
threads=$(ls "/proc/$GP_PROGRAM_PID/task" | wc -l)
[ "$threads" = 1 ] || gp_fail "graphpath runs $threads threads, not 1"
ok "graphpath runs in one thread"
gp_xdotool mousemove --window "$GP_WINDOW" 320 20
sleep 0.5
before=$(sleeps)
sleep 2
woken=$(($(sleeps) - before))
[ "$woken" -le 1 ] || gp_fail "woken $woken times in 2 s with nothing happening"
ok "waiting, it was woken $woken times in 2 s"

# --- A drag whose press, moves and release reach the window in one batch keeps its connection:
# node 1 at (200, 200), node 2 at (290, 200), distance 10.
gp_click 200 200
gp_click 290 200
gp_tool 2
gp_xdotool mousemove --window "$GP_WINDOW" 200 200 mousedown 1 \
    mousemove --window "$GP_WINDOW" 245 215 mousemove --window "$GP_WINDOW" 290 200 mouseup 1
shot="$GP_WORK/batched.png"
gp_shot "$shot"
label=$(gp_count "$shot" 245 200 16 8 '#55FFFF')
[ "$label" -gt 0 ] || gp_fail "no distance label after a drag sent in one batch"
line=$(gp_count "$shot" 221 200 20 1 '#AAAAAA')
[ "$line" = 20 ] || gp_fail "the connection line has $line of 20 pixels between the nodes"
ok "a drag sent in one batch keeps its connection (label and line)"

# --- Shrunk to 416 x 312 (0.65): the one-pixel connection line on screen line 200 falls on
# window row 130 and fades to a grey instead of vanishing, all along between the node circles.
gp_xdotool windowsize "$GP_WINDOW" 416 312
shot="$GP_WORK/shrunk.png"
gp_shot "$shot"
eval "$(xdotool getwindowgeometry --shell "$GP_WINDOW")"
[ "$WIDTH" = 416 ] || gp_fail "the window is $WIDTH wide, not 416"
lit=$(convert "$shot" -crop 30x1+144+130 +repage -threshold 10% -format '%[fx:mean*w*h]' info:)
[ "$lit" = 30 ] || gp_fail "only $lit of 30 pixels of the shrunken line are visible"
dark=$(convert "$shot" -crop 30x1+144+125 +repage -threshold 10% -format '%[fx:mean*w*h]' info:)
[ "$dark" = 0 ] || gp_fail "the canvas above the shrunken line is not black ($dark pixels lit)"
ok "shrunk to 0.65, the one-pixel line stays visible along its length"

# --- Grown to 32767 x 32767 and back: no crash, and presses still land where they should.
gp_xdotool windowsize "$GP_WINDOW" 32767 32767
sleep 0.5
gp_xdotool windowsize "$GP_WINDOW" 7680 4320
sleep 0.5
kill -0 "$GP_PROGRAM_PID" 2>/dev/null || gp_fail "graphpath ended at 32767 x 32767: $(cat "$GP_WORK/program.out")"
gp_xdotool windowsize "$GP_WINDOW" 640 480
gp_tool 1
gp_click 400 300
shot="$GP_WORK/regrown.png"
gp_shot "$shot"
[ "$(gp_count "$shot" 386 308 6 6 '#00AAAA')" = 36 ] || gp_fail "node 3 was not placed after 32767 x 32767"
ok "through 32767 x 32767 and 7680 x 4320 and back, the window works on"
gp_quick_click 620 10
gp_wait_exit 5
[ "$GP_EXIT" = 0 ] || gp_fail "exit $GP_EXIT after the close area"

# --- A picture name that is a pipe with no writer, and one that is a terabyte (nearly all of it
# a hole in the file): start-up goes on at once, without them, and the program works.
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
shot="$GP_WORK/pipe.png"
gp_shot "$shot"
[ "$(gp_count "$shot" 600 0 40 30 '#AA0000')" = 0 ] || gp_fail "a header was drawn from the pipe"
# The terabyte's rows that reach the screen lie in its hole: the about strip shows colour 0.
[ "$(gp_count "$shot" 612 110 20 20 '#000000')" = 400 ] || gp_fail "the terabyte picture was not shown"
ok "with a pipe and a terabyte for pictures, start-up went on and the tools work"
gp_quick_click 620 10
gp_wait_exit 5
[ "$GP_EXIT" = 0 ] || gp_fail "exit $GP_EXIT after the close area with the odd pictures"

# --- The X server killed while the program waits, drags, or holds the button: it ends with
# exit code 1 within a second each time.
for state in waiting dragging holding; do
    gp_start_xvfb
    gp_start_program "$bin"
    case $state in
    dragging)
        gp_click 200 200
        gp_click 290 200
        gp_tool 2
        gp_xdotool mousemove --window "$GP_WINDOW" 200 200 mousedown 1 \
            mousemove --window "$GP_WINDOW" 230 210 mousemove --window "$GP_WINDOW" 250 220
        ;;
    holding)
        gp_xdotool mousemove --window "$GP_WINDOW" 300 300 mousedown 1
        ;;
    esac
    sleep 0.3
    gp_stop_xvfb KILL
    gp_wait_exit 1
    [ "$GP_EXIT" = 1 ] || gp_fail "X server killed while $state: exit '$GP_EXIT' after a second"
    ok "X server killed while $state: exit 1 within a second"
done
echo "graphpath in an X server: all checks passed"
