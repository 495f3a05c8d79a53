"""Writes data/LoadIn.json: the third level after the tutorial, in the club.

    python3 tools/levels/loadin.py
    python3 tools/levels/loadin_runs.py     # then rewrite its recorded runs

The idea, in a sentence: the two go through the club apart, the guitarist over the
divider and the drummer in the tunnel under it, each opening the next gate of the other,
and meet again beyond it.

1. The guitarist climbs onto the divider by the step; the drummer walks into the tunnel
   under it. The drummer's first button opens the guitarist's first high gate.
2. Beyond it the guitarist's first button opens the drummer's first low gate.
3. The drummer pushes the crate in the tunnel into its slot and walks over it to his second
   button, which opens the guitarist's second high gate; the meanwhile, jumps
   the spikes on the divider.
4. The guitarist's second button opens the drummer's second low gate; the guitarist
   double-jumps the gap in the divider and the drummer jumps the spikes at its bottom.
5. Once more a gate each, the drummer's first; both come out beyond the divider and meet
   at the goal.

Nothing can lock a player out: the gates stay open once pressed; the guitarist climbs back
onto the divider by the step whenever he drops off its left end, and one who falls into the
gap lands on its spikes, which costs the level rather than shutting him in the tunnel; the crate can only be
pushed on towards its slot, where it lies level with the floor for good; neither is ever
shut in between two gates (the way back is always open).
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scene import (END_WALL, GEOMETRY_LAYER, begin_level, block, club_backdrop, crate, end_level,
                   end_walls, floor_button, hazard, picture, players, Scene, solid, sprite)

F = 1.5
LEFT, RIGHT = -8.0, 96.0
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

# The floor has one gap: the crate's slot in the tunnel.
SLOT_LEFT, SLOT_WIDTH = 33.0, 1.5
block(s, "Floor", LEFT - END_WALL, F - 2, SLOT_LEFT - (LEFT - END_WALL), 2)
block(s, "SlotBottom", SLOT_LEFT, F - 2, SLOT_WIDTH, 1)
block(s, "FloorBeyondSlot", SLOT_LEFT + SLOT_WIDTH, F - 2,
      RIGHT + END_WALL - SLOT_LEFT - SLOT_WIDTH, 2)
end_walls(s, LEFT, RIGHT, F)

players(s, DRUMMER_START, GUITARIST_START, F)


def gate(name, left, bottom, height):
    """A closed gate: solid until its button takes the collider away."""
    solid(s, name, left, bottom, 1, height,
          extra={"Components::Sprite": sprite("ClosedDoor", GEOMETRY_LAYER)})


# --- The divider, the tunnel under it, and the step up onto it ---------------------------------
# It is in two halves with a gap between them: the guitarist double-jumps the gap, the
# drummer jumps the spikes at the bottom of it. A guitarist who falls in loses the level
# there, rather than being shut in the tunnel, which he does not fit.
DIVIDER_LEFT, GAP_LEFT, GAP_RIGHT, DIVIDER_RIGHT = 8.0, 54.0, 58.0, 76.0
block(s, "UpStep", 3.5, F, 2, 1)
for name, left, right in (("Divider", DIVIDER_LEFT, GAP_LEFT),
                          ("DividerBeyondGap", GAP_RIGHT, DIVIDER_RIGHT)):
    block(s, name, left, F + TUNNEL, right - left, UPPER - F - TUNNEL, "Tile_Ground", "Tile_Wall")
    picture(s, name + "Shadow", "TintSquare", (left + right) / 2, F + TUNNEL / 2, right - left,
            TUNNEL, SHADOW_LAYER, alpha=0.45)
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

end_level(s, "LoadIn.json", "Rooftop.json", RIGHT, F, (DRUMMER_START + GUITARIST_START) / 2)
