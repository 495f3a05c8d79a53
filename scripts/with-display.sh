#!/bin/sh
# Runs a program that opens a window: on the current display when there is one,
# otherwise on a virtual one. -noreset: by default the virtual server resets whenever its
# last client disconnects, and a program that reconnects during that reset (a second
# SDL_Init, the next test) is refused.
if [ -n "${DISPLAY:-}" ]; then
  exec "$@"
fi
exec xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" "$@"
