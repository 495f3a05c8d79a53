"""Writes tests/fixtures/scenes/RoofStage.json: a stretch of roof with both players under
the roof's backdrop and theme, on which the tests check that the backdrop fills every view
the players can give the camera.

    python3 tools/levels/roof_stage.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from roof import roof_backdrop
from scene import Scene, block, camera_start, drummer, guitarist

LEFT, RIGHT = -10.0, 50.0
FLOOR = 1.5
DRUMMER_START, GUITARIST_START = 0.0, 0.9
# Thin walls: past them the backdrop itself must fill the view.
WALL = 1

s = Scene("RoofStage")
roof_backdrop(s, camera_start(DRUMMER_START, GUITARIST_START, FLOOR), (LEFT, RIGHT), FLOOR,
              FLOOR + 10)
s.add("Music", {"SoundEmitter": {"SoundName": "QV_Music_RoofThemeLoop"}})
block(s, "Floor", LEFT - WALL, FLOOR - 2, RIGHT - LEFT + 2 * WALL, 2, "Tile_RoofTop",
      "Tile_RoofFill")
block(s, "LeftWall", LEFT - WALL, FLOOR, WALL, 12, "Tile_RoofWall", "Tile_RoofWall")
block(s, "RightWall", RIGHT, FLOOR, WALL, 12, "Tile_RoofWall", "Tile_RoofWall")
drummer(s, DRUMMER_START, FLOOR)
guitarist(s, GUITARIST_START, FLOOR)

s.write(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests",
                     "fixtures", "scenes", "RoofStage.json"))
