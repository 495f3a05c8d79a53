"""Writes data/WaterTower.json: the roof by the water tower, where the crew's heavy gear rolls.

    python3 tools/levels/watertower.py
    python3 tools/levels/watertower_runs.py     # then rewrite its recorded runs

The idea, in a sentence: the drummer shoves the heavy speaker cabinets, the guitarist stops
each on its mark, and the catwalk or the wall bolted to a cabinet moves into place with it,
or into whoever stands in its way.

1. The drawbridge: the drummer shoves the first cabinet up to the parapet at the edge of the
   street, and the catwalk bolted before it slides out of the roof and across the street,
   wider than any jump. The guitarist waits on the parapet: at its foot the cabinet would
   crush him against it.
2. Over the fire to the wall: the drummer throws the guitarist over it, higher than any
   jump, and the guitarist opens its door from beyond.
3. The step: the second cabinet carries a step before it. The guitarist runs ahead and
   stands on the mark, the drummer shoves the cabinet, and it stops against the guitarist
   with the step just short of the deck's edge: from the cabinet, the step and the deck's
   edge the drummer climbs onto the deck, higher than he jumps from the cabinet alone.
4. The tank house: from the deck's end the drummer throws the guitarist onto the roof of the
   tank house, where the third cabinet stands with a wall bolted under it in the passage
   below. The guitarist pushes the cabinet back, slowly (he pushes only from rest), and
   pulls the wall out of the passage into the deck's pillar while the drummer waits on the
   deck: in the pocket under it the wall would crush him against the pillar. Then the
   drummer drops into the pocket and takes the passage; the guitarist comes down the tank
   house's far side.
5. The last street: the fourth cabinet carries a span that rides out over the street. The
   guitarist stops the cabinet on its mark with the span in the middle; the drummer throws
   him onto the span and jumps and dashes after him, throws him again to the far side and
   dashes over; then the goal.

Nothing can lock a player out: the first cabinet only has to reach the parapet, and the
kerb behind it keeps it off the wall at the start; each of the others runs between two low
stops (a kerb behind it and the lip or the curb before it; on the tank house its lip and
its curb), and a player standing on a stop pushes a cabinet that went too far back again.
The wall's door opens from the side the guitarist lands on while the drummer waits on the
other. The guitarist climbs back onto the deck from the pocket by its ledge, and onto the
tank house from its far side by the ledge there and the low roof. Falling into a street,
touching the fire, or being caught between a cabinet or what it carries and a wall costs
the level (the lose screen's Restart), as does a drummer who drops into the pocket before
the wall is out: the wall comes for him there.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from roof import roof_backdrop, roof_block, roof_wall
from scene import (END_WALL, GEOMETRY_LAYER, GOAL_W, SIGN_LAYER, begin_level, body, box, door,
                   end_level, end_walls, hazard, heavy_block, picture, players, Scene,
                   tiled_sprite, transform, vec2)

F = 1.5
LEFT, RIGHT = -8.0, 128.0
MUSIC = "QV_Music_RoofThemeLoop"
SIDE, GRATING = "Tile_RoofWall", "Tile_RoofPlatform"
ROOF_FAR = RIGHT + END_WALL
DOOR_HEIGHT = 2.25
CABINET = 1.5
# Low enough to step over with a hop, high enough to stop a cabinet: a player standing on
# one still reaches a cabinet's side to push it. A kerb behind a cabinet leaves room to land
# between them after the hop.
KERB_W, KERB_H = 0.5, 0.3
KERB_ROOM = 1.75
# Drawn under the roof's own tiles: what is bolted to a cabinet hides in the roof and in the
# walls until it moves out of them.
RIG_LAYER = GEOMETRY_LAYER - 1
CATWALK = 0.5

s = Scene("WaterTower")

DRUMMER_START, GUITARIST_START = -4.5, -2.5
begin_level(s, roof_backdrop, MUSIC, DRUMMER_START, GUITARIST_START, LEFT, RIGHT, F)


def kerb(name, left, floor=F):
    roof_block(s,name, left, floor, KERB_W, KERB_H)


def kerb_behind(name, cabinet_x):
    kerb(name, cabinet_x - CABINET / 2 - KERB_ROOM - KERB_W)


def street(name, left, right):
    """A gap in the roof down to the street, with the railings' spikes at its bottom."""
    roof_block(s,name + "Bottom", left, F - 4, right - left, 1)
    hazard(s, name + "Spikes", "Hazard_Spikes", left, F - 3, right - left, 0.5)


def cabinet(name, x, floor=F):
    return heavy_block(s, name, x, floor, CABINET)


def bolted(name, leader, leader_x, leader_floor, left, bottom, width, height, texture,
           layer=RIG_LAYER):
    """A solid piece bolted to the cabinet `leader` (standing at `leader_x` on
    `leader_floor`): it keeps its place from the cabinet wherever the cabinet goes, through
    walls, and presses whoever stands in its way against them."""
    x, y = left + width / 2, bottom + height / 2
    return s.add(name, {
        "Components::Transform": transform(x, y, width, height),
        "Components::Physics": body(mass=0.0),
        "Components::Collider": box(width, height),
        "Components::Sprite": tiled_sprite(texture, layer),
        "FollowBehavior": {"followOffset": vec2(x - leader_x, y - (leader_floor + CABINET / 2)),
                           "objectToFollow": leader},
    })


def scenery(name, texture, x, bottom, width, height):
    picture(s, name, texture, x, bottom + height / 2, width, height, SIGN_LAYER)


players(s, DRUMMER_START, GUITARIST_START, F)

# --- 1. The drawbridge: shoved up to the parapet, its catwalk spans the street --------------------
# The street is wider than the drummer's jump and dash; the catwalk lies hidden in the roof
# before the cabinet and reaches half a unit onto the far roof once the cabinet stands at
# the parapet.
PARAPET = 14.25
STREET1_LEFT, STREET1_RIGHT = PARAPET + 1, 26.5
CABINET1_X = 2.0
roof_block(s,"Roof", LEFT - END_WALL, F - 2, STREET1_LEFT - (LEFT - END_WALL), 2)
street("Street1", STREET1_LEFT, STREET1_RIGHT)
kerb_behind("Kerb1", CABINET1_X)
cabinet("Cabinet1", CABINET1_X)
roof_wall(s,"Parapet", PARAPET, F, 1, CABINET)
BRIDGE_LEFT, BRIDGE_RIGHT = STREET1_LEFT - 0.5, STREET1_RIGHT + 0.5
bridge_travel = (PARAPET - CABINET / 2) - CABINET1_X
bolted("Drawbridge", "Cabinet1", CABINET1_X, F, BRIDGE_LEFT - bridge_travel, F - CATWALK,
       BRIDGE_RIGHT - BRIDGE_LEFT, CATWALK, GRATING)

# --- 2. Over the fire to the wall: the throw, and its door opened from beyond ---------------------
FIRE = 29.5
hazard(s, "Fire", "Hazard_Fire", FIRE, F, 1, 1)
WALL = 36.0
# Over any jump: only the drummer's throw puts the guitarist over it.
WALL_TOP = F + 5.0
door(s, "WallDoor", WALL, F, DOOR_HEIGHT)
roof_wall(s,"Wall", WALL, F + DOOR_HEIGHT, 1, WALL_TOP - F - DOOR_HEIGHT)

# --- 3. The step: stopped on its mark, it leads onto the deck -------------------------------------
# The drummer jumps 2.15: from the cabinet's top he falls short of the deck, from the step he
# reaches it; the step is too high for him from the roof. Riding a unit before the cabinet it
# leaves room to climb between them, and none to be caught between the cabinet's top and the
# step's underside. Past its mark the step slides under the deck, too low under it to stand
# on; the lip at the second street stops the cabinet, and from the lip the drummer shoves it
# back.
DECK_LEFT, DECK_RIGHT, DECK_TOP = 55.0, 74.5, F + 4.3
DECK_BOTTOM = DECK_TOP - 1
STEP_W, STEP_TOP, STEP_H = 2.0, F + 2.5, 0.35
STEP_GAP = 1.0
LIP = 58.0
STREET2_LEFT, STREET2_RIGHT = LIP + 1, 70.0
CABINET2_X = 44.0
roof_block(s,"RoofMiddle", STREET1_RIGHT, F - 2, STREET2_LEFT - STREET1_RIGHT, 2)
kerb_behind("Kerb2", CABINET2_X)
cabinet("Cabinet2", CABINET2_X)
bolted("Step", "Cabinet2", CABINET2_X, F, CABINET2_X + CABINET / 2 + STEP_GAP,
       STEP_TOP - STEP_H, STEP_W, STEP_H, GRATING, layer=GEOMETRY_LAYER)
roof_block(s,"Lip", LIP, F, 1, KERB_H)
street("Street2", STREET2_LEFT, STREET2_RIGHT)
roof_block(s,"Deck", DECK_LEFT, DECK_BOTTOM, DECK_RIGHT - DECK_LEFT, 1)
roof_wall(s,"Pillar", STREET2_RIGHT, F, DECK_RIGHT - STREET2_RIGHT, DECK_BOTTOM - F)

# --- 4. The tank house: the wall pulled out of its passage ----------------------------------------
# Its roof is more than a double jump above the deck: the guitarist gets there by the throw.
# The wall bolted under the third cabinet stands in the passage's mouth; pushed back to the
# roof's lip, the cabinet draws it into the deck's pillar, sweeping the pocket between them.
# The passage is too low to jump the wall in. A ledge on the pillar, over the wall's sweep,
# takes a guitarist who falls into the pocket back to the deck; on the far side a ledge and
# the low roof take him back onto the tank house.
TANK_LEFT, TANK_STEP, TANK_RIGHT = 76.0, 86.0, 90.0
PASSAGE_TOP, TANK_TOP, TANK_LOW_TOP = F + 2.5, F + 8.0, F + 5.5
LEDGE_TOP, LEDGE_H = F + 3.0, 0.5
POCKET_LEDGE_W, TANK_LEDGE_W = 0.6, 1.5
CABINET3_X = 82.05
# Room behind the third cabinet to land after jumping it, and push it back.
CURB_ROOM = 1.5
WALL_PANEL_X = TANK_LEFT + 0.7
roof_wall(s,"TankHouse", TANK_LEFT, PASSAGE_TOP, TANK_STEP - TANK_LEFT, TANK_TOP - PASSAGE_TOP)
roof_wall(s,"TankHouseLow", TANK_STEP, PASSAGE_TOP, TANK_RIGHT - TANK_STEP,
          TANK_LOW_TOP - PASSAGE_TOP)
roof_block(s,"PocketLedge", DECK_RIGHT, LEDGE_TOP - LEDGE_H, POCKET_LEDGE_W, LEDGE_H)
roof_block(s,"TankLedge", TANK_RIGHT, LEDGE_TOP - LEDGE_H, TANK_LEDGE_W, LEDGE_H)
roof_block(s,"TankLip", TANK_LEFT, TANK_TOP, KERB_W, KERB_H)
cabinet("Cabinet3", CABINET3_X, TANK_TOP)
roof_block(s,"TankCurb", CABINET3_X + CABINET / 2 + CURB_ROOM, TANK_TOP, 1, KERB_H)
bolted("WallPanel", "Cabinet3", CABINET3_X, TANK_TOP, WALL_PANEL_X - 0.5, F, 1,
       PASSAGE_TOP - F, SIDE)
# At the passage's far mouth: the kerb behind the fourth cabinet.
kerb("PassageKerb", TANK_RIGHT - KERB_W)
# The water tower itself stands on the low roof, drawn at the backdrops' 96 pixels a unit.
scenery("WaterTowerProp", "Roof_WaterTower", (TANK_STEP + TANK_RIGHT) / 2, TANK_LOW_TOP, 2, 3)

# --- 5. The last street: the span stopped in its middle, and two throws ---------------------------
# Each half of the street is a jump and a dash for the drummer and a throw for the guitarist;
# the whole of it is beyond both. Stopped on its mark (the cabinet at MARK), the span is in
# the middle; at the curb, or short of the mark by more than two units, one side is too wide.
CURB = 104.0
STREET3_LEFT, STREET3_RIGHT = CURB + 1, 122.0
CABINET4_X, MARK = 94.0, 99.0
SPAN_W = 3.0
roof_block(s,"RoofBeyond", STREET2_RIGHT, F - 2, STREET3_LEFT - STREET2_RIGHT, 2)
cabinet("Cabinet4", CABINET4_X)
span_centre = (STREET3_LEFT + STREET3_RIGHT) / 2 - (MARK - CABINET4_X)
bolted("Span", "Cabinet4", CABINET4_X, F, span_centre - SPAN_W / 2, F - CATWALK, SPAN_W,
       CATWALK, GRATING)
roof_block(s,"Curb", CURB, F, 1, KERB_H)
street("Street3", STREET3_LEFT, STREET3_RIGHT)
roof_block(s,"RoofEnd", STREET3_RIGHT, F - 2, ROOF_FAR - STREET3_RIGHT, 2)
# The way off the roof, over the goal.
scenery("ExitSign", "Roof_ExitSign", RIGHT - GOAL_W / 2, F + 2.9, 1.5, 0.75)

end_walls(s, LEFT, RIGHT, F, SIDE)
end_level(s, "WaterTower.json", "Encore.json", RIGHT, F, (DRUMMER_START + GUITARIST_START) / 2)
