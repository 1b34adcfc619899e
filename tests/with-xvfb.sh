#!/usr/bin/env bash
# Runs a command on a private X server with a window manager, then takes both down.
# Usage: with-xvfb.sh [--no-wm] COMMAND [ARGS...]
# MORSE_XVFB_SCREEN sets the screen (default 1280x1024x24).
set -euo pipefail

wm=true
if [[ ${1:-} == --no-wm ]]; then
    wm=false
    shift
fi

workdir=$(mktemp -d)
cleanup() {
    [[ -n ${wm_pid:-} ]] && kill "$wm_pid" 2>/dev/null || true
    [[ -n ${xvfb_pid:-} ]] && kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$workdir"
}
trap cleanup EXIT

# Xvfb picks a free display number itself and writes it to the given descriptor.
exec 3>"$workdir/display"
Xvfb -displayfd 3 -screen 0 "${MORSE_XVFB_SCREEN:-1280x1024x24}" -nolisten tcp >"$workdir/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
    [[ -s $workdir/display ]] && break
    sleep 0.05
done
exec 3>&-
[[ -s $workdir/display ]] || { cat "$workdir/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$workdir/display")"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM
export XDG_RUNTIME_DIR=$workdir

if $wm; then
    openbox --sm-disable >"$workdir/wm.log" 2>&1 &
    wm_pid=$!
    # Openbox announces itself before it manages new windows, and a window mapped in between
    # is never shown. Map probe windows until one is managed.
    managed=false
    for _ in $(seq 20); do
        xmessage -name morse-wm-probe probe >/dev/null 2>&1 &
        probe_pid=$!
        for _ in $(seq 10); do
            for window in $(xprop -root _NET_CLIENT_LIST 2>/dev/null | grep -o '0x[0-9a-f]*'); do
                xprop -id "$window" WM_CLASS 2>/dev/null | grep -q morse-wm-probe && managed=true
            done
            $managed && break
            sleep 0.05
        done
        kill "$probe_pid" 2>/dev/null || true
        wait "$probe_pid" 2>/dev/null || true
        $managed && break
    done
    $managed || { echo "the window manager did not start" >&2; cat "$workdir/wm.log" >&2; exit 1; }
fi

"$@"
