"""Writes FlightCases' two recorded runs into data/Recordings/: FlightCases-won.run (a pair
who know the level play it through) and FlightCases-lost.run (the same pair, but the
guitarist stays where he pressed the drop's button, and the case lands on him).

    python3 tools/levels/flightcases.py && python3 tools/levels/flightcases_runs.py [GAME]

Timed as runs.py says.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from runs import (D_JUMP, D_LEFT, D_RIGHT, D_THROW, G_BUTTON, G_JUMP, G_LEFT, G_RIGHT, Timeline,
                  make_level_runs)

LEVEL = "FlightCases.json"
WON_IN = 3023
LOST_IN = 1251
# The guitarist's walk out from under the shelf's edge after he presses the button, which the
# losing run leaves out: the case the drummer shoves off the shelf comes down on him.
OUT_OF_THE_WAY = 1100


def won():
    t = Timeline()
    # 1. The guitarist runs ahead, over the kerb and the first case, to the foot of the
    # catwalk; the drummer hops the kerb and shoves the case, which slides on to the
    # guitarist and stops at him.
    t.hold(G_RIGHT, 50, 450)
    t.tap(G_JUMP, 66)
    t.tap(G_JUMP, 118)
    t.tap(G_JUMP, 130)
    t.hold(D_RIGHT, 50, 300)
    t.tap(D_JUMP, 75)
    # The drummer follows it, climbs onto it and from it onto the catwalk, and jumps on
    # onto the balcony; the guitarist comes out from under the catwalk, double-jumps onto
    # its end and on onto the balcony.
    t.hold(D_RIGHT, 360, 590)
    t.tap(D_JUMP, 493)
    t.tap(D_JUMP, 545)
    t.hold(D_RIGHT, 600, 690)
    t.tap(D_JUMP, 620)
    t.hold(G_RIGHT, 550, 590)
    t.tap(G_JUMP, 592)
    t.tap(G_JUMP, 614)
    t.hold(G_LEFT, 622, 634)
    t.hold(G_RIGHT, 650, 710)
    t.tap(G_JUMP, 656)
    t.tap(G_JUMP, 674)
    # 2. Along the balcony to the shelf: the drummer climbs the bump behind the shelf's
    # case and steps down to it. The guitarist hops the bump, jumps onto the case and from
    # it over the barrier, drops into the bay and presses the button there.
    t.hold(D_RIGHT, 740, 930)
    t.tap(D_JUMP, 905)
    t.hold(D_RIGHT, 970, 980)
    t.hold(G_RIGHT, 740, 1088)
    t.tap(G_JUMP, 905)
    t.tap(G_JUMP, 927)
    t.tap(G_JUMP, 990)
    t.tap(G_JUMP, 1010)
    t.tap(G_BUTTON, 1092)
    # The guitarist gets out from under the shelf's edge, back onto the kerb at its foot;
    # the drummer shoves the case off the shelf and drops after it. It lands where the
    # button is and slides on to the foot of the second wall.
    t.hold(G_LEFT, OUT_OF_THE_WAY, 1135)
    t.tap(G_JUMP, 1105)
    t.hold(D_RIGHT, 1110, 1420)
    # Both climb the case and from it the wall.
    t.tap(D_JUMP, 1292)
    t.tap(D_JUMP, 1332)
    t.hold(G_RIGHT, 1270, 1420)
    t.tap(G_JUMP, 1340)
    t.tap(G_JUMP, 1380)
    t.tap(G_JUMP, 1398)
    # 3. Both drop off the wall, jump the fire and stop at the shaft; the drummer throws the
    # guitarist over the third wall, who double-jumps at the top of the throw.
    t.hold(D_RIGHT, 1470, 1648)
    t.tap(D_JUMP, 1560)
    t.hold(G_RIGHT, 1470, 1688)
    t.tap(G_JUMP, 1610)
    t.tap(D_THROW, 1708)
    t.hold(G_RIGHT, 1713, 1808)
    t.tap(G_JUMP, 1740)
    t.tap(G_JUMP, 1760)
    # From beyond the wall the guitarist pushes the stack in the doorway back over the
    # shaft, into which it sinks; the drummer walks over it and through.
    t.hold(G_LEFT, 1858, 1988)
    # 4. The guitarist goes on over the kerb and both cases and waits under the end of the
    # last platform; the drummer hops the kerb and the single case and shoves the stack of
    # two, which slides on to the guitarist and stops at him.
    t.hold(G_RIGHT, 1993, 2271)
    t.tap(G_JUMP, 2022)
    t.tap(G_JUMP, 2052)
    t.tap(G_JUMP, 2102)
    t.tap(G_JUMP, 2120)
    t.hold(D_RIGHT, 1998, 2253)
    t.tap(D_JUMP, 2070)
    t.tap(D_JUMP, 2133)
    # The drummer goes back over the single case and shoves it against the stack, which the
    # guitarist holds where it is.
    t.hold(D_LEFT, 2268, 2388)
    t.tap(D_JUMP, 2321)
    t.hold(D_RIGHT, 2398, 2468)
    # Up the staircase, the drummer after his case: onto it, the stack, the last platform
    # and the stage, and along it to the goal. The guitarist leaves the stack once the case
    # is against it, jumps up through the plank beyond the platform, and from it up onto
    # the stage.
    t.hold(D_RIGHT, 2488, 2636)
    t.tap(D_JUMP, 2573)
    t.tap(D_JUMP, 2613)
    t.hold(D_RIGHT, 2658, 3168)
    t.tap(D_JUMP, 2660)
    t.tap(D_JUMP, 2708)
    t.hold(G_RIGHT, 2620, 2670)
    t.tap(G_JUMP, 2668)
    t.tap(G_JUMP, 2688)
    t.hold(G_LEFT, 2720, 2760)
    t.tap(G_JUMP, 2722)
    t.tap(G_JUMP, 2742)
    t.hold(G_RIGHT, 2780, 3120)
    t.tap(G_JUMP, 2782)
    t.tap(G_JUMP, 2802)
    return t


if __name__ == "__main__":
    make_level_runs(LEVEL, won, WON_IN, (G_LEFT, OUT_OF_THE_WAY), LOST_IN)
