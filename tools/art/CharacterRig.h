#pragma once
// The puppet both player characters are drawn with. A pose is authored in world units with
// y up, the origin on the ground line under the body's centre, the character facing +x:
// where the hip is, how far the torso leans, where each ankle and hand should be. Solving
// it places knees and elbows by two-bone inverse kinematics, so a planted foot stays exactly
// where the pose put it (no sliding) and joints always bend the natural way: knees forward,
// elbows back and down. Key poses are blended field by field, which is how every animation
// is built.
//
// Drawing happens in two passes over a list of parts: first every part grown by the outline
// width in the outline colour (the heavy outer silhouette), then each part with a thin inner
// line in its own colour and its one shadow tone. The light is fixed on screen (upper front),
// so a spinning figure keeps its shading the right way up.
#include <functional>
#include <vector>

#include "Canvas.h"

namespace Art::Rig {

// ---- vector arithmetic (world units or pixels, whichever the caller is in) ----
inline Point Add(Point a, Point b) {
    return {a.x + b.x, a.y + b.y};
}
inline Point Sub(Point a, Point b) {
    return {a.x - b.x, a.y - b.y};
}
inline Point Mul(Point a, float k) {
    return {a.x * k, a.y * k};
}
inline Point LerpPoint(Point a, Point b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}
inline float LerpF(float a, float b, float t) {
    return a + (b - a) * t;
}
float Len(Point a);
// A unit vector at an angle in degrees from straight down, turning forward (+x) when
// positive: the natural way to talk about limbs in a y-up world.
Point FromDown(float degrees);
// A unit vector at an angle in degrees from straight up, turning forward when positive.
Point FromUp(float degrees);
// Rotates a vector counter-clockwise (y up) by degrees.
Point Turn(Point v, float degrees);
float Smooth(float t);  // smoothstep on 0..1
float Clamp(float v, float lo, float hi);
// The fractional part, wrapping a cycle's phase into 0..1 (negative phases too).
float Frac(float v);
constexpr float kPi = 3.14159265f;

// Body proportions in world units.
struct Body {
    float ankleHeight;  // ankle above the sole
    float thigh, shin;  // bone lengths
    float thighRadius, shinRadius;
    float upperArm, forearm;
    float upperArmRadius, forearmRadius, handRadius;
    float torsoLength;   // hip to neck base
    float hipRadius;     // half-width of the pelvis
    float chestRadius;   // half-width of the chest
    float shoulderDrop;  // shoulder joint below the neck base
    float neck;          // neck base to the bottom of the head
    float headRadius;
    float footLength;  // ankle to toe tip
    float heel;        // ankle to heel tip
    float footRadius;  // half the shoe's height
    float depth;       // how far the far limbs sit behind the near ones
};

struct Pose {
    Point hip;                      // pelvis centre
    float lean = 0;                 // torso from vertical, degrees, forward positive
    float headTilt = 0;             // head relative to the torso, degrees, nodding forward positive
    Point footNear, footFar;        // ankle positions
    float toeNear = 0, toeFar = 0;  // sole angle, degrees, toes up positive
    Point handNear, handFar;        // hand positions relative to their own shoulder
    float spin = 0;                 // whole-figure forward rotation (a flip), degrees
    Point pivot;                    // what the figure spins about
    float stretch = 1;              // horizontal stretch about the hip, for fast moves
    float flutter = 0;              // phase (0 to 1) of hair and cloth in the wind
    float wind = 0;                 // 0 hanging, 1 streaming straight back
    float blink = 0;                // 1 eyes shut
    float mouth = 0;                // 0 closed, 1 open wide (effort, shouting)
    float brow = 0;                 // 1 fierce, -1 surprised
    // The drummer's sticks: the angle of each stick from its forearm's direction, degrees
    // counter-clockwise (so from a hanging forearm, positive points it forward).
    float stickNear = 80, stickFar = 80;
    float sticksPocketed = 0;  // 0 in the hands, 1 in the pocket (blended as a switch)
    // The guitarist's guitar: 0 slung on the back, 1 held (then guitarPos/guitarAngle say where).
    float guitarHeld = 0;
    Point guitarPos;        // centre of the guitar's body from the hip, world units
    float guitarAngle = 0;  // direction of the neck, degrees counter-clockwise from +x
    // Effects around the figure.
    float speedLines = 0;   // 0 none, 1 full (dash)
    float dust = 0;         // 0 none, 1 a puff at the feet
    float spinArcs = 0;     // 0 none, 1 motion arcs around a flip
    float effectPhase = 0;  // 0 to 1, scrolls the effects
};

Pose Blend(const Pose& a, const Pose& b, float t);

// A key pose at a (fractional) frame of an animation; Sample eases between neighbours.
struct Key {
    float frame;
    Pose pose;
    bool linear = false;  // blend linearly into the next key instead of easing in and out
};
Pose Sample(const std::vector<Key>& keys, float frame);

// Every joint of a solved pose, in world units.
struct Skeleton {
    Point hip, neckBase, headCentre;
    float headAngle;  // degrees, counter-clockwise (y up); 0 upright, negative nods forward
    Point shoulderNear, shoulderFar, hipNear, hipFar;
    Point kneeNear, kneeFar, ankleNear, ankleFar;
    Point elbowNear, elbowFar, handNear, handFar;
    Point torsoUp;    // unit vector along the spine
    Point torsoBack;  // unit vector from the spine towards the back
};

// The pose of each frame of an animation of `frames` frames that loops from loopStart on: the
// loop runs cyclesPerLoop whole turns of cycle(phase), and the frames before it ease out of
// the brace into that same cycle, so the loop's first frame follows on without a jump.
std::function<Pose(int)> LeadInThenLoop(const Pose& brace, std::function<Pose(float)> cycle,
                                        float cyclesPerLoop, int loopStart, int frames);

// One foot's path through a stride, on a ground that passes under the body: planted and
// sliding back at an even speed for the stance part of the cycle, then lifted, kicked up
// behind and swung through to the front.
struct Stride {
    float reach;   // how far before and behind the hip the foot plants and leaves
    float stance;  // the part of the cycle (0 to 1) the foot is planted
    float lift;    // how high the swinging foot rises
    float kick;    // how far it kicks up behind first
    // Whether the ankle rises as the heel peels off at the end of the stance (a heavy
    // runner rolling over the ball of the foot) or the toes simply point.
    bool heelRise = false;
};
struct FootState {
    Point ankle;
    float toe;  // sole angle, degrees, toes up positive
};
FootState StrideFoot(const Body& body, const Stride& stride, float phase);
// Both feet half a stride apart, the near one at phase, their paths moved back along the
// ground by `back` (behind a body leaning into something).
void PlaceStrideFeet(const Body& body, const Stride& stride, float phase, float back, Pose* pose);

// How a character leans into a block and drives it along: planted steps behind the body,
// which sinks a little as each foot takes the weight.
struct PushStyle {
    Stride stride;
    float feetBack;           // how far behind the body the steps fall
    Point hip;                // the hip between steps
    float hipBob;             // how far it sinks as a foot plants
    float lean, headTilt;     // degrees
    Point handNear, handFar;  // palms on the block, from their shoulders
    float mouth;              // the effort on the face between steps
};
// The push at a phase of its stride cycle (one stride per unit), built on the standing pose.
Pose PushPose(const Body& body, const PushStyle& style, Pose stand, float phase);

Skeleton Solve(const Body& body, const Pose& pose);
// How high the ankle must be for the shoe, tilted by toeDegrees, to just touch the ground.
float AnkleClearance(const Body& body, float toeDegrees);
// Where a hand ends up for a shoulder angle (from down, forward positive) and an elbow bend
// (forward positive), relative to the shoulder.
Point ArmReach(const Body& body, float shoulderDegrees, float elbowBend);

// Where one animation cell lies: its size in pixels, pixels per world unit, and the pixel
// row of the ground line.
struct Cell {
    int width = 0, height = 0;
    float scale = 1;
    float groundY = 0;
};

// Colours of one figure: a base and a shadow tone for each material.
struct Tone {
    Colour base, shadow;
};
Tone MakeTone(uint32_t rgb, float shadowFactor = 0.74f);
// The far limbs are drawn wholly in the shadow tone: depth at a glance.
Tone Far(const Tone& t);

// Collects the parts of one frame and paints them in the house style.
class Painter {
public:
    Painter(const Cell& cell, const Pose& pose);

    // World (y up, figure-relative) to cell pixels, after the figure's stretch and spin.
    Point P(Point world) const;
    float L(float worldLength) const { return worldLength * cell_.scale; }
    const Cell& GetCell() const { return cell_; }

    // A part of the figure: outlined, with a shadow crescent on the side away from the light
    // when shaded. The detail callback paints on top of the part, before the next part.
    void Part(const Shape& s, const Tone& tone, bool shaded = true,
              std::function<void(Image&)> detail = nullptr);
    // Painted with neither outline nor shading (effects behind or in front of the figure).
    void Plain(const Shape& s, const Colour& c);

    void Render(Image& img) const;

    static const Colour kOutline;
    static constexpr float kOutlineWidth = 3.0f;
    static constexpr float kInnerLine = 1.6f;

private:
    struct Item {
        Shape shape;
        Tone tone;
        bool outlined, shaded;
        std::function<void(Image&)> detail;
    };
    Cell cell_;
    Pose pose_;
    float cos_, sin_;
    std::vector<Item> items_;
};

// A point in the head's own frame, in head radii: x towards the face, y up.
struct HeadFrame {
    Point centre, fwd, up;
    float r;
    Point operator()(float x, float y) const {
        return Add(centre, Add(Mul(fwd, x * r), Mul(up, y * r)));
    }
};
HeadFrame HeadOf(const Body& body, const Skeleton& s, const Pose& pose);

// A puff of dust kicked up at the feet (take-offs and heaves), behind the figure.
void AddDust(Painter& p, const Pose& pose);

// Shapes of the common body pieces, in pixels through the painter.
Shape LimbShape(const Painter& p, Point a, Point b, Point c, float ra, float rb, float rc);
Shape FootShape(const Painter& p, const Body& body, Point ankle, float toeDegrees);
// A polygon from world points.
Shape WorldPolygon(const Painter& p, const std::vector<Point>& world);

}  // namespace Art::Rig
