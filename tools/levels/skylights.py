"""Writes data/Skylights.json: the second level on the venue's roof at night.

    python3 tools/levels/skylights.py
    python3 tools/levels/skylights_runs.py     # then rewrite its recorded runs

The idea, in a sentence: the two split up across the roof, the guitarist along the
catwalks and live rails up high, the drummer over the skylights down on the roof, each
pressing the buttons that open the other's way, and meet again to cross the last skylight
together from the water tower's stand.

1. The drummer comes up the stairs into the hut; the guitarist double-jumps onto its roof,
   drops off its far side and opens its door. Both jump the first fire jet, and part: the
   guitarist double-jumps up onto the first catwalk, the drummer stays on the roof.
2. Over the first skylight at once: the drummer with a jump and a dash, the guitarist on
   the live rail above it. The guitarist's button on the next catwalk opens the drummer's
   gate under it.
3. Beyond the gate the drummer pushes the crate against the step, climbs it and presses
   the step's button: the high rail over the second skylight comes alive. The guitarist
   rides it across while the drummer jumps and dashes over the skylight's spikes.
4. The stair tower has a gate at each level. The guitarist's button on the catwalk opens
   the low one, which only the drummer fits through; the drummer's button beyond it opens
   the high one for the guitarist.
5. The pyro row: the guitarist double-jumps the gaps between the catwalks, the drummer the
   fire jets under them; the guitarist drops off the last catwalk, and they are together.
6. The water tower's stand is higher than any jump: the drummer throws the guitarist up
   onto it, then jumps onto the speaker at its foot, which throws him up after him.
7. From the stand the guitarist hops onto the rail over the last skylight, the drummer
   jumps and dashes over it. The rail flings the guitarist over the exit's wall; from
   beyond it he opens its door for the drummer, and both jump the spikes to the goal.

Nothing can lock a player out: the gates stay open once pressed and the rails live once
switched on. The guitarist double-jumps from the roof up onto any catwalk, so one who
drops off his route climbs back to it (the tower's low gate is too low for him, the
skylights too wide); the drummer's jump reaches no catwalk, from nothing that stands under
one. The crate can be pushed from either side until it rests against the step; the throw
and the speaker put the two back on the stand whenever they want; a drummer who leaves the
stand for the last skylight before the guitarist has it behind him dashes back and
bounces up again. The doors open from the side the guitarist reaches, while the drummer
waits on the other. Falling into a skylight, or into the fire or onto the spikes, costs
the level (the lose screen's Restart).
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from roof import roof_backdrop
from scene import (END_WALL, GEOMETRY_LAYER, PROP_LAYER, SIGN_LAYER, begin_level, block, crate,
                   door, end_level, end_walls, floor_button, hazard, picture, players, rail,
                   rail_button, Scene, solid, sprite, tiled_sprite)

F = 1.5
LEFT = -10.0
MUSIC = "QV_Music_RoofThemeLoop"
TOP, FILL, SIDE = "Tile_RoofTop", "Tile_RoofFill", "Tile_RoofWall"
# The catwalks' top. A player lands on a catwalk whose middle his own passes on the way up:
# the guitarist's double jump from the roof does (by 0.4), the drummer's jump falls short
# (by 0.8), so nothing the drummer can stand on may be under a catwalk.
HIGH = F + 3.75
CATWALK_THICKNESS = 0.25
GATE_HEIGHT = 2.25
# The low gate in the stair tower fits the drummer (1.5 high), not the guitarist (1.75).
TUNNEL = 1.6
# The skylights are as deep as the fire and spikes in them stand high, and a little more:
# the view, whose bottom edge stays near the roof's foot, shows them.
SKYLIGHT_DEPTH = 1.25
FIRE_HEIGHT = 1.0
SPIKES_HEIGHT = 0.5
# The stand is higher than any jump; the columns reach above anyone's reach.
STAND_HEIGHT = 4.5
TOWER_TOP = F + 10.5
DECOR_LAYER = 4

# The roof, broken by the skylights.
SKY1 = (20.0, 27.0)
SKY2 = (SKY1[1] + 20.0, SKY1[1] + 28.0)
TOWER = SKY2[1] + 8.0
# The vent wall's door (section 5) and the billboard's legs (section 6).
VENT = TOWER + 6.0
BILLBOARD = VENT + 8.0
# Where the catwalks break over the pyro row (section 7): each gap is within a double jump.
PYRO = [BILLBOARD + 6.5, BILLBOARD + 15.5, BILLBOARD + 24.5]
GAP = 3.5
LAST_CATWALK_END = PYRO[-1] + GAP + 5.0
SKY3 = (LAST_CATWALK_END + 25.0, LAST_CATWALK_END + 34.0)
RIGHT = SKY3[1] + 13.0

s = Scene("Skylights")

# The drummer starts in the stair hut, the guitarist outside it. The hut's roof is within
# the guitarist's double jump, not the drummer's jump.
HUT_LEFT, HUT_RIGHT, HUT_TOP = -7.0, -1.0, F + 2.75
DRUMMER_START, GUITARIST_START = -4.0, -8.5
begin_level(s, roof_backdrop, MUSIC, DRUMMER_START, GUITARIST_START, LEFT, RIGHT, F)


def roof_block(name, left, bottom, width, height):
    block(s, name, left, bottom, width, height, TOP, FILL)


def roof_wall(name, left, bottom, height):
    block(s, name, left, bottom, 1, height, SIDE, SIDE)


def catwalk(name, left, right):
    """A steel catwalk the players jump up through from below and walk on."""
    solid(s, name, left, HIGH - CATWALK_THICKNESS, right - left, CATWALK_THICKNESS,
          extra={"PassablePlatform": {"playerToLetPass": "player"},
                 "Components::Sprite": tiled_sprite("Tile_RoofPlatform", GEOMETRY_LAYER)})


def gate(name, left, bottom, height):
    """A closed gate: solid until its button takes the collider away."""
    solid(s, name, left, bottom, 1, height,
          extra={"Components::Sprite": sprite("ClosedDoor", GEOMETRY_LAYER)})


def skylight(name, left, right, texture, height):
    """A gap in the roof down to the stage's pyro or the rigging's spikes below it."""
    roof_block(name + "Bottom", left, F - SKYLIGHT_DEPTH - 1, right - left, 1)
    if texture == "Hazard_Fire":
        # One jet a unit: no gap between them a player slips through.
        for i in range(int(right - left)):
            hazard(s, "%sFire%d" % (name, i), texture, left + i, F - SKYLIGHT_DEPTH, 1, height)
    else:
        hazard(s, name + "Spikes", texture, left, F - SKYLIGHT_DEPTH, right - left, height)


edges = [LEFT - END_WALL, SKY1[0], SKY1[1], SKY2[0], SKY2[1], SKY3[0], SKY3[1], RIGHT + END_WALL]
for i in range(0, len(edges), 2):
    roof_block("Roof%d" % (i // 2), edges[i], F - 2, edges[i + 1] - edges[i], 2)
skylight("FirstSkylight", SKY1[0], SKY1[1], "Hazard_Fire", FIRE_HEIGHT)
skylight("SecondSkylight", SKY2[0], SKY2[1], "Hazard_Spikes", SPIKES_HEIGHT)
skylight("LastSkylight", SKY3[0], SKY3[1], "Hazard_Fire", FIRE_HEIGHT)
end_walls(s, LEFT, RIGHT, F, SIDE)

# A speaker throws the drummer 4.5 units up, onto the water tower's stand; the guitarist it
# hardly lifts.
players(s, DRUMMER_START, GUITARIST_START, F, {"drummerBounce": 15.0}, {"guitaristBounce": 1.0})

# --- 1. Out of the stair hut; the first fire jet; the parting -----------------------------------
roof_wall("HutWall", HUT_LEFT, F, GATE_HEIGHT)
roof_block("HutRoof", HUT_LEFT, F + GATE_HEIGHT, HUT_RIGHT - HUT_LEFT, HUT_TOP - F - GATE_HEIGHT)
door(s, "HutDoor", HUT_RIGHT - 1.0, F, GATE_HEIGHT)
picture(s, "HutShadow", "TintSquare", (HUT_LEFT + HUT_RIGHT) / 2, F + GATE_HEIGHT / 2,
        HUT_RIGHT - HUT_LEFT - 2.0, GATE_HEIGHT, DECOR_LAYER, alpha=0.45)
picture(s, "HazardSign", "Sign_RoofHazards", 6.0, F + 3.0, 2, 1, SIGN_LAYER)
hazard(s, "FirstFire", "Hazard_Fire", 4.0, F, 1, FIRE_HEIGHT)
hazard(s, "FirstSpikes", "Hazard_Spikes", 8.0, F, 1.5, SPIKES_HEIGHT)
catwalk("FirstCatwalk", SKY1[0] - 7.0, SKY1[0])

# --- 2. The first skylight: the drummer's dash, the guitarist's live rail; the first gate -----
# A hop up from the catwalk's end; the rail flings the guitarist onto the next catwalk.
rail(s, "FirstRail", SKY1[0] + 0.5, SKY1[1], HIGH + 0.5)
SECOND_CATWALK = (SKY1[1] + 1.0, SKY1[1] + 10.0)
catwalk("SecondCatwalk", *SECOND_CATWALK)
floor_button(s, "FirstCatwalkButton", SKY1[1] + 5.0, HIGH, "FirstGate")
FIRST_GATE = SKY1[1] + 8.0
gate("FirstGate", FIRST_GATE, F, GATE_HEIGHT)
roof_wall("FirstPartition", FIRST_GATE, F + GATE_HEIGHT, HIGH - CATWALK_THICKNESS - F - GATE_HEIGHT)

# --- 3. The crate, the step's button and the high rail over the second skylight --------------
# Clear of the catwalk: from the crate the drummer's jump would reach it.
crate(s, "Crate", SECOND_CATWALK[1] + 2.5, F)
# The drummer's jump reaches the step's top only from the crate.
STEP_LEFT, STEP_RIGHT, STEP_TOP = SKY2[0] - 6.0, SKY2[0] - 4.0, F + 2.5
roof_block("Step", STEP_LEFT, F, STEP_RIGHT - STEP_LEFT, STEP_TOP - F)
rail_button(s, "StepButton", (STEP_LEFT + STEP_RIGHT) / 2, STEP_TOP, "HighRail")
# The drummer's head passes under it even from the step; the guitarist's double jump from
# the end of the catwalk reaches it.
rail(s, "HighRail", SECOND_CATWALK[1] + 2.0, SKY2[1] - 1.0, F + 6.5, live=False)

# --- 4. The stair tower: the low gate for the drummer, the high gate for the guitarist --------
# It ends just beyond the vent wall: off its end the guitarist drops beside the door.
catwalk("ThirdCatwalk", SKY2[1] + 1.0, VENT + 1.5)


def column(name, left, low_gate):
    """A column from the roof up out of anyone's reach, with a gap at its foot that fits
    only the drummer (closed by `low_gate` if given) and a gate where the catwalk runs
    through it."""
    if low_gate:
        gate(low_gate, left, F, TUNNEL)
    roof_wall(name + "Base", left, F + TUNNEL, HIGH - CATWALK_THICKNESS - F - TUNNEL)
    gate(name + "Gate", left, HIGH, GATE_HEIGHT)
    roof_wall(name + "Top", left, HIGH + GATE_HEIGHT, TOWER_TOP - HIGH - GATE_HEIGHT)


floor_button(s, "ThirdCatwalkButton", TOWER - 4.5, HIGH, "LowGate")
column("Tower", TOWER, "LowGate")
floor_button(s, "TowerButton", TOWER + 1.5, F, "TowerGate")

# --- 5. The vent wall: the guitarist drops off the catwalk beyond it to open its door ----------
door(s, "VentDoor", VENT, F, GATE_HEIGHT)
roof_wall("VentWall", VENT, F + GATE_HEIGHT, HIGH - CATWALK_THICKNESS - F - GATE_HEIGHT)
catwalk("FourthCatwalk", VENT + 3.5, PYRO[0])

# --- 6. The billboard: its gate for the guitarist, opened from under it -------------------------
column("Billboard", BILLBOARD, None)
floor_button(s, "BillboardButton", BILLBOARD + 1.5, F, "BillboardGate")

# --- 7. The pyro row: fire jets under the gaps between the catwalks; the two meet again ------
# Each jet is within the drummer's jump; a guitarist who falls short lands in the fire.
for i, x in enumerate(PYRO):
    catwalk("PyroCatwalk%d" % i, x + GAP, PYRO[i + 1] if i + 1 < len(PYRO) else LAST_CATWALK_END)
    hazard(s, "PyroFire%d" % i, "Hazard_Fire", x + (GAP - 1.0) / 2, F, 1, FIRE_HEIGHT)

# --- 8. The water tower's stand: the throw, the speaker, the throw onto the last rail ---------
hazard(s, "YardSpikes", "Hazard_Spikes", LAST_CATWALK_END + 9.0, F, 2.0, SPIKES_HEIGHT)
STAND_LEFT, STAND_RIGHT, STAND_TOP = SKY3[0] - 6.0, SKY3[0], F + STAND_HEIGHT
# Against the stand: in a gap between them a player would be caught.
solid(s, "Speaker", STAND_LEFT - 1.0, F, 1, 0.5, tag="Bounceable",
      extra={"Components::Sprite": sprite("BouncePad", PROP_LAYER)})
roof_block("Stand", STAND_LEFT, F, STAND_RIGHT - STAND_LEFT, STAND_HEIGHT)
picture(s, "WaterTower", "Roof_WaterTower", STAND_LEFT + 1.5, STAND_TOP + 1.125, 1.5, 2.25,
        DECOR_LAYER)
# Over the drummer's head even as he jumps from the stand (his touch would switch it off
# under the guitarist), out of the guitarist's double jump: only the throw reaches it.
rail(s, "LastRail", SKY3[0] + 0.5, SKY3[1] + 1.0, STAND_TOP + 5.0)

# --- 9. The exit hut: in through the skylight in its roof, its door opened from within -------
# The rail flings the guitarist onto its roof, higher than any jump; the goal is inside.
EXIT_DOOR = SKY3[1] + 3.0
EXIT_TOP = F + 5.0
EXIT_ROOF = 0.5
EXIT_SKYLIGHT = (EXIT_DOOR + 2.0, EXIT_DOOR + 4.0)
door(s, "ExitDoor", EXIT_DOOR, F, GATE_HEIGHT)
roof_wall("ExitWall", EXIT_DOOR, F + GATE_HEIGHT, EXIT_TOP - EXIT_ROOF - F - GATE_HEIGHT)
roof_block("ExitRoof", EXIT_DOOR, EXIT_TOP - EXIT_ROOF, EXIT_SKYLIGHT[0] - EXIT_DOOR, EXIT_ROOF)
roof_block("ExitRoofBeyondSkylight", EXIT_SKYLIGHT[1], EXIT_TOP - EXIT_ROOF,
           RIGHT - EXIT_SKYLIGHT[1], EXIT_ROOF)
picture(s, "ExitShadow", "TintSquare", (EXIT_DOOR + 1.0 + RIGHT) / 2, (F + EXIT_TOP - EXIT_ROOF) / 2,
        RIGHT - EXIT_DOOR - 1.0, EXIT_TOP - EXIT_ROOF - F, DECOR_LAYER, alpha=0.45)
picture(s, "ExitSign", "Roof_ExitSign", EXIT_DOOR - 0.5, F + GATE_HEIGHT + 0.75, 1.5, 0.75,
        DECOR_LAYER)

end_level(s, "Skylights.json", "WaterTower.json", RIGHT, F, (DRUMMER_START + GUITARIST_START) / 2)
