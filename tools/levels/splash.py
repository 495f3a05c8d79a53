"""Writes data/SplashScene.json: what the game shows before its first menu.

    python3 tools/levels/splash.py

The splash controller rides on the studio picture: it holds that picture for two seconds,
fades it out over eight, then drops the game's logo in front of the view, sprays it on,
shows the finished logo and starts loading. Before loading, the studio picture is the only
texture there is besides the logos the controller loads itself, so the backdrop is made
from it too.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scene import Scene, num, sprite, transform

PICTURE = "HalvernLogo"
# The default view is 20 x 11.25 units and the picture 2:1. Drawn one unit wider than the
# view, it covers the view, loses only plain background at its sides and is stretched by
# 7%; filling the view exactly would stretch it by 12%, and covering it unstretched would
# cut into the badge.
PICTURE_WIDTH, PICTURE_HEIGHT = 21.0, 11.25
# The picture tinted black: a card behind everything, large enough for any window shape,
# so the picture fades to black rather than to the sky colour the screen is cleared to.
BACKDROP_WIDTH, BACKDROP_HEIGHT = 48.0, 27.0
# The controller puts the finished logo in layer 0 too: within a layer, sprites draw in
# the order they started, so the backdrop comes first in the file and stays behind it.
BACKDROP_LAYER = 0
PICTURE_LAYER = 1
SCENE_TIME = 10.0

s = Scene("LogoScene")

backdrop = sprite(PICTURE, BACKDROP_LAYER)
backdrop["shaderColors"].update(x=num(0), y=num(0), z=num(0))
s.add("Backdrop", {
    "Components::Transform": transform(0, 0, BACKDROP_WIDTH, BACKDROP_HEIGHT),
    "Components::Sprite": backdrop,
})

s.add("StudioPicture", {
    "Components::Transform": transform(0, 0, PICTURE_WIDTH, PICTURE_HEIGHT),
    "Components::Sprite": sprite(PICTURE, PICTURE_LAYER),
    "SplashSceneController": {"SceneTime": num(SCENE_TIME)},
})

s.write(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data",
                     "SplashScene.json"))
