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
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "..", "..", "data")
LEVEL = "Tutorial.json"
SEED = 1234
# A replay stops at the win or the loss: the runs allow this many frames past it.
SLACK = 120

# SDL's names of the players' keys.
D_LEFT, D_RIGHT, D_JUMP, D_DASH, D_THROW, D_BUTTON = "A", "D", "W", "Left Shift", "F", "E"
G_LEFT, G_RIGHT, G_JUMP, G_BUTTON, G_DOOR = "Keypad 4", "Keypad 6", "Keypad 8", "Keypad +", "G"
PAUSE = "Escape"


def fnv1a64(data):
    value = 0xcbf29ce484222325
    for byte in data:
        value = ((value ^ byte) * 0x100000001b3) & 0xFFFFFFFFFFFFFFFF
    return "%016x" % value


class Timeline:
    def __init__(self):
        self.changes = []  # (frame, order, key, down)

    def hold(self, key, start, end):
        """`key` down from frame `start`, up at frame `end`."""
        assert 0 <= start < end, (key, start, end)
        self.changes.append((start, len(self.changes), key, True))
        self.changes.append((end, len(self.changes), key, False))

    def tap(self, key, at, frames=3):
        self.hold(key, at, at + frames)

    def without(self, key, at):
        """The same run without the press of `key` that starts at frame `at`."""
        starts = [c for c in self.changes if c[2] == key and c[3] and c[0] == at]
        assert len(starts) == 1, (key, at)
        order = starts[0][1]
        self.changes = [c for c in self.changes if c[1] not in (order, order + 1)]

    def until(self, end):
        """The same run cut at frame `end`: what it holds then is let go there."""
        kept = [c for c in self.changes if c[0] < end]
        held = {}
        for frame, order, key, down in sorted(kept):
            held[key] = down
        self.changes = kept + [(end, len(self.changes) + i, key, False)
                               for i, key in enumerate(sorted(k for k, d in held.items() if d))]

    def lines(self):
        held = set()
        out = []
        for frame, _, key, down in sorted(self.changes):
            # A key pressed while already held would be no press at all: say so now.
            assert (key in held) != down, "%s %s twice at frame %d" % (key, down, frame)
            (held.add if down else held.discard)(key)
            out.append("%d %s %s" % (frame, key, "down" if down else "up"))
        assert not held, held
        return out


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
    t.until(WON_IN + 10)
    return t, WON_IN


def lost():
    """The whole way to the hazards, where the drummer forgets to jump and walks into the
    spikes."""
    t, _ = won()
    t.without(D_JUMP, SPIKES_JUMP)
    t.until(LOST_IN + 10)
    return t, LOST_IN


def write(name, timeline, frames):
    with open(os.path.join(DATA, LEVEL), "rb") as level:
        digest = fnv1a64(level.read())
    lines = ["Loudmere recorded run", "version 1", "level " + LEVEL, "level-hash " + digest,
             "seed %d" % SEED, "step 16", "frames %d" % frames, "# frame key down|up"]
    lines += timeline.lines()
    folder = os.path.join(DATA, "Recordings")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "w") as out:
        out.write("\n".join(lines) + "\n")


def add_state_checks(game, name):
    """Has the game play the run and write it again with the level's state checks."""
    run = os.path.join("Recordings", name)
    done = subprocess.run([game, "--verify", run, "--rewrite"], cwd=DATA,
                          env=dict(os.environ, SDL_AUDIODRIVER="dummy"),
                          stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    print(done.stdout.strip())
    return done.returncode


if __name__ == "__main__":
    game = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                           os.path.join(HERE, "..", "..", "build", "loudmere"))
    failed = False
    for file_name, build in (("Tutorial-won.run", won), ("Tutorial-lost.run", lost)):
        timeline, end = build()
        write(file_name, timeline, end + SLACK)
        if os.path.exists(game):
            expected = 0 if file_name.endswith("-won.run") else 1
            failed = add_state_checks(game, file_name) != expected or failed
        else:
            print("%s: no game at %s to add the state checks" % (file_name, game))
    sys.exit(1 if failed else 0)
