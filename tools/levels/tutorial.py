"""Writes data/Tutorial.json: the first level, where a new pair learns every move and
mechanism one at a time, left to right, and then needs both of them for the way out.

    python3 tools/levels/tutorial.py
    python3 tools/levels/tutorial_runs.py     # then rewrite its recorded runs

The order: move, jump, double jump and dash (one gap, crossed each his own way), the throw
onto a roof the guitarist cannot jump to (its hint shows from there on), the crate the
drummer pushes through the tunnel under it, the rail from that roof onto a stage, the floor
button on the stage that opens the gate under it, the door at the far end of that passage
that only the guitarist opens from outside, the bounce pad up a ledge, the hazards and
their sign, and then the last puzzle: the drummer throws the guitarist onto a balcony whose
button opens the gate to the goal.

Nothing can lock a player out for good: every gate stays open once its button is pressed;
the crate can be pushed from both ends of the tunnel and, beyond it, drops into a slot
level with the floor; the guitarist reaches the rail from the floor with a double jump, so
from anywhere behind the door he gets back round to its outer side; and the drummer can
always throw him again.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scene import block as scene_block
from scene import (GEOMETRY_LAYER, PROP_LAYER, SIGN_LAYER, camera_start, club_backdrop, crate,
                   door, drummer, fade_in, floor_button, goal, guitarist, hazard, hidden_cursor,
                   picture, rail, Scene, solid, sprite, throw_hint, transform, vec2)

# The floor's top: the camera's bottom edge stays near 0, so a band of stage shows below.
F = 1.5
LEFT, RIGHT = -16.5, 97.5
# A speaker here throws a player 4.5 units up (the default throws only 2, less than a jump).
BOUNCE = 15.0
MUSIC = "QV_Music_SkaThemeLoop"
SIGN_W, SIGN_H = 3.0, 1.5
# Drawn over the level's back wall but under its tiles: the inside of a passage.
SHADOW_LAYER = 4

s = Scene("Tutorial")


def block(name, left, bottom, width, height, top="Tile_Ground", fill="Tile_GroundFill"):
    scene_block(s, name, left, bottom, width, height, top, fill)


def sign(name, texture, x, y, w=SIGN_W, h=SIGN_H):
    picture(s, name, texture, x, y, w, h, SIGN_LAYER)


def gate(name, left, height):
    """A closed door in a doorway: solid until a button takes its collider away."""
    solid(s, name, left, F, 1, height,
          extra={"Components::Sprite": sprite("ClosedDoor", GEOMETRY_LAYER)})


def shadow(name, left, bottom, width, height):
    picture(s, name, "TintSquare", left + width / 2, bottom + height / 2, width, height,
            SHADOW_LAYER, alpha=0.45)


# --- The club behind it all ----------------------------------------------------------------
DRUMMER_START, GUITARIST_START = -12.0, -8.2
# The highest the camera's centre goes at the default view, with room to spare: the
# drummer on the ledge, the guitarist thrown from beside him.
CAMERA_HIGHEST = F + 10
club_backdrop(s, camera_start(DRUMMER_START, GUITARIST_START, F), (LEFT, RIGHT), F,
              CAMERA_HIGHEST)

s.add("Music", {"SoundEmitter": {"SoundName": MUSIC}})

# --- Floor, walls, players -----------------------------------------------------------------
# The walls are thick and the floor runs on under them: the camera follows the players
# right up to either end, and no part of its view may show the world's edge.
WALL = 12
# The floor has one gap: the crate's slot beyond the tunnel (below).
SLOT_LEFT, SLOT_WIDTH = 41.0, 1.5
block("Floor", LEFT - WALL, F - 2, SLOT_LEFT - (LEFT - WALL), 2)
block("FloorBeyondSlot", SLOT_LEFT + SLOT_WIDTH, F - 2,
      RIGHT + WALL - SLOT_LEFT - SLOT_WIDTH, 2)
block("LeftWall", LEFT - WALL, F, WALL, 12, "Tile_Wall", "Tile_Wall")
block("RightWall", RIGHT, F, WALL, 12, "Tile_Wall", "Tile_Wall")

# Each under his own keys, too far apart for the throw, which comes later: its hint shows
# only from its own lesson on.
drummer(s, DRUMMER_START, F, {"drummerBounce": BOUNCE}, throw_hint_from="SignThrow")
guitarist(s, GUITARIST_START, F, {"guitaristBounce": BOUNCE})
throw_hint(s, DRUMMER_START, F)
# The two buttons share the two key hints: they ride over the players, so each shows
# over whoever stands at a button.
for name, texture, leader, height in (("GuitaristButtonPrompt", "Prompt_KeypadPlus", "player", 1.6),
                                      ("DrummerButtonPrompt", "Prompt_E", "drummerPlayer", 1.5)):
    s.add(name, {
        "Components::Transform": transform(0, F + 3, 0.6, 0.6),
        "Components::Sprite": sprite(texture, 9, alpha=0.0),
        "FollowBehavior": {"followOffset": vec2(0, height), "objectToFollow": leader},
    })

# --- Move ------------------------------------------------------------------------------------
sign("SignMove", "Sign_Move", -10.1, F + 5.4)
sign("SignDrummerKeys", "Sign_DrummerKeys", -12.9, F + 3.5)
sign("SignGuitaristKeys", "Sign_GuitaristKeys", -7.3, F + 3.5)

# --- Jump: two steps up and down again --------------------------------------------------------
sign("SignJump", "Sign_Jump", 0.5, F + 4.5)
block("StepLow", 2, F, 2, 1)
block("StepHigh", 4, F, 3, 2)

# --- Double jump and dash: one gap, each crosses it his own way --------------------------------
# The far side stands higher than the drummer jumps and farther than anyone jumps: the
# guitarist jumps again in the air, the drummer dashes from a jump. Whoever drops into the
# gap climbs back by the step on its near side and tries again.
sign("SignDoubleJump", "Sign_DoubleJump", 14.5, F + 5.2)
sign("SignDash", "Sign_Dash", 19.5, F + 7.2)
block("GapApproach", 11, F, 1, 1)
block("GapNearSide", 12, F, 5, 2)
block("GapStep", 17, F, 1, 1)
block("GapFarSide", 21, F, 5, 2.6)
block("GapFarStep", 26, F, 1, 1.3)

# --- Throw and push: a tunnel only the drummer fits through, a roof only a throw reaches -------
# The drummer throws the guitarist onto the roof; the crate in the tunnel's mouth is his to
# push through. The tunnel is a little lower than the guitarist, so he cannot walk into it.
TUNNEL_LEFT, TUNNEL_RIGHT, TUNNEL_HEIGHT, ROOF = 32.0, 40.0, 1.6, F + 4.6
sign("SignThrow", "Sign_Throw", 25.5, F + 5.3)
sign("SignPush", "Sign_Push", 36.0, F + 7.5)
block("Overpass", TUNNEL_LEFT, F + TUNNEL_HEIGHT, TUNNEL_RIGHT - TUNNEL_LEFT,
      ROOF - F - TUNNEL_HEIGHT, "Tile_Ground", "Tile_Wall")
shadow("TunnelShadow", TUNNEL_LEFT, F, TUNNEL_RIGHT - TUNNEL_LEFT, TUNNEL_HEIGHT)
crate(s, "Crate", TUNNEL_LEFT + 1.5, F)
# Pushed out of the tunnel, the crate drops into a slot a crate deep and stays there, its top
# level with the floor: out of everyone's way for good, walked over without a jump. The
# slot is half a crate wider than one, so the crate falls in rather than bridging it, and
# what is left of it is narrower than either player's feet.
block("CrateSlot", SLOT_LEFT, F - 2, SLOT_WIDTH, 1)

# --- Grind: from the roof along the rail onto the stage -----------------------------------------
# Low enough that the guitarist also reaches it from the floor with a double jump.
RAIL_LEFT, RAIL_RIGHT, RAIL_Y = 40.5, 48.5, F + 3.2
sign("SignGrind", "Sign_Grind", 44.5, F + 6.3)
rail(s, "Rail", RAIL_LEFT, RAIL_RIGHT, RAIL_Y)

# --- Floor button and door: the stage and the passage under it ------------------------------------
# The button on the stage opens the gate at the passage's near end; the door at its far end
# opens only from outside, where the guitarist comes down off the stage.
STAGE_LEFT, STAGE_RIGHT, PASSAGE_HEIGHT, STAGE_TOP = 48.5, 59.0, 2.25, F + 3.25
sign("SignButton", "Sign_Button", 53.5, F + 6.6)
block("Stage", STAGE_LEFT, F + PASSAGE_HEIGHT, STAGE_RIGHT - STAGE_LEFT,
      STAGE_TOP - F - PASSAGE_HEIGHT)
shadow("PassageShadow", STAGE_LEFT, F, STAGE_RIGHT - STAGE_LEFT, PASSAGE_HEIGHT)
gate("StageGate", STAGE_LEFT, PASSAGE_HEIGHT)
floor_button(s, "StageButton", 53.5, STAGE_TOP, "StageGate")
sign("SignDoor", "Sign_Door", 60.6, F + 5.4)
door(s, "Door", STAGE_RIGHT - 1, F, PASSAGE_HEIGHT)

# --- Bounce: a speaker up a ledge no jump reaches ---------------------------------------------------
sign("SignBounce", "Sign_Bounce", 66.0, F + 7.2)
solid(s, "BouncePad", 62, F, 1, 0.5, tag="Bounceable",
      extra={"Components::Sprite": sprite("BouncePad", PROP_LAYER)})
block("Ledge", 63, F, 8, 4)

# --- Hazards ------------------------------------------------------------------------------------------
# Far enough from the ledge that a player dropping off it at a run lands short of them.
hazard(s, "Spikes", "Hazard_Spikes", 77, F, 2, 0.5)
hazard(s, "Fire", "Hazard_Fire", 82.5, F, 1, 1)
sign("SignHazards", "Sign_Hazards", 80.25, F + 4.2)

# --- Together: the balcony, its button, the gate to the goal ------------------------------------------
# The balcony hangs from the wall over the gate, too high for any jump: the drummer throws
# the guitarist up, and his press opens the gate for both.
BALCONY_LEFT, GATE_LEFT, BALCONY_BOTTOM, BALCONY_TOP = 88.0, 93.0, F + 2.5, F + 4.5
block("Balcony", BALCONY_LEFT, BALCONY_BOTTOM, GATE_LEFT - BALCONY_LEFT, BALCONY_TOP - BALCONY_BOTTOM)
gate("GoalGate", GATE_LEFT, PASSAGE_HEIGHT)
block("GoalWall", GATE_LEFT, F + PASSAGE_HEIGHT, 1, 12 - PASSAGE_HEIGHT, "Tile_Wall", "Tile_Wall")
# In the corner against the wall, where a player walking along the balcony stops.
floor_button(s, "BalconyButton", GATE_LEFT - 0.6, BALCONY_TOP, "GoalGate")

# --- Goal -------------------------------------------------------------------------------------------
# Against the end wall, so the two stop on it together.
GOAL_W = 2.5
ROOM_MIDDLE = (GATE_LEFT + 1 + RIGHT) / 2
goal(s, RIGHT - GOAL_W / 2, F, "Soundcheck.json", width=GOAL_W)
sign("SignGoal", "Sign_Goal", ROOM_MIDDLE, F + 3.7)
sign("SignPause", "Sign_Pause", ROOM_MIDDLE, F + 5.5)

# --- The level comes up out of the dark, the controls with it ------------------------------------------
fade_in(s, -11.5, F + 4)
hidden_cursor(s)

s.write(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data",
                     "Tutorial.json"))
