"""Writes Backstage's two recorded runs into data/Recordings/: Backstage-won.run (a pair
who know the level play it through) and Backstage-lost.run (the same pair, but the
drummer forgets to jump the spikes before the last rail).

    python3 tools/levels/backstage.py && python3 tools/levels/backstage_runs.py [GAME]

Timed as runs.py says.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from runs import (D_BUTTON, D_JUMP, D_RIGHT, D_THROW, G_BUTTON, G_DOOR, G_JUMP, G_LEFT, G_RIGHT,
                  Timeline, make_level_runs)

LEVEL = "Backstage.json"
WON_IN = 2553
LOST_IN = 1903
# The drummer's jump over the spikes, which the losing run leaves out.
SPIKES_JUMP = 1884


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
    # 2. The drummer walks on, jumping the step, to the rig's button and brings its rail to
    # life; the guitarist waits short of the rig's platform, and the drummer, beside him,
    # throws him onto it. He double-jumps from it onto the rail, rides it over the second
    # wall, lands short of the spikes and comes back to open the second door.
    t.hold(D_RIGHT, 560, 926)
    t.tap(D_JUMP, 585)
    t.tap(D_BUTTON, 950)
    t.hold(D_RIGHT, 960, 1002)
    t.hold(G_RIGHT, 600, 745)
    t.tap(D_THROW, 1015)
    t.hold(G_RIGHT, 1040, 1055)
    t.hold(G_RIGHT, 1100, 1300)
    t.tap(G_JUMP, 1100)
    t.tap(G_JUMP, 1120)
    t.hold(G_LEFT, 1410, 1514)
    t.tap(G_DOOR, 1525)
    # Both go on and jump the spikes; the guitarist climbs the step and the last platform
    # and waits there while the drummer walks to the last button.
    t.hold(D_RIGHT, 1530, 1967)
    t.tap(D_JUMP, SPIKES_JUMP)
    t.hold(G_RIGHT, 1540, 1830)
    t.tap(G_JUMP, 1669)
    t.tap(G_JUMP, 1765)
    t.tap(G_JUMP, 1802)
    t.tap(G_JUMP, 1817)
    # 3. The drummer's button brings the last rail to life; the guitarist rides it onto
    # the balcony and presses its button, which opens the gate; he drops off the balcony's
    # end beyond it and the drummer walks through the gate.
    t.tap(D_BUTTON, 1985)
    t.hold(G_RIGHT, 1995, 2146)
    t.tap(G_JUMP, 2000)
    t.tap(G_JUMP, 2015)
    t.tap(G_BUTTON, 2160)
    t.hold(G_RIGHT, 2170, 2800)
    t.hold(D_RIGHT, 2000, 2800)
    t.tap(D_JUMP, 2012)
    # The run in: onto the riser, over the fire and the spikes to the goal.
    for frame in (2262, 2350, 2408):
        t.tap(G_JUMP, frame)
    for frame in (2335, 2421, 2479):
        t.tap(D_JUMP, frame)
    return t


if __name__ == "__main__":
    make_level_runs(LEVEL, won, WON_IN, (D_JUMP, SPIKES_JUMP), LOST_IN)
