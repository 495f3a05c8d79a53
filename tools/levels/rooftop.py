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
3. Over the fire and through the second wall's door, which the guitarist, thrown over it
   again, opens for the drummer.
4. Over the spikes between two air-conditioning boxes, then the billboard: the drummer
   throws the guitarist onto its ledge, higher than any jump, whose button opens the gate
   in its foot for the drummer; the guitarist drops off the ledge's far end.
5. The second gap over the street, wider than the guitarist's double jump: this time the
   drummer goes first, over it with a jump and a dash, and his button beyond brings its wire
   to life for the guitarist; then the goal.

Nothing can lock a player out: the doors open from the side the guitarist lands on, and the
drummer waits on the other side until they do; the wires stay live once they are switched
on, and the guitarist reaches each from the floor with a double jump; the speaker puts the
drummer back on the tower whenever he wants; the billboard's gate stays open once pressed,
and a guitarist who drops off its ledge too soon is thrown up again. Falling into a gap, or
into the fire or the spikes, costs the level (the lose screen's Restart).
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from roof import roof_backdrop, roof_block, roof_wall
from scene import (END_WALL, GEOMETRY_LAYER, PROP_LAYER, SIGN_LAYER, begin_level, block, door,
                   end_level, end_walls, floor_button, hazard, picture, players, rail,
                   rail_button, Scene, solid, sprite)

F = 1.5
LEFT, RIGHT = -8.0, 126.0
MUSIC = "QV_Music_RoofThemeLoop"
SIDE = "Tile_RoofWall"
DOOR_HEIGHT = 2.25
# Over any jump: only the drummer's throw puts the guitarist over it.
WALL_TOP = F + 4.5
# Props stand behind the players and in front of the signs.
DECOR_LAYER = 4

s = Scene("Rooftop")

DRUMMER_START, GUITARIST_START = -4.5, -2.5
begin_level(s, roof_backdrop, MUSIC, DRUMMER_START, GUITARIST_START, LEFT, RIGHT, F)


# The roof has one gap, over the street; what falls in lands on the spikes of the railings
# below.
GAP_LEFT, GAP_RIGHT = 26.0, 32.5
# The second gap is wider than a double jump and narrower than a jump and a dash.
GAP2_LEFT, GAP2_RIGHT = 81.0, 88.5


def street_gap(suffix, left, right):
    roof_block(s,"GapBottom" + suffix, left, F - 4, right - left, 1)
    hazard(s, "GapSpikes" + suffix, "Hazard_Spikes", left, F - 3, right - left, 0.5)


roof_block(s,"Roof", LEFT - END_WALL, F - 2, GAP_LEFT - (LEFT - END_WALL), 2)
roof_block(s,"RoofBeyondGap", GAP_RIGHT, F - 2, GAP2_LEFT - GAP_RIGHT, 2)
roof_block(s,"RoofBeyondSecondGap", GAP2_RIGHT, F - 2, RIGHT + END_WALL - GAP2_RIGHT, 2)
street_gap("", GAP_LEFT, GAP_RIGHT)
street_gap("Second", GAP2_LEFT, GAP2_RIGHT)
end_walls(s, LEFT, RIGHT, F, SIDE)

# A speaker throws the drummer 4.5 units up, onto the tower; the guitarist it hardly lifts.
players(s, DRUMMER_START, GUITARIST_START, F, {"drummerBounce": 15.0}, {"guitaristBounce": 1.0})

# --- 1. Over the first wall by the throw; its door opened from beyond ----------------------------
WALL1 = 10.0
door(s, "FirstDoor", WALL1, F, DOOR_HEIGHT)
roof_wall(s,"FirstWall", WALL1, F + DOOR_HEIGHT, 1, WALL_TOP - F - DOOR_HEIGHT)

# --- 2. The speaker, the tower's button, the wire over the gap -------------------------------------
solid(s, "Speaker", 18, F, 1, 0.5, tag="Bounceable",
      extra={"Components::Sprite": sprite("BouncePad", PROP_LAYER)})
TOWER_TOP = F + 4.6
roof_block(s,"Tower", 19.5, TOWER_TOP - 1, 3.5, 1)
rail_button(s, "TowerButton", 22.0, TOWER_TOP, "Wire")
# A double jump from the roof reaches it; the gap is wider than a double jump, and a jump
# and a dash cross it.
rail(s, "Wire", 24, 35, F + 2.8, live=False)

# --- 3. Over the fire and the second wall; its door opened from beyond ----------------------------
hazard(s, "Fire", "Hazard_Fire", 41.0, F, 1, 1)
WALL2 = 50.0
door(s, "SecondDoor", WALL2, F, DOOR_HEIGHT)
roof_wall(s,"SecondWall", WALL2, F + DOOR_HEIGHT, 1, WALL_TOP - F - DOOR_HEIGHT)

# --- 4. Spikes between two boxes, then the billboard's ledge and the gate in its foot -------------
roof_block(s,"FirstBox", 54, F, 3, 1)
hazard(s, "BoxSpikes", "Hazard_Spikes", 57, F, 2.5, 0.5)
roof_block(s,"SecondBox", 59.5, F, 3, 1)
# Over any jump, under a throw; the gate in the billboard's foot is all that stops the
# drummer.
LEDGE_TOP = F + 5
BILLBOARD_LEFT, BILLBOARD_RIGHT = 67.0, 72.0
GATE_LEFT = BILLBOARD_RIGHT - 1
GATE_HEIGHT = 2.25
block(s, "BillboardLedge", BILLBOARD_LEFT, LEDGE_TOP - 0.5, BILLBOARD_RIGHT - BILLBOARD_LEFT, 0.5,
      "Tile_RoofPlatform", "Tile_RoofPlatform")
roof_wall(s,"BillboardFoot", GATE_LEFT, F + GATE_HEIGHT, 1, LEDGE_TOP - 0.5 - F - GATE_HEIGHT)
solid(s, "BillboardGate", GATE_LEFT, F, 1, GATE_HEIGHT,
      extra={"Components::Sprite": sprite("ClosedDoor", GEOMETRY_LAYER)})
floor_button(s, "BillboardButton", BILLBOARD_LEFT + 2.5, LEDGE_TOP, "BillboardGate")

# --- 5. The second gap: the drummer first, then his button brings its wire to life ------------------
rail(s, "SecondWire", GAP2_LEFT - 2, GAP2_RIGHT + 1.5, F + 2.8, live=False)
rail_button(s, "SecondGapButton", GAP2_RIGHT + 3.5, F, "SecondWire")

# --- The run in to the goal: fire on the raised roof, a duct and spikes to hop -------------------------------
roof_block(s,"RaisedRoof", 97.0, F, 8, 1)
hazard(s, "RaisedRoofFire", "Hazard_Fire", 102.0, F + 1, 1, 1)
roof_wall(s,"Duct", 109.0, F, 1, 1.25)
hazard(s, "LastSpikes", "Hazard_Spikes", 114.0, F, 2, 0.5)
# What stands about on a roof, behind the players.
for name, texture, x, w, h in (("WaterTowerProp", "Roof_WaterTower", 3.0, 1.5, 2.25),
                               ("VentProp", "Roof_Vent", 45.0, 1, 1),
                               ("SecondVentProp", "Roof_Vent", 93.5, 1, 1),
                               ("ExitSignProp", "Roof_ExitSign", 119.0, 1.5, 0.75)):
    picture(s, name, texture, x, F + h / 2 + (1.6 if texture == "Roof_ExitSign" else 0), w, h,
            DECOR_LAYER)
picture(s, "SignGoal", "Sign_RoofGoal", RIGHT - 5.5, F + 4.5, 2, 1, SIGN_LAYER)

end_level(s, "Rooftop.json", "Skylights.json", RIGHT, F, (DRUMMER_START + GUITARIST_START) / 2)
