#!/usr/bin/env bash
# Runs a command on a desktop of its own: a virtual X server, a session bus
# and an accessibility bus with its registry, as a screen reader finds them,
# with Qt's accessibility turned on. Exits 77 (the test is skipped) when one
# of the programs this takes is not installed.
#
#   on-accessibility-bus.sh COMMAND [ARGUMENT...]
set -euo pipefail

launcher=/usr/libexec/at-spi-bus-launcher
registry=/usr/libexec/at-spi2-registryd

if [ "${1:-}" != --inside ]; then
  for tool in xvfb-run dbus-run-session dbus-send "$launcher" "$registry" "$1"; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
  done
  # A free display from a random start, so that tests run side by side do
  # not reach for the same one.
  exec xvfb-run -a -n $((RANDOM % 400 + 100)) -s "-screen 0 1024x768x24" \
    dbus-run-session -- "$0" --inside "$@"
fi
shift

"$launcher" --launch-immediately &
launcher_pid=$!
"$registry" &
registry_pid=$!
trap 'kill "$registry_pid" "$launcher_pid" 2>/dev/null || true' EXIT
# The accessibility bus answers once it is up.
for _ in $(seq 50); do
  if dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
       org.a11y.Bus.GetAddress >/dev/null 2>&1; then
    break
  fi
  sleep 0.1
done

export QT_QPA_PLATFORM=xcb QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
"$@"
