"""Writes LoadIn's two recorded runs into data/Recordings/: LoadIn-won.run (a pair
who know the level play it through) and LoadIn-lost.run (the same pair, but the
drummer forgets to dash over the first spiked pit in the second tunnel, and walks into
it).

    python3 tools/levels/loadin.py && python3 tools/levels/loadin_runs.py [GAME]

Timed as runs.py says.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from runs import (D_BUTTON, D_DASH, D_JUMP, D_RIGHT, D_THROW, G_BUTTON, G_JUMP, G_RIGHT, Timeline,
                  make_level_runs)

LEVEL = "LoadIn.json"
WON_IN = 2831
LOST_IN = 1863
# The drummer's dash over the first pit in the second tunnel, which the losing run leaves
# out.
PIT_DASH = 1828


def won():
    t = Timeline()
    # The guitarist jumps onto the step and double-jumps from it onto the divider; the
    # drummer jumps the step and walks into the tunnel.
    t.tap(G_JUMP, 100)
    t.tap(G_JUMP, 152)
    t.tap(G_JUMP, 172)
    t.tap(D_JUMP, 135)
    # 1-2. The drummer's first button opens the guitarist's first gate; the guitarist's
    # first button opens the drummer's.
    t.hold(D_RIGHT, 50, 336)
    t.tap(D_BUTTON, 350)
    t.hold(G_RIGHT, 50, 418)
    t.tap(G_BUTTON, 430)
    # 3. The drummer pushes the crate into its slot and walks over it to his second button;
    # the guitarist jumps the spikes on the divider.
    t.hold(D_RIGHT, 360, 702)
    t.hold(G_RIGHT, 440, 775)
    t.tap(G_JUMP, 522)
    t.tap(D_BUTTON, 715)
    # 4. The guitarist's second button opens the drummer's second gate; the guitarist
    # double-jumps the gap, the drummer jumps the spikes at its bottom.
    t.hold(D_RIGHT, 725, 1067)
    t.tap(G_BUTTON, 790)
    t.hold(G_RIGHT, 800, 1138)
    t.tap(G_JUMP, 876)
    t.tap(G_JUMP, 896)
    t.tap(D_JUMP, 928)
    # 5. A gate each once more; both come out beyond the divider.
    t.tap(D_BUTTON, 1080)
    t.hold(D_RIGHT, 1090, 1493)
    t.tap(G_BUTTON, 1150)
    t.hold(G_RIGHT, 1160, 1450)
    # Both jump the spikes and the step, and stop side by side at the second divider.
    t.tap(G_JUMP, 1268)
    t.tap(G_JUMP, 1336)
    t.tap(D_JUMP, 1307)
    t.tap(D_JUMP, 1375)
    # 6. The drummer throws the guitarist onto the second divider and walks into the tunnel
    # under it: his button opens the guitarist's gate, the guitarist's button his.
    t.tap(D_THROW, 1505)
    t.hold(G_RIGHT, 1525, 1724)
    t.hold(D_RIGHT, 1530, 1627)
    t.tap(D_BUTTON, 1640)
    t.tap(G_BUTTON, 1736)
    # 7. The drummer dashes over the first spiked pit in the tunnel, the guitarist jumps the
    # spikes on top; a gate each.
    t.hold(D_RIGHT, 1650, 1911)
    t.tap(D_DASH, PIT_DASH)
    t.hold(G_RIGHT, 1746, 2080)
    t.tap(G_JUMP, 1865)
    t.tap(D_BUTTON, 1924)
    t.tap(G_BUTTON, 2092)
    # 8. The second pit and spikes; a gate each.
    t.hold(D_RIGHT, 1934, 2222)
    t.tap(D_DASH, 2126)
    t.hold(G_RIGHT, 2102, 2435)
    t.tap(G_JUMP, 2221)
    t.tap(D_BUTTON, 2235)
    t.tap(G_BUTTON, 2447)
    # 9. The last gate each, and both walk on to the goal.
    t.hold(D_RIGHT, 2245, 2535)
    t.tap(D_BUTTON, 2548)
    t.hold(G_RIGHT, 2457, 2679)
    t.tap(G_BUTTON, 2691)
    t.hold(D_RIGHT, 2558, 3100)
    t.hold(G_RIGHT, 2701, 3100)
    return t


if __name__ == "__main__":
    make_level_runs(LEVEL, won, WON_IN, (D_DASH, PIT_DASH), LOST_IN)
