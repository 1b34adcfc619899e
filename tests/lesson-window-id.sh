#!/usr/bin/env bash
# Prints the X window id of the lesson's main window, once process PID shows it.
# Usage: lesson-window-id.sh PID [SECONDS]
set -uo pipefail
pid=$1
deadline=$((SECONDS + ${2:-30}))
while ((SECONDS < deadline)); do
    kill -0 "$pid" 2>/dev/null || { echo "process $pid has ended" >&2; exit 1; }
    # By _NET_WM_NAME, which is UTF-8 in every locale (WM_NAME is not under LANG=C).
    for window in $(xdotool search --pid "$pid" 2>/dev/null); do
        xprop -id "$window" _NET_WM_NAME 2>/dev/null |
            grep -qx '_NET_WM_NAME(UTF8_STRING) = "Азбука Морзе"' || continue
        xwininfo -id "$window" 2>/dev/null | grep -q "Map State: IsViewable" || continue
        echo "$window"
        exit 0
    done
    sleep 0.1
done
echo "no window from process $pid" >&2
exit 1
