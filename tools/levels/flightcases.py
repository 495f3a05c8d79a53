"""Writes data/FlightCases.json: the fourth level after the tutorial, in the club.

    python3 tools/levels/flightcases.py
    python3 tools/levels/flightcases_runs.py     # then rewrite its recorded runs

The idea, in a sentence: the drummer shoves the heavy flight cases and the guitarist stops
them where the drummer needs a step up, and whoever stands where a case is going is
crushed.

A case slides far from the drummer's shove and stops dead at the guitarist's touch or
against anything fixed. The drummer climbs a little over two units, so every height here is
a step he takes only from the top of a case (1.5 high) or of a stack of two.

1. The drummer shoves the first case along the floor; the guitarist, waiting at the foot of
   the catwalk, stops it there. From the case the drummer climbs onto the catwalk and both
   jump on onto the balcony. Shoved alone, the case slides on under the balcony, of no use.
2. On the shelf beyond, a barrier holds the second case. The guitarist jumps the case and
   the barrier, drops into the bay and presses the button below the shelf's edge, which
   takes the barrier away, and gets out from under the edge. The drummer shoves the case
   off: it lands where the button is, crushing whoever is still there, and slides on to the
   foot of the second wall, which both climb from its top.
3. After a fire jet, a stack of three cases fills the doorway under the third wall, the
   upper two riding on the bottom one. Only the throw gets over the wall: the drummer
   throws the guitarist over it, and from beyond he pushes the stack back over the shaft
   in front of the doorway, into which it sinks with the cases it carries until its top is
   level with the floor. The drummer walks through.
4. The staircase: the drummer hops the single case and shoves the stack of two, which the
   guitarist stops under the end of the last platform. Then the drummer shoves the single
   case against the stack while the guitarist holds the stack where it is; unheld, it would
   be shoved on under the platform, out of the drummer's reach. The drummer climbs case,
   stack, platform and stage to the goal; the guitarist comes out from under the platform
   by the plank beyond it.

Nothing can lock a player out. Every case's run ends at a low kerb, where the drummer,
hopping the case, stands on the kerb to shove it back and the guitarist stops it again: the
first case's under the balcony, the second's at the foot of the shelf, the staircase's past
the doorway and under the stage, whose overhang leaves the guitarist room to double-jump
over the stack of two and push it back from the far side. The bump on the shelf keeps its
case from being pushed back along the balcony; a drummer who drops into the bay before
shoving it throws the guitarist back up, who pushes it off himself. The barrier stays open
once pressed, and the stack in the doorway can only sink into the shaft, after which the way
through is open both ways. The guitarist reaches the catwalk and the stack from the floor by
his double jump, and the last platform by the plank. Standing under a falling case, falling
into the shaft and touching the fire cost the level (the lose screen's Restart).
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scene import (END_WALL, PROP_LAYER, begin_level, block, body, box, club_backdrop, end_level,
                   end_walls, floor_button, hazard, heavy_block, one_way_platform, players, Scene,
                   solid, sprite, transform, vec2)

F = 1.5
LEFT, RIGHT = -8.0, 125.0
MUSIC = "QV_Music_PunkTheme"
CASE = 1.5
# The catwalks are a step up from the top of a case and beyond the drummer's jump from the
# floor; the balcony and the stage are a step up from a catwalk, a platform or a stack.
CATWALK = F + 3.0
CATWALK_W, CATWALK_THICK = 2.5, 0.25
BALCONY = F + 4.75
LEDGE_THICK = 0.5
# The low steps that end a case's run: it stops against one, and the drummer, hopping the
# case, stands on it to shove the case back.
KERB_H, KERB_W = 0.5, 1.5

s = Scene("FlightCases")

DRUMMER_START, GUITARIST_START = -4.5, -2.5
begin_level(s, club_backdrop, MUSIC, DRUMMER_START, GUITARIST_START, LEFT, RIGHT, F)

# The floor has one hole: the shaft in front of the third wall's doorway, as deep as the
# stack of three that sinks into it.
SHAFT_LEFT, SHAFT_W = 81.4, 1.6
STACK_H = 3 * CASE
FLOOR_DEPTH = STACK_H + 1
block(s, "Floor", LEFT - END_WALL, F - FLOOR_DEPTH, SHAFT_LEFT - (LEFT - END_WALL), FLOOR_DEPTH)
block(s, "FloorBeyondShaft", SHAFT_LEFT + SHAFT_W, F - FLOOR_DEPTH,
      RIGHT + END_WALL - SHAFT_LEFT - SHAFT_W, FLOOR_DEPTH)
block(s, "ShaftBottom", SHAFT_LEFT, F - FLOOR_DEPTH, SHAFT_W, FLOOR_DEPTH - STACK_H)
end_walls(s, LEFT, RIGHT, F)

players(s, DRUMMER_START, GUITARIST_START, F)


def flight_case(name, x, surface):
    return heavy_block(s, name, x, surface, CASE)


def riding(name, leader, x, surface, height):
    """A case stacked `height` above the case `leader`, which stands on `surface` at `x`,
    and carried wherever that one goes. It is solid but set in its place every frame rather
    than pushed, so it shoves aside whoever it meets, and against a wall crushes him."""
    return s.add(name, {
        "Components::Transform": transform(x, surface + CASE / 2 + height, CASE, CASE),
        "Components::Physics": body(mass=0.0),
        "Components::Collider": box(CASE, CASE),
        "Components::Sprite": sprite("HeavyBlock", PROP_LAYER),
        "FollowBehavior": {"followOffset": vec2(0, height), "objectToFollow": leader},
    })


def catwalk(name, left):
    """A plank hung over the floor, solid from below: the drummer cannot jump from a one-way
    platform, so he climbs onto this one from beside it."""
    block(s, name, left, CATWALK - CATWALK_THICK, CATWALK_W, CATWALK_THICK, "Tile_Platform",
          "Tile_Platform")


def kerb(name, left):
    block(s, name, left, F, KERB_W, KERB_H)


def drawn_behind_cases(name):
    """A case that comes to rest over `name` hides it."""
    dict(s.objects)[name]["Components::Sprite"]["layer"] = str(PROP_LAYER - 2)


# --- 1. The first case, stopped at the catwalk --------------------------------------------------
# The case starts far from the catwalk, so that a shove alone sends it past it.
kerb("StartKerb", 0.0)
flight_case("FirstCase", 5.0, F)
CATWALK1_LEFT = 26.0
catwalk("FirstCatwalk", CATWALK1_LEFT)
BALCONY1_LEFT = CATWALK1_LEFT + CATWALK_W + 1.5
SHELF_LEFT, SHELF_RIGHT = 46.0, 54.0
# The balcony runs on over the shelf's top, so that the two make one floor without a seam.
# It is high enough over the floor for the drummer to hop a case under it.
block(s, "FirstBalcony", BALCONY1_LEFT, BALCONY - LEDGE_THICK, SHELF_RIGHT - BALCONY1_LEFT,
      LEDGE_THICK)
kerb("FirstKerb", 38.5)

# --- 2. The shelf, its barrier and the drop ------------------------------------------------------
block(s, "Shelf", SHELF_LEFT, F, SHELF_RIGHT - SHELF_LEFT, BALCONY - F)
# The drummer stands on this bump to shove; nobody pushes the case back along the balcony.
block(s, "ShelfBump", SHELF_LEFT, BALCONY, 0.75, KERB_H)
flight_case("ShelfCase", SHELF_LEFT + 3.0, BALCONY)
# Higher than the drummer's jump from the shelf; the guitarist's double jump clears it.
BARRIER_H = 2.5
solid(s, "ShelfBarrier", SHELF_RIGHT - 1.5, BALCONY, 1, BARRIER_H,
      extra={"Components::Sprite": sprite("ClosedDoor", PROP_LAYER)})
kerb("ShelfKerb", SHELF_RIGHT)
# Where a case shoved off the shelf comes down.
DROP = SHELF_RIGHT + 3.5
floor_button(s, "DropButton", DROP, F, "ShelfBarrier")
WALL2_LEFT, WALL2_RIGHT = SHELF_RIGHT + 9.0, SHELF_RIGHT + 16.0
# A step up from a case against it, above the guitarist's double jump from the floor.
WALL2_TOP = F + 3.4
block(s, "SecondWall", WALL2_LEFT, F, WALL2_RIGHT - WALL2_LEFT, WALL2_TOP - F)

# --- 3. A fire jet, then the stack in the doorway and the shaft ----------------------------------
hazard(s, "Fire", "Hazard_Fire", WALL2_RIGHT + 5.5, F, 1, 1)
WALL3_LEFT = SHAFT_LEFT + SHAFT_W
WALL3_RIGHT = WALL3_LEFT + CASE
# Above the throw alone; the guitarist's double jump at the top of the throw clears it.
WALL3_TOP = F + 7.0
block(s, "ThirdWall", WALL3_LEFT, F + STACK_H, CASE, WALL3_TOP - F - STACK_H, "Tile_Wall",
      "Tile_Wall")
DOORWAY_X = WALL3_LEFT + CASE / 2
flight_case("DoorwayCase", DOORWAY_X, F)
riding("DoorwayMiddle", "DoorwayCase", DOORWAY_X, F, CASE)
riding("DoorwayTop", "DoorwayCase", DOORWAY_X, F, 2 * CASE)
drawn_behind_cases(hazard(s, "ShaftFire", "Hazard_Fire", SHAFT_LEFT + 0.05, F - STACK_H,
                          SHAFT_W - 0.1, 1))
# Keeps the staircase's cases from being shoved back through the doorway.
kerb("DoorwayKerb", WALL3_RIGHT + 1.5)

# --- 4. The staircase: a case held against the stack -------------------------------------------
flight_case("StepCase", WALL3_RIGHT + 5.5, F)
STAIR_X = WALL3_RIGHT + 10.0
flight_case("StairCase", STAIR_X, F)
riding("StairTop", "StairCase", STAIR_X, F, CASE)
# A step up from the stack's top; its underside clears the stack, which slides on under it.
LAST_PLATFORM = F + 4.75
LAST_PLATFORM_LEFT, LAST_PLATFORM_W = WALL3_RIGHT + 18.5, 3.0
LAST_PLATFORM_RIGHT = LAST_PLATFORM_LEFT + LAST_PLATFORM_W
block(s, "LastPlatform", LAST_PLATFORM_LEFT, LAST_PLATFORM - LEDGE_THICK, LAST_PLATFORM_W,
      LEDGE_THICK, "Tile_Platform", "Tile_Platform")
# The guitarist holds the stack from under the platform's end and comes out by this plank,
# which he jumps up through; it is above the drummer's jump from the floor.
PLANK = F + 2.75
one_way_platform(s, "RiggersPlank", LAST_PLATFORM_RIGHT + 0.5, PLANK, 1.5)
# The goal stands on the stage; its overhang runs the whole way to the end wall, one floor.
STAGE = F + 6.5
STAGE_LEFT = LAST_PLATFORM_RIGHT + 1.5
STAGE_BODY = STAGE_LEFT + 9.5
block(s, "StageOverhang", STAGE_LEFT, STAGE - LEDGE_THICK, RIGHT - STAGE_LEFT, LEDGE_THICK)
block(s, "Stage", STAGE_BODY, F, RIGHT - STAGE_BODY, STAGE - F)
kerb("StageKerb", STAGE_BODY - 4.0)

end_level(s, "FlightCases.json", "Rooftop.json", RIGHT, STAGE,
          (DRUMMER_START + GUITARIST_START) / 2)
