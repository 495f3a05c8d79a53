"""Writes LoadIn's two recorded runs into data/Recordings/: LoadIn-won.run (a pair
who know the level play it through) and LoadIn-lost.run (the same pair, but the
drummer forgets to jump the spikes in the gap).

    python3 tools/levels/loadin.py && python3 tools/levels/loadin_runs.py [GAME]

Timed as runs.py says.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from runs import (D_BUTTON, D_JUMP, D_RIGHT, G_BUTTON, G_JUMP, G_RIGHT, Timeline,
                  make_level_runs)

LEVEL = "LoadIn.json"
WON_IN = 1497
LOST_IN = 936
# The drummer's jump over the spikes in the gap, which the losing run leaves out.
SPIKES_JUMP = 928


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
    t.tap(D_JUMP, SPIKES_JUMP)
    # 5. A gate each once more, and both walk on to the goal.
    t.tap(D_BUTTON, 1080)
    t.hold(D_RIGHT, 1090, 1700)
    t.tap(G_BUTTON, 1150)
    t.hold(G_RIGHT, 1160, 1700)
    return t



if __name__ == "__main__":
    make_level_runs(LEVEL, won, WON_IN, (D_JUMP, SPIKES_JUMP), LOST_IN)
