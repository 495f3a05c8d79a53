"""Building blocks for the game's hand-laid scene files.

A scene is written the way the game's own exporter writes it: every leaf value a JSON
string, objects in the order they were added. Level art is 128 pixels per world unit, so
a tile is one unit square and a prop of 128 x 64 pixels is 1 x 0.5 units.
"""
import json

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


def drummer(scene, x, y_floor, tuned=None):
    # The collider is narrower than the drawn quad, whose sides are mostly air.
    y = y_floor + 0.75
    return scene.add("drummerPlayer", {
        "Components::Transform": transform(x, y, 1.0603125, 1.555125),
        "Components::Physics": body(),
        "Components::Collider": box(0.7, 1.5, group=0, static=False),
        "Components::Sprite": sprite("DrummerIdle", PLAYER_LAYER),
        "Components::Animation": {},
        "GravityComponent": gravity(PLAYER_GRAVITY),
        "PlayerController::DrummerPlayerController": tuning(tuned),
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
    """A static block: one collider, drawn by the tiles laid over it separately."""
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


def tiles(scene, prefix, left, bottom, columns, rows, top_texture, fill_texture=None,
          layer=GEOMETRY_LAYER):
    """Picture-only tiles, one unit each, the top row in `top_texture`."""
    for row in range(rows):
        texture = top_texture if row == rows - 1 or not fill_texture else fill_texture
        for column in range(columns):
            scene.add("%s_%d_%d" % (prefix, column, row), {
                "Components::Transform": transform(left + column + 0.5, bottom + row + 0.5),
                "Components::Sprite": sprite(texture, layer),
            })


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


def floor_button(scene, name, x, surface, gate_name):
    """A button on the surface at height `surface` that opens the gate `gate_name`: its
    collider goes and it shows the open door. The art is drawn on a unit square, its centre
    half a unit up: a player standing on the surface is within the half-unit reach of it."""
    return scene.add(name, {
        "Components::Transform": transform(x, surface + 0.5, 1, 1),
        "Components::Sprite": sprite("ButtonON_prop_01", PROP_LAYER),
        "ButtonUpdateComponent": {"activated": "0"},
        "DeactivateColliderButton": {"objectName": gate_name},
        "ChangeTextureButton": {"objectName1": gate_name, "textureToSet1": "OpenDoor",
                                "objectName2": "", "textureToSet2": ""},
    })


def goal(scene, x, y_floor, next_level, width=2.5, height=2.5):
    """The goal both players must touch together, standing on the floor at `x`."""
    return scene.add("goal", {
        "Components::Transform": transform(x, y_floor + height / 2, width, height),
        "Components::Physics": body(mass=0.0),
        "Components::Collider": box(width, height, group=2, kinematic=False),
        "Components::Sprite": sprite("Goal", PROP_LAYER),
        "WinOnCollide": {"NameOfNextLevel": next_level, "p1Name": "player",
                         "p2Name": "drummerPlayer"},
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
