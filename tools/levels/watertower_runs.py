"""Writes WaterTower's two recorded runs into data/Recordings/: WaterTower-won.run (a pair
who know the level play it through) and WaterTower-lost.run (the same pair, but the
guitarist does not hop onto the parapet, and the first cabinet crushes him against it).

    python3 tools/levels/watertower.py && python3 tools/levels/watertower_runs.py [GAME]

Timed as runs.py says.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from runs import (D_DASH, D_JUMP, D_RIGHT, D_THROW, G_DOOR, G_JUMP, G_LEFT, G_RIGHT, Timeline,
                  make_level_runs)

LEVEL = "WaterTower.json"
WON_IN = 2858
LOST_IN = 293
# The guitarist's hop onto the parapet, out of the first cabinet's way: the losing run
# leaves it out.
PARAPET_HOP = 260


def won():
    t = Timeline()
    # 1. Both hop the kerb. The guitarist runs over the first cabinet and hops onto the
    # parapet; the drummer shoves the cabinet all the way to it, and the drawbridge slides
    # across the street. Both cross it and jump the fire.
    t.hold(G_RIGHT, 50, 290)
    t.tap(G_JUMP, 62)
    t.tap(G_JUMP, PARAPET_HOP)
    t.hold(D_RIGHT, 60, 600)
    t.tap(D_JUMP, 92)
    t.tap(D_JUMP, 300)
    t.hold(G_RIGHT, 320, 600)
    t.tap(G_JUMP, 500)
    t.tap(D_JUMP, 530)
    # 2. Side by side at the wall, the drummer throws the guitarist over it, who comes back
    # to its door's far side and opens it.
    t.hold(D_RIGHT, 610, 635)
    t.hold(G_RIGHT, 610, 630)
    t.tap(D_THROW, 650)
    t.hold(G_RIGHT, 660, 730)
    t.hold(G_LEFT, 750, 780)
    t.tap(G_DOOR, 790)
    # 3. The guitarist runs over the kerb and the second cabinet to the mark; the drummer
    # hops the kerb and shoves the cabinet, which slides until it meets the guitarist. The
    # guitarist double-jumps up by the step and on onto the deck; the drummer climbs the
    # cabinet, the step and the deck.
    t.hold(G_RIGHT, 800, 1000)
    t.tap(G_JUMP, 843)
    t.tap(G_JUMP, 862)
    t.hold(D_RIGHT, 800, 935)
    t.tap(D_JUMP, 866)
    t.tap(G_JUMP, 1100)
    t.tap(G_JUMP, 1118)
    t.hold(G_RIGHT, 1118, 1130)
    t.tap(G_JUMP, 1160)
    t.tap(G_JUMP, 1178)
    t.hold(G_RIGHT, 1160, 1210)
    t.hold(D_RIGHT, 1050, 1475)
    t.tap(D_JUMP, 1112)
    t.tap(D_JUMP, 1152)
    t.tap(D_JUMP, 1208)
    # 4. Both walk along the deck to its end, where the drummer throws the guitarist onto the
    # tank house. The guitarist jumps the third cabinet and pushes it back, pulling the wall
    # out of the passage, while the drummer waits on the deck; then the drummer drops into
    # the pocket and takes the passage, and the guitarist runs on over the tank house and
    # comes down its far side, over the fourth cabinet, to the mark.
    t.hold(G_RIGHT, 1260, 1500)
    t.tap(D_THROW, 1515)
    t.hold(G_RIGHT, 1525, 1595)
    t.hold(G_RIGHT, 1610, 1675)
    t.tap(G_JUMP, 1612)
    t.tap(G_JUMP, 1627)
    t.hold(G_LEFT, 1690, 1775)
    t.hold(G_RIGHT, 1795, 2085)
    t.tap(G_JUMP, 1835)
    t.tap(G_JUMP, 1985)
    t.hold(D_RIGHT, 1795, 2127)
    t.tap(D_JUMP, 2041)
    # 5. The drummer's shove sends the fourth cabinet into the guitarist on the mark, with the
    # span in the middle of the street. Both go over the cabinet to the curb; the drummer
    # throws the guitarist onto the span (a jump in the air carries him there) and jumps and
    # dashes after him, throws him again to the far side and dashes over; both walk onto the
    # goal.
    t.hold(D_RIGHT, 2228, 2368)
    t.tap(D_JUMP, 2228)
    t.hold(G_RIGHT, 2228, 2288)
    t.tap(G_JUMP, 2258)
    t.tap(D_THROW, 2408)
    t.hold(G_RIGHT, 2418, 2528)
    t.tap(G_JUMP, 2458)
    t.tap(D_JUMP, 2488)
    t.hold(D_RIGHT, 2488, 2503)
    t.hold(D_RIGHT, 2568, 2610)
    t.tap(D_JUMP, 2568)
    t.tap(D_DASH, 2572)
    t.tap(D_THROW, 2648)
    t.hold(G_RIGHT, 2658, 2778)
    t.tap(G_JUMP, 2718)
    t.hold(D_RIGHT, 2758, 2928)
    t.tap(D_JUMP, 2768)
    t.tap(D_DASH, 2772)
    t.hold(G_RIGHT, 2808, 2928)
    return t


if __name__ == "__main__":
    make_level_runs(LEVEL, won, WON_IN, (G_JUMP, PARAPET_HOP), LOST_IN)
