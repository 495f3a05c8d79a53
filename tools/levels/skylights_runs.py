"""Writes Skylights' two recorded runs into data/Recordings/: Skylights-won.run (a pair who
know the level play it through) and Skylights-lost.run (the same pair, but the drummer's
dash over the second skylight is left out, and he falls onto its spikes).

    python3 tools/levels/skylights.py && python3 tools/levels/skylights_runs.py [GAME]

Timed as runs.py says.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from runs import (D_BUTTON, D_DASH, D_JUMP, D_RIGHT, D_THROW, G_BUTTON, G_DOOR, G_JUMP, G_RIGHT,
                  Timeline, make_level_runs)

LEVEL = "Skylights.json"
WON_IN = 2779
LOST_IN = 986
# The drummer's dash over the second skylight, which the losing run leaves out.
SKYLIGHT_DASH = 932


def won():
    t = Timeline()
    # 1. The guitarist double-jumps onto the stair hut, drops off its far side and opens
    # its door for the drummer. Both jump the fire jet and the spikes; the guitarist
    # double-jumps up onto the first catwalk.
    t.hold(G_RIGHT, 50, 178)
    t.tap(G_JUMP, 52)
    t.tap(G_JUMP, 70)
    t.tap(G_DOOR, 200)
    t.hold(G_RIGHT, 205, 637)
    t.hold(D_RIGHT, 205, 807)
    t.tap(G_JUMP, 248)
    t.tap(D_JUMP, 295)
    t.tap(G_JUMP, 304)
    t.tap(D_JUMP, 359)
    t.tap(G_JUMP, 372)
    t.tap(G_JUMP, 392)
    # 2. The guitarist hops onto the live rail over the first skylight and rides it; the
    # drummer jumps and dashes over the skylight under him and hops the sill. The
    # guitarist's button on the next catwalk opens the drummer's gate just in time.
    t.tap(G_JUMP, 485)
    t.tap(D_JUMP, 531)
    t.tap(D_DASH, 535)
    t.tap(D_JUMP, 612)
    t.tap(G_BUTTON, 638)
    # 3. The guitarist walks to the end of the catwalk and waits there while the drummer
    # pushes the crate against the air handler, climbs onto it and walks into the duct to
    # its button. The guitarist double-jumps onto the rail it brings to life and rides it
    # over the second skylight; the drummer comes out of the duct, drops to the roof, jumps
    # and dashes over the skylight's spikes.
    t.hold(G_RIGHT, 642, 704)
    t.tap(D_JUMP, 754)
    t.tap(D_JUMP, 787)
    t.hold(D_RIGHT, 842, 866)
    t.tap(D_BUTTON, 868)
    t.hold(G_RIGHT, 870, 1160)
    t.tap(G_JUMP, 870)
    t.tap(G_JUMP, 888)
    t.hold(D_RIGHT, 872, 1188)
    t.tap(D_JUMP, 928)
    t.tap(D_DASH, SKYLIGHT_DASH)
    # 4. The guitarist's button on the catwalk opens the tower's low gate, where the
    # drummer waits; beyond it the drummer's button opens the high gate as the guitarist
    # gets there.
    t.tap(G_BUTTON, 1162)
    t.hold(G_RIGHT, 1166, 1337)
    t.tap(D_BUTTON, 1190)
    # 5. From the end of the catwalk beyond the vent wall the guitarist opens its door for
    # the drummer, who waits at it, and hops the gap to the next catwalk.
    t.hold(D_RIGHT, 1194, 1476)
    t.tap(G_DOOR, 1339)
    t.hold(G_RIGHT, 1342, 2317)
    t.tap(G_JUMP, 1348)
    # 6. The drummer walks through the arch at the foot of the chimney and presses the
    # button that opens its gate for the guitarist, who waits at it.
    t.tap(D_BUTTON, 1478)
    # 7. Over the pyro row: the guitarist double-jumps the gaps between the catwalks, the
    # drummer jumps the fire jets and the spikes under them; both jump the spikes in the
    # yard.
    t.hold(D_RIGHT, 1482, 2337)
    t.tap(D_JUMP, 1545)
    t.tap(G_JUMP, 1569)
    t.tap(G_JUMP, 1589)
    t.tap(D_JUMP, 1671)
    t.tap(G_JUMP, 1691)
    t.tap(G_JUMP, 1711)
    t.tap(D_JUMP, 1796)
    t.tap(G_JUMP, 1816)
    t.tap(G_JUMP, 1836)
    t.tap(D_JUMP, 1921)
    t.tap(G_JUMP, 1941)
    t.tap(G_JUMP, 1961)
    t.tap(D_JUMP, 2160)
    t.tap(G_JUMP, 2181)
    # 8. At the foot of the water tower's stand the drummer throws the guitarist up onto
    # it, then jumps onto the speaker, which throws him up after him. On the stand he
    # throws the guitarist again, onto the rail over the last skylight.
    t.tap(D_THROW, 2327)
    t.hold(G_RIGHT, 2333, 2407)
    t.hold(D_RIGHT, 2343, 2439)
    t.tap(D_JUMP, 2343)
    t.tap(D_THROW, 2442)
    # 9. The rail carries the guitarist onto the exit hut's roof, and he drops in through
    # its skylight. The drummer hops down onto the frame between the panes, jumps and
    # dashes over the far one and walks in under the hut's wall.
    t.hold(G_RIGHT, 2448, 2800)
    t.hold(D_RIGHT, 2446, 2800)
    t.tap(D_JUMP, 2463)
    t.tap(D_JUMP, 2561)
    t.tap(D_DASH, 2565)
    return t


if __name__ == "__main__":
    make_level_runs(LEVEL, won, WON_IN, (D_DASH, SKYLIGHT_DASH), LOST_IN)
