"""Writes data/Playground.json: both players and one of everything they can do, laid out
left to right so that each move can be tried in a minute.

    python3 tools/levels/playground.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scene import (GEOMETRY_LAYER, PROP_LAYER, SIGN_LAYER, block, body, box, camera_start,
                   checkpoint, club_backdrop, crate, drummer, fade_in, floor_button, goal,
                   guitarist, heavy_block, hidden_cursor, picture, Scene, solid, sprite,
                   throw_hint, tiled_sprite, transform)

LEFT, RIGHT = -12, 74
# The floor's top. The camera's bottom edge stays near 0, so a floor a little higher shows a
# band of stage under the players' feet.
FLOOR = 1.5

s = Scene("Playground")

# The club behind it all, drifting with the camera in three depths, wherever the players
# take the camera and however far it zooms out.
DRUMMER_START, GUITARIST_START = 0.0, 0.9
club_backdrop(s, camera_start(DRUMMER_START, GUITARIST_START, FLOOR), (LEFT, RIGHT), FLOOR,
              FLOOR + 10)

# Floor and walls.
block(s, "Floor", LEFT, FLOOR - 2, RIGHT - LEFT, 2)
block(s, "LeftWall", LEFT - 1, FLOOR, 1, 12, "Tile_Wall", "Tile_Wall")
block(s, "RightWall", RIGHT, FLOOR, 1, 12, "Tile_Wall", "Tile_Wall")

# The players start side by side, close enough to throw.
drummer(s, DRUMMER_START, FLOOR)
guitarist(s, GUITARIST_START, FLOOR)
# The throw hint rides above the drummer, who does the throwing.
throw_hint(s, DRUMMER_START, FLOOR)

picture(s, "SignDrummerKeys", "Sign_DrummerKeys", -8.0, FLOOR + 2.5, 3, 1.5, SIGN_LAYER)
picture(s, "SignGuitaristKeys", "Sign_GuitaristKeys", -4.5, FLOOR + 2.5, 3, 1.5, SIGN_LAYER)
picture(s, "SignThrow", "Sign_Throw", 2.5, FLOOR + 4.7, 2, 1, SIGN_LAYER)

# A step to jump onto.
block(s, "Step", 5, FLOOR, 2, 1)
picture(s, "SignJump", "Sign_Jump", 6, FLOOR + 3, 2, 1, SIGN_LAYER)

# A one-way platform, and from it the rail.
# The planks are squashed to the platform's thickness.
block(s, "Platform", 9, FLOOR + 1.5, 3, 0.25, "Tile_Platform", "Tile_Platform",
      extra={"PassablePlatform": {"playerToLetPass": "player"}})

s.add("Rail", {
    "Components::Transform": transform(19, FLOOR + 2.625, 8, 0.25),
    "Components::Physics": body(mass=0.0),
    "Components::Collider": box(8, 0.25),
    "Components::Sprite": tiled_sprite("Rail_On", GEOMETRY_LAYER),
    "Tag": {"tag": "Grindable"},
    "GrindingRailComponent": {"startInactive": "0"},
})
picture(s, "SignGrind", "Sign_Grind", 13.5, FLOOR + 5, 2, 1, SIGN_LAYER)
picture(s, "SignDoubleJump", "Sign_DoubleJump", 10.5, FLOOR + 4, 2, 1, SIGN_LAYER)

# A crate to push.
crate(s, "Crate", 28, FLOOR)
picture(s, "SignPush", "Sign_Push", 27, FLOOR + 3, 2, 1, SIGN_LAYER)

# A bounce pad under a ledge too high to jump to.
solid(s, "BouncePad", 33.5, FLOOR, 1, 0.5, tag="Bounceable",
      extra={"Components::Sprite": sprite("BouncePad", PROP_LAYER)})
block(s, "Ledge", 36, FLOOR + 2.5, 4, 0.5, "Tile_Platform", "Tile_Platform", tag="Wall")
picture(s, "SignBounce", "Sign_Bounce", 33.5, FLOOR + 2, 2, 1, SIGN_LAYER)

# A heavy block to stand on and to push against, and room to dash.
heavy_block(s, "Heavy", 43.25, FLOOR)
picture(s, "SignDash", "Sign_Dash", 46.5, FLOOR + 3, 2, 1, SIGN_LAYER)

# A floor button either player presses (E, keypad +): the gate beyond it goes.
floor_button(s, "FloorButton", 52, FLOOR, "Gate")
picture(s, "GuitaristButtonPrompt", "Prompt_KeypadPlus", 52.5, FLOOR + 2.6, 0.6, 0.6, 9, alpha=0.0)
picture(s, "DrummerButtonPrompt", "Prompt_E", 51.5, FLOOR + 2.6, 0.6, 0.6, 9, alpha=0.0)
solid(s, "Gate", 55, FLOOR, 1, 4, extra={"Components::Sprite": sprite("ClosedDoor", GEOMETRY_LAYER)})

# A sign that shows only while a player stands at it.
s.add("SignButton", {
    "Components::Transform": transform(50, FLOOR + 3.5, 2, 1),
    "Components::Physics": body(mass=0.0),
    "Components::Collider": box(2, 8, group=2, kinematic=False),
    "Components::Sprite": sprite("Sign_Button", SIGN_LAYER, alpha=0.0),
    "Popup": {},
})

# A checkpoint past the gate: once both have touched it, a loss further on offers the level
# from here, the gate still open.
checkpoint(s, "Checkpoint", 58, FLOOR)

# A door too high for either to jump: the drummer throws the guitarist over it (F), and he
# opens it with G from the other side.
s.add("Door", {
    "Components::Transform": transform(61.5, FLOOR + 2, 1, 4),
    "Components::Physics": body(mass=0.0),
    "Components::Collider": box(1, 4),
    "Components::Sprite": sprite("ClosedDoor", GEOMETRY_LAYER),
    "DoorTrigger": {},
})
picture(s, "SignDoor", "Sign_Door", 58.5, FLOOR + 5, 2, 1, SIGN_LAYER)

# Spikes to jump, then the goal against the far wall: both players on it win.
s.add("Spikes", {
    "Components::Transform": transform(66, FLOOR + 0.25, 2, 0.5),
    "Components::Physics": body(mass=0.0),
    "Components::Collider": box(2, 0.5, group=2, kinematic=False),
    "Components::Sprite": sprite("Hazard_Spikes", PROP_LAYER),
    "DeadlyToPlayers": {"p1Name": "player", "p2Name": "drummerPlayer"},
})
goal(s, 72.75, FLOOR, "WinScreen.json")
picture(s, "SignGoal", "Sign_Goal", 72.5, FLOOR + 4, 2, 1, SIGN_LAYER)

# The level comes up out of the dark, the controls with it.
fade_in(s, 0, FLOOR + 4)
hidden_cursor(s)

s.write(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data",
                     "Playground.json"))
