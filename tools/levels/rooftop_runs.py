"""Writes Rooftop's two recorded runs into data/Recordings/: Rooftop-won.run (a pair who
know the level play it through) and Rooftop-lost.run (the same pair, but the drummer's dash
over the gap is left out, and he falls in).

    python3 tools/levels/rooftop.py && python3 tools/levels/rooftop_runs.py [GAME]

Timed as runs.py says.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from runs import (D_BUTTON, D_DASH, D_JUMP, D_RIGHT, D_THROW, G_BUTTON, G_DOOR, G_JUMP, G_LEFT,
                  G_RIGHT, Timeline, make_level_runs)

LEVEL = "Rooftop.json"
WON_IN = 2541
LOST_IN = 891
# The drummer's dash over the gap, which the losing run leaves out.
GAP_DASH = 813


def won():
    t = Timeline()
    # 1. Both walk to the first wall and stop side by side; the drummer throws the
    # guitarist over it, who comes back to its door's far side and opens it.
    t.hold(D_RIGHT, 50, 216)
    t.hold(G_RIGHT, 50, 200)
    t.tap(D_THROW, 235)
    t.hold(G_RIGHT, 255, 320)
    t.hold(G_LEFT, 340, 376)
    t.tap(G_DOOR, 390)
    # 2. The drummer walks through to the speaker, hops onto it and is thrown up onto the
    # tower, where he presses the button that brings the wire to life. The guitarist, who
    # jumped the speaker, waits short of the wire, then double-jumps onto it and rides it
    # over the gap. The drummer runs off the tower with a jump and a dash over the gap.
    t.hold(D_RIGHT, 400, 550)
    t.tap(D_JUMP, 555)
    t.hold(D_RIGHT, 560, 568)
    t.hold(D_RIGHT, 600, 672)
    t.tap(D_BUTTON, 685)
    t.hold(G_RIGHT, 400, 540)
    t.tap(G_JUMP, 467)
    t.hold(G_RIGHT, 700, 900)
    t.tap(G_JUMP, 700)
    t.tap(G_JUMP, 720)
    t.hold(D_RIGHT, 800, 900)
    t.tap(D_JUMP, 809)
    t.tap(D_DASH, GAP_DASH)
    # 3. Both jump the fire and stop side by side at the second wall: the throw again, the
    # door opened from beyond, and both walk onto the goal.
    t.hold(G_RIGHT, 930, 1084)
    t.tap(G_JUMP, 964)
    t.hold(D_RIGHT, 930, 1111)
    t.tap(D_JUMP, 1000)
    t.tap(D_THROW, 1130)
    t.hold(G_RIGHT, 1150, 1215)
    t.hold(G_LEFT, 1235, 1271)
    t.tap(G_DOOR, 1285)
    t.hold(D_RIGHT, 1295, 1548)
    t.hold(G_RIGHT, 1300, 1500)
    # 4. Both hop over the spikes between the boxes and stop side by side under the
    # billboard's ledge; the drummer throws the guitarist onto it.
    t.tap(G_JUMP, 1325)
    t.tap(G_JUMP, 1370)
    t.tap(D_JUMP, 1372)
    t.tap(D_JUMP, 1420)
    t.tap(D_THROW, 1560)
    t.hold(G_RIGHT, 1588, 1600)
    t.tap(G_BUTTON, 1640)
    # The gate opens: the drummer walks through; the guitarist walks off the ledge's end.
    t.hold(D_RIGHT, 1660, 1960)
    t.hold(G_RIGHT, 1660, 1800)
    # 5. The drummer goes over the second gap first, with a jump and a dash, and presses
    # the button beyond; its wire comes alive and carries the guitarist over.
    t.tap(D_JUMP, 1866)
    t.tap(D_DASH, 1870)
    t.tap(D_BUTTON, 1975)
    t.hold(G_RIGHT, 1990, 2700)
    t.tap(G_JUMP, 1990)
    t.tap(G_JUMP, 2010)
    t.hold(D_RIGHT, 2000, 2700)
    # The run in: onto the raised roof, over its fire, down, over the duct and the spikes
    # to the goal.
    for frame in (2045, 2112, 2212, 2283):
        t.tap(D_JUMP, frame)
    for frame in (2200, 2257, 2347, 2415):
        t.tap(G_JUMP, frame)
    return t



if __name__ == "__main__":
    make_level_runs(LEVEL, won, WON_IN, (D_DASH, GAP_DASH), LOST_IN)
