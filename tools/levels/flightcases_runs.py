"""Writes FlightCases' two recorded runs into data/Recordings/: FlightCases-won.run (a pair
who know the level play it through) and FlightCases-lost.run (the same pair, but the
guitarist stays where he pressed the drop's button, and the case lands on him).

    python3 tools/levels/flightcases.py && python3 tools/levels/flightcases_runs.py [GAME]

Timed as runs.py says.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from runs import (D_BUTTON, D_DASH, D_JUMP, D_LEFT, D_RIGHT, D_THROW, G_BUTTON, G_JUMP, G_LEFT,
                  G_RIGHT, Timeline, make_level_runs)

LEVEL = "FlightCases.json"
WON_IN = 3000
LOST_IN = 1000


def won():
    t = Timeline()
    # 1. The drummer hops the kerb and shoves the first case; the guitarist walks on under
    # the catwalk and stops it there.
    t.hold(G_RIGHT, 50, 450)
    t.tap(G_JUMP, 66)
    t.tap(G_JUMP, 118)
    t.tap(G_JUMP, 130)
    t.hold(D_RIGHT, 50, 300)
    t.tap(D_JUMP, 75)
    # The drummer climbs the case and from it the catwalk, and jumps on onto the balcony;
    # the guitarist walks out from under the catwalk and double-jumps onto it, then on.
    t.hold(D_RIGHT, 400, 560)
    t.tap(D_JUMP, 533)
    t.tap(D_JUMP, 575)
    t.hold(D_RIGHT, 590, 620)
    t.hold(D_RIGHT, 630, 720)
    t.tap(D_JUMP, 650)
    t.hold(G_RIGHT, 580, 620)
    t.tap(G_JUMP, 622)
    t.tap(G_JUMP, 644)
    t.hold(G_LEFT, 652, 664)
    t.hold(G_RIGHT, 680, 740)
    t.tap(G_JUMP, 686)
    t.tap(G_JUMP, 704)
    # 2. The guitarist hops the bump, jumps the shelf's case and its barrier and drops into
    # the bay, where he presses the button that opens the barrier.
    t.hold(G_RIGHT, 770, 1118)
    t.tap(G_BUTTON, 1122)
    # The guitarist gets out from under the drop, back onto the kerb at the shelf's foot;
    # the drummer shoves the case off the shelf.
    t.hold(G_LEFT, 1130, 1165)
    t.tap(G_JUMP, 1135)
    t.hold(D_RIGHT, 1000, 1010)
    t.hold(D_RIGHT, 1140, 1450)
    # The case has slid to the foot of the wall: both climb it and go on over the wall.
    t.tap(D_JUMP, 1322)
    t.tap(D_JUMP, 1362)
    t.hold(G_RIGHT, 1300, 1450)
    t.tap(G_JUMP, 1370)
    t.tap(G_JUMP, 1410)
    t.tap(G_JUMP, 1428)
    t.tap(G_JUMP, 935)
    t.tap(G_JUMP, 957)
    t.tap(G_JUMP, 1020)
    t.tap(G_JUMP, 1040)
    t.tap(D_JUMP, 935)
    t.hold(D_RIGHT, 770, 960)
    # 3. Both drop off the wall and stop at the shaft; the drummer throws the guitarist over
    # the third wall.
    t.hold(D_RIGHT, 1500, 1580)
    t.hold(G_RIGHT, 1500, 1620)
    t.tap(D_THROW, 1640)
    t.hold(G_RIGHT, 1645, 1740)
    t.tap(G_JUMP, 1672)
    t.tap(G_JUMP, 1692)
    # From beyond the wall the guitarist pushes the stack in its doorway back over the
    # shaft, into which it sinks; the drummer walks over it.
    t.hold(G_LEFT, 1790, 1920)
    # 4. The guitarist goes on over both cases to the last platform; the drummer hops the
    # single case and shoves the stack of two, which the guitarist stops short of the
    # platform.
    t.hold(G_RIGHT, 1925, 2193)
    t.tap(G_JUMP, 1984)
    t.tap(G_JUMP, 2034)
    t.tap(G_JUMP, 2052)
    t.hold(D_RIGHT, 1930, 2185)
    t.tap(D_JUMP, 2048)
    # The drummer goes back over the single case and shoves it against the stack, which the
    # guitarist holds where it is.
    t.hold(D_LEFT, 2200, 2320)
    t.tap(D_JUMP, 2253)
    t.hold(D_RIGHT, 2330, 2400)
    # Up the staircase: the single case, the stack, the last platform, the stage; the
    # guitarist climbs the stack from beside it.
    t.hold(D_RIGHT, 2420, 2568)
    t.tap(D_JUMP, 2505)
    t.tap(D_JUMP, 2545)
    t.hold(D_RIGHT, 2590, 3100)
    t.tap(D_JUMP, 2592)
    t.tap(D_JUMP, 2640)
    t.tap(G_JUMP, 2600)
    t.tap(G_JUMP, 2618)
    t.hold(G_LEFT, 2606, 2630)
    t.hold(G_RIGHT, 2650, 3100)
    t.tap(G_JUMP, 2652)
    t.tap(G_JUMP, 2700)
    t.tap(G_JUMP, 2718)
    return t


if __name__ == "__main__":
    make_level_runs(LEVEL, won, WON_IN, (G_RIGHT, 0), LOST_IN)
