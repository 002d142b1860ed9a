#!/usr/bin/env bash
# humidity.exe under Wine in a real X server (run under xvfb-run): the window
# comes up with its title, at its stored place and outer size, every label
# drawn ("℃" too, from the font linked to the window's); a click on
# each button fills its field with the Linux build's text; a text that is not
# a number brings the message box and a fault the error box, each captioned
# with the application title; a number too long for its field shows its
# exponent after its head; closing the window ends the program with exit
# code 0. Usage: real_window_test.sh HUMIDITY_EXE WINDOW_PROBE_EXE PREPARE_PREFIX
set -euo pipefail
export LC_ALL=C.UTF-8 WINEDEBUG=-all
humidity=$1 probe=$2 prepare=$3
export WINEPREFIX=${WINEPREFIX:-$(dirname "$humidity")/wineprefix}
"$prepare"
pid=
late=$(mktemp)
trap 'kill $pid 2>/dev/null || true; wineserver -k 2>/dev/null || true; rm -f "$late"' EXIT
# A probe past its deadline ends the test, named, from the subshell it runs
# in, so that the name is not sent wherever the probe's output was.
trap 'cat "$late"; exit 1' TERM
fail() { echo "$*"; exit 1; }
# Each probe takes a second or two; one that waits on a window that no
# longer answers is ended. In the foreground, as Wine may take the terminal.
probe() (
    status=0
    timeout --foreground --kill-after=10 60 wine "$probe" "$@" | tr -d '\r' || status=$?
    if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
        echo "window_probe $* gave no answer within 60 s" >"$late"
        kill -TERM $$
    fi
    exit "$status"
)
click() { # a control by name, where the window shows it
    read -r x y < <(probe centre "$1")
    # --sync waits until the pointer is seen there, which a place it cannot
    # reach never is.
    timeout 10 xdotool mousemove --sync "$x" "$y" click 1 || fail "the pointer did not reach $1 at $x, $y within 10 s"
    sleep 0.3
}
type_into() { # a field by name, its new text
    click "$1"
    xdotool key ctrl+a
    xdotool type "$2"
}
wait_for_ink() { # a control by name; the window paints once mapped
    for _ in $(seq 50); do [ "$(probe ink "$1")" -gt 0 ] && return 0; sleep 0.2; done
    fail "$1 shows nothing"
}
wait_for_shown() { # a field by name, a pattern for what it shows once painted
    for _ in $(seq 50); do [[ $(probe shows "$1") == $2 ]] && return 0; sleep 0.2; done
    fail "$1 shows '$(probe shows "$1")'"
}
wait_for_box() {
    for _ in $(seq 50); do probe box >/dev/null 2>&1 && return 0; sleep 0.2; done
    fail "no message box came up"
}

wine "$humidity" &
pid=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --name '湿度计算' | head -n 1) ||
    fail "no window '湿度计算' mapped within 60 s"
title=$(xdotool getwindowname "$window")
[ "$title" = "湿度计算" ] || fail "window title is '$title'"
frame=$(probe frame)
[ "$frame" = "535 324 441 268" ] || fail "the window's outer rectangle is $frame"
# Label2 and Label4 are "℃" alone, which the window's own font lacks.
for label in Label1 Label2 Label3 Label4 Label5 Label6 Label7 mmph; do wait_for_ink "$label"; done

# The keyboard: focus starts in GanTEdit; Tab passes over the result fields,
# and from Button4 goes to XishuEdit; Enter and Space click a focused button
# and Esc nothing; an arrow on a button moves along the same cycle.
[ "$(probe focus)" = GanTEdit ] || fail "focus starts in $(probe focus)"
cycle=""
for _ in $(seq 9); do xdotool key Tab; sleep 0.1; cycle="$cycle $(probe focus)"; done
[ "$cycle" = " ShiTEdit Button1 Button2 Button3 Button4 XishuEdit QiyaEdit Button5 GanTEdit" ] || fail "Tab cycle:$cycle"
xdotool key shift+Tab key Escape key Return; sleep 0.3
probe fields | grep -qx 'rhumoEdit=53.7278390443056' || fail "Enter on Button5 did not fill rhumoEdit"
probe fields | grep -qx 'ganBHEdit=' || fail "Enter on Button5 ran another command"
xdotool key Left; sleep 0.1
[ "$(probe focus)" = QiyaEdit ] || fail "Left from Button5 went to $(probe focus)"
# Entered from the keyboard, the edit has its text selected: typing replaces it.
xdotool type 101; sleep 0.2
probe fields | grep -qx 'QiyaEdit=101' || fail "typing into QiyaEdit did not replace its text"
xdotool key ctrl+a; xdotool type 100

for button in Button1 Button2 Button3 Button4 Button5; do click "$button"; done
expected="GanTEdit=22
ShiTEdit=16
ganBHEdit=2.64278776607734
shiBHEdit=1.81711275724063
ChaEdit=6
ShuiEdit=1.41991275724063
XishuEdit=0.662
QiyaEdit=100
rhumoEdit=53.7278390443056"
[ "$(probe fields)" = "$expected" ] || { echo "fields after the five buttons:"; probe fields; exit 1; }

type_into QiyaEdit x
click Button5
wait_for_box
box=$(probe box)
[ "$box" = "$(printf 'humidity\n请您输入将输入的大气压改为浮点数\nno icon')" ] || fail "message box: $box"
probe answer || fail "the box stayed open"
type_into QiyaEdit 100
type_into GanTEdit 1e309
click Button1
wait_for_box
box=$(probe box)
[ "$box" = "$(printf 'humidity\nFloating point overflow.\nicon')" ] || fail "error box: $box"
probe answer || fail "the box stayed open"
probe fields | grep -qx 'ganBHEdit=2.64278776607734' || fail "the error box changed the result"

# A number too long for its field: the field's text is whole, and what it
# shows keeps the exponent after the head and an ellipsis; a number without
# one shows its head.
wait_for_shown ganBHEdit 2.64278776607734
type_into GanTEdit 5000
click Button1
click Button5
probe fields | grep -qx 'ganBHEdit=6.8533031294817E17' || fail "ganBHEdit's text is not the whole number"
probe fields | grep -qx 'rhumoEdit=-4.78781809360262E-14' || fail "rhumoEdit's text is not the whole number"
wait_for_shown ganBHEdit '6.853*…E17'
wait_for_shown rhumoEdit '-4.78*…E-14'

probe close
status=0
timeout 20 tail --pid="$pid" -f /dev/null || fail "the program did not end after its window closed"
wait "$pid" || status=$?
[ "$status" -eq 0 ] || fail "exit code $status"
echo "humidity.exe under Wine: '$title' at $frame, five results, the message and error boxes, exit code 0"
