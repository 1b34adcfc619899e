#!/usr/bin/env bash
# What the lesson says when it cannot show its window: one line and exit status 1, with no
# display named at all and with a display that cannot be opened; a session named by Wayland
# or by QT_QPA_PLATFORM alone is not refused by the start-up check, only by a display that is
# not there. Once started, the lesson lets Qt's messages through as usual.
# Usage: check-display-messages.sh EXECUTABLE
set -uo pipefail
executable=$1
failures=0
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Runs the lesson with the given environment changes; checks status 1 and one line matching
# PATTERN.
expect_one_line() {
    local what=$1 pattern=$2
    shift 2
    local output status
    output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" "$executable" 2>&1)
    status=$?
    if [[ $status -eq 1 && $(printf '%s\n' "$output" | wc -l) -eq 1 && $output =~ $pattern ]]
    then
        echo "ok: $what: $output"
    else
        echo "FAIL: $what: status $status, output:"
        printf '%s\n' "$output"
        failures=$((failures + 1))
    fi
}

# A display number with no server behind it.
number=90
while [[ -e /tmp/.X11-unix/X$number || -e /tmp/.X$number-lock ]]; do
    number=$((number + 1))
done

expect_one_line "no display" 'needs a graphical session: no X11 or Wayland display found\.$'
expect_one_line "unreachable X display" "cannot open the display :$number\\.\$" DISPLAY=":$number"
expect_one_line "Wayland only, socket missing" \
    'cannot open the display morse-no-such-wayland\.$' \
    XDG_RUNTIME_DIR="$scratch" WAYLAND_DISPLAY=morse-no-such-wayland
expect_one_line "QT_QPA_PLATFORM only" 'cannot open the display xcb\.$' QT_QPA_PLATFORM=xcb

# Qt's messages are held back only while QApplication starts: one that Qt logs when the window
# builds its buttons, long after, reaches stderr.
output=$(env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$scratch" QT_QPA_PLATFORM=offscreen \
    QT_LOGGING_RULES=qt.accessibility.cache.debug=true timeout 5 "$executable" 2>&1)
if grep -q '^qt\.accessibility\.cache: .*"Выход"' <<<"$output"; then
    echo "ok: a Qt message after start-up reaches stderr"
else
    echo "FAIL: no Qt message after start-up on stderr; output:"
    printf '%s\n' "$output" | head -n 20
    failures=$((failures + 1))
fi

((failures == 0))
