#!/bin/sh
# Runs a program that opens a window on a virtual display, never on the desktop: the
# windowed tests assume a bare X server without a window manager. ./test.sh starts one
# display for the whole run and names it in LOUDMERE_VIRTUAL_DISPLAY; a test run any other
# way gets a display of its own. -noreset: by default the virtual server resets whenever
# its last client disconnects, and a program that reconnects during that reset (a second
# SDL_Init, the next test) is refused.
if [ -n "${LOUDMERE_VIRTUAL_DISPLAY:-}" ]; then
  DISPLAY="$LOUDMERE_VIRTUAL_DISPLAY" exec "$@"
fi
exec xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" "$@"
