"""Writes data/LoadIn.json: the third level after the tutorial, in the club.

    python3 tools/levels/loadin.py
    python3 tools/levels/loadin_runs.py     # then rewrite its recorded runs

The idea, in a sentence: the two go through the club apart, the guitarist over a divider
and the drummer in the tunnel under it, each opening the next gate of the other, and meet
again beyond it; twice, the second divider climbed by the drummer's throw.

1. The guitarist climbs onto the divider by the step; the drummer walks into the tunnel
   under it. The drummer's first button opens the guitarist's first high gate.
2. Beyond it the guitarist's first button opens the drummer's first low gate.
3. The drummer pushes the crate in the tunnel into its slot and walks over it to his second
   button, which opens the guitarist's second high gate; the guitarist, meanwhile, jumps
   the spikes on the divider.
4. The guitarist's second button opens the drummer's second low gate; the guitarist
   double-jumps the gap in the divider and the drummer jumps the spikes at its bottom.
5. Once more a gate each, the drummer's first; both come out beyond the divider, jump the
   spikes and the step on the floor, and meet at the foot of the second divider.
6. No step stands there, and the guitarist's double jump falls short of its top: the
   drummer throws him up and walks into the tunnel under it. A gate each, the drummer's
   first.
7. The drummer dashes over a spiked pit in the tunnel, where he has no room to jump; the
   guitarist jumps the spikes on top. A gate each.
8. Another pit and more spikes, and a gate each.
9. A last gate each; both come out beyond the second divider and meet at the goal.

Nothing can lock a player out: the gates stay open once pressed; the guitarist climbs back
onto the first divider by the step whenever he drops off its left end, and onto the second
by the drummer's throw, the drummer coming back out of the tunnel for it (the gates behind
him are open, and he dashes back over the pits); falling onto the spikes in the gap or in a
pit costs the level (the lose screen's Restart gives it back), and a guitarist in the gap is
never shut in the tunnel; the crate can only be pushed on towards its slot, where it lies
level with the floor for good; neither is ever shut in between two gates (the way back is
always open).
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scene import (END_WALL, GEOMETRY_LAYER, begin_level, block, club_backdrop, crate, end_level,
                   end_walls, floor_button, hazard, picture, players, Scene, solid, sprite)

F = 1.5
LEFT, RIGHT = -8.0, 184.0
MUSIC = "QV_Music_SkaThemeLoop"
# The tunnel fits the drummer (1.5 high) and not the guitarist (1.75).
TUNNEL = 1.6
# The divider's top, the guitarist's floor: a double jump from the step reaches it, from
# the floor it does not; the drummer's jump reaches it from nowhere.
UPPER = F + 4.0
GATE_HEIGHT = 2.25
SHADOW_LAYER = 4

s = Scene("LoadIn")

DRUMMER_START, GUITARIST_START = -4.5, -2.5
begin_level(s, club_backdrop, MUSIC, DRUMMER_START, GUITARIST_START, LEFT, RIGHT, F)

# The floor has three gaps, each in a tunnel: the crate's slot under the first divider and
# two spiked pits under the second, which the drummer dashes over (the tunnel leaves him no
# room to jump, and walking on drops him in).
SLOT_LEFT, SLOT_WIDTH = 33.0, 1.5
PITS, PIT_WIDTH = (114.0, 138.0), 2.0
GAPS = [("Slot", SLOT_LEFT, SLOT_WIDTH)] + [("Pit%d" % (i + 1), left, PIT_WIDTH)
                                            for i, left in enumerate(PITS)]
floor_name, floor_left = "Floor", LEFT - END_WALL
for name, left, width in GAPS:
    block(s, floor_name, floor_left, F - 2, left - floor_left, 2)
    block(s, name + "Bottom", left, F - 2, width, 1)
    floor_name, floor_left = "FloorBeyond" + name, left + width
block(s, floor_name, floor_left, F - 2, RIGHT + END_WALL - floor_left, 2)
end_walls(s, LEFT, RIGHT, F)

players(s, DRUMMER_START, GUITARIST_START, F)


def gate(name, left, bottom, height):
    """A closed gate: solid until its button takes the collider away."""
    solid(s, name, left, bottom, 1, height,
          extra={"Components::Sprite": sprite("ClosedDoor", GEOMETRY_LAYER)})


# --- The first divider, the tunnel under it, and the step up onto it ---------------------------
# It is in two halves with a gap between them: the guitarist double-jumps the gap, the
# drummer jumps the spikes at the bottom of it. A guitarist who falls in loses the level
# there, rather than being shut in the tunnel, which he does not fit.
DIVIDER_LEFT, GAP_LEFT, GAP_RIGHT, DIVIDER_RIGHT = 8.0, 54.0, 58.0, 76.0
block(s, "UpStep", 3.5, F, 2, 1)


def divider(name, left, right):
    """A stretch of divider from `left` to `right`, the tunnel's shade under it."""
    block(s, name, left, F + TUNNEL, right - left, UPPER - F - TUNNEL, "Tile_Ground", "Tile_Wall")
    picture(s, name + "Shadow", "TintSquare", (left + right) / 2, F + TUNNEL / 2, right - left,
            TUNNEL, SHADOW_LAYER, alpha=0.45)


divider("Divider", DIVIDER_LEFT, GAP_LEFT)
divider("DividerBeyondGap", GAP_RIGHT, DIVIDER_RIGHT)
hazard(s, "GapSpikes", "Hazard_Spikes", GAP_LEFT + 1.25, F, 1.5, 0.5)


def high_gate(name, left):
    """A gate on the divider, in a wall up to the ceiling: nobody jumps over it."""
    gate(name, left, UPPER, GATE_HEIGHT)
    block(s, name + "Wall", left, UPPER + GATE_HEIGHT, 1, F + 12 - UPPER - GATE_HEIGHT,
          "Tile_Wall", "Tile_Wall")


# --- 1 and 2: a gate each ----------------------------------------------------------------------
floor_button(s, "TunnelButton1", 16.0, F, "HighGate1")
high_gate("HighGate1", 20.0)
floor_button(s, "UpperButton1", 24.0, UPPER, "LowGate1")
gate("LowGate1", 26.0, F, TUNNEL)

# --- 3: the crate in the tunnel, the spikes on the divider --------------------------------------
crate(s, "Crate", 29.5, F)
hazard(s, "UpperSpikes", "Hazard_Spikes", 31.0, UPPER, 1.5, 0.5)
floor_button(s, "TunnelButton2", 40.0, F, "HighGate2")
high_gate("HighGate2", 44.0)

floor_button(s, "UpperButton2", 48.0, UPPER, "LowGate2")
gate("LowGate2", 50.0, F, TUNNEL)

# --- 4: across the gap, a gate each once more, and out ------------------------------------------
floor_button(s, "TunnelButton3", 64.0, F, "HighGate3")
high_gate("HighGate3", 68.0)
floor_button(s, "UpperButton3", 72.0, UPPER, "LowGate3")
gate("LowGate3", 74.0, F, TUNNEL)

# --- Spikes and a step to jump on the way to the second divider ---------------------------------
# The step stands far enough from the divider that a double jump from it falls short.
hazard(s, "FloorSpikes", "Hazard_Spikes", 81.0, F, 1.5, 0.5)
block(s, "Step", 86.0, F, 2, 1)

# --- 6 to 9: the second divider, climbed by the throw, and four gates each ---------------------
# No step stands at its foot, so the guitarist's double jump falls short of it: the drummer
# throws him up. Under it the drummer dashes over the spiked pits; on top the guitarist
# jumps the spikes.
SECOND_LEFT, SECOND_RIGHT = 94.0, 176.0
divider("SecondDivider", SECOND_LEFT, SECOND_RIGHT)
# The spikes on top lie a little beyond each pit: the guitarist meets his just after the
# drummer has dashed.
SPIKES_BEYOND_PIT = 4.0
for i, left in enumerate(PITS):
    hazard(s, "PitSpikes%d" % (i + 1), "Hazard_Spikes", left, F - 1, PIT_WIDTH, 0.5)
    hazard(s, "SecondUpperSpikes%d" % (i + 1), "Hazard_Spikes", left + SPIKES_BEYOND_PIT, UPPER,
           1.5, 0.5)

# Each pair laid out as on the first divider: the drummer's button, the guitarist's gate
# above and beyond it, the guitarist's button, the drummer's gate just beyond that.
HIGH_GATE_PAST, UPPER_BUTTON_PAST, LOW_GATE_PAST = 4.0, 8.0, 10.0
for number, tunnel_button in ((4, 100.0), (5, 124.0), (6, 148.0), (7, 164.0)):
    floor_button(s, "TunnelButton%d" % number, tunnel_button, F, "HighGate%d" % number)
    high_gate("HighGate%d" % number, tunnel_button + HIGH_GATE_PAST)
    floor_button(s, "UpperButton%d" % number, tunnel_button + UPPER_BUTTON_PAST, UPPER,
                 "LowGate%d" % number)
    gate("LowGate%d" % number, tunnel_button + LOW_GATE_PAST, F, TUNNEL)

end_level(s, "LoadIn.json", "FlightCases.json", RIGHT, F, (DRUMMER_START + GUITARIST_START) / 2)
