"""Writes Encore's two recorded runs into data/Recordings/: Encore-won.run (a pair who know
the level play it through) and Encore-lost.run (the same pair, but the drummer's dash over
the pit before the stage is left out, and he falls in).

    python3 tools/levels/encore.py && python3 tools/levels/encore_runs.py [GAME]

Timed as runs.py says.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from runs import (D_BUTTON, D_DASH, D_JUMP, D_RIGHT, D_THROW, G_BUTTON, G_DOOR, G_JUMP,
                  G_LEFT, G_RIGHT, Timeline, make_level_runs)

LEVEL = "Encore.json"
WON_IN = 3064
LOST_IN = 2872
# The drummer's dash over the pit, which the losing run leaves out.
PIT_DASH = 2810


def won():
    t = Timeline()
    # 1. The guitarist jumps up through the catwalk and presses its button: the duct's low
    # gate opens. The drummer crawls through the duct to the wire's button.
    t.hold(G_RIGHT, 50, 148)
    t.tap(G_JUMP, 150)
    t.tap(G_JUMP, 165)
    t.hold(G_RIGHT, 190, 203)
    t.tap(G_BUTTON, 208)
    t.hold(D_RIGHT, 50, 411)
    # The drummer switches the wire on; the guitarist double-jumps onto it from the catwalk
    # and rides it over the duct and the wall.
    t.tap(D_BUTTON, 416)
    t.tap(G_JUMP, 420)
    t.tap(G_JUMP, 435)
    t.hold(D_RIGHT, 425, 448)
    # Beyond the wall the guitarist comes back to its door and opens it for the drummer.
    t.hold(G_LEFT, 760, 832)
    t.tap(G_DOOR, 840)
    # 2. Both jump the fire and the step.
    t.hold(G_RIGHT, 845, 1171)
    t.tap(G_JUMP, 940)
    t.tap(G_JUMP, 1000)
    t.hold(D_RIGHT, 845, 1100)
    t.tap(D_JUMP, 965)
    t.tap(D_JUMP, 1023)
    # 3. The guitarist double-jumps the case and stands at the mark under the hatch; the
    # drummer walks past the chock and shoves the case, which stops against the guitarist.
    t.tap(G_JUMP, 1083)
    t.tap(G_JUMP, 1098)
    t.hold(D_RIGHT, 1178, 1217)
    # The drummer hops onto the speaker, which throws him up through the hatch, and lands
    # on the deck beside its first button.
    t.tap(D_JUMP, 1300)
    t.hold(D_RIGHT, 1300, 1420)
    # 4. The drummer's button opens the guitarist's first gate, the guitarist's button the
    # drummer's.
    t.tap(D_BUTTON, 1428)
    t.hold(G_RIGHT, 1360, 1475)
    t.tap(G_BUTTON, 1480)
    # The drummer jumps and dashes over the break in the deck; the guitarist double-jumps
    # onto the rail and rides it over the gap in the roof.
    t.hold(D_RIGHT, 1440, 1835)
    t.tap(D_JUMP, 1580)
    t.tap(D_DASH, 1584)
    t.hold(G_RIGHT, 1485, 1787)
    t.tap(G_JUMP, 1520)
    t.tap(G_JUMP, 1535)
    # Beyond the gap, the guitarist's second button opens the drummer's second gate, and
    # the drummer's second button the guitarist's.
    t.tap(G_BUTTON, 1792)
    t.tap(D_BUTTON, 1840)
    # The last pair: the guitarist jumps the spikes and climbs onto the catwalk to his
    # button, the drummer jumps the fire on the deck and presses his.
    t.hold(G_RIGHT, 1800, 2027)
    t.tap(G_JUMP, 1930)
    t.tap(G_JUMP, 1995)
    t.tap(G_JUMP, 2010)
    t.hold(D_RIGHT, 1845, 2095)
    t.tap(D_JUMP, 1912)
    t.tap(G_BUTTON, 2045)
    t.tap(D_BUTTON, 2100)
    # 5. Both walk on, the drummer dropping off the deck's end, and jump the fire.
    t.hold(G_RIGHT, 2050, 2419)
    t.tap(G_JUMP, 2276)
    t.hold(D_RIGHT, 2103, 2400)
    t.tap(D_JUMP, 2250)
    # 6. Side by side at the fence, the drummer throws the guitarist over it; he comes back
    # to its door and opens it for the drummer.
    t.tap(D_THROW, 2428)
    t.hold(G_RIGHT, 2430, 2488)
    t.hold(G_LEFT, 2548, 2558)
    t.tap(G_DOOR, 2563)
    # 7. Both jump the spikes. 8. The guitarist climbs the catwalk and rides the truss over
    # the pit; the drummer jumps and dashes over it; both walk onto the goal.
    t.hold(D_RIGHT, 2568, 3018)
    t.tap(D_JUMP, 2655)
    t.tap(D_JUMP, 2806)
    t.tap(D_DASH, PIT_DASH)
    t.hold(G_RIGHT, 2568, 2768)
    t.tap(G_JUMP, 2618)
    t.tap(G_JUMP, 2750)
    t.tap(G_JUMP, 2765)
    t.tap(G_JUMP, 2818)
    t.tap(G_JUMP, 2833)
    t.hold(G_RIGHT, 2820, 3118)
    return t


if __name__ == "__main__":
    make_level_runs(LEVEL, won, WON_IN, (D_DASH, PIT_DASH), LOST_IN)
