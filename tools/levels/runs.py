"""What every level's recorded runs are made of: key timelines written as run files, and
the game's own check of each, which adds the level's state checks.

A level's runs script (for example soundcheck_runs.py) builds the timeline of its winning
run and hands it to `make_level_runs`, which writes that run and a typical loss: the same
run with one press left out.

Frames count from the level's first frame; the fade-in holds the controls until frame 50.
Where a level changes, retime its script's lines and set its WON_IN and LOST_IN to the
frame counts the replays report ("replay: won Soundcheck.json in 2759 frames").
"""
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "..", "..", "data")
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


def write(level, name, timeline, frames):
    with open(os.path.join(DATA, level), "rb") as file:
        digest = fnv1a64(file.read())
    lines = ["Loudmere recorded run", "version 1", "level " + level, "level-hash " + digest,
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


def make_runs(level, runs):
    """Writes each (file name, build) of `runs`, where build() gives (timeline, frames to
    the end), and has the game (argv[1], by default build/loudmere) check each: a "-won"
    run must win and any other must lose. Exits with 1 when one does not."""
    game = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                           os.path.join(HERE, "..", "..", "build", "loudmere"))
    failed = False
    for file_name, build in runs:
        timeline, end = build()
        write(level, file_name, timeline, end + SLACK)
        if os.path.exists(game):
            expected = 0 if file_name.endswith("-won.run") else 1
            failed = add_state_checks(game, file_name) != expected or failed
        else:
            print("%s: no game at %s to add the state checks" % (file_name, game))
    sys.exit(1 if failed else 0)


def make_level_runs(level, won, won_in, left_out, lost_in):
    """Writes and checks `<Level>-won.run`, the timeline `won()` to the win in frame
    `won_in`, and `<Level>-lost.run`, the same without the press `left_out` (a key and the
    frame it goes down), to the loss in frame `lost_in` (see `make_runs`)."""
    name = level[:-len(".json")]

    def won_run():
        timeline = won()
        timeline.until(won_in + 10)
        return timeline, won_in

    def lost_run():
        timeline = won()
        timeline.without(*left_out)
        timeline.until(lost_in + 10)
        return timeline, lost_in

    make_runs(level, ((name + "-won.run", won_run), (name + "-lost.run", lost_run)))
