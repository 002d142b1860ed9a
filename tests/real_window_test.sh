#!/usr/bin/env bash
# The built program in a real X11 window, under xvfb-run started with
# -noreset (so the resources merged here last). Each run opens the window,
# clicks buttons where a person would see them, closes the window and checks
# the program ended with exit code 0 and what its fields held.
#   plain:    no window manager; the window maps with its title and
#             Button5 fills rhumoEdit.
#   dpi N:    the desktop asks for N dots per inch (Xft.dpi); the window
#             scales once, by Qt's device-pixel ratio, and every button is
#             where that scale puts it.
#   openbox:  under a real window manager, the outer frame is 441 x 268 at
#             535, 324 and a message box takes the focus.
# Usage: real_window_test.sh HUMIDITY PROBE_LIBRARY X11_CLOSE MODE [DPI]
set -euo pipefail
# xdotool reads window titles in the locale's encoding.
export LC_ALL=C.UTF-8
humidity=$1 probe=$2 close=$3 mode=$4 dpi=${5:-96}
work=$(mktemp -d)
pid= wm=
trap 'kill $pid $wm 2>/dev/null || true; rm -rf "$work"' EXIT
fail() { echo "$mode: $*"; exit 1; }

if [ "$mode" = dpi ]; then
    echo "Xft.dpi: $dpi" | xrdb -nocpp -merge
fi
if [ "$mode" = openbox ]; then
    openbox --sm-disable & wm=$!
    timeout 20 bash -c 'until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do sleep 0.1; done' ||
        fail "openbox did not manage the screen within 20 s"
fi

HUMIDITY_PROBE_OUT="$work/fields" LD_PRELOAD="$probe" "$humidity" &
pid=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --name '湿度计算' | head -n 1) ||
    fail "no window '湿度计算' mapped within 30 s"
title=$(xdotool getwindowname "$window")
[ "$title" = "湿度计算" ] || fail "window title is '$title'"
sleep 0.3
# The client area's place on the screen (xdotool counts a window manager's
# frame twice here).
info=$(xwininfo -id "$window")
X=$(awk '/Absolute upper-left X/ { print $NF }' <<<"$info")
Y=$(awk '/Absolute upper-left Y/ { print $NF }' <<<"$info")
WIDTH=$(awk '/^ *Width:/ { print $NF }' <<<"$info")
HEIGHT=$(awk '/^ *Height:/ { print $NF }' <<<"$info")

# Layout pixels to screen pixels: Qt scales by dpi / 96, and nothing else may.
scaled() { echo $(( ($1 * dpi + 48) / 96 )); }
click() { # left top width height, in layout pixels of the client area
    # --sync waits until the pointer is seen there, which a place it cannot reach never is.
    timeout 10 xdotool mousemove --sync $((X + $(scaled $(($1 + $3 / 2))))) $((Y + $(scaled $(($2 + $4 / 2))))) click 1 ||
        fail "the pointer did not reach the control at $1, $2 within 10 s"
    sleep 0.2
}
button_top=(24 64 104 144 184)

case $mode in
plain)
    click 184 184 81 25
    ;;
dpi)
    [ "$WIDTH x $HEIGHT" = "$(scaled 441) x $(scaled 268)" ] || fail "window is $WIDTH x $HEIGHT"
    for top in "${button_top[@]}"; do click 184 "$top" 81 25; done
    ;;
openbox)
    read -r left right top bottom < <(xprop -id "$window" _NET_FRAME_EXTENTS | tr -d ',' | awk '{ print $3, $4, $5, $6 }')
    outer="$((WIDTH + left + right)) x $((HEIGHT + top + bottom)) at $((X - left)), $((Y - top))"
    [ "$outer" = "441 x 268 at 535, 324" ] || fail "outer frame is $outer"
    # A text that is not a number: the message box comes up with the focus.
    click 88 146 41 21
    xdotool key ctrl+a type x
    click 184 184 81 25
    box=$(timeout 10 bash -c 'until w=$(xdotool getactivewindow) && [ "$(xdotool getwindowname "$w")" != "湿度计算" ]; do sleep 0.1; done; echo "$w"') ||
        fail "no message box took the focus"
    [ "$(xdotool getwindowname "$box")" = "$(basename "$humidity")" ] || fail "the box's caption is $(xdotool getwindowname "$box")"
    xdotool key Return
    timeout 10 bash -c "until [ \"\$(xdotool getactivewindow)\" = $window ]; do sleep 0.1; done" || fail "the box did not close on Enter"
    click 88 146 41 21
    xdotool key ctrl+a type 100
    click 184 184 81 25
    ;;
esac

"$close" "$window"
status=0
timeout 20 tail --pid="$pid" -f /dev/null || fail "the program did not end after its window closed"
wait "$pid" || status=$?
[ "$status" -eq 0 ] || fail "exit code $status"

expected=(ganBHEdit= shiBHEdit= ChaEdit= ShuiEdit= rhumoEdit=53.7278390443056)
[ "$mode" = dpi ] && expected=(ganBHEdit=2.64278776607734 shiBHEdit=1.81711275724063 ChaEdit=6
                                ShuiEdit=1.41991275724063 rhumoEdit=53.7278390443056)
for field in "${expected[@]}"; do
    grep -qx "$field" "$work/fields" || { echo "$mode: expected $field; fields at exit:"; cat "$work/fields"; exit 1; }
done
echo "real window ($mode${5:+ $5}): mapped as '$title', ${WIDTH} x ${HEIGHT}, the clicks filled their fields, closed with exit code 0"
