#!/bin/sh
# Runs a program that opens a window: on the current display when there is one,
# otherwise on a virtual one.
if [ -n "${DISPLAY:-}" ]; then
  exec "$@"
fi
exec xvfb-run -a -s "-screen 0 1920x1080x24" "$@"
