"""Writes Skylights' two recorded runs into data/Recordings/: Skylights-won.run (a pair who
know the level play it through) and Skylights-lost.run (the same pair, but the drummer's
dash over the second skylight is left out, and he falls onto its spikes).

    python3 tools/levels/skylights.py && python3 tools/levels/skylights_runs.py [GAME]

Timed as runs.py says.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from runs import (D_BUTTON, D_DASH, D_JUMP, D_LEFT, D_RIGHT, D_THROW, G_BUTTON, G_DOOR, G_JUMP,
                  G_LEFT, G_RIGHT, Timeline, make_level_runs)

LEVEL = "Skylights.json"
WON_IN = 2637
LOST_IN = 974
SKYLIGHT_DASH = 920


def won():
    t = Timeline()
    # 1. The guitarist double-jumps onto the stair hut, drops off its far side and opens
    # its door for the drummer. Both jump the fire jet; the guitarist double-jumps up onto
    # the first catwalk.
    t.hold(G_RIGHT, 50, 178)
    t.tap(G_JUMP, 52)
    t.tap(G_JUMP, 70)
    t.tap(G_DOOR, 200)
    t.hold(D_RIGHT, 205, 807)
    t.hold(G_RIGHT, 205, 637)
    t.tap(G_JUMP, 248)
    t.tap(G_JUMP, 304)
    t.tap(D_JUMP, 295)
    t.tap(D_JUMP, 359)
    t.tap(G_JUMP, 372)
    t.tap(G_JUMP, 392)
    # 2. The guitarist hops onto the live rail over the first skylight and rides it; the
    # drummer jumps and dashes over the skylight below him. The guitarist's button on the
    # next catwalk opens the drummer's gate.
    t.tap(G_JUMP, 485)
    t.tap(D_JUMP, 531)
    t.tap(D_DASH, 535)
    t.tap(G_BUTTON, 638)
    t.hold(G_RIGHT, 642, 704)
    # 3. The drummer pushes the crate against the step, climbs it and presses the step's
    # button.
    t.tap(D_JUMP, 754)
    t.tap(D_JUMP, 787)
    t.tap(D_BUTTON, 842)
    # The guitarist double-jumps from the catwalk's end onto the rail and rides it over the
    # second skylight; the drummer drops off the step, jumps and dashes over its spikes.
    t.hold(G_RIGHT, 844, 1122)
    t.hold(G_RIGHT, 1128, 1301)
    t.tap(G_JUMP, 844)
    t.tap(G_JUMP, 862)
    t.hold(D_RIGHT, 850, 1150)
    t.tap(D_JUMP, 916)
    t.tap(D_DASH, SKYLIGHT_DASH)
    # 4. The guitarist's button on the catwalk opens the tower's low gate; beyond it the
    # drummer's button opens the high gate.
    t.tap(G_BUTTON, 1124)
    t.tap(D_BUTTON, 1152)
    # 5. The guitarist drops through the gap in the catwalk beyond the vent wall and opens
    # its door for the drummer.
    t.hold(D_RIGHT, 1156, 1477)
    t.tap(G_DOOR, 1339)
    # 6. The guitarist double-jumps back up onto the catwalk; the drummer walks under the
    # billboard and presses the button that opens its gate for him.
    t.hold(G_RIGHT, 1342, 1432)
    t.tap(G_JUMP, 1352)
    t.tap(G_JUMP, 1372)
    t.tap(D_BUTTON, 1479)
    # 7. Over the pyro row: the guitarist double-jumps the gaps between the catwalks, the
    # drummer jumps the fire jets under them.
    t.hold(D_RIGHT, 1483, 2213)
    t.hold(G_RIGHT, 1483, 2193)
    t.tap(D_JUMP, 1546)
    t.tap(G_JUMP, 1570)
    t.tap(G_JUMP, 1590)
    t.tap(D_JUMP, 1672)
    t.tap(G_JUMP, 1692)
    t.tap(G_JUMP, 1712)
    t.tap(D_JUMP, 1797)
    t.tap(G_JUMP, 1817)
    t.tap(G_JUMP, 1837)
    # 8. Together again, both jump the spikes in the yard. At the foot of the water tower's
    # stand the drummer throws the guitarist up onto it, then jumps onto the speaker, which
    # throws him up after him.
    t.tap(D_JUMP, 2027)
    t.tap(G_JUMP, 2053)
    t.tap(D_THROW, 2203)
    t.hold(G_RIGHT, 2209, 2283)
    t.hold(D_RIGHT, 2219, 2315)
    t.tap(D_JUMP, 2219)
    # 9. The drummer throws the guitarist again, up onto the rail over the last skylight,
    # and jumps and dashes over it himself.
    t.tap(D_THROW, 2318)
    t.hold(G_RIGHT, 2324, 2500)
    t.hold(D_RIGHT, 2322, 2440)
    t.hold(D_RIGHT, 2530, 2923)
    t.tap(D_JUMP, 2338)
    t.tap(D_DASH, 2342)
    # 10. The rail flings the guitarist onto the exit hut's roof: he drops in through its
    # skylight and opens its door from within for the drummer, and both walk onto the goal.
    t.tap(G_DOOR, 2525)
    t.hold(G_RIGHT, 2530, 2923)
    return t


if __name__ == "__main__":
    make_level_runs(LEVEL, won, WON_IN, (D_DASH, SKYLIGHT_DASH), LOST_IN)
