/*
 * Turns authored poses into drawn frames. Key poses are sampled and blended field by field through
 * one shared field list, with a linear or a monotone cubic curve per segment. Stride and push
 * helpers compute foot paths. Solve turns a pose into a skeleton, placing knees and elbows with
 * two-bone IK. Painter maps world points into cell pixels through the pose's stretch and spin, and
 * queues shapes in call order. Render then paints the whole queue at once, so every Part and Plain
 * call must come before Render.
 */
#include "CharacterRig.h"

#include <algorithm>
#include <cmath>

namespace Art::Rig {

float Len(Point a) {
    return std::sqrt(a.x * a.x + a.y * a.y);
}

Point FromDown(float degrees) {
    const float r = degrees * kPi / 180.0f;
    // At 0 degrees this gives (0,-1), straight down; at 90 it gives (1,0), forward.
    return {std::sin(r), -std::cos(r)};
}

Point FromUp(float degrees) {
    const float r = degrees * kPi / 180.0f;
    // At 0 degrees this gives (0,1); at 90 it gives (1,0), forward.
    return {std::sin(r), std::cos(r)};
}

Point Turn(Point v, float degrees) {
    const float r = degrees * kPi / 180.0f;
    const float c = std::cos(r), s = std::sin(r);
    // The standard rotation matrix: turning (1,0) by 90 gives (0,1).
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

float Smooth(float t) {
    t = Clamp(t, 0.0f, 1.0f);
    // The ends and middle are fixed: Smooth(0)=0, Smooth(0.5)=0.5, Smooth(1)=1, with zero slope at
    // both ends.
    return t * t * (3 - 2 * t);
}

float Clamp(float v, float lo, float hi) {
    return std::min(hi, std::max(lo, v));
}

float Frac(float v) {
    // For example, Frac(-0.25) = -0.25 - (-1) = 0.75.
    return v - std::floor(v);
}

namespace {

// Every animated number of a pose, so blending and splines treat them alike.
std::vector<float*> Fields(Pose& p) {
    // Every pose is read in this one order, so index n names the same field across all the poses
    // being combined. A field left out of this list is neither blended nor splined; it keeps the
    // value of the first pose.
    return {&p.hip.x,          &p.hip.y,      &p.lean,        &p.headTilt,    &p.footNear.x,
            &p.footNear.y,     &p.footFar.x,  &p.footFar.y,   &p.toeNear,     &p.toeFar,
            &p.handNear.x,     &p.handNear.y, &p.handFar.x,   &p.handFar.y,   &p.spin,
            &p.pivot.x,        &p.pivot.y,    &p.stretch,     &p.flutter,     &p.wind,
            &p.blink,          &p.mouth,      &p.brow,        &p.stickNear,   &p.stickFar,
            &p.sticksPocketed, &p.guitarHeld, &p.guitarPos.x, &p.guitarPos.y, &p.guitarAngle,
            &p.speedLines,     &p.dust,       &p.spinArcs,    &p.effectPhase};
}

// Two bones from root towards target; the middle joint bends to the forward side (knees) or
// the backward side (elbows). An unreachable target is approached as far as the bones go.
void TwoBone(Point root, Point target, float l1, float l2, bool bendForward, Point* mid,
             Point* end) {
    Point v = Sub(target, root);
    float d = Len(v);
    // A target lying on the root has no direction, so the chain points straight down instead of
    // dividing by zero.
    const Point dir = d > 1e-6f ? Mul(v, 1.0f / d) : Point{0, -1};
    // The end is clamped to just short of full extension. The returned end can therefore fall
    // short of the target.
    const float reach = (l1 + l2) * 0.9995f;
    // The smallest distance at which the two bones can still form a triangle, kept above zero so
    // the division below stays defined.
    const float least = std::fabs(l1 - l2) + 1e-4f;
    d = Clamp(d, least, reach);
    *end = Add(root, Mul(dir, d));
    // This is the distance along dir from the root to the foot of the perpendicular dropped from
    // the middle joint. For l1=l2=1 and d=1, a=0.5 and h=sqrt(0.75)≈0.866.
    const float a = (l1 * l1 - l2 * l2 + d * d) / (2 * d);
    // Clamped at zero so rounding near full reach cannot feed sqrt a negative.
    const float h = std::sqrt(std::max(0.0f, l1 * l1 - a * a));
    // This is dir turned 90° one way or the other. For a leg pointing down, (0,-1), forward
    // bending gives (1,0), a knee towards +x. Backward bending gives (-1,0), an elbow towards -x.
    const Point n = bendForward ? Point{-dir.y, dir.x} : Point{dir.y, -dir.x};
    *mid = Add(Add(root, Mul(dir, a)), Mul(n, h));
}

}  // namespace

Pose Blend(const Pose& a, const Pose& b, float t) {
    // Fields needs non-const poses, so both inputs are copied. Because t is not clamped, values
    // outside 0..1 extrapolate.
    Pose out = a, pb = b, pa = a;
    std::vector<float*> fo = Fields(out), fa = Fields(pa), fb = Fields(pb);
    for (size_t i = 0; i < fo.size(); ++i) {
        *fo[i] = LerpF(*fa[i], *fb[i], t);
    }
    return out;
}

Pose Sample(const std::vector<Key>& keys, float frame) {
    // With no keys there is nothing to sample, so the default pose is returned.
    if (keys.empty()) {
        return Pose{};
    }
    // Frames outside the keyed range hold the first or last pose.
    if (frame <= keys.front().frame) {
        return keys.front().pose;
    }
    if (frame >= keys.back().frame) {
        return keys.back().pose;
    }
    size_t i = 0;
    // This finds the last key at or before frame, which needs keys sorted by frame. Since frame
    // lies strictly inside the range, k2 exists and span is positive.
    while (i + 1 < keys.size() && keys[i + 1].frame <= frame) {
        ++i;
    }
    const Key& k1 = keys[i];
    const Key& k2 = keys[i + 1];
    const float span = k2.frame - k1.frame;
    const float t = (frame - k1.frame) / span;
    // The earlier key's flag decides how the whole segment into the next key moves.
    if (k1.linear) {
        return Blend(k1.pose, k2.pose, t);
    }
    // A monotone cubic through the keys: moves keep their momentum through a key, but no
    // value ever overshoots its neighbours (a planted foot never dips below the ground).
    const Key& k0 = keys[i > 0 ? i - 1 : i];
    // At either end the missing neighbour repeats the end key itself. Its zero frame gap makes
    // slope return 0.
    const Key& k3 = keys[i + 2 < keys.size() ? i + 2 : i + 1];
    Pose p0 = k0.pose, p1 = k1.pose, p2 = k2.pose, p3 = k3.pose, out = k1.pose;
    std::vector<float*> f0 = Fields(p0), f1 = Fields(p1), f2 = Fields(p2), f3 = Fields(p3),
                        fo = Fields(out);
    // Slopes are per frame, and a zero gap gives zero slope.
    auto slope = [](float a, float b, float dt) { return dt > 0 ? (b - a) / dt : 0.0f; };
    const float t2 = t * t, t3 = t2 * t;
    for (size_t n = 0; n < fo.size(); ++n) {
        const float s01 = slope(*f0[n], *f1[n], k1.frame - k0.frame);
        const float s12 = slope(*f1[n], *f2[n], span);
        const float s23 = slope(*f2[n], *f3[n], k3.frame - k2.frame);
        auto tangent = [](float before, float after, bool atEnd) {
            // The tangent is flat at the first and last keys, and wherever the value turns (the
            // slopes differ in sign or one is zero).
            if (atEnd || before * after <= 0) {
                return 0.0f;
            }
            const float m = 0.5f * (before + after);
            // Capping the average at three times the smaller slope is what prevents overshoot. For
            // before=0.5 and after=4, the average 2.25 is cut to 1.5.
            const float limit = 3.0f * std::min(std::fabs(before), std::fabs(after));
            return std::copysign(std::min(std::fabs(m), limit), m);
        };
        // Per-frame tangents are scaled by span to match the Hermite basis, whose parameter t runs
        // 0..1 across the segment.
        const float m1 = tangent(s01, s12, i == 0) * span;
        const float m2 = tangent(s12, s23, i + 2 >= keys.size()) * span;
        const float a = *f1[n], b = *f2[n];
        *fo[n] = (2 * t3 - 3 * t2 + 1) * a + (t3 - 2 * t2 + t) * m1 + (-2 * t3 + 3 * t2) * b +
                 (t3 - t2) * m2;
    }
    return out;
}

std::function<Pose(int)> LeadInThenLoop(const Pose& brace, std::function<Pose(float)> cycle,
                                        float cyclesPerLoop, int loopStart, int frames) {
    // This must be positive, because the phase below divides by it.
    const int loopLength = frames - loopStart;
    return [brace, cycle = std::move(cycle), cyclesPerLoop, loopStart, loopLength](int frame) {
        // The phase is 0 at loopStart and cyclesPerLoop at the last frame plus one. Lead-in frames
        // get negative phases, so cycle must accept them. For loopStart 4, frames 16 and 2 cycles,
        // frame 10 gives phase 1 and frame 2 gives about -0.33.
        const Pose looped = cycle(cyclesPerLoop * (frame - loopStart) / loopLength);
        if (frame >= loopStart) {
            return looped;
        }
        // The weight eases from 0 at frame 0 to just under 1 at loopStart-1. Frame 2 of a 4-frame
        // lead-in is an even mix.
        return Blend(brace, looped, Smooth(frame / static_cast<float>(loopStart)));
    };
}

FootState StrideFoot(const Body& body, const Stride& stride, float phase) {
    const float ankle = body.ankleHeight;
    const float reach = stride.reach, stance = stride.stance;
    // During stance the ankle slides from +reach to -reach at constant speed: the ground passing
    // under the body.
    if (phase < stance) {
        const float t = phase / stance;
        float toe = 0;
        float rise = 0;
        if (t > 0.65f) {
            // The heel peels off while the toe still pushes.
            const float u = (t - 0.65f) / 0.35f;
            // Toes-up is positive, so this tips the toe down to -28° by the end of stance. Halfway
            // through the peel (u=0.5) it is -7°.
            toe = -28.0f * u * u;
            if (stride.heelRise) {
                // The ankle lifts by the height that the tipped foot length gains, as if the foot
                // pivots on its toe.
                rise = std::sin(-toe * kPi / 180.0f) * (body.footLength - body.footRadius);
            }
        }
        return {{reach * (1 - 2 * t), ankle + rise}, toe};
    }
    const float t = (phase - stance) / (1 - stance);
    const float kick = stride.kick;
    // Smooth carries the foot from -reach to +reach, matching both ends of the stance. The kick
    // term pulls it back early and is zero once t passes about 0.59.
    const float x = -reach + 2 * reach * Smooth(t) -
                    kick * 0.5f * std::sin(kPi * std::min(1.0f, t * 1.7f)) * (1 - t);
    // The lift arc is zero at both ends. The kick adds height only in the first half of the swing,
    // while sin(2πt) is positive.
    const float y = ankle + stride.lift * std::sin(kPi * t) +
                    kick * std::max(0.0f, std::sin(2 * kPi * t)) * (1 - t);
    // The toe starts pointed down at -40° and levels out. From t=0.55 it also tips up, reaching
    // +12° at t=1.
    const float toe = -40.0f * (1 - t) * (1 - t) + 12.0f * Smooth((t - 0.55f) / 0.45f);
    return {{x, y}, toe};
}

void PlaceStrideFeet(const Body& body, const Stride& stride, float phase, float back, Pose* pose) {
    // Frac wraps any phase. The far foot runs half a cycle behind, so one foot is always ahead of
    // the other.
    const FootState nearFoot = StrideFoot(body, stride, Frac(phase));
    const FootState farFoot = StrideFoot(body, stride, Frac(phase + 0.5f));
    pose->footNear = {nearFoot.ankle.x + back, nearFoot.ankle.y};
    pose->toeNear = nearFoot.toe;
    pose->footFar = {farFoot.ankle.x + back, farFoot.ankle.y};
    pose->toeFar = farFoot.toe;
}

Pose PushPose(const Body& body, const PushStyle& style, Pose stand, float phase) {
    Pose p = stand;
    PlaceStrideFeet(body, style.stride, phase, style.feetBack, &p);
    // The bob repeats twice per stride, once per foot. It peaks at phase stance/2, when the near
    // foot is mid-stance under the hip, and again half a cycle later for the far foot.
    const float bob = std::cos(4 * kPi * (phase - style.stride.stance * 0.5f));
    p.hip = {style.hip.x, style.hip.y - style.hipBob * bob};
    // The hip sinks and the torso leans up to 1.5° further as each foot takes the weight.
    p.lean = style.lean + 1.5f * bob;
    p.headTilt = style.headTilt;
    p.handNear = {style.handNear.x, style.handNear.y + 0.01f * bob};
    p.handFar = {style.handFar.x, style.handFar.y + 0.01f * bob};
    p.brow = 1;
    p.mouth = style.mouth + 0.1f * bob;
    // Hair and cloth flutter twice per stride.
    p.flutter = Frac(phase * 2);
    p.wind = 0.1f;
    return p;
}

Skeleton Solve(const Body& body, const Pose& pose) {
    Skeleton s;
    s.hip = pose.hip;
    s.torsoUp = FromUp(pose.lean);
    // This is torsoUp turned clockwise. Upright it is (-1,0), behind a figure facing +x.
    s.torsoBack = {-s.torsoUp.y, s.torsoUp.x};
    s.neckBase = Add(s.hip, Mul(s.torsoUp, body.torsoLength));
    // The sign is flipped because headAngle counts counter-clockwise while lean counts forward.
    s.headAngle = -(pose.lean + pose.headTilt);
    s.headCentre =
        Add(s.neckBase, Mul(FromUp(pose.lean + pose.headTilt), body.neck + body.headRadius));
    s.shoulderNear = Sub(s.neckBase, Mul(s.torsoUp, body.shoulderDrop));
    s.shoulderFar =
        Add(Add(s.shoulderNear, Mul(s.torsoBack, body.depth)), Mul(s.torsoUp, body.depth * 0.3f));
    s.hipNear = Sub(s.hip, Mul(s.torsoBack, body.depth * 0.25f));
    // The near hip sits a quarter depth forward and the far hip half a depth back.
    s.hipFar = Add(s.hip, Mul(s.torsoBack, body.depth * 0.5f));
    // A foot may never sink through the floor, however its toes point.
    const Point footNear = {pose.footNear.x,
                            std::max(pose.footNear.y, AnkleClearance(body, pose.toeNear))};
    const Point footFar = {pose.footFar.x,
                           std::max(pose.footFar.y, AnkleClearance(body, pose.toeFar))};
    // Legs bend forward, so knees point at +x. Arms bend backward. Hand targets are relative to
    // their shoulders, so each target is added to its shoulder.
    TwoBone(s.hipNear, footNear, body.thigh, body.shin, true, &s.kneeNear, &s.ankleNear);
    TwoBone(s.hipFar, footFar, body.thigh, body.shin, true, &s.kneeFar, &s.ankleFar);
    TwoBone(s.shoulderNear, Add(s.shoulderNear, pose.handNear), body.upperArm, body.forearm, false,
            &s.elbowNear, &s.handNear);
    TwoBone(s.shoulderFar, Add(s.shoulderFar, pose.handFar), body.upperArm, body.forearm, false,
            &s.elbowFar, &s.handFar);
    return s;
}

float AnkleClearance(const Body& body, float toeDegrees) {
    const float drop = body.ankleHeight - body.footRadius;
    // These are the heel and toe circle centres relative to the ankle: the same points FootShape
    // uses for the sole.
    const float heel = Turn({-body.heel + body.footRadius, -drop}, toeDegrees).y;
    const float toe = Turn({body.footLength - body.footRadius, -drop}, toeDegrees).y;
    // This lifts the lower centre to one foot radius above the ground. A flat foot (0°) gives
    // footRadius + drop, which is exactly ankleHeight.
    return body.footRadius - std::min(heel, toe);
}

Point ArmReach(const Body& body, float shoulderDegrees, float elbowBend) {
    // The forearm's angle adds the elbow bend to the shoulder's. A shoulder at 0 with a 90° bend
    // gives (forearm, -upperArm).
    return Add(Mul(FromDown(shoulderDegrees), body.upperArm),
               Mul(FromDown(shoulderDegrees + elbowBend), body.forearm));
}

Tone MakeTone(uint32_t rgb, float shadowFactor) {
    const Colour base = Hex(rgb);
    // The shadow leans towards the night purple of the venue rather than plain black.
    return {base, Mix(Shade(base, shadowFactor), Hex(0x3B2A66), 0.18f)};
}

Tone Far(const Tone& t) {
    // The far material's base is the near shadow, and its own shadow is darker still.
    return {t.shadow, Shade(t.shadow, 0.85f)};
}

const Colour Painter::kOutline = Hex(0x1A1423);

// The cosine and sine of the spin are computed once, because every point of the frame goes through
// P.
Painter::Painter(const Cell& cell, const Pose& pose)
    : cell_(cell),
      pose_(pose),
      cos_(std::cos(pose.spin * kPi / 180.0f)),
      sin_(std::sin(pose.spin * kPi / 180.0f)) {}

Point Painter::P(Point w) const {
    // Only x is stretched, about the hip, and this happens before the spin.
    const float sx = pose_.hip.x + (w.x - pose_.hip.x) * pose_.stretch;
    const float dx = sx - pose_.pivot.x, dy = w.y - pose_.pivot.y;
    // A forward flip turns clockwise in a y-up world.
    const float rx = pose_.pivot.x + dx * cos_ + dy * sin_;
    const float ry = pose_.pivot.y - dx * sin_ + dy * cos_;
    // x is centred in the cell and y flipped so world y=0 lands on groundY. With no spin or
    // stretch, (0,0) maps to (width/2, groundY).
    return {cell_.width * 0.5f + rx * cell_.scale, cell_.groundY - ry * cell_.scale};
}

void Painter::Part(const Shape& s, const Tone& tone, bool shaded,
                   std::function<void(Image&)> detail) {
    // Items keep their call order, which is their paint order.
    items_.push_back({s, tone, true, shaded, std::move(detail)});
}

void Painter::Plain(const Shape& s, const Colour& c) {
    // Base and shadow are both the one colour, with no detail.
    items_.push_back({s, {c, c}, false, false, nullptr});
}

void Painter::Render(Image& img) const {
    // Unoutlined items before the first outlined one are effects behind the figure: they go
    // down before the silhouette so the outline stays on top of them.
    size_t firstPart = 0;
    while (firstPart < items_.size() && !items_[firstPart].outlined) {
        img.Fill(items_[firstPart].shape, items_[firstPart].tone.base);
        ++firstPart;
    }
    // Every silhouette goes down before any fill, so an outline never covers a part filled
    // earlier. Only the thin inner lines separate overlapping parts.
    for (size_t i = firstPart; i < items_.size(); ++i) {
        if (items_[i].outlined) {
            img.Fill(Grow(items_[i].shape, kOutlineWidth), kOutline);
        }
    }
    for (size_t i = firstPart; i < items_.size(); ++i) {
        const Item& it = items_[i];
        // Unoutlined items after the first part are painted in sequence, so they can sit in front
        // of earlier parts.
        if (!it.outlined) {
            img.Fill(it.shape, it.tone.base);
            continue;
        }
        img.FillOutlined(it.shape, it.tone.base, kOutline, kInnerLine);
        if (it.shaded) {
            // The part minus itself nudged towards the light (up and forward on screen)
            // leaves the crescent that faces away from it.
            const Bounds& b = it.shape.bounds;
            const float size = std::min(b.x1 - b.x0, b.y1 - b.y0);
            // The shift is in pixels, clamped to 1.5..6. A part whose smaller side is 20 px shifts
            // 4.
            const float shift = Clamp(size * 0.2f, 1.5f, 6.0f);
            img.Fill(Subtract(it.shape, Translate(it.shape, shift, -shift)), it.tone.shadow);
        }
        if (it.detail) {
            // Details go after the shadow, so they are never shaded over.
            it.detail(img);
        }
    }
}

HeadFrame HeadOf(const Body& body, const Skeleton& s, const Pose& pose) {
    const Point up = FromUp(pose.lean + pose.headTilt);
    // fwd is up turned clockwise: (1,0), the facing side, when the head is upright.
    return {s.headCentre, {up.y, -up.x}, up, body.headRadius};
}

void AddDust(Painter& p, const Pose& pose) {
    // No dust gives no circles at all.
    if (pose.dust <= 0) {
        return;
    }
    const Colour c = Hex(0xF4E9D8, 0.75f * pose.dust);
    // The puffs spread outward as effectPhase goes from 0 to 1.
    const float spread = 0.6f + 0.4f * pose.effectPhase;
    for (int i = 0; i < 4; ++i) {
        // Four puffs alternate left and right of the body centre and shrink outward: base radii
        // 0.06 down to 0.03, scaled by 0.7 + dust/2.
        const float side = (i % 2) ? 1.0f : -1.0f;
        const float x = side * (0.14f + 0.12f * i * spread);
        const float r = (0.06f - 0.01f * i) * (0.7f + pose.dust * 0.5f);
        // Each puff's centre is 0.8 radii up, so it dips slightly below the ground line.
        p.Plain(Circle(p.P({x, r * 0.8f}), p.L(r)), c);
    }
}

Shape LimbShape(const Painter& p, Point a, Point b, Point c, float ra, float rb, float rc) {
    // Both cones share radius rb at b, so the two segments meet without a step.
    return Union(Cone(p.P(a), p.P(b), p.L(ra), p.L(rb)), Cone(p.P(b), p.P(c), p.L(rb), p.L(rc)));
}

Shape FootShape(const Painter& p, const Body& body, Point ankle, float toeDegrees) {
    const float drop = body.ankleHeight - body.footRadius;
    // These are the heel and toe centres from AnkleClearance, so an ankle placed at that clearance
    // puts the sole's bottom on the ground.
    const Point heel = Add(ankle, Turn({-body.heel + body.footRadius, -drop}, toeDegrees));
    const Point toe = Add(ankle, Turn({body.footLength - body.footRadius, -drop}, toeDegrees));
    const Shape sole = Capsule(p.P(heel), p.P(toe), p.L(body.footRadius));
    // A short capsule running down from the ankle joins the leg to the sole.
    const Shape ankleJoin = Capsule(p.P(ankle), p.P(Add(ankle, Turn({0.02f, -drop}, toeDegrees))),
                                    p.L(body.footRadius * 0.95f));
    return Union(sole, ankleJoin);
}

Shape WorldPolygon(const Painter& p, const std::vector<Point>& world) {
    std::vector<Point> px;
    px.reserve(world.size());
    for (const Point& w : world) {
        // Each point goes through P, so the polygon follows the figure's stretch and spin.
        px.push_back(p.P(w));
    }
    return Polygon(px);
}

}  // namespace Art::Rig
