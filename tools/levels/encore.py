"""Writes data/Encore.json: the last level of the campaign, across the venue's roof at night
to the stage of the encore.

    python3 tools/levels/encore.py
    python3 tools/levels/encore_runs.py     # then rewrite its recorded runs

The idea, in a sentence: for the encore the two cross the roof with everything they have
learnt, one opening the way for the other, both at once, and each on his own path.

1. In order: the guitarist jumps up through the catwalk and presses its button, which opens
   the low gate of the duct; the drummer crawls through the duct (too low for the guitarist,
   and spiked on top) and presses the button beyond it, which brings the wire above the duct
   to life; the guitarist rides the wire from the catwalk over the duct and the wall after
   it, and opens the wall's door from beyond for the drummer.
2. A breather: a fire jet and a step.
3. Together: the speaker rides on a heavy flight case between two chocks under the upper
   deck. The guitarist stands at the mark under the deck's hatch, the drummer shoves the case
   and it stops against the guitarist; the drummer hops onto the speaker, which throws him up
   through the hatch.
4. Apart: the drummer on the deck, the guitarist on the roof beneath it, each opening the
   other's next gate with a button, three times. Where the deck breaks off over the gap in
   the roof, the drummer jumps and dashes across, and the guitarist rides the live rail over
   the spikes at the gap's bottom; the last pair has the guitarist's button on a catwalk and
   a fire jet on the deck. The drummer drops off the deck's end.
5. A breather: a fire jet.
6. Together, then in order: the drummer throws the guitarist over the fence by the water
   tower, and the guitarist opens its door from beyond.
7. A breather: spikes.
8. The pit before the stage is wider than a double jump: the guitarist rides the truss over
   it from the stage's catwalk, the drummer jumps and dashes across; then the goal.

Nothing can lock a player out: the duct's gate stays open and the drummer goes through the
duct both ways; the catwalk leads the guitarist back to the wire, which stays live once
switched on, and a guitarist who drops between the duct and the wall is thrown over the wall
by the drummer; each door opens from the side the guitarist lands on while the drummer waits
on the other. The case slides only between its chocks, which the players walk past, so it is
pushed back from either side wherever it stops, and the speaker goes wherever the case goes.
Every gate stays open once its button is pressed; a drummer who walks off the deck goes back
to the case to be thrown up again, and a guitarist who climbs onto it drops back down. The
rails and the truss stay live, each reached again from the roof or its catwalk. Falling into
the gap or the pit, or touching spikes or fire, costs the level (the lose screen's Restart).
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from roof import roof_backdrop, roof_block, roof_wall
from scene import (END_WALL, GEOMETRY_LAYER, PROP_LAYER, begin_level, body, box, door, end_level,
                   end_walls, floor_button, hazard, heavy_block, picture, players, rail,
                   rail_button, Scene, solid, sprite, tiled_sprite, transform, vec2)

F = 1.5
LEFT, RIGHT = -8.0, 162.0
MUSIC = "QV_Music_RoofThemeLoop"
SIDE, CATWALK = "Tile_RoofWall", "Tile_RoofPlatform"
# The drummer (1.5 high) fits under it, the guitarist (1.75) does not.
LOW = 1.6
DOOR_HEIGHT = 2.25
# Above any jump, up past the top of the view: nobody goes over a gate's wall.
SKY = F + 12
SHADOW_LAYER = 4
# The speaker on the case throws the drummer 6.5 units up; the guitarist it hardly lifts.
DRUMMER_BOUNCE, GUITARIST_BOUNCE = 18.0, 1.0

s = Scene("Encore")

DRUMMER_START, GUITARIST_START = -4.5, -2.5
begin_level(s, roof_backdrop, MUSIC, DRUMMER_START, GUITARIST_START, LEFT, RIGHT, F)


def catwalk(name, left, top, width):
    """A steel grating the guitarist jumps up through from below and stands on."""
    solid(s, name, left, top - 0.25, width, 0.25,
          extra={"PassablePlatform": {"playerToLetPass": "player"},
                 "Components::Sprite": tiled_sprite(CATWALK, GEOMETRY_LAYER)})


def gate(name, left, bottom, top):
    """A closed gate from `bottom` up to `top`: a door's height that its button opens, and
    wall above it."""
    solid(s, name, left, bottom, 1, DOOR_HEIGHT,
          extra={"Components::Sprite": sprite("ClosedDoor", GEOMETRY_LAYER)})
    roof_wall(s,name + "Wall", left, bottom + DOOR_HEIGHT, 1, top - bottom - DOOR_HEIGHT)


def shadow(name, left, bottom, width, height, alpha=0.45):
    picture(s, name, "TintSquare", left + width / 2, bottom + height / 2, width, height,
            SHADOW_LAYER, alpha=alpha)


def decoration(name, texture, x, bottom, width, height, layer=SHADOW_LAYER):
    picture(s, name, texture, x, bottom + height / 2, width, height, layer)


# --- The roof: the gap under the deck's break and the pit before the stage, spiked at the bottom --
GAP_LEFT, GAP_RIGHT = 63.0, 72.0
PIT_LEFT, PIT_RIGHT = 143.0, 149.0
pieces = [("Roof", LEFT - END_WALL, GAP_LEFT), ("RoofBeyondGap", GAP_RIGHT, PIT_LEFT),
          ("Stage", PIT_RIGHT, RIGHT + END_WALL)]
for name, left, right in pieces:
    roof_block(s,name, left, F - 2, right - left, 2)
for name, left, right in (("Gap", GAP_LEFT, GAP_RIGHT), ("Pit", PIT_LEFT, PIT_RIGHT)):
    roof_block(s,name + "Bottom", left, F - 4, right - left, 1)
    hazard(s, name + "Spikes", "Hazard_Spikes", left, F - 3, right - left, 0.5)
end_walls(s, LEFT, RIGHT, F, SIDE)

players(s, DRUMMER_START, GUITARIST_START, F, {"drummerBounce": DRUMMER_BOUNCE},
        {"guitaristBounce": GUITARIST_BOUNCE})

# --- 1. The duct: the drummer's button, the guitarist's wire, the door opened from beyond ---------
# The catwalk is a double jump above the roof and the wire a double jump above the catwalk.
# The duct is spiked on top and wider than any throw carries the guitarist, so only the
# wire takes him over it.
CATWALK_TOP = F + 3.0
catwalk("DuctCatwalk", 3.5, CATWALK_TOP, 3)
DUCT_LEFT, DUCT_RIGHT, DUCT_TOP = 8.0, 20.0, F + 4.5
floor_button(s, "CatwalkButton", 5.5, CATWALK_TOP, "DuctGate")
solid(s, "DuctGate", DUCT_LEFT, F, 1, LOW,
      extra={"Components::Sprite": sprite("ClosedDoor", GEOMETRY_LAYER)})
roof_block(s,"Duct", DUCT_LEFT, F + LOW, DUCT_RIGHT - DUCT_LEFT, DUCT_TOP - F - LOW)
shadow("DuctShadow", DUCT_LEFT, F, DUCT_RIGHT - DUCT_LEFT, LOW)
hazard(s, "DuctSpikes", "Hazard_Spikes", DUCT_LEFT, DUCT_TOP, DUCT_RIGHT - DUCT_LEFT, 0.5)
rail(s, "Wire", 5.0, 26.5, F + 5.75, live=False)
rail_button(s, "WireButton", 21.5, F, "Wire")
# Too high for the drummer's jump; the wire flings the guitarist over it.
WALL1 = 23.5
door(s, "WallDoor", WALL1, F, DOOR_HEIGHT)
roof_wall(s,"DoorWall", WALL1, F + DOOR_HEIGHT, 1, 1.25)

# --- 2. A breather -------------------------------------------------------------------------------
hazard(s, "FirstFire", "Hazard_Fire", 33.0, F, 1, 1)
roof_block(s,"Step", 37.0, F, 2, 1)
decoration("FirstVent", "Roof_Vent", 29.5, F, 1, 1)

# --- 3. The case, its speaker and the deck's hatch ------------------------------------------------
# The deck is higher than any jump; the speaker, raised by the case, throws the drummer up
# onto it, but only through the hatch: anywhere else the deck is over his head. A shove
# sends the case sliding well past so small a mark; the guitarist, standing at it, stops the
# case under the hatch.
DECK_BOTTOM, DECK_TOP = F + 5.5, F + 6.5
DECK_LEFT, HATCH_LEFT, HATCH_RIGHT = 41.0, 46.25, 48.75
GAP_DECK_LEFT, GAP_DECK_RIGHT, DECK_RIGHT = 64.0, 71.0, 106.0
for name, left, right in (("Deck", DECK_LEFT, HATCH_LEFT),
                          ("DeckBeyondHatch", HATCH_RIGHT, GAP_DECK_LEFT),
                          ("DeckBeyondGap", GAP_DECK_RIGHT, DECK_RIGHT)):
    roof_block(s,name, left, DECK_BOTTOM, right - left, DECK_TOP - DECK_BOTTOM)
# The case's chocks: low steel stops on the roof, in the players' own collision group, so
# they stop the case and let the players walk past them (players never meet that group).
# Whoever wants the case back walks round to its far side and pushes it.
CHOCK_W, CHOCK_H = 0.25, 0.3


def chock(name, left):
    s.add(name, {
        "Components::Transform": transform(left + CHOCK_W / 2, F + CHOCK_H / 2, CHOCK_W,
                                           CHOCK_H),
        "Components::Physics": body(mass=0.0),
        "Components::Collider": box(CHOCK_W, CHOCK_H, group=0),
        "Components::Sprite": tiled_sprite(SIDE, PROP_LAYER),
    })


chock("LeftChock", 43.75)
chock("RightChock", 51.0)
CASE = 1.25
CASE_START = 45.0
heavy_block(s, "Case", CASE_START, F, CASE)
# Riding on the case: it goes wherever the case goes.
SPEAKER_W, SPEAKER_H = 1.0, 0.5
s.add("Speaker", {
    "Components::Transform": transform(CASE_START, F + CASE + SPEAKER_H / 2, SPEAKER_W,
                                       SPEAKER_H),
    "Components::Physics": body(mass=0.0),
    "Components::Collider": box(SPEAKER_W, SPEAKER_H),
    "Components::Sprite": sprite("BouncePad", PROP_LAYER),
    "Tag": {"tag": "Bounceable"},
    "FollowBehavior": {"followOffset": vec2(0, CASE / 2 + SPEAKER_H / 2),
                       "objectToFollow": "Case"},
})

# --- 4. Apart: the deck and the roof beneath it ---------------------------------------------------
floor_button(s, "DeckButton1", 53.0, DECK_TOP, "RoofGate1")
gate("RoofGate1", 54.0, F, DECK_BOTTOM)
floor_button(s, "RoofButton1", 57.0, F, "DeckGate1")
gate("DeckGate1", 59.0, DECK_TOP, SKY)
# A double jump from the roof reaches the rail; the gap is wider than any double jump.
rail(s, "GapRail", 61.0, 74.0, F + 2.5)
floor_button(s, "RoofButton2", 80.0, F, "DeckGate2")
gate("DeckGate2", 83.0, DECK_TOP, SKY)
floor_button(s, "DeckButton2", 86.0, DECK_TOP, "RoofGate2")
gate("RoofGate2", 88.0, F, DECK_BOTTOM)
# The last pair: the guitarist's button on a catwalk beneath the deck, the drummer's beyond a
# fire jet on it.
hazard(s, "RoofSpikes", "Hazard_Spikes", 91.0, F, 1.5, 0.5)
hazard(s, "DeckFire", "Hazard_Fire", 92.0, DECK_TOP, 1, 1)
ROOF_CATWALK_TOP = F + 3.0
catwalk("RoofCatwalk", 95.0, ROOF_CATWALK_TOP, 3)
floor_button(s, "RoofButton3", 96.5, ROOF_CATWALK_TOP, "DeckGate3")
gate("DeckGate3", 99.0, DECK_TOP, SKY)
floor_button(s, "DeckButton3", 102.0, DECK_TOP, "RoofGate3")
gate("RoofGate3", 104.0, F, DECK_BOTTOM)

# --- 5. A breather -------------------------------------------------------------------------------
hazard(s, "SecondFire", "Hazard_Fire", 114.0, F, 1, 1)
decoration("SecondVent", "Roof_Vent", 110.0, F, 1, 1)
decoration("ThirdVent", "Roof_Vent", 117.5, F, 1, 1)

# --- 6. The fence by the water tower: the throw, and its door opened from beyond ------------------
# Higher than any jump: only the drummer's throw puts the guitarist over it.
FENCE = 124.0
door(s, "FenceDoor", FENCE, F, DOOR_HEIGHT)
roof_wall(s,"Fence", FENCE, F + DOOR_HEIGHT, 1, 2.75)
decoration("WaterTower", "Roof_WaterTower", 120.5, F, 1.5, 2.25)

# --- 7. A breather -------------------------------------------------------------------------------
hazard(s, "LastSpikes", "Hazard_Spikes", 131.0, F, 1.5, 0.5)

# --- 8. The pit before the stage: the truss and the dash ------------------------------------------
# The pit is wider than the guitarist's double jump: he rides the truss over it, a double
# jump above the catwalk; the drummer crosses with a jump and a dash.
STAGE_CATWALK_TOP = F + 3.0
catwalk("StageCatwalk", 138.0, STAGE_CATWALK_TOP, 3)
rail(s, "Truss", 139.5, 151.0, STAGE_CATWALK_TOP + 2.75)

# Over the way off the stage.
picture(s, "ExitSign", "Roof_ExitSign", RIGHT - 1.25, F + 3.3, 1.5, 0.75, PROP_LAYER)

end_level(s, "Encore.json", "WinScreen.json", RIGHT, F, (DRUMMER_START + GUITARIST_START) / 2)
