#!/bin/sh
# The window in a real X server: its size, what it shows, where presses land, resizing with
# letterboxing, and closing it. Needs Xvfb, xdotool and ImageMagick; exits 77 (skipped) without.
#
# usage: window_xvfb_test.sh PROBE CLOSER
set -u
probe=$1
closer=$2
for tool in Xvfb xdotool import convert; do
    command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool is not installed"; exit 77; }
done

work=$(mktemp -d)
cleanup() {
    [ -n "${probe_pid:-}" ] && kill "$probe_pid" 2>/dev/null
    [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# 1600 x 1300: room for twice 640 x 480, not for three times. The server picks a free display
# number, so that parallel tests never share a display.
GP_ROOT=$(cd "$(dirname "$0")/../../.." && pwd)
. "$GP_ROOT/scripts/graphpath-x11.sh"
gp_launch_xvfb 1600x1300x24 "$work/display" "$work/xvfb.log"
xvfb_pid=$GP_LAUNCHED_PID
[ -s "$work/display" ] || { echo "FAIL: Xvfb did not start: $(cat "$work/xvfb.log")"; exit 1; }
export DISPLAY=":$(head -n 1 "$work/display")"

"$probe" >"$work/out" 2>"$work/err" &
probe_pid=$!

# Waits until the probe's output has N lines.
wait_lines() {
    for _ in $(seq 400); do
        [ "$(wc -l <"$work/out")" -ge "$1" ] && return 0
        sleep 0.05
    done
    return 1
}
# shoot takes a picture of the screen; pixel gives the colour at window pixel (x, y) of the
# latest picture as #RRGGBB.
shoot() {
    import -window root "$work/shot.png" 2>/dev/null
}
pixel() {
    convert "$work/shot.png" -crop "1x1+$((wx + $1))+$((wy + $2))" -depth 8 txt:- |
        sed -n 's/.*\(#[0-9A-F]\{6\}\).*/\1/p'
}

wait_lines 2 || fail "no first frame: $(cat "$work/out" "$work/err")"
wid=$(xdotool search --name '^graphpath$' | head -n 1)
[ -n "$wid" ] || { fail "no window titled graphpath"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$wid")"
wx=$X
wy=$Y
[ "$WIDTH" = 1280 ] && [ "$HEIGHT" = 960 ] || fail "window is ${WIDTH}x$HEIGHT, not 1280x960"

# Stripe k of 40 screen pixels is 80 window pixels wide at scale 2.
shoot
expect_pixel() {
    got=$(pixel "$1" "$2")
    [ "$got" = "$3" ] || fail "$4: window pixel $1,$2 is $got, not $3"
}
expect_pixel 40 400 "#000000" "stripe 0"
expect_pixel 120 400 "#0000AA" "stripe 1 (blue)"
expect_pixel 520 400 "#AA5500" "stripe 6 (brown)"
expect_pixel 1279 0 "#FFFFFF" "stripe 15 (white), last pixel"
expect_pixel 1199 959 "#FFFF55" "stripe 14 (yellow)"

# A press at window pixel (201, 101) is screen pixel (100, 50).
xdotool mousemove --window "$wid" 201 101 mousedown 1 mouseup 1
wait_lines 4 || fail "press not answered"
grep -q '^press 100 50 ' "$work/out" || fail "press at scale 2: $(grep press "$work/out")"
shoot
expect_pixel 201 101 "#FFFFFF" "mark at the press"

# Resized to 1000 x 600: scale 1, letterboxed (180, 60) from the top left. A press in the
# letterbox is no press at all: the next line is the press on the picture after it. The click
# goes once the server has given the window its new size, so the window sees the resize first.
xdotool windowsize "$wid" 1000 600
for _ in $(seq 100); do
    eval "$(xdotool getwindowgeometry --shell "$wid")"
    [ "$WIDTH" = 1000 ] && [ "$HEIGHT" = 600 ] && break
    sleep 0.02
done
xdotool mousemove --window "$wid" 5 5 mousedown 1 mouseup 1 \
    mousemove --window "$wid" 480 260 mousedown 1 mouseup 1
wait_lines 6 || fail "press after resizing not answered"
second=$(grep '^press' "$work/out" | sed -n 2p)
case $second in
"press 300 200 "*) ;;
*) fail "the press after the one in the letterbox: $second" ;;
esac
shoot
expect_pixel 220 300 "#0000AA" "stripe 1 after resizing"
expect_pixel 819 60 "#FFFFFF" "top right pixel of the picture after resizing"
expect_pixel 820 60 "#000000" "letterbox right of the picture"
expect_pixel 819 59 "#000000" "letterbox above the picture"

# Closing the window ends the program with exit code 0.
"$closer" "$wid"
for _ in $(seq 50); do
    kill -0 "$probe_pid" 2>/dev/null || break
    sleep 0.05
done
if kill -0 "$probe_pid" 2>/dev/null; then
    fail "still running after the window was closed"
else
    wait "$probe_pid"
    status=$?
    probe_pid=""
    [ "$status" = 0 ] || fail "exit code $status after closing the window: $(cat "$work/err")"
fi

[ "$failures" = 0 ] && echo "window under Xvfb: all checks passed"
[ "$failures" = 0 ]
