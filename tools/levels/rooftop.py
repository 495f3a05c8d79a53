"""Writes data/Rooftop.json: the first level on the venue's roof at night.

    python3 tools/levels/rooftop.py
    python3 tools/levels/rooftop_runs.py     # then rewrite its recorded runs

The idea, in a sentence: each gets the other over what he cannot cross himself, the
drummer by his throw and his button, the guitarist by the doors he opens from beyond.

1. The drummer throws the guitarist over the first wall, higher than any jump; from beyond
   it, the guitarist opens its door for the drummer.
2. The drummer jumps onto the speaker, which throws him up onto the tower (it hardly lifts
   the guitarist), and presses the tower's button: the wire across the gap in the roof
   comes alive. The guitarist rides it over the gap, too wide for his double jump; the
   drummer comes down and crosses the gap with a jump and a dash.
3. Over the fire and through the second wall's door, which the thrown over it
   again, opens for the drummer; then the goal.

Nothing can lock a player out: the doors open from the side the guitarist lands on, and the
drummer waits on the other side until they do; the wire stays live once it is switched on,
and the guitarist reaches it from the floor with a double jump; the speaker puts the
drummer back on the tower whenever he wants. Falling into the gap, or into the fire, costs
the level (the lose screen's Restart).
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from roof import roof_backdrop
from scene import (END_WALL, PROP_LAYER, begin_level, block, door, end_level, end_walls, hazard,
                   players, rail, rail_button, Scene, solid, sprite)

F = 1.5
LEFT, RIGHT = -8.0, 66.0
MUSIC = "QV_Music_RoofThemeLoop"
TOP, FILL, SIDE = "Tile_RoofTop", "Tile_RoofFill", "Tile_RoofWall"
DOOR_HEIGHT = 2.25
# Over any jump: only the drummer's throw puts the guitarist over it.
WALL_TOP = F + 4.5

s = Scene("Rooftop")

DRUMMER_START, GUITARIST_START = -4.5, -2.5
begin_level(s, roof_backdrop, MUSIC, DRUMMER_START, GUITARIST_START, LEFT, RIGHT, F)


def roof_block(name, left, bottom, width, height):
    block(s, name, left, bottom, width, height, TOP, FILL)


def roof_wall(name, left, bottom, height):
    block(s, name, left, bottom, 1, height, SIDE, SIDE)


# The roof has one gap, over the street; what falls in lands on the spikes of the railings
# below.
GAP_LEFT, GAP_RIGHT = 26.0, 32.5
roof_block("Roof", LEFT - END_WALL, F - 2, GAP_LEFT - (LEFT - END_WALL), 2)
roof_block("RoofBeyondGap", GAP_RIGHT, F - 2, RIGHT + END_WALL - GAP_RIGHT, 2)
roof_block("GapBottom", GAP_LEFT, F - 4, GAP_RIGHT - GAP_LEFT, 1)
hazard(s, "GapSpikes", "Hazard_Spikes", GAP_LEFT, F - 3, GAP_RIGHT - GAP_LEFT, 0.5)
end_walls(s, LEFT, RIGHT, F, SIDE)

# A speaker throws the drummer 4.5 units up, onto the tower; the guitarist it hardly lifts.
players(s, DRUMMER_START, GUITARIST_START, F, {"drummerBounce": 15.0}, {"guitaristBounce": 1.0})

# --- 1. Over the first wall by the throw; its door opened from beyond ----------------------------
WALL1 = 10.0
door(s, "FirstDoor", WALL1, F, DOOR_HEIGHT)
roof_wall("FirstWall", WALL1, F + DOOR_HEIGHT, WALL_TOP - F - DOOR_HEIGHT)

# --- 2. The speaker, the tower's button, the wire over the gap -------------------------------------
solid(s, "Speaker", 18, F, 1, 0.5, tag="Bounceable",
      extra={"Components::Sprite": sprite("BouncePad", PROP_LAYER)})
TOWER_TOP = F + 4.6
roof_block("Tower", 19.5, TOWER_TOP - 1, 3.5, 1)
rail_button(s, "TowerButton", 22.0, TOWER_TOP, "Wire")
# A double jump from the roof reaches it; the gap is wider than a double jump, and a jump
# and a dash cross it.
rail(s, "Wire", 24, 35, F + 2.8, live=False)

# --- 3. Over the fire and the second wall; its door opened from beyond ----------------------------
hazard(s, "Fire", "Hazard_Fire", 41.0, F, 1, 1)
WALL2 = 50.0
door(s, "SecondDoor", WALL2, F, DOOR_HEIGHT)
roof_wall("SecondWall", WALL2, F + DOOR_HEIGHT, WALL_TOP - F - DOOR_HEIGHT)

end_level(s, "Rooftop.json", "WinScreen.json", RIGHT, F, (DRUMMER_START + GUITARIST_START) / 2)
