"""Building blocks for the game's hand-laid scene files.

A scene is written the way the game's own exporter writes it: every leaf value a JSON
string, objects in the order they were added. Level art is 128 pixels per world unit, so
a tile is one unit square and a prop of 128 x 64 pixels is 1 x 0.5 units.
"""
import json
import math
import os

PLAYER_LAYER = 8
GEOMETRY_LAYER = 5
PROP_LAYER = 6
SIGN_LAYER = 3


def num(value):
    return "%f" % value


def vec2(x, y):
    return {"x": num(x), "y": num(y)}


class Scene:
    def __init__(self, name):
        self.name = name
        self.objects = []
        self.names = set()

    def add(self, name, components):
        assert name not in self.names, name
        self.names.add(name)
        self.objects.append((name, components))
        return name

    def write(self, path):
        root = {"Scene Name": self.name}
        for name, components in self.objects:
            root[name] = components
        with open(path, "w") as out:
            json.dump(root, out, indent=4)
            out.write("\n")


def transform(x, y, sx=1.0, sy=1.0):
    return {"rotation_": num(0), "scale_": vec2(sx, sy), "translation_": vec2(x, y)}


def sprite(texture, layer, parallax=0.0, alpha=1.0):
    return {"layer": str(layer), "paralaxRate": num(parallax),
            "shaderColors": {"w": num(alpha), "x": num(1), "y": num(1), "z": num(1)},
            "texture": texture}


def tiled_sprite(fill, layer, top=None):
    """`fill` repeated over the object at one tile per unit, the top row in `top` if given:
    one draw however large the object. Rows are laid from the top down; a bottom row or a
    right-hand column of less than a unit is squashed to fit."""
    components = sprite(fill, layer)
    components["tiled"] = "1"
    if top and top != fill:
        components["topTexture"] = top
    return components


def box(w, h, group=1, kinematic=True, static=True, active=True):
    return {"active_": "1" if active else "0", "colliderType_": "1", "group": str(group),
            "kinematic": "1" if kinematic else "0", "myBox": {"dimensions_": vec2(w, h)},
            "static_": "1" if static else "0"}


def body(mass=1.0, bounce=0.0):
    return {"bounce_": num(bounce), "mass_": num(mass)}


def gravity(amount):
    return {"enabled": "1", "gravityAmount": num(amount)}


PLAYER_GRAVITY = -25.0


def tuning(values):
    """Controller members (drummerBounce, guitaristJump, ...) as the scene file keeps them."""
    return {name: num(value) for name, value in sorted((values or {}).items())}


def drummer(scene, x, y_floor, tuned=None, throw_hint_from=None):
    """`throw_hint_from`: the object where the throw is taught; its hint waits for it."""
    # The collider is narrower than the drawn quad, whose sides are mostly air.
    y = y_floor + 0.75
    controller = tuning(tuned)
    if throw_hint_from:
        controller["throwHintFrom"] = throw_hint_from
    return scene.add("drummerPlayer", {
        "Components::Transform": transform(x, y, 1.0603125, 1.555125),
        "Components::Physics": body(),
        "Components::Collider": box(0.7, 1.5, group=0, static=False),
        "Components::Sprite": sprite("DrummerIdle", PLAYER_LAYER),
        "Components::Animation": {},
        "GravityComponent": gravity(PLAYER_GRAVITY),
        "PlayerController::DrummerPlayerController": controller,
    })


def guitarist(scene, x, y_floor, tuned=None):
    y = y_floor + 0.875
    return scene.add("player", {
        "Components::Transform": transform(x, y, 0.8125, 1.7875),
        "Components::Physics": body(),
        "Components::Collider": box(0.6, 1.75, group=0, static=False),
        "Components::Sprite": sprite("GuitaristIdle", PLAYER_LAYER),
        "Components::Animation": {},
        "GravityComponent": gravity(PLAYER_GRAVITY),
        "PlayerController::GuitaristPlayerController": tuning(tuned),
    })


def solid(scene, name, left, bottom, width, height, tag=None, extra=None):
    """A static block: one collider, its look given in `extra` (or nothing drawn)."""
    components = {
        "Components::Transform": transform(left + width / 2, bottom + height / 2, width, height),
        "Components::Physics": body(mass=0.0),
        "Components::Collider": box(width, height),
    }
    if tag:
        components["Tag"] = {"tag": tag}
    if extra:
        components.update(extra)
    return scene.add(name, components)


def block(scene, name, left, bottom, width, height, top="Tile_Ground", fill="Tile_GroundFill",
          tag=None, extra=None):
    """A solid block of the level as one object: its collider and its tiles, the top row in
    `top` and the rest in `fill`, so it moves and goes as one."""
    look = {"Components::Sprite": tiled_sprite(fill, GEOMETRY_LAYER, top)}
    look.update(extra or {})
    return solid(scene, name, left, bottom, width, height, tag=tag, extra=look)


def picture(scene, name, texture, x, y, w, h, layer, parallax=0.0, alpha=1.0):
    return scene.add(name, {
        "Components::Transform": transform(x, y, w, h),
        "Components::Sprite": sprite(texture, layer, parallax, alpha),
    })


def throw_hint(scene, x, y_floor):
    """The arrow the drummer shows while the throw works, riding above him."""
    return scene.add("ThrowObject", {
        "Components::Transform": transform(x + 0.5, y_floor + 2.9, 1, 1),
        "Components::Sprite": sprite("ThrowIndicator", 9, alpha=0.0),
        "FollowBehavior": {"followOffset": vec2(0.5, 2.15), "objectToFollow": "drummerPlayer"},
    })


def crate(scene, name, x, y_floor):
    """A crate the players push by walking into it, raising dust as it slides."""
    return scene.add(name, {
        "Components::Transform": transform(x, y_floor + 0.5, 1, 1),
        "Components::Physics": body(),
        "Components::Collider": box(1, 1, group=3, static=False),
        "Components::Sprite": sprite("Crate", PROP_LAYER),
        "GravityComponent": gravity(-25),
        "FrictionComponent": {"friction": num(0.65)},
        "PushingDust": {},
        "PushableComponent": {},
        "Tag": {"tag": "Pushable"},
    })


def heavy_block(scene, name, x, surface, size=1.5):
    """A heavy block (a speaker cabinet, a flight case) standing at `x` on the surface at
    height `surface`: the drummer's shove sends it sliding a long way, the guitarist's touch
    stops it dead, and so does anything fixed."""
    return scene.add(name, {
        "Components::Transform": transform(x, surface + size / 2, size, size),
        "Components::Physics": body(mass=3.0),
        "Components::Collider": box(size, size, group=3, static=False),
        "Components::Sprite": sprite("HeavyBlock", PROP_LAYER),
        "GravityComponent": gravity(-25),
        "FrictionComponent": {"friction": num(0.65)},
        "HeavyObjectComponent": {},
        "Tag": {"tag": "Heavy"},
    })


def button(scene, name, x, surface, actions):
    """A floor button on the surface at height `surface` that performs `actions` (its action
    components) when pressed. The art is drawn on a unit square, its centre half a unit up: a
    player standing on the surface is within the half-unit reach of it."""
    components = {
        "Components::Transform": transform(x, surface + 0.5, 1, 1),
        "Components::Sprite": sprite("ButtonON_prop_01", PROP_LAYER),
        "ButtonUpdateComponent": {"activated": "0"},
    }
    components.update(actions)
    return scene.add(name, components)


def shows(object_name, texture):
    """The action that gives `object_name`'s sprite `texture`."""
    return {"ChangeTextureButton": {"objectName1": object_name, "textureToSet1": texture,
                                    "objectName2": "", "textureToSet2": ""}}


def floor_button(scene, name, x, surface, gate_name):
    """A button that opens the gate `gate_name`: its collider goes and it shows the open
    door."""
    actions = {"DeactivateColliderButton": {"objectName": gate_name}}
    actions.update(shows(gate_name, "OpenDoor"))
    return button(scene, name, x, surface, actions)


GOAL_W = 2.5


def goal(scene, x, y_floor, next_level, width=GOAL_W, height=2.5):
    """The goal both players must touch together, standing on the floor at `x`."""
    return scene.add("goal", {
        "Components::Transform": transform(x, y_floor + height / 2, width, height),
        "Components::Physics": body(mass=0.0),
        "Components::Collider": box(width, height, group=2, kinematic=False),
        "Components::Sprite": sprite("Goal", PROP_LAYER),
        "WinOnCollide": {"NameOfNextLevel": next_level, "p1Name": "player",
                         "p2Name": "drummerPlayer"},
    })


CHECKPOINT_W, CHECKPOINT_H = 0.75, 1.75


def checkpoint(scene, name, x, y_floor):
    """A checkpoint's flag standing on the floor at `x`, lit once both players have touched
    it; a loss after that offers the level from here, both players at the flag's foot."""
    return scene.add(name, {
        "Components::Transform": transform(x, y_floor + CHECKPOINT_H / 2, CHECKPOINT_W,
                                           CHECKPOINT_H),
        "Components::Physics": body(mass=0.0),
        "Components::Collider": box(CHECKPOINT_W, CHECKPOINT_H, group=2, kinematic=False),
        "Components::Sprite": sprite("Checkpoint_Flag", PROP_LAYER),
        "Checkpoint": {"lit": "0"},
    })


def fade_in(scene, x, y, seconds=0.75):
    """The cover the level comes up out of; the players' controls come with it. It is
    250 units square so that it covers the view at any zoom."""
    return scene.add("FadeIn", {
        "Components::Transform": transform(x, y, 250, 250),
        "Components::Sprite": sprite("TintSquare", 10),
        "FadeScript": {"curFadeTime": num(seconds), "fadeIn": "1", "fadeRate": num(1),
                       "maxFadeTime": num(seconds),
                       "vars": {"destroyCurrent": "0", "destroyPauseMenu": "0",
                                "levelToLoad": "", "pauseCurrent": "0"}},
    })


def hidden_cursor(scene):
    """The mouse has no part in play: the cursor shows again with the pause menu."""
    return scene.add("Cursor", {"CursorDisplay": {"showCursorOnStartup": "0"}})


# --- The club behind a level -------------------------------------------------------------------
# The camera the backdrops must fill, as the game's code runs it: the default view (20 x 11.25
# units at 16:9) grows up to 3.2 times as the players part, and its bottom edge stays at
# -0.15 or above (src/Gameplay/GenericPlayerController.cpp, src/Engine/Camera.h). Windows
# wider than 16:9 show more sideways; the layers allow for up to 2.4 : 1.
VIEW_W, VIEW_H = 20.0, 11.2482271
MAX_ZOOM = 3.2
VIEW_BOTTOMS = (-0.15, 0.15)
WIDEST_ASPECT = 2.4
# The club's pictures are painted at 96 pixels a unit: one texel per screen pixel at 1920 x
# 1080 and the default view (tools/art/Backgrounds.cpp).
BACKDROP_PIXELS_PER_UNIT = 96.0


def units(pixels):
    return pixels / BACKDROP_PIXELS_PER_UNIT


WALL_W, WALL_H = units(480), units(270)      # Bg_Club_0: brick, repeats both ways
RIG_W, RIG_H = units(960), units(288)        # Bg_Club_Rig: the truss, dark above
GEAR_W, GEAR_H = units(960), units(384)      # Bg_Club_1: speakers, a mic, the bar
GEAR_FLOOR_PIXELS = 20                        # the strip of floor they stand on
CROWD_W, CROWD_H = units(960), units(270)    # Bg_Club_2: the crowd
# What hangs on the wall, in the order it is hung.
WALL_PIECES = [("Bg_Club_NeonLive", units(336), units(168)),
               ("Bg_Club_PosterA", units(112), units(152)),
               ("Bg_Club_PosterB", units(112), units(152)),
               ("Bg_Club_NeonNote", units(144), units(176)),
               ("Bg_Club_PosterC", units(112), units(152))]
FAR_RATE, GEAR_RATE, CROWD_RATE = 0.9, 0.7, 0.5
FAR_LAYER, GEAR_LAYER, CROWD_LAYER = 0, 1, 2
# The truss sits just inside the top of the view the level starts with.
RIG_ABOVE_VIEW = 0.3
# How far below the floor's top each near strip's bottom starts: the gear's feet and the
# crowd's waists stand behind the stage.
GEAR_SINK, CROWD_SINK = 0.6, 1.2
# Cover beyond the farthest any view reaches.
SPARE = 1.0


def camera_start(drummer_x, guitarist_x, floor):
    """Where the camera first centres: between the players, its bottom edge no lower than the
    guitarist's limit (0.15), who moves it last."""
    mid_y = floor + (0.75 + 0.875) / 2
    return ((drummer_x + guitarist_x) / 2, max(mid_y, VIEW_H / 2 + VIEW_BOTTOMS[1]))


def seen_span(rate, start, reach, highest):
    """The part of a layer drifting at `rate` that some view shows, in the layer's own frame
    (where it lies with the camera at `start`): for the camera centred anywhere between the
    `reach` of the players, at any zoom, as high as `highest` at the default view and as
    high as the zoom lifts it beyond that."""
    xs, ys = [], []
    steps = 44
    for i in range(steps + 1):
        zoom = 1 + (MAX_ZOOM - 1) * i / steps
        half_h = VIEW_H * zoom / 2
        half_w = VIEW_H * WIDEST_ASPECT * zoom / 2
        for bottom in VIEW_BOTTOMS:
            lowest = half_h + bottom
            for cy in (lowest, max(lowest, highest)):
                for cx in reach:
                    # A picture moves `rate` of the camera's way: the view slides over it by
                    # the rest.
                    fx = start[0] + (1 - rate) * (cx - start[0])
                    fy = start[1] + (1 - rate) * (cy - start[1])
                    xs += [fx - half_w, fx + half_w]
                    ys += [fy - half_h, fy + half_h]
    return min(xs), max(xs), min(ys), max(ys)


def columns(left, right, width, anchor):
    """Centres of pictures `width` wide, one edge on `anchor`, side by side over [left, right]."""
    first = anchor + math.floor((left - anchor) / width) * width
    count = int(math.ceil((right - first) / width - 1e-9))
    return [first + (i + 0.5) * width for i in range(count)]


class Layout:
    """Names the pictures of a backdrop one after another: Backdrop_0, Backdrop_1, ..."""

    def __init__(self, scene):
        self.scene = scene
        self.count = 0

    def add(self, texture, x, y, w, h, layer, rate):
        picture(self.scene, "Backdrop_%d" % self.count, texture, x, y, w, h, layer, parallax=rate)
        self.count += 1


def club_wall(layout, start, left, right, lowest, highest, rate, pieces=None):
    """The club's back wall over [left, right] from `lowest` to `highest`, as it lies with the
    camera at `start`: brick, the posters and neon at the height the default view shows them,
    the lighting rig just above that view's top and the dark room above the rig. Tile edges
    fall on the edges of the view at `start`. `pieces`, when given, hangs the posters and neon
    by hand: (index in WALL_PIECES, x, height above the start's centre) each."""
    rig_top = start[1] + VIEW_H / 2 + RIG_ABOVE_VIEW
    bottom = rig_top - math.ceil((rig_top - lowest) / WALL_H - 1e-9) * WALL_H
    for row in range(int(round((rig_top - bottom) / WALL_H))):
        for x in columns(left, right, WALL_W, start[0] - VIEW_W / 2):
            layout.add("Bg_Club_0", x, bottom + (row + 0.5) * WALL_H, WALL_W, WALL_H, FAR_LAYER,
                       rate)
    if pieces is None:
        # As if hung by hand rather than as a pattern: a fixed, uneven spacing and height.
        spacing = [5.5, 4.0, 6.5, 5.0, 4.5, 7.0]
        heights = [2.3, 1.3, 1.7, 2.2, 1.4, 1.9]
        pieces, x = [], left + 2.0
        while x < right - 2.0:
            i = len(pieces)
            pieces.append((i % len(WALL_PIECES), x, heights[i % len(heights)]))
            x += spacing[i % len(spacing)]
    for index, x, height in pieces:
        texture, w, h = WALL_PIECES[index]
        layout.add(texture, x, start[1] + height, w, h, FAR_LAYER, rate)
    for x in columns(left, right, RIG_W, start[0] - VIEW_W / 2):
        layout.add("Bg_Club_Rig", x, rig_top - RIG_H / 2, RIG_W, RIG_H, FAR_LAYER, rate)
    if highest > rig_top:
        # Plain cover is as sharp at any size.
        layout.add("TintSquare", (left + right) / 2, (rig_top + highest) / 2, right - left,
                   highest - rig_top, FAR_LAYER, rate)


def club_backdrop(scene, start, reach, floor, highest):
    """The club behind a level, in three depths drifting with the camera: the back wall
    (0.9 of the camera's movement), the stage gear and the bar (0.7), the crowd (0.5). Each
    covers whatever part of it any view can show for players anywhere between the two x of
    `reach` and a camera centred as high as `highest`; at the start the wall fills the view
    as it does behind the main menu."""
    layout = Layout(scene)
    lift = max(VIEW_H * MAX_ZOOM / 2 + VIEW_BOTTOMS[1], highest) - start[1]
    gear_bottom, crowd_bottom = floor - GEAR_SINK, floor - CROWD_SINK
    # The gear strip's floor and the cover under it hide the wall below them; the strip
    # rises less than the wall as the camera climbs, so the wall reaches down the most at
    # the camera's highest.
    gear_floor = gear_bottom + units(GEAR_FLOOR_PIXELS)
    lowest = min(gear_floor, gear_floor + (GEAR_RATE - FAR_RATE) * lift)
    left, right, _, top = seen_span(FAR_RATE, start, reach, highest)
    club_wall(layout, start, left, right, lowest, top + SPARE, FAR_RATE)

    # The near strips stand below the floor's top, so their feet never show; as the camera
    # rises they rise with it by their rate, and plain cover under each keeps the gap below
    # them dark.
    for texture, width, height, bottom, layer, rate in (
            ("Bg_Club_1", GEAR_W, GEAR_H, gear_bottom, GEAR_LAYER, GEAR_RATE),
            ("Bg_Club_2", CROWD_W, CROWD_H, crowd_bottom, CROWD_LAYER, CROWD_RATE)):
        left, right, _, _ = seen_span(rate, start, reach, highest)
        centres = columns(left, right, width, start[0] - VIEW_W / 2)
        for x in centres:
            layout.add(texture, x, bottom + height / 2, width, height, layer, rate)
        cover = rate * lift + SPARE
        layout.add("TintSquare", (centres[0] + centres[-1]) / 2, bottom - cover / 2,
                   len(centres) * width, cover, layer, rate)


def button_prompts(scene, y_floor):
    """The two key hints the floor buttons show: they ride over the players, so each shows
    over whoever stands at a button."""
    for name, texture, leader, height in (
            ("GuitaristButtonPrompt", "Prompt_KeypadPlus", "player", 1.6),
            ("DrummerButtonPrompt", "Prompt_E", "drummerPlayer", 1.5)):
        scene.add(name, {
            "Components::Transform": transform(0, y_floor + 3, 0.6, 0.6),
            "Components::Sprite": sprite(texture, 9, alpha=0.0),
            "FollowBehavior": {"followOffset": vec2(0, height), "objectToFollow": leader},
        })


def hazard(scene, name, texture, left, y_floor, width, height):
    """Spikes or fire standing on the floor, deadly to both players."""
    return scene.add(name, {
        "Components::Transform": transform(left + width / 2, y_floor + height / 2, width, height),
        "Components::Physics": body(mass=0.0),
        # A little inside the art, so what kills is what looks sharp or hot.
        "Components::Collider": box(width - 0.2, height - 0.1, group=2, kinematic=False),
        "Components::Sprite": sprite(texture, PROP_LAYER),
        "DeadlyToPlayers": {"p1Name": "player", "p2Name": "drummerPlayer"},
    })


def rail(scene, name, left, right, y, live=True):
    """A rail from `left` to `right` at height `y` (its centre) that the guitarist grinds.
    One that is not live starts switched off, for a button's ActivateRailButton (whose
    ChangeTextureButton should show it "Rail_On" as it comes alive)."""
    width = right - left
    return scene.add(name, {
        "Components::Transform": transform((left + right) / 2, y, width, 0.25),
        "Components::Physics": body(mass=0.0),
        "Components::Collider": box(width, 0.25),
        "Components::Sprite": tiled_sprite("Rail_On" if live else "Rail_Off", GEOMETRY_LAYER),
        "Tag": {"tag": "Grindable" if live else "Rail"},
        "GrindingRailComponent": {"startInactive": "0" if live else "1"},
    })


def rail_button(scene, name, x, surface, rail_name):
    """A floor button that switches the rail `rail_name` on."""
    actions = {"ActivateRailButton": {"objectName": rail_name}}
    actions.update(shows(rail_name, "Rail_On"))
    return button(scene, name, x, surface, actions)


def one_way_platform(scene, name, left, top, width):
    """A thin platform the guitarist jumps up through from below and stands on."""
    return solid(scene, name, left, top - 0.25, width, 0.25,
                 extra={"PassablePlatform": {"playerToLetPass": "player"},
                        "Components::Sprite": tiled_sprite("Tile_Platform", GEOMETRY_LAYER)})


def door(scene, name, left, bottom, height):
    """A door the guitarist opens with G from its right-hand side only."""
    return scene.add(name, {
        "Components::Transform": transform(left + 0.5, bottom + height / 2, 1, height),
        "Components::Physics": body(mass=0.0),
        "Components::Collider": box(1, height),
        "Components::Sprite": sprite("ClosedDoor", GEOMETRY_LAYER),
        "DoorTrigger": {},
    })


def players(scene, drummer_x, guitarist_x, y_floor, drummer_tuning=None, guitarist_tuning=None):
    """Both players standing on the floor, with the throw's hint and the buttons' prompts."""
    drummer(scene, drummer_x, y_floor, drummer_tuning)
    guitarist(scene, guitarist_x, y_floor, guitarist_tuning)
    throw_hint(scene, drummer_x, y_floor)
    button_prompts(scene, y_floor)


def end_level(scene, file_name, next_level, right, y_floor, start):
    """The goal against the level's right-hand wall at `right`, leading to `next_level`; the
    fade-in over the players' `start` (x); the hidden cursor; then writes data/`file_name`."""
    goal(scene, right - GOAL_W / 2, y_floor, next_level, width=GOAL_W)
    fade_in(scene, start, y_floor + 4)
    hidden_cursor(scene)
    scene.write(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data",
                             file_name))


def begin_level(scene, backdrop, music, drummer_x, guitarist_x, left, right, y_floor):
    """The level's backdrop (`club_backdrop` or the roof's) for players starting at
    `drummer_x` and `guitarist_x` between walls at `left` and `right`, and its music theme."""
    backdrop(scene, camera_start(drummer_x, guitarist_x, y_floor), (left, right), y_floor,
             y_floor + 10)
    scene.add("Music", {"SoundEmitter": {"SoundName": music}})


# The walls at a level's ends: thick, so the camera following the players up to either end
# never shows the world's edge.
END_WALL = 12


def end_walls(scene, left, right, y_floor, texture="Tile_Wall"):
    """The walls that close the level at `left` and `right`, standing on the floor."""
    block(scene, "LeftWall", left - END_WALL, y_floor, END_WALL, 12, texture, texture)
    block(scene, "RightWall", right, y_floor, END_WALL, 12, texture, texture)
