"""Writes the tutorial's two recorded runs into data/Recordings/ from the timelines below:
Tutorial-won.run (a pair who know the game play every lesson through to the goal) and
Tutorial-lost.run (the same pair, but the drummer walks into the spikes).

    python3 tools/levels/tutorial.py && python3 tools/levels/tutorial_runs.py [GAME]

Each run names the level by its file and by a hash of its bytes, so a run recorded on an
older tutorial is known as such. The game (GAME, by default build/loudmere) then plays each
run without a window and writes it again with its state checks (loudmere --verify FILE
--rewrite); without a built game the runs are left without checks, which still play. After editing the level, rerun both scripts and play the
runs back (ctest -R RecordedRun, or from data/: loudmere --replay Recordings/<file>); where
a lesson no longer plays out, retime its lines below, and set WON_IN and LOST_IN to the
frame counts the replays report.

Frames count from the first frame the level's objects update. The fade-in holds the
controls for its first 0.75 s (47 frames), so nothing happens before frame 50. Each press
is timed in the middle of the frames that work, where a player stops matters (a button's
reach, the throw's), so both runs still end as they do with any press or release two
frames early or late: keep it so when retiming.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from runs import (D_DASH, D_JUMP, D_RIGHT, D_THROW, G_BUTTON, G_DOOR, G_JUMP, G_LEFT, G_RIGHT,
                  PAUSE, Timeline, make_level_runs)

LEVEL = "Tutorial.json"

# How many frames each run lasts, to the goal reached or the spikes touched, as the replay
# says: "replay: won Tutorial.json in N frames".
WON_IN = 2105
LOST_IN = 1597
# The drummer's jump over the spikes, which the losing run leaves out.
SPIKES_JUMP = 1587


def won():
    t = Timeline()
    # Move: both walk right from under their keys' signs, the guitarist letting the
    # drummer catch up a little first.
    t.hold(D_RIGHT, 50, 549)
    t.hold(G_RIGHT, 95, 616)
    # Jump: up the low step, up the high one, down the far side.
    t.tap(G_JUMP, 200)
    t.tap(G_JUMP, 252)
    t.tap(D_JUMP, 212)
    t.tap(D_JUMP, 262)
    # Up onto the gap's near side.
    t.tap(G_JUMP, 345)
    t.tap(D_JUMP, 353)
    # Double jump: the guitarist jumps from the edge and again at the top of his jump.
    t.tap(G_JUMP, 440)
    t.tap(G_JUMP, 464)
    # Dash: the drummer jumps from the edge and dashes straight away.
    t.tap(D_JUMP, 448)
    t.tap(D_DASH, 452)
    # Throw: side by side under the roof's edge, the drummer throws, the guitarist steers
    # onto the roof once he is above it.
    t.tap(D_THROW, 625)
    t.hold(G_RIGHT, 650, 700)
    # Push: the drummer shoves the crate through the tunnel, it drops into its slot, and he
    # walks on over it.
    t.hold(D_RIGHT, 660, 1000)
    # Grind: the guitarist walks off the roof onto the rail, which carries him onto the
    # stage.
    t.hold(G_RIGHT, 890, 1143)
    # Floor button: the guitarist presses it; the gate under the stage opens.
    t.tap(G_BUTTON, 1150)
    # Door: the drummer walks the passage to its door; the guitarist steps off the stage's
    # end beside the door and opens it from outside.
    t.hold(D_RIGHT, 1160, 1713)
    t.hold(G_RIGHT, 1160, 1243)
    t.tap(G_DOOR, 1285)
    # Bounce: both jump onto the speaker and it throws them up onto the ledge.
    t.hold(G_RIGHT, 1300, 1699)
    t.tap(G_JUMP, 1310)
    t.tap(D_JUMP, 1330)
    # Hazards: both run on along the ledge, drop off it, and jump the spikes and the fire;
    # they stop side by side short of the balcony.
    t.tap(G_JUMP, 1567)
    t.tap(D_JUMP, SPIKES_JUMP)
    t.tap(G_JUMP, 1636)
    t.tap(D_JUMP, 1656)
    # Together: the drummer throws the guitarist onto the balcony; he walks to its button,
    # in the corner against the wall, which opens the gate to the goal.
    t.tap(D_THROW, 1725)
    t.hold(G_RIGHT, 1750, 1830)
    t.tap(G_BUTTON, 1835)
    # Goal: the guitarist comes back down off the balcony's end, and both walk through the
    # gate onto the goal.
    t.hold(G_LEFT, 1845, 1925)
    t.hold(G_RIGHT, 1945, 2300)
    t.hold(D_RIGHT, 1845, 2300)
    # Pause: with the drummer on the goal already, the guitarist pauses the show and goes
    # on (both keep their keys held meanwhile).
    t.tap(PAUSE, 2010)
    t.tap(PAUSE, 2060)
    return t



if __name__ == "__main__":
    make_level_runs(LEVEL, won, WON_IN, (D_JUMP, SPIKES_JUMP), LOST_IN)
