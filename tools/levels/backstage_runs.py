"""Writes Backstage's two recorded runs into data/Recordings/: Backstage-won.run (a pair
who know the level play it through) and Backstage-lost.run (the same pair, but the
drummer forgets to jump the spikes between the two rails).

    python3 tools/levels/backstage.py && python3 tools/levels/backstage_runs.py [GAME]

Frames count from the level's first frame; the fade-in holds the controls until frame 50.
Where the level changes, retime the lines below and set WON_IN and LOST_IN to the frame
counts the replays report.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from runs import (D_BUTTON, D_JUMP, D_RIGHT, G_BUTTON, G_DOOR, G_JUMP, G_LEFT, G_RIGHT,
                  Timeline, make_runs)

LEVEL = "Backstage.json"
WON_IN = 1549
LOST_IN = 952
# The drummer's jump over the spikes, which the losing run leaves out.
SPIKES_JUMP = 935


def won():
    t = Timeline()
    # 1. The drummer walks to the first button and brings the rail to life; the guitarist
    # jumps onto the step, up through the one-way platform, and from it onto the rail, which
    # carries him over the wall. He comes back to the door's right-hand side and opens it.
    t.hold(D_RIGHT, 50, 150)
    t.tap(D_BUTTON, 160)
    t.hold(G_RIGHT, 50, 420)
    t.tap(G_JUMP, 150)
    t.tap(G_JUMP, 190)
    t.tap(G_JUMP, 205)
    t.tap(G_JUMP, 245)
    t.tap(G_JUMP, 260)
    t.hold(G_LEFT, 470, 557)
    t.tap(G_DOOR, 570)
    # Both go on, jumping the step (the drummer) and the spikes; the guitarist climbs onto
    # the second platform and waits there.
    t.hold(D_RIGHT, 560, 1020)
    t.tap(D_JUMP, 585)
    t.tap(D_JUMP, SPIKES_JUMP)
    t.hold(G_RIGHT, 600, 880)
    t.tap(G_JUMP, 712)
    t.tap(G_JUMP, 811)
    t.tap(G_JUMP, 848)
    t.tap(G_JUMP, 863)
    # 2. The drummer's second button brings the second rail to life; the guitarist rides it
    # onto the balcony and presses its button, which opens the gate; he drops off the
    # balcony's end beside the goal and the drummer walks through the gate onto it.
    t.tap(D_BUTTON, 1035)
    t.hold(G_RIGHT, 1045, 1196)
    t.tap(G_JUMP, 1050)
    t.tap(G_JUMP, 1065)
    t.tap(G_BUTTON, 1210)
    t.hold(G_RIGHT, 1225, 1700)
    t.hold(D_RIGHT, 1250, 1700)
    t.tap(D_JUMP, 1262)
    t.until(WON_IN + 10)
    return t, WON_IN


def lost():
    t, _ = won()
    t.without(D_JUMP, SPIKES_JUMP)
    t.until(LOST_IN + 10)
    return t, LOST_IN


if __name__ == "__main__":
    make_runs(LEVEL, (("Backstage-won.run", won), ("Backstage-lost.run", lost)))
