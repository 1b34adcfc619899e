#!/usr/bin/env bash
# Runs a command on a private D-Bus session bus with its own accessibility bus, so that Qt
# programs started by it can be read over AT-SPI.
set -euo pipefail
if [[ ${MORSE_ATSPI_INNER:-} != 1 ]]; then
    unset AT_SPI_BUS_ADDRESS
    MORSE_ATSPI_INNER=1 exec dbus-run-session -- "$0" "$@"
fi
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
launcher=$!
trap 'kill $launcher 2>/dev/null || true' EXIT
for _ in $(seq 100); do
    dbus-send --session --print-reply --dest=org.freedesktop.DBus / \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q true && break
    sleep 0.05
done
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
"$@"
