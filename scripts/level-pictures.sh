#!/usr/bin/env bash
# Makes docs/level-<level>.png: a picture of each level of the campaign, from the
# tutorial along the goals' next levels to the end screen, taken by the game itself
# (loudmere --picture) on a virtual display with a small window manager, as a player's
# full-screen window sees it. Run it again after changing a level.
#
#     scripts/level-pictures.sh [GAME]      # GAME: build/loudmere by default
#
# Needs Xvfb, openbox, python3 and ImageMagick's convert
# (apt-get install xvfb openbox python3 imagemagick).
set -euo pipefail
cd "$(dirname "$0")/.."
game=$(realpath "${1:-build/loudmere}")
width=2400  # the pictures' width in the docs; each is as tall as its level needs

for tool in Xvfb openbox python3 convert; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "level-pictures: needs $tool (apt-get install xvfb openbox python3 imagemagick)" >&2
    exit 1
  fi
done

scratch=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$scratch"
}
trap cleanup EXIT

# A display of its own: Xvfb names the first free one.
exec 3>"$scratch/display"
Xvfb -displayfd 3 -screen 0 1920x1080x24 -noreset >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 50); do [ -s "$scratch/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$scratch/display")"
openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1

levels=$(python3 - <<'PY'
import json
level, seen = "Tutorial.json", []
while level and level not in seen and level != "WinScreen.json":
    seen.append(level)
    with open("data/" + level) as f:
        scene = json.load(f)
    level = scene.get("goal", {}).get("WinOnCollide", {}).get("NameOfNextLevel")
print("\n".join(seen))
PY
)

for level in $levels; do
  name=$(basename "$level" .json | tr '[:upper:]' '[:lower:]')
  HOME="$scratch" SDL_AUDIODRIVER=dummy "$game" --picture "$level" "$scratch/$name.bmp" \
    | grep '^picture:' || true
  # ImageMagick refuses pictures wider than 16 000 pixels, and a long level's is wider; a
  # long strip is hard to read anyway. The level is cut into rows of equal length, as few as
  # keep each within that, and the rows are stacked.
  pieces=$(python3 - "$scratch/$name.bmp" "$scratch/$name-row" <<'PY'
import struct, sys
LONGEST = 9600
data = open(sys.argv[1], "rb").read()
offset, = struct.unpack_from("<I", data, 10)
width, height = struct.unpack_from("<ii", data, 18)
bits, = struct.unpack_from("<H", data, 28)
pixel = bits // 8
stride = (width * pixel + 3) & ~3
count = -(-width // LONGEST)
length = -(-width // count)
for index, left in enumerate(range(0, width, length)):
    cut = min(length, width - left)
    cut_stride = (cut * pixel + 3) & ~3
    rows = b"".join(
        data[offset + row * stride + left * pixel:offset + row * stride + (left + cut) * pixel]
        + b"\0" * (cut_stride - cut * pixel) for row in range(abs(height)))
    header = struct.pack("<2sIHHI", b"BM", 54 + len(rows), 0, 0, 54) + struct.pack(
        "<IiiHHIIiiII", 40, cut, height, 1, bits, 0, len(rows), 2835, 2835, 0, 0)
    path = "%s%02d.bmp" % (sys.argv[2], index)
    open(path, "wb").write(header + rows)
    print(path)
PY
)
  # shellcheck disable=SC2086  # the rows' paths hold no spaces: they are in our scratch folder
  convert $pieces -background black -gravity west -append +repage -resize "${width}x" \
    "docs/level-$name.png"
  echo "docs/level-$name.png"
done
