"""Writes data/FlightCases.json: the fourth level after the tutorial, in the club.

    python3 tools/levels/flightcases.py
    python3 tools/levels/flightcases_runs.py     # then rewrite its recorded runs

The idea, in a sentence: the drummer shoves the heavy flight cases and the guitarist stops
them where the drummer needs a step up, and whoever stands in front of a sliding case ends
up under or against it.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scene import (END_WALL, PROP_LAYER, Scene, begin_level, block, body, box, club_backdrop,
                   end_level, end_walls, floor_button, gravity, hazard, num, players, solid,
                   sprite, transform, vec2)

F = 1.5
LEFT, RIGHT = -8.0, 118.0
MUSIC = "QV_Music_PunkTheme"
CASE = 1.5
# The highest step the drummer climbs with a jump is a little over 2 units; the guitarist's
# double jump takes him 3.2 up. Every height below is a step the drummer takes only from the
# top of a case (1.5 high).
CATWALK = F + 3.0
CATWALK_W, CATWALK_THICK = 2.5, 0.25
BALCONY = F + 4.75
BALCONY_THICK = 0.5
# The low steps that end a case's run: a case stops against them, and the drummer, jumping
# over it, stands on one to shove it back.
KERB_H, KERB_W = 0.5, 1.5

s = Scene("FlightCases")

DRUMMER_START, GUITARIST_START = -4.5, -2.5
begin_level(s, club_backdrop, MUSIC, DRUMMER_START, GUITARIST_START, LEFT, RIGHT, F)

# The floor has one hole: the shaft in front of the third wall's doorway.
SHAFT_LEFT, SHAFT_W = 74.4, 1.6
STACK_H = 3 * CASE
FLOOR_DEPTH = STACK_H + 1
block(s, "Floor", LEFT - END_WALL, F - FLOOR_DEPTH, SHAFT_LEFT - (LEFT - END_WALL), FLOOR_DEPTH)
block(s, "FloorBeyondShaft", SHAFT_LEFT + SHAFT_W, F - FLOOR_DEPTH,
      RIGHT + END_WALL - SHAFT_LEFT - SHAFT_W, FLOOR_DEPTH)
block(s, "ShaftBottom", SHAFT_LEFT, F - FLOOR_DEPTH, SHAFT_W, FLOOR_DEPTH - STACK_H)
end_walls(s, LEFT, RIGHT, F)

players(s, DRUMMER_START, GUITARIST_START, F)


def flight_case(name, x, surface):
    """A heavy flight case standing on `surface`: the drummer's shove sends it sliding a long
    way, the guitarist's touch stops it dead, and anything static stops it too."""
    return s.add(name, {
        "Components::Transform": transform(x, surface + CASE / 2, CASE, CASE),
        "Components::Physics": body(mass=3.0),
        "Components::Collider": box(CASE, CASE, group=3, static=False),
        "Components::Sprite": sprite("HeavyBlock", PROP_LAYER),
        "GravityComponent": gravity(-25),
        "FrictionComponent": {"friction": num(0.65)},
        "HeavyObjectComponent": {},
        "Tag": {"tag": "Heavy"},
    })


def catwalk(name, left):
    """A plank hung over the floor, solid from below: the drummer jumps onto it only from
    beside it (he does not jump from one-way platforms)."""
    block(s, name, left, CATWALK - CATWALK_THICK, CATWALK_W, CATWALK_THICK, "Tile_Platform",
          "Tile_Platform")


def riding(name, leader, height):
    """A case stacked `height` above the case `leader`, carried along wherever that one is
    shoved, and solid: it is followed, not pushed, so it shoves aside, and against a wall
    crushes, whoever it meets."""
    return s.add(name, {
        "Components::Transform": transform(0, -FLOOR_DEPTH, CASE, CASE),
        "Components::Physics": body(mass=0.0),
        "Components::Collider": box(CASE, CASE),
        "Components::Sprite": sprite("HeavyBlock", PROP_LAYER),
        "FollowBehavior": {"followOffset": vec2(0, height), "objectToFollow": leader},
    })


def kerb(name, left):
    block(s, name, left, F, KERB_W, KERB_H)


# --- 1. The first case, stopped by the catwalk --------------------------------------------------
# The catwalk is too high for the drummer from the floor and within his jump from the top of
# the case, which must stand at it or under it; from the catwalk both jump onto the balcony.
# Shoved alone, the case slides on under the balcony to the kerb, where it is of no use.
kerb("StartKerb", 0.0)
flight_case("FirstCase", 5.0, F)
CATWALK1_LEFT = 26.0
catwalk("FirstCatwalk", CATWALK1_LEFT)
BALCONY1_LEFT = CATWALK1_LEFT + CATWALK_W + 1.5
SHELF_LEFT, SHELF_RIGHT = 46.0, 54.0
# It runs on over the shelf's top, so that the two make one floor without a seam.
block(s, "FirstBalcony", BALCONY1_LEFT, BALCONY - BALCONY_THICK, SHELF_RIGHT - BALCONY1_LEFT,
      BALCONY_THICK)
kerb("FirstKerb", 38.5)

# --- 2. The shelf, its barrier and the drop ------------------------------------------------------
# The guitarist drops into the bay and presses the button that opens the barrier holding the
# case on the shelf; the drummer shoves the case off, and it lands where the button is and
# slides on to the foot of the wall, a step too high for either from the floor. Whoever
# still stands at the button is crushed.
block(s, "Shelf", SHELF_LEFT, F, SHELF_RIGHT - SHELF_LEFT, BALCONY - F)
# A bump the drummer stands on to shove: nobody can push the case back along the balcony.
block(s, "ShelfBump", SHELF_LEFT, BALCONY, 0.75, KERB_H)
flight_case("ShelfCase", SHELF_LEFT + 3.0, BALCONY)
BARRIER_H = 2.5
solid(s, "ShelfBarrier", SHELF_RIGHT - 1.5, BALCONY, 1, BARRIER_H,
      extra={"Components::Sprite": sprite("ClosedDoor", PROP_LAYER)})
kerb("ShelfKerb", SHELF_RIGHT)
# Where a case shoved off the shelf comes down.
floor_button(s, "DropButton", SHELF_RIGHT + 3.5, F, "ShelfBarrier")
WALL2_LEFT, WALL2_RIGHT = SHELF_RIGHT + 9.0, SHELF_RIGHT + 16.0
WALL2_TOP = F + 3.4
block(s, "SecondWall", WALL2_LEFT, F, WALL2_RIGHT - WALL2_LEFT, WALL2_TOP - F)

# --- 3. The stack in the doorway and the shaft ---------------------------------------------------
# The doorway under the third wall is filled by a stack of three cases, the upper two riding
# on the bottom one. The wall is too high for anything but the throw; from beyond it the
# guitarist pushes the stack back over the shaft, where it sinks with the cases it carries
# until its top is level with the floor. The shaft's fire burns whoever falls in first.
WALL3_LEFT, WALL3_TOP = SHAFT_LEFT + SHAFT_W, F + 7.0
block(s, "ThirdWall", WALL3_LEFT, F + STACK_H, CASE, WALL3_TOP - F - STACK_H, "Tile_Wall",
      "Tile_Wall")
flight_case("DoorwayCase", WALL3_LEFT + CASE / 2, F)
riding("DoorwayMiddle", "DoorwayCase", CASE)
riding("DoorwayTop", "DoorwayCase", 2 * CASE)
hazard(s, "ShaftFire", "Hazard_Fire", SHAFT_LEFT + 0.05, F - STACK_H, SHAFT_W - 0.1, 1)
# Behind the stack that comes to rest on it.
s.objects[-1][1]["Components::Sprite"]["layer"] = str(PROP_LAYER - 2)

# --- 4. The staircase: a case held against the stack -------------------------------------------
# The stack of two must stand just short of the last platform, which is within a jump from
# its top; the single case must stand against the stack, a step up to it. Shoved into the
# stack, the case shoves it on too, unless the guitarist holds the stack where it is.
flight_case("StepCase", 83.0, F)
flight_case("StairCase", 87.5, F)
riding("StairTop", "StairCase", CASE)
LAST_PLATFORM_LEFT, LAST_PLATFORM_W = 96.0, 3.0
LAST_PLATFORM = F + 4.5
block(s, "LastPlatform", LAST_PLATFORM_LEFT, LAST_PLATFORM - BALCONY_THICK, LAST_PLATFORM_W,
      BALCONY_THICK, "Tile_Platform", "Tile_Platform")
STAGE = F + 6.0
STAGE_LEFT = LAST_PLATFORM_LEFT + LAST_PLATFORM_W + 1.5
STAGE_BODY = 110.0
block(s, "StageOverhang", STAGE_LEFT, STAGE - BALCONY_THICK, RIGHT - STAGE_LEFT, BALCONY_THICK)
block(s, "Stage", STAGE_BODY, F, RIGHT - STAGE_BODY, STAGE - F)
kerb("StageKerb", STAGE_BODY - 4.0)

end_level(s, "FlightCases.json", "Rooftop.json", RIGHT, STAGE, (DRUMMER_START + GUITARIST_START) / 2)
