#!/usr/bin/env bash
# The built program in a real X11 window (run under xvfb-run): the window maps
# with its title, a click on the relative-humidity button fills its result,
# and closing the window ends the program with exit code 0.
# Usage: real_window_test.sh HUMIDITY PROBE_LIBRARY X11_CLOSE
set -euo pipefail
# xdotool reads window titles in the locale's encoding.
export LC_ALL=C.UTF-8
humidity=$1 probe=$2 close=$3
work=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT

HUMIDITY_PROBE_OUT="$work/fields" LD_PRELOAD="$probe" "$humidity" &
pid=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --name '湿度计算' | head -n 1)
title=$(xdotool getwindowname "$window")
[ "$title" = "湿度计算" ] || { echo "window title is '$title'"; exit 1; }

eval "$(xdotool getwindowgeometry --shell "$window")"
# The centre of Button5, at 184, 184 with 81 x 25 pixels in the client area.
xdotool mousemove --sync $((X + 184 + 40)) $((Y + 184 + 12)) click 1
sleep 0.5

"$close" "$window"
status=0
timeout 20 tail --pid="$pid" -f /dev/null || { echo "the program did not end after its window closed"; exit 1; }
wait "$pid" || status=$?
[ "$status" -eq 0 ] || { echo "exit code $status"; exit 1; }

grep -qx 'rhumoEdit=53.7278390443056' "$work/fields" || { echo "fields at exit:"; cat "$work/fields"; exit 1; }
grep -qx 'ganBHEdit=' "$work/fields"
echo "real window: mapped as '$title', Button5 filled rhumoEdit, closed with exit code 0"
