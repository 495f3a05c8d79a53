"""Writes data/Backstage.json: the second level after the tutorial, in the club.

    python3 tools/levels/backstage.py
    python3 tools/levels/backstage_runs.py     # then rewrite its recorded runs

The idea, in a sentence: the drummer switches on the rails that carry the guitarist over
what nobody can jump, and the guitarist opens the way on the far side. Three times:

1. The drummer's button brings the first rail to life; the guitarist climbs the step and
   the one-way platform to it, rides it over the high wall and drops beyond, and opens the
   wall's door from its right-hand side for the drummer.
2. The drummer brings the rig's rail to life and throws the guitarist onto the rig's
   platform, higher than any jump; from it the guitarist double-jumps onto the rail, rides
   it over the second wall, and opens that wall's door for the drummer.
3. After spikes to jump, the drummer's last button brings the second rail to life; the
   guitarist climbs to it by the second platform and rides it onto the balcony, whose button
   opens the gate to the goal for the drummer; the guitarist drops off the balcony's end
   beyond the gate.
4. Both run in to the goal over a stage riser, a fire jet and spikes.

Nothing can lock a player out: the buttons and the gate stay as pressed; the rails stay
live, and the step and the platforms lead back to them from the floor; the door opens from
its right-hand side, where the guitarist lands, and the drummer never needs to be behind a
closed door (he waits on its left until it opens).
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scene import (END_WALL, GEOMETRY_LAYER, begin_level, block, club_backdrop, door, end_level,
                   end_walls, floor_button, hazard, one_way_platform, players, rail, rail_button,
                   Scene, solid, sprite)

F = 1.5
LEFT, RIGHT = -8.0, 106.0
MUSIC = "QV_Music_FunkTheme"
DOOR_HEIGHT = 2.25

s = Scene("Backstage")

DRUMMER_START, GUITARIST_START = -4.5, -2.5
begin_level(s, club_backdrop, MUSIC, DRUMMER_START, GUITARIST_START, LEFT, RIGHT, F)

block(s, "Floor", LEFT - END_WALL, F - 2, RIGHT - LEFT + 2 * END_WALL, 2)
end_walls(s, LEFT, RIGHT, F)

players(s, DRUMMER_START, GUITARIST_START, F)

# --- 1. Over the wall on the first rail, and its door opened from beyond -----------------------
# The platform is a double jump above the step, the rail a double jump above the platform;
# the wall stands too far from the platform for any jump, and too high to jump from the
# floor, so only the live rail crosses it.
rail_button(s, "FirstRailButton", 3.0, F, "FirstRail")
block(s, "FirstStep", 6, F, 2, 1)
one_way_platform(s, "FirstPlatform", 8, F + 3.5, 3)
rail(s, "FirstRail", 10, 24, F + 6.25, live=False)
WALL1 = 20.0
door(s, "FirstDoor", WALL1, F, DOOR_HEIGHT)
# Under the rail, and higher than any jump from the floor.
WALL1_TOP = F + 5.5
block(s, "FirstWall", WALL1, F + DOOR_HEIGHT, 1, WALL1_TOP - F - DOOR_HEIGHT, "Tile_Wall",
      "Tile_Wall")

# --- 2. The rig: the drummer brings its rail to life and throws the guitarist onto its
# platform, the rail carries him over the second wall, and he opens its door ---------------------
# The platform is higher than any jump, the rail a double jump above it.
rail_button(s, "RigButton", 29.0, F, "RigRail")
RIG_TOP = F + 4.6
one_way_platform(s, "RigPlatform", 33, RIG_TOP, 3)
rail(s, "RigRail", 35, 52, RIG_TOP + 2.6, live=False)
WALL2 = 47.0
door(s, "SecondDoor", WALL2, F, DOOR_HEIGHT)
block(s, "SecondWall", WALL2, F + DOOR_HEIGHT, 1, WALL1_TOP - F - DOOR_HEIGHT, "Tile_Wall",
      "Tile_Wall")

# --- Spikes to jump -------------------------------------------------------------------------------
# Clear of where the guitarist flies off the end of the rig's rail.
hazard(s, "Spikes", "Hazard_Spikes", 59.0, F, 1.5, 0.5)

# --- 3. The last rail onto the balcony, whose button opens the gate to the goal ---------------
rail_button(s, "SecondRailButton", 64.0, F, "SecondRail")
block(s, "SecondStep", 66, F, 2, 1)
one_way_platform(s, "SecondPlatform", 68, F + 3.5, 3)
BALCONY_LEFT, GATE = 78.0, 83.0
rail(s, "SecondRail", 70, BALCONY_LEFT, F + 6.25, live=False)
# The balcony runs on over the wall of the gate: the guitarist drops off its end beyond it,
# and the drummer comes through the gate.
BALCONY_BOTTOM = F + 5.25
block(s, "Balcony", BALCONY_LEFT, BALCONY_BOTTOM, GATE + 1 - BALCONY_LEFT, 1.0)
floor_button(s, "BalconyButton", GATE - 1.5, BALCONY_BOTTOM + 1, "GoalGate")
solid(s, "GoalGate", GATE, F, 1, DOOR_HEIGHT,
      extra={"Components::Sprite": sprite("ClosedDoor", GEOMETRY_LAYER)})
block(s, "GoalWall", GATE, F + DOOR_HEIGHT, 1, BALCONY_BOTTOM - F - DOOR_HEIGHT, "Tile_Wall",
      "Tile_Wall")

# --- The run in to the goal: a stage riser, a fire jet beyond it, spikes -----------------------------
block(s, "Riser", 89.0, F, 4, 1)
hazard(s, "Fire", "Hazard_Fire", 95.5, F, 1, 1)
hazard(s, "LastSpikes", "Hazard_Spikes", 99.5, F, 1.5, 0.5)

end_level(s, "Backstage.json", "LoadIn.json", RIGHT, F, (DRUMMER_START + GUITARIST_START) / 2)
