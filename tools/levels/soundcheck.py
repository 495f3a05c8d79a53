"""Writes data/Soundcheck.json: the first level after the tutorial, in the club.

    python3 tools/levels/soundcheck.py
    python3 tools/levels/soundcheck_runs.py     # then rewrite its recorded runs

The idea, in a sentence: each opens a door the other cannot reach, the guitarist the low
doors only the drummer fits through, the drummer the high doors only the guitarist climbs
to. It is played five times, the second the other way round, the third with the throw,
the fourth with a crate, the fifth with a speaker:

1. The guitarist double-jumps onto the loft, whose button opens the low door in the first
   wall; the drummer crawls through it and presses the floor button beyond, which opens the
   high door for the guitarist.
2. After a step to jump, the drummer walks into the tunnel (too low for the guitarist) and
   presses its button, which opens the high door in the second wall for the guitarist, who
   came along the overpass on top; beyond, the guitarist's floor button opens the low door
   at the tunnel's end for the drummer.
3. The third high door is above a shelf no jump reaches: the drummer throws the guitarist
   up, and it goes on as the first time.
4. The fourth low door is under a gallery that the guitarist reaches only from the top of a
   crate the drummer pushes against its stop; its button opens the door, and the gallery
   runs on over the wall, so the guitarist drops off its end beyond.
5. After spikes and a step to jump, the drummer hops onto a speaker, which throws him up
   onto the perch; the speaker hardly lifts the guitarist, and the perch is beyond his
   double jump from the floor and from the second loft alike. The perch's button opens the
   high door at the end of the second loft, where the guitarist came by a double jump;
   beyond, his floor button opens the low door under it for the drummer, and both go on to
   the goal.

Nothing can lock a player out: every door stays open once its button is pressed; the two
lofts and the overpass are reached from the floor by a double jump, and the shelf by a
throw, whenever the guitarist drops off them (the gallery from the crate, which stays
pushable from either side, or by a throw); the speaker puts the drummer back on the perch
whenever he drops off it; the drummer can always go back the way he came through an open
low door. Touching the spikes costs the level, which the lose screen's Restart gives back.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scene import (END_WALL, GEOMETRY_LAYER, PROP_LAYER, begin_level, block, club_backdrop, crate,
                   end_level, end_walls, floor_button, hazard, picture, players, Scene, solid,
                   sprite)

F = 1.5
LEFT, RIGHT = -8.0, 141.0
MUSIC = "QV_Music_PunkTheme"
# The drummer (1.5 high) fits under a low door, the guitarist (1.75) does not.
LOW_DOOR = 1.6
# The loft and the overpass: the guitarist's double jump reaches their tops, the drummer's
# jump does not (it tops out a little above 2.5).
LEDGE_TOP = F + 3.0
HIGH_DOOR = 2.25
SHADOW_LAYER = 4

s = Scene("Soundcheck")

DRUMMER_START, GUITARIST_START = -4.5, -2.5
begin_level(s, club_backdrop, MUSIC, DRUMMER_START, GUITARIST_START, LEFT, RIGHT, F)

block(s, "Floor", LEFT - END_WALL, F - 2, RIGHT - LEFT + 2 * END_WALL, 2)
end_walls(s, LEFT, RIGHT, F)

# The speaker throws the drummer 4.5 units up, onto the perch; the guitarist it hardly lifts.
players(s, DRUMMER_START, GUITARIST_START, F, {"drummerBounce": 15.0}, {"guitaristBounce": 1.0})


def door(name, left, bottom, height):
    """A closed door: solid until its button takes the collider away."""
    solid(s, name, left, bottom, 1, height,
          extra={"Components::Sprite": sprite("ClosedDoor", GEOMETRY_LAYER)})


def doors_wall(prefix, left):
    """A wall from the floor to the ceiling with a low door at the floor and a high door at
    the ledges' height, one above the other."""
    door(prefix + "LowDoor", left, F, LOW_DOOR)
    block(s, prefix + "Between", left, F + LOW_DOOR, 1, LEDGE_TOP - F - LOW_DOOR, "Tile_Wall",
          "Tile_Wall")
    door(prefix + "HighDoor", left, LEDGE_TOP, HIGH_DOOR)
    top = LEDGE_TOP + HIGH_DOOR
    block(s, prefix + "Above", left, top, 1, F + 12 - top, "Tile_Wall", "Tile_Wall")


def shadow(name, left, bottom, width, height):
    picture(s, name, "TintSquare", left + width / 2, bottom + height / 2, width, height,
            SHADOW_LAYER, alpha=0.45)


# --- 1. The loft: the guitarist opens the low door, the drummer the high one ------------------
LOFT_LEFT, WALL1 = 3.0, 16.0
block(s, "Loft", LOFT_LEFT, LEDGE_TOP - 1, WALL1 - LOFT_LEFT, 1)
floor_button(s, "LoftButton", WALL1 - 1.5, LEDGE_TOP, "FirstLowDoor")
doors_wall("First", WALL1)
floor_button(s, "FirstFloorButton", WALL1 + 4.5, F, "FirstHighDoor")

# --- A step to jump between the two -------------------------------------------------------------
block(s, "Step", 24, F, 2, 1)

# --- 2. The tunnel: the drummer opens the high door, the guitarist the low one ----------------
TUNNEL_LEFT, WALL2 = 29.0, 37.0
block(s, "Overpass", TUNNEL_LEFT, F + LOW_DOOR, WALL2 - TUNNEL_LEFT, LEDGE_TOP - F - LOW_DOOR,
      "Tile_Ground", "Tile_Wall")
shadow("TunnelShadow", TUNNEL_LEFT, F, WALL2 - TUNNEL_LEFT, LOW_DOOR)
floor_button(s, "TunnelButton", WALL2 - 1.5, F, "SecondHighDoor")
doors_wall("Second", WALL2)
floor_button(s, "SecondFloorButton", WALL2 + 4.5, F, "SecondLowDoor")

# --- Spikes to jump on the way to the shelf -------------------------------------------------------
hazard(s, "Spikes", "Hazard_Spikes", 44.5, F, 1.5, 0.5)

# --- 3. The shelf: too high for any jump, so the drummer throws the guitarist up -----------------
SHELF_LEFT, WALL3, SHELF_TOP = 50.0, 58.0, F + 4.6
block(s, "Shelf", SHELF_LEFT, SHELF_TOP - 1.1, WALL3 - SHELF_LEFT, 1.1)
floor_button(s, "ShelfButton", WALL3 - 1.5, SHELF_TOP, "ThirdLowDoor")
door("ThirdLowDoor", WALL3, F, LOW_DOOR)
block(s, "ThirdBetween", WALL3, F + LOW_DOOR, 1, SHELF_TOP - F - LOW_DOOR, "Tile_Wall",
      "Tile_Wall")
door("ThirdHighDoor", WALL3, SHELF_TOP, HIGH_DOOR)
block(s, "ThirdAbove", WALL3, SHELF_TOP + HIGH_DOOR, 1, F + 12 - SHELF_TOP - HIGH_DOOR,
      "Tile_Wall", "Tile_Wall")
floor_button(s, "ThirdFloorButton", WALL3 + 5.5, F, "ThirdHighDoor")

# --- 4. The gallery: a crate for a step, and the fourth low door under it -------------------------
# The drummer pushes the crate against the stop; from its top the guitarist's double jump
# reaches the gallery, from the floor or the stop it does not. The gallery runs on over the
# fourth wall, and its button opens the wall's low door for the drummer.
crate(s, "Crate", 66.5, F)
block(s, "CrateStop", 69.5, F, 1, 0.4)
GALLERY_LEFT, WALL4, GALLERY_BOTTOM = 72.0, 80.0, F + 3.0
block(s, "Gallery", GALLERY_LEFT, GALLERY_BOTTOM, WALL4 + 2 - GALLERY_LEFT, 0.8)
floor_button(s, "GalleryButton", WALL4 - 1.0, GALLERY_BOTTOM + 0.8, "FourthLowDoor")
door("FourthLowDoor", WALL4, F, LOW_DOOR)
block(s, "FourthWall", WALL4, F + LOW_DOOR, 1, GALLERY_BOTTOM - F - LOW_DOOR, "Tile_Wall",
      "Tile_Wall")

# --- Spikes and a step to jump on the way to the perch --------------------------------------------
hazard(s, "SecondSpikes", "Hazard_Spikes", 88.0, F, 1.5, 0.5)
block(s, "SecondStep", 96.0, F, 2, 1)

# --- 5. The perch: the speaker throws the drummer up to the button of the high door ---------------
# The perch is higher than the guitarist's double jump from the floor or the speaker, and
# too far from the second loft to jump across to; the speaker puts the drummer on it. Its
# button opens the fifth wall's high door at the end of the second loft, beyond which the
# guitarist's floor button opens the low door under it for the drummer.
SPEAKER, PERCH_LEFT, PERCH_RIGHT, PERCH_TOP = 104.0, 105.5, 109.0, F + 4.6
solid(s, "Speaker", SPEAKER, F, 1, 0.5, tag="Bounceable",
      extra={"Components::Sprite": sprite("BouncePad", PROP_LAYER)})
block(s, "Perch", PERCH_LEFT, PERCH_TOP - 1, PERCH_RIGHT - PERCH_LEFT, 1)
floor_button(s, "PerchButton", PERCH_RIGHT - 1.0, PERCH_TOP, "FifthHighDoor")
SECOND_LOFT_LEFT, WALL5 = 118.0, 124.0
block(s, "SecondLoft", SECOND_LOFT_LEFT, LEDGE_TOP - 1, WALL5 - SECOND_LOFT_LEFT, 1)
doors_wall("Fifth", WALL5)
floor_button(s, "FifthFloorButton", WALL5 + 4.5, F, "FifthLowDoor")

# --- Goal -----------------------------------------------------------------------------------------
end_level(s, "Soundcheck.json", "Backstage.json", RIGHT, F, (DRUMMER_START + GUITARIST_START) / 2)
