"""The venue's roof at night behind a level: the second place the campaign is set in.

Laid out the way the club is (tools/levels/scene.py): pictures painted at 96 pixels a unit
(tools/art/Backgrounds.cpp) in three depths drifting with the camera, each covering every
part of it that any view the players can give the camera shows.
"""
import math

from scene import (VIEW_H, VIEW_W, MAX_ZOOM, VIEW_BOTTOMS, SPARE, Layout, block, columns,
                   seen_span, units)

STARS_W, STARS_H = units(384), units(216)    # Bg_Roof_Stars: the night, repeats both ways
SKY_W, SKY_H = units(960), units(320)        # Bg_Roof_Sky: down to the far city, dark below
MOON_SIZE = units(192)                       # Bg_Roof_Moon
CITY_W, CITY_H = units(960), units(320)      # Bg_Roof_City: the blocks across the street
CLUTTER_W, CLUTTER_H = units(960), units(256)  # Bg_Roof_Clutter: ducts, vents, the sign
SKY_RATE, CITY_RATE, CLUTTER_RATE = 0.9, 0.7, 0.5
SKY_LAYER, CITY_LAYER, CLUTTER_LAYER = 0, 1, 2
# Where each strip's bottom stands against the floor's top. The far city rises behind the
# blocks across the street, so at the start its masts and the glow over it show above
# them; the blocks' dark lower storeys stand behind the roof's clutter, and the clutter's
# parapet sinks just behind the roof the players stand on.
SKY_BOTTOM, CITY_BOTTOM, CLUTTER_BOTTOM = 2.0, 0.2, -0.7
# The moon hangs in the top right of the view the level starts with, clear of the city.
MOON_AT = (0.3, 0.28)


def roof_sky(layout, start, left, right, bottom, top, floor, rate):
    """The far layer over [left, right] x [bottom, top], as it lies with the camera at
    `start`: plain cover of the fade's colour over all of it, which the sky strip's dark
    bottom rows run into below the strip; the sky's strip with the far city standing
    SKY_BOTTOM above `floor`, the stars' tile above it up to `top`, and the moon."""
    sky_bottom = floor + SKY_BOTTOM
    sky_top = sky_bottom + SKY_H
    anchor = start[0] - VIEW_W / 2
    # Laid first, so drawn first: the pictures side by side drift each on its own sum of
    # the camera's moves, and where two edges part by a hair the cover shows through
    # rather than the empty window.
    layout.add("TintSquare", (left + right) / 2, (bottom + top) / 2, right - left, top - bottom,
               SKY_LAYER, rate)
    for x in columns(left, right, SKY_W, anchor):
        layout.add("Bg_Roof_Sky", x, sky_bottom + SKY_H / 2, SKY_W, SKY_H, SKY_LAYER, rate)
    rows = max(0, int(math.ceil((top - sky_top) / STARS_H - 1e-9)))
    for row in range(rows):
        for x in columns(left, right, STARS_W, anchor):
            layout.add("Bg_Roof_Stars", x, sky_top + (row + 0.5) * STARS_H, STARS_W, STARS_H,
                       SKY_LAYER, rate)
    layout.add("Bg_Roof_Moon", start[0] + VIEW_W * MOON_AT[0], start[1] + VIEW_H * MOON_AT[1],
               MOON_SIZE, MOON_SIZE, SKY_LAYER, rate)


def roof_backdrop(scene, start, reach, floor, highest):
    """The roof at night behind a level, in three depths drifting with the camera: the sky
    and the far city (0.9 of the camera's movement), the blocks across the street (0.7),
    the ducts, vents and sign frame on the roof itself (0.5). The same contract as the
    club's backdrop: `start` is where the camera first centres (scene.camera_start),
    `reach` the two x between which the players can take it, `floor` the top of the roof
    they stand on and `highest` the highest the camera's centre goes at the default view.
    Each layer covers whatever part of it any view can show, at every zoom the camera
    reaches; at the start the sky fills the view above the city."""
    layout = Layout(scene)
    lift = max(VIEW_H * MAX_ZOOM / 2 + VIEW_BOTTOMS[1], highest) - start[1]
    left, right, bottom, top = seen_span(SKY_RATE, start, reach, highest)
    roof_sky(layout, start, left, right, bottom - SPARE, top + SPARE, floor, SKY_RATE)

    # The nearer strips stand on the floor's line; as the camera rises they rise with it
    # by their rate, and plain cover under each continues their dark bottom rows.
    for texture, width, height, strip_bottom, layer, rate in (
            ("Bg_Roof_City", CITY_W, CITY_H, floor + CITY_BOTTOM, CITY_LAYER, CITY_RATE),
            ("Bg_Roof_Clutter", CLUTTER_W, CLUTTER_H, floor + CLUTTER_BOTTOM, CLUTTER_LAYER,
             CLUTTER_RATE)):
        left, right, _, _ = seen_span(rate, start, reach, highest)
        centres = columns(left, right, width, start[0] - VIEW_W / 2)
        for x in centres:
            layout.add(texture, x, strip_bottom + height / 2, width, height, layer, rate)
        cover = rate * lift + SPARE
        layout.add("TintSquare", (centres[0] + centres[-1]) / 2, strip_bottom - cover / 2,
                   len(centres) * width, cover, layer, rate)


def roof_block(scene, name, left, bottom, width, height):
    """A block of the roof: tar paper on top of concrete."""
    block(scene, name, left, bottom, width, height, "Tile_RoofTop", "Tile_RoofFill")


def roof_wall(scene, name, left, bottom, width, height):
    """Corrugated steel siding all through: a wall, a duct, a kerb."""
    block(scene, name, left, bottom, width, height, "Tile_RoofWall", "Tile_RoofWall")
