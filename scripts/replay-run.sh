#!/bin/sh
# Plays a level's recorded run back through the game, on the game's own data, and checks
# that it ends as its file's name says: <Level>-won.run must win <Level>.json, and
# <Level>-lost.run must lose it. A level that can no longer be won fails here by name, and
# so does a run in which a cheat key acted, however it ended: it shows nothing about the
# level, and one that went another way than it was recorded, at the frame where it parted.
#
#     scripts/replay-run.sh [--window] <game program> <run file>
#
# Without a window by default (loudmere --verify); --window plays it in the game's window
# (--replay), which needs a display (scripts/with-display.sh gives it a virtual one).
set -u
mode=--verify
if [ "$1" = "--window" ]; then
  mode=--replay
  shift
fi
game=$1
run=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
name=$(basename "$run" .run)
case "$name" in
  *-won) expected=won code=0 ;;
  *-lost) expected=lost code=1 ;;
  *)
    echo "$run: a recorded run's file is named <Level>-won.run or <Level>-lost.run"
    exit 1
    ;;
esac
level=${name%-*}.json
# Game::kExitCheated: the replay's run used the cheat keys.
cheated=7

settings=$(mktemp -d)
log=$settings/replay.log
cd "$(dirname "$0")/../data" || exit 1
SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=x11 XDG_CONFIG_HOME=$settings "$game" "$mode" "$run" >"$log" 2>&1
status=$?
said=$(grep '^replay: ' "$log" | tail -n 1)
if [ "$status" -eq "$code" ] && echo "$said" | grep -Eq "^replay: $expected $level in [0-9]+ frames$"; then
  echo "$said"
  rm -rf "$settings"
  exit 0
fi
if [ "$status" -eq "$cheated" ]; then
  echo "$level: its recorded run $(basename "$run") used the cheat keys; record it again without them:"
else
  echo "$level: its recorded run $(basename "$run") should have $expected it, but:"
fi
cat "$log"
echo "(exit code $status)"
rm -rf "$settings"
exit 1
