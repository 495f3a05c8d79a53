"""Writes data/Skylights.json: the second level on the venue's roof at night.

    python3 tools/levels/skylights.py
    python3 tools/levels/skylights_runs.py     # then rewrite its recorded runs

The idea, in a sentence: the two split up across the roof, the guitarist along the
catwalks and live rails up high, the drummer over the skylights down on the roof, each
opening the other's way, and meet again to cross the last skylight from the water tower's
stand together.

1. The drummer comes up the stairs into the hut; the guitarist double-jumps onto its roof,
   drops off its far side and opens its door. Both jump a fire jet and spikes, and part:
   the guitarist double-jumps up onto the first catwalk, the drummer stays on the roof.
2. Over the first skylight at once: the drummer with a jump and a dash, the guitarist on
   the live rail above it. The guitarist's button on the next catwalk opens the drummer's
   gate under it.
3. Beyond the gate the drummer pushes the crate against the air handler and climbs onto
   it, into the duct on top that only he fits, where a button brings the high rail over the
   second skylight to life. The guitarist rides it across while the drummer comes out of
   the duct's far end and jumps and dashes over the skylight's spikes.
4. The stair tower has a gate at each level. The guitarist's button on the catwalk opens
   the low one, which only the drummer fits through; the drummer's button beyond it opens
   the high one for the guitarist.
5. From the end of the catwalk beyond the vent wall the guitarist opens its door for the
   drummer (a door answers him at any height), and hops the gap to the next catwalk.
6. The drummer walks through the arch at the foot of the chimney, which only he fits, and
   presses the button that opens the chimney's gate for the guitarist.
7. The pyro row, a breather: the guitarist double-jumps the gaps between the catwalks, the
   drummer the fire jets and spikes under them. The guitarist drops off the last catwalk
   beside the drummer, and both jump the spikes in the yard.
8. The water tower's stand is higher than any jump: the drummer throws the guitarist up
   onto it, then jumps onto the speaker at its foot, which throws him up after him. From
   the stand he throws the guitarist again, onto the rail high over the last skylight.
9. The rail carries the guitarist over both panes of the last skylight onto the exit
   hut's roof, and he drops in through the skylight in it. The drummer hops down onto the
   frame between the panes, jumps and dashes over the far one and walks in under the
   hut's wall; the goal is inside.

Nothing can lock a player out. The gates stay open once pressed and the rails live once
switched on. The guitarist double-jumps from the roof up onto any catwalk, so one who
drops off his route climbs back to it (the low gaps are too low for him, the skylights too
wide); the drummer's jump reaches no catwalk from the roof. The crate can be pushed from
either side, and the sill before the first gate stops it short of the first skylight. Both
doors are opened by the guitarist from the side he comes to, the drummer waiting on the
other: the hut's, where the drummer starts, and the vent wall's, which the guitarist
passes over on his catwalk. At the stand the throw and the speaker put the two back on it
whenever they want: from the frame its speaker bounces the drummer up onto the stand, and
the drummer, facing the stand, throws the guitarist back up; the drummer gets back over
the far pane and in and out of the exit hut by himself. Falling into a skylight, or into
the fire or onto the spikes, costs the level (the lose screen's Restart).
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from roof import roof_backdrop, roof_block, roof_wall
from scene import (END_WALL, GEOMETRY_LAYER, PROP_LAYER, SIGN_LAYER, begin_level, crate, door,
                   end_level, end_walls, floor_button, hazard, picture, players, rail, rail_button,
                   Scene, solid, sprite, tiled_sprite)

F = 1.5
LEFT = -10.0
MUSIC = "QV_Music_RoofThemeLoop"
SIDE = "Tile_RoofWall"
# The catwalks' top. A player lands on a catwalk whose middle his own passes on the way up:
# the guitarist's double jump from the roof does (by 0.4), the drummer's jump from the roof
# falls short (by 0.8).
HIGH = F + 3.75
CATWALK_THICKNESS = 0.25
# The walls under the catwalks reach up to them.
UNDERSIDE = HIGH - CATWALK_THICKNESS
GATE_HEIGHT = 2.25
SILL_HEIGHT = 0.5
# The gaps at the foot of the columns and of the exit hut's wall fit the drummer (1.5
# high), not the guitarist (1.75).
TUNNEL = 1.6
# The skylights are as deep as the fire and spikes in them stand high, and a little more:
# the view, whose bottom edge stays near the roof's foot, shows them.
SKYLIGHT_DEPTH = 1.25
FIRE_HEIGHT = 1.0
SPIKES_HEIGHT = 0.5
# The stand is higher than any jump; the columns rise out of anyone's reach.
STAND_HEIGHT = 4.5
TOWER_TOP = F + 10.5
DECOR_LAYER = 4

# The roof, broken by the skylights.
SKY1 = (20.0, 27.0)
SKY2 = (SKY1[1] + 21.0, SKY1[1] + 28.5)
TOWER = SKY2[1] + 8.5
# The vent wall's door (section 5) and the chimney (section 6).
VENT = TOWER + 6.0
CHIMNEY = VENT + 8.0
# Where the catwalks break over the pyro row (section 7): each gap is within a double jump,
# and what stands under it within the drummer's jump.
PYRO = [CHIMNEY + 6.5 + 9.0 * i for i in range(4)]
GAP = 3.5
LAST_CATWALK_END = PYRO[-1] + GAP + 5.0
# The last skylight is two panes either side of a frame. The near pane is within the
# drummer's hop down from the stand, the far one within his jump and dash from the frame and
# beyond the guitarist's double jump from anywhere.
SKY3 = (LAST_CATWALK_END + 25.0, LAST_CATWALK_END + 38.0)
FRAME = (SKY3[0] + 3.0, SKY3[0] + 7.0)
RIGHT = SKY3[1] + 13.0

s = Scene("Skylights")

# The drummer starts in the stair hut, the guitarist outside it. The hut's roof is within
# the guitarist's double jump, not the drummer's jump.
HUT_LEFT, HUT_RIGHT, HUT_TOP = -7.0, -1.0, F + 2.75
DRUMMER_START, GUITARIST_START = -4.0, -8.5
begin_level(s, roof_backdrop, MUSIC, DRUMMER_START, GUITARIST_START, LEFT, RIGHT, F)


def catwalk(name, left, right):
    """A steel catwalk the players jump up through from below and walk on."""
    solid(s, name, left, UNDERSIDE, right - left, CATWALK_THICKNESS,
          extra={"PassablePlatform": {"playerToLetPass": "player"},
                 "Components::Sprite": tiled_sprite("Tile_RoofPlatform", GEOMETRY_LAYER)})


def gate(name, left, bottom, height):
    """A closed gate: solid until its button takes the collider away."""
    solid(s, name, left, bottom, 1, height,
          extra={"Components::Sprite": sprite("ClosedDoor", GEOMETRY_LAYER)})


def speaker(name, left):
    """A speaker facing up: it throws the drummer 4.5 units up. Each stands against a wall
    or at a pit's edge: in a gap narrower than a player beside it, he would be caught."""
    solid(s, name, left, F, 1, 0.5, tag="Bounceable",
          extra={"Components::Sprite": sprite("BouncePad", PROP_LAYER)})


def skylight(name, left, right, texture, height):
    """A gap in the roof down to the stage's pyro or the rigging's spikes below it."""
    roof_block(s,name + "Bottom", left, F - SKYLIGHT_DEPTH - 1, right - left, 1)
    if texture == "Hazard_Fire":
        # One jet a unit: no gap between them a player slips through.
        for i in range(int(right - left)):
            hazard(s, "%sFire%d" % (name, i), texture, left + i, F - SKYLIGHT_DEPTH, 1, height)
    else:
        hazard(s, name + "Spikes", texture, left, F - SKYLIGHT_DEPTH, right - left, height)


edges = [LEFT - END_WALL, SKY1[0], SKY1[1], SKY2[0], SKY2[1], SKY3[0], FRAME[0], FRAME[1],
         SKY3[1], RIGHT + END_WALL]
for i in range(0, len(edges), 2):
    roof_block(s,"Roof%d" % (i // 2), edges[i], F - 2, edges[i + 1] - edges[i], 2)
skylight("FirstSkylight", SKY1[0], SKY1[1], "Hazard_Fire", FIRE_HEIGHT)
skylight("SecondSkylight", SKY2[0], SKY2[1], "Hazard_Spikes", SPIKES_HEIGHT)
skylight("LastSkylight", SKY3[0], FRAME[0], "Hazard_Fire", FIRE_HEIGHT)
skylight("LastSkylightBeyondFrame", FRAME[1], SKY3[1], "Hazard_Fire", FIRE_HEIGHT)
end_walls(s, LEFT, RIGHT, F, SIDE)

# A speaker throws the drummer 4.5 units up, onto the water tower's stand; the guitarist it
# hardly lifts.
players(s, DRUMMER_START, GUITARIST_START, F, {"drummerBounce": 15.0}, {"guitaristBounce": 1.0})

# --- 1. Out of the stair hut; a fire jet and spikes; the parting --------------------------------
roof_wall(s,"HutWall", HUT_LEFT, F, 1, GATE_HEIGHT)
roof_block(s,"HutRoof", HUT_LEFT, F + GATE_HEIGHT, HUT_RIGHT - HUT_LEFT, HUT_TOP - F - GATE_HEIGHT)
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
# The crate beyond the gate, pushed back through it, stops here rather than going on into
# the skylight; the drummer hops it. The room between it and the gate is wider than a player.
roof_block(s,"GateSill", FIRST_GATE - 2.5, F, 1.0, SILL_HEIGHT)
roof_wall(s,"FirstPartition", FIRST_GATE, F + GATE_HEIGHT, 1, UNDERSIDE - F - GATE_HEIGHT)

# --- 3. The crate, the air handler's duct and the high rail over the second skylight ---------
# Clear of the catwalk: from the crate the drummer's jump would reach it.
crate(s, "Crate", SECOND_CATWALK[1] + 2.5, F)
# The drummer's jump reaches the air handler's top only from the crate. The duct on top
# starts a unit in, so that he lands before it and walks in; its button is out of the
# guitarist's reach, who does not fit in, and its roof out of the drummer's.
HANDLER_LEFT, HANDLER_RIGHT, HANDLER_TOP = SKY2[0] - 7.0, SKY2[0] - 3.0, F + 2.5
DUCT_ROOF = 0.75
roof_block(s,"AirHandler", HANDLER_LEFT, F, HANDLER_RIGHT - HANDLER_LEFT, HANDLER_TOP - F)
DUCT_LEFT = HANDLER_LEFT + 1.0
roof_block(s,"DuctRoof", DUCT_LEFT, HANDLER_TOP + TUNNEL, HANDLER_RIGHT - DUCT_LEFT, DUCT_ROOF)
picture(s, "DuctShadow", "TintSquare", (DUCT_LEFT + HANDLER_RIGHT) / 2, HANDLER_TOP + TUNNEL / 2,
        HANDLER_RIGHT - DUCT_LEFT, TUNNEL, DECOR_LAYER, alpha=0.45)
rail_button(s, "DuctButton", DUCT_LEFT + 1.5, HANDLER_TOP, "HighRail")
# The drummer's head passes under it even from the air handler; the guitarist's double
# jump from the end of the catwalk reaches it.
rail(s, "HighRail", SECOND_CATWALK[1] + 2.0, SKY2[1] - 0.5, F + 6.5, live=False)

# --- 4. The stair tower: the low gate for the drummer, the high gate for the guitarist --------
# The catwalk ends just beyond the vent wall (section 5): from its end the guitarist opens
# the wall's door.
catwalk("ThirdCatwalk", SKY2[1] + 1.5, VENT + 1.5)


def column(name, left, low_gate):
    """A column from the roof up out of anyone's reach, with a gap at its foot that fits
    only the drummer (closed by `low_gate` if given) and a gate where the catwalk runs
    through it."""
    if low_gate:
        gate(low_gate, left, F, TUNNEL)
    roof_wall(s,name + "Base", left, F + TUNNEL, 1, UNDERSIDE - F - TUNNEL)
    gate(name + "Gate", left, HIGH, GATE_HEIGHT)
    roof_wall(s,name + "Top", left, HIGH + GATE_HEIGHT, 1, TOWER_TOP - HIGH - GATE_HEIGHT)


floor_button(s, "ThirdCatwalkButton", TOWER - 4.5, HIGH, "LowGate")
column("Tower", TOWER, "LowGate")
floor_button(s, "TowerButton", TOWER + 1.5, F, "TowerGate")

# --- 5. The vent wall: its door, opened by the guitarist from the catwalk beyond it -----------
door(s, "VentDoor", VENT, F, GATE_HEIGHT)
roof_wall(s,"VentWall", VENT, F + GATE_HEIGHT, 1, UNDERSIDE - F - GATE_HEIGHT)
catwalk("FourthCatwalk", VENT + 3.5, PYRO[0])

# --- 6. The chimney: its gate for the guitarist, opened from beyond the arch at its foot ------
column("Chimney", CHIMNEY, None)
floor_button(s, "ChimneyButton", CHIMNEY + 1.5, F, "ChimneyGate")

# --- 7. The pyro row: fire jets and spikes under the gaps between the catwalks; the two meet --
# A guitarist who falls short lands in them.
for i, x in enumerate(PYRO):
    catwalk("PyroCatwalk%d" % i, x + GAP, (PYRO + [LAST_CATWALK_END])[i + 1])
    if i % 2 == 0:
        hazard(s, "PyroFire%d" % i, "Hazard_Fire", x + (GAP - 1.0) / 2, F, 1, FIRE_HEIGHT)
    else:
        hazard(s, "PyroSpikes%d" % i, "Hazard_Spikes", x + (GAP - 2.0) / 2, F, 2.0,
               SPIKES_HEIGHT)

# --- 8. The water tower's stand: the throw, the speaker, the throw onto the last rail ---------
hazard(s, "YardSpikes", "Hazard_Spikes", LAST_CATWALK_END + 9.0, F, 2.0, SPIKES_HEIGHT)
STAND_LEFT, STAND_RIGHT, STAND_TOP = SKY3[0] - 6.0, SKY3[0], F + STAND_HEIGHT
speaker("StandSpeaker", STAND_LEFT - 1.0)
roof_block(s,"Stand", STAND_LEFT, F, STAND_RIGHT - STAND_LEFT, STAND_HEIGHT)
picture(s, "WaterTower", "Roof_WaterTower", STAND_LEFT + 1.5, STAND_TOP + 1.125, 1.5, 2.25,
        DECOR_LAYER)
# Over the drummer's head even as he jumps from the stand (his touch would switch it off
# under the guitarist), out of the guitarist's double jump: only the throw reaches it.
rail(s, "LastRail", SKY3[0] + 0.5, SKY3[1] + 1.0, STAND_TOP + 5.0)

# --- 9. Over the last skylight; the exit hut ---------------------------------------------------
# On the frame between the panes: back up onto the stand for a drummer who crossed before the
# throw.
speaker("FrameSpeaker", FRAME[0])
# The guitarist comes in through the skylight in its roof, onto which the rail flings him;
# the drummer walks in and out under its wall, through a gap only he fits. The goal is
# inside.
EXIT_LEFT = SKY3[1] + 3.0
EXIT_TOP, EXIT_ROOF = F + STAND_HEIGHT, 0.5
EXIT_SKYLIGHT = (EXIT_LEFT + 2.0, EXIT_LEFT + 4.0)
roof_wall(s,"ExitWall", EXIT_LEFT, F + TUNNEL, 1, EXIT_TOP - EXIT_ROOF - F - TUNNEL)
roof_block(s,"ExitRoof", EXIT_LEFT, EXIT_TOP - EXIT_ROOF, EXIT_SKYLIGHT[0] - EXIT_LEFT, EXIT_ROOF)
roof_block(s,"ExitRoofBeyondSkylight", EXIT_SKYLIGHT[1], EXIT_TOP - EXIT_ROOF,
           RIGHT - EXIT_SKYLIGHT[1], EXIT_ROOF)
picture(s, "ExitShadow", "TintSquare", (EXIT_LEFT + RIGHT) / 2, (F + EXIT_TOP - EXIT_ROOF) / 2,
        RIGHT - EXIT_LEFT, EXIT_TOP - EXIT_ROOF - F, DECOR_LAYER, alpha=0.45)
picture(s, "ExitSign", "Roof_ExitSign", EXIT_LEFT + 0.75, EXIT_TOP + 0.5, 1.5, 0.75,
        DECOR_LAYER)

end_level(s, "Skylights.json", "WaterTower.json", RIGHT, F, (DRUMMER_START + GUITARIST_START) / 2)
