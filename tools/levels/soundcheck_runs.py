"""Writes Soundcheck's two recorded runs into data/Recordings/: Soundcheck-won.run (a pair
who know the level play it through) and Soundcheck-lost.run (the same pair, but the
drummer forgets to jump the spikes on the way to the perch).

    python3 tools/levels/soundcheck.py && python3 tools/levels/soundcheck_runs.py [GAME]

Timed as runs.py says.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from runs import (D_BUTTON, D_JUMP, D_RIGHT, D_THROW, G_BUTTON, G_JUMP, G_RIGHT, Timeline,
                  make_level_runs)

LEVEL = "Soundcheck.json"
WON_IN = 2759
LOST_IN = 1970
# Both jump the spikes on the way to the perch; the losing run leaves the drummer's out.
SPIKES_JUMP = 1951


def won():
    t = Timeline()
    # 1. The guitarist double-jumps onto the loft and walks to its button, which opens the
    # low door; the drummer walks through it to the floor button beyond, which opens the
    # high door.
    t.hold(G_RIGHT, 50, 285)
    t.tap(G_JUMP, 75)
    t.tap(G_JUMP, 95)
    t.tap(G_BUTTON, 300)
    t.hold(D_RIGHT, 50, 397)
    t.tap(D_BUTTON, 410)
    # The guitarist walks out of the high door and drops; both jump the step.
    t.hold(G_RIGHT, 420, 797)
    t.tap(G_JUMP, 530)
    t.hold(D_RIGHT, 430, 640)
    t.tap(D_JUMP, 460)
    # 2. From the step the guitarist double-jumps onto the overpass; the drummer walks into
    # the tunnel under it and presses its button, which opens the high door; the guitarist
    # drops beyond it and presses the floor button, which opens the tunnel's low door.
    t.tap(G_JUMP, 575)
    t.tap(G_JUMP, 595)
    t.tap(D_BUTTON, 655)
    t.tap(G_BUTTON, 810)
    # Both walk on to the shelf, jumping the spikes, and stop side by side short of it.
    t.hold(G_RIGHT, 830, 926)
    t.hold(D_RIGHT, 820, 1000)
    t.tap(G_JUMP, 858)
    t.tap(D_JUMP, 930)
    # 3. The drummer throws the guitarist onto the shelf; he walks to its button, which
    # opens the third low door; the drummer walks through to the floor button beyond, which
    # opens the high door; the guitarist drops out of it.
    t.tap(D_THROW, 1020)
    t.hold(G_RIGHT, 1060, 1146)
    t.tap(G_BUTTON, 1160)
    t.hold(D_RIGHT, 1100, 1308)
    t.tap(D_BUTTON, 1320)
    # 4. The drummer pushes the crate against its stop; the guitarist jumps at it, and from
    # its side and top double-jumps onto the gallery, whose button opens the last low door.
    # The drummer jumps the crate and walks through, the guitarist off the gallery's end.
    t.hold(G_RIGHT, 1330, 1495)
    t.hold(D_RIGHT, 1340, 2190)
    t.tap(G_JUMP, 1485)
    t.hold(G_RIGHT, 1520, 1668)
    t.tap(G_JUMP, 1520)
    t.tap(G_JUMP, 1535)
    t.tap(G_BUTTON, 1680)
    t.tap(D_JUMP, 1690)
    # Both jump the spikes and the step on the way to the perch, the guitarist the speaker
    # too.
    t.hold(G_RIGHT, 1695, 2328)
    t.tap(G_JUMP, 1798)
    t.tap(G_JUMP, 1910)
    t.tap(G_JUMP, 2021)
    t.tap(D_JUMP, SPIKES_JUMP)
    t.tap(D_JUMP, 2062)
    # 5. The guitarist double-jumps onto the second loft and walks to the high door; the
    # drummer hops onto the speaker, which throws him up onto the perch, and presses its
    # button, which opens the high door. The guitarist drops beyond it and presses the floor
    # button, which opens the low door for the drummer; both walk on to the goal.
    t.tap(G_JUMP, 2202)
    t.tap(G_JUMP, 2222)
    t.tap(D_JUMP, 2195)
    t.hold(D_RIGHT, 2200, 2208)
    t.hold(D_RIGHT, 2240, 2312)
    t.tap(D_BUTTON, 2325)
    t.hold(G_RIGHT, 2333, 2401)
    t.tap(G_BUTTON, 2413)
    t.hold(G_RIGHT, 2423, 2900)
    t.hold(D_RIGHT, 2338, 2900)
    return t


if __name__ == "__main__":
    make_level_runs(LEVEL, won, WON_IN, (D_JUMP, SPIKES_JUMP), LOST_IN)
