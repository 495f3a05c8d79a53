// The guitarist: taller and slimmer than the drummer, cyan jacket, purple trousers, spiky
// purple hair, a pink guitar slung on the back (brought round into both hands to grind).
#include <algorithm>
#include <cmath>

#include "CharacterSheets.h"

namespace Art {

namespace {

using Rig::Add;
using Rig::ArmReach;
using Rig::Body;
using Rig::Far;
using Rig::Frac;
using Rig::HeadFrame;
using Rig::Key;
using Rig::kPi;
using Rig::Mul;
using Rig::Painter;
using Rig::Pose;
using Rig::Skeleton;
using Rig::Sub;
using Rig::Tone;

// Pixels per world unit for every guitarist sheet: 1.7875 units of quad height come out at
// 143 pixels, the same cell height as the drummer's.
constexpr float kScale = 80.0f;
constexpr float kQuadHeight = 1.7875f;
constexpr float kIdleWidth = 0.8125f;
constexpr float kJumpWidth = 1.4625f;  // also the double jump
constexpr float kRunWidth = 1.86875f;  // also the grind and the push

constexpr int kIdleFrames = 8;
constexpr int kRunFrames = 30;
constexpr int kJumpFrames = 20;
constexpr int kDoubleJumpFrames = 40;
constexpr int kGrindFrames = 30;
constexpr int kGrindLoopStart = 14;
constexpr int kPushFrames = 108;
constexpr int kPushLoopStart = 24;
constexpr float kIdleDuration = 0.1f;  // the idle is shown stopped on frame 0
constexpr float kRunDuration = 0.045f;
constexpr float kJumpDuration = 0.045f;
constexpr float kDoubleJumpDuration = 0.027f;
constexpr float kGrindDuration = 0.07f;
constexpr float kPushDuration = 0.0225f;

// While grinding the controller draws the sprite this far below the body, so the grind is
// painted this much higher: the soles stay on the rail the body rides.
constexpr float kGrindLift = 0.25f;

const Body kBody = {
    0.07f,           // ankle height
    0.36f,  0.35f,   // thigh, shin
    0.062f, 0.05f,   // thigh, shin radius
    0.27f,  0.25f,   // upper arm, forearm
    0.046f, 0.04f,   // upper arm, forearm radius
    0.048f,          // hand radius
    0.5f,            // torso
    0.105f, 0.13f,   // hip, chest half-width
    0.07f,           // shoulder drop
    0.05f,           // neck
    0.145f,          // head
    0.17f,  0.055f,  // foot length, heel
    0.042f,          // foot radius
    0.04f,           // depth
};

const Tone kSkin = Rig::MakeTone(0xF0C8A0, 0.8f);
const Tone kJacket = Rig::MakeTone(0x2EE6D6, 0.7f);
const Tone kTee = Rig::MakeTone(0x231942, 0.8f);
const Tone kTrousers = Rig::MakeTone(0x6A4CFF, 0.7f);
const Tone kHair = Rig::MakeTone(0x6A4CFF, 0.72f);
const Tone kShoe = Rig::MakeTone(0xF4E9D8, 0.8f);
const Tone kPink = Rig::MakeTone(0xFF3D7F, 0.75f);
const Tone kWood = Rig::MakeTone(0x9C6B3F);
const Tone kDark = Rig::MakeTone(0x231942, 0.8f);
const Colour kInk = Hex(0x1A1423);
const Colour kCream = Hex(0xF4E9D8);
const Colour kSteel = Hex(0xC9D1DC);

// ---------------------------------------------------------------------------------------
// The guitar

// Where the guitar is: the centre of its body and the unit vector along its neck.
struct GuitarPlace {
    Point centre, along;
    // A point on the guitar: u along the neck, v across it (to the left of the neck).
    Point operator()(float u, float v) const {
        const Point across = {-along.y, along.x};
        return Add(centre, Add(Mul(along, u), Mul(across, v)));
    }
};

GuitarPlace GuitarOnBack(const Skeleton& s) {
    return {Add(Add(s.hip, Mul(s.torsoUp, 0.14f)), Mul(s.torsoBack, 0.15f)),
            Rig::Turn(s.torsoUp, 12.0f)};
}

GuitarPlace GuitarInHands(const Skeleton& s, const Pose& pose) {
    const float a = pose.guitarAngle * kPi / 180.0f;
    return {Add(s.hip, pose.guitarPos), {std::cos(a), std::sin(a)}};
}

// Between the two, the guitar swings round on the way from the back to the hands.
GuitarPlace GuitarAt(const Skeleton& s, const Pose& pose) {
    const GuitarPlace back = GuitarOnBack(s);
    if (pose.guitarHeld <= 0) {
        return back;
    }
    const GuitarPlace held = GuitarInHands(s, pose);
    const float t = Rig::Smooth(pose.guitarHeld);
    const float a0 = std::atan2(back.along.y, back.along.x);
    const float a1 = std::atan2(held.along.y, held.along.x);
    const float a = Rig::LerpF(a0, a1, t);
    // Lifted over the shoulder half way, so it never passes through the body.
    const Point lift = Mul(s.torsoUp, 0.12f * std::sin(kPi * t));
    return {Add(Rig::LerpPoint(back.centre, held.centre, t), lift), {std::cos(a), std::sin(a)}};
}

void AddGuitar(Painter& p, const GuitarPlace& g) {
    const float k = p.L(1.0f);
    p.Part(Union(Capsule(p.P(g(0.1f, 0)), p.P(g(0.5f, 0)), 0.022f * k),
                 WorldPolygon(
                     p, {g(0.48f, -0.03f), g(0.63f, -0.045f), g(0.65f, 0.032f), g(0.49f, 0.03f)})),
           kWood, false, [&p, g, k](Image& img) {
               img.Fill(WorldPolygon(p, {g(0.5f, -0.03f), g(0.63f, -0.045f), g(0.65f, 0.032f),
                                         g(0.5f, 0.03f)}),
                        kDark.base);
               for (int i = 0; i < 3; ++i) {
                   img.Fill(Circle(p.P(g(0.53f + 0.04f * i, 0.045f)), 0.012f * k), kSteel);
               }
           });
    const Shape body = Subtract(
        Union(Union(Circle(p.P(g(-0.07f, 0)), 0.13f * k), Circle(p.P(g(0.07f, 0.005f)), 0.1f * k)),
              Union(Circle(p.P(g(0.15f, 0.07f)), 0.042f * k),
                    Circle(p.P(g(0.13f, -0.075f)), 0.038f * k))),
        Circle(p.P(g(0.21f, -0.005f)), 0.05f * k));
    p.Part(body, kPink, true, [&p, g, k, body](Image& img) {
        img.Fill(Intersect(body, Circle(p.P(g(-0.03f, -0.06f)), 0.1f * k)), kCream);
        for (float u : {-0.02f, 0.05f}) {
            img.Fill(Capsule(p.P(g(u, -0.045f)), p.P(g(u, 0.045f)), 0.014f * k), kInk);
        }
        img.Fill(Capsule(p.P(g(-0.11f, -0.05f)), p.P(g(-0.11f, 0.05f)), 0.012f * k), kInk);
        img.Fill(Capsule(p.P(g(-0.11f, 0)), p.P(g(0.5f, 0)), 0.005f * k), kSteel);
        img.Fill(Circle(p.P(g(-0.1f, -0.095f)), 0.014f * k), kInk);
    });
}

// ---------------------------------------------------------------------------------------
// The figure

void AddSpinArcs(Painter& p, const Pose& pose) {
    if (pose.spinArcs <= 0) {
        return;
    }
    const Point centre = p.P(pose.pivot);
    const float screenSpin = pose.spin;  // clockwise on screen, like the flip itself
    for (int i = 0; i < 2; ++i) {
        const float radius = p.L(0.55f + 0.1f * i);
        const float lead = screenSpin + 180.0f * i - 90.0f;
        // A wedge trailing the motion, cut from a ring.
        std::vector<Point> wedge = {centre};
        for (int n = 0; n <= 6; ++n) {
            const float a = (lead - 100.0f * n / 6.0f) * kPi / 180.0f;
            wedge.push_back(
                {centre.x + std::cos(a) * radius * 1.4f, centre.y + std::sin(a) * radius * 1.4f});
        }
        p.Plain(Intersect(Ring(centre, radius, p.L(0.035f)), Polygon(wedge)),
                Hex(0xF4E9D8, 0.7f * pose.spinArcs));
    }
}

void AddLeg(Painter& p, Point hip, Point knee, Point ankle, float toe, bool farSide) {
    p.Part(LimbShape(p, hip, knee, ankle, kBody.thighRadius, kBody.shinRadius * 1.05f,
                     kBody.shinRadius),
           farSide ? Far(kTrousers) : kTrousers, !farSide);
    const Shape foot = FootShape(p, kBody, ankle, toe);
    const Colour sole = farSide ? Far(kPink).base : kPink.base;
    const float soleShift = p.L(kBody.footRadius * 1.35f);
    p.Part(foot, farSide ? Far(kShoe) : kShoe, !farSide, [foot, sole, soleShift](Image& img) {
        img.Fill(Intersect(foot, Translate(foot, 0, soleShift)), sole);
    });
}

void AddArm(Painter& p, Point shoulder, Point elbow, Point hand, bool farSide) {
    const Point fore = Sub(hand, elbow);
    const Point dir = Mul(fore, 1.0f / std::max(1e-4f, Rig::Len(fore)));
    p.Part(LimbShape(p, shoulder, elbow, Sub(hand, Mul(dir, 0.04f)), kBody.upperArmRadius,
                     kBody.forearmRadius * 1.05f, kBody.forearmRadius * 1.15f),
           farSide ? Far(kJacket) : kJacket, !farSide);
    p.Part(Circle(p.P(Add(hand, Mul(dir, 0.01f))), p.L(kBody.handRadius)),
           farSide ? Far(kSkin) : kSkin, !farSide);
}

void AddJacketTail(Painter& p, const Skeleton& s, const Pose& pose) {
    const Point top = Add(Add(s.hip, Mul(s.torsoUp, 0.12f)), Mul(s.torsoBack, 0.09f));
    const Point hem = Add(Sub(s.hip, Mul(s.torsoUp, 0.07f)), Mul(s.torsoBack, 0.08f));
    const Point trail = Rig::LerpPoint(Rig::FromDown(-25), Rig::FromDown(-80), pose.wind);
    const float wave = std::sin(2 * kPi * pose.flutter) * 0.025f * (0.3f + pose.wind);
    const Point tip = Add(Add(hem, Mul(trail, 0.1f + 0.05f * pose.wind)), {0, wave});
    p.Part(WorldPolygon(
               p, {top, Add(hem, Mul(s.torsoBack, -0.05f)), tip, Add(top, Mul(trail, 0.05f))}),
           Far(kJacket), false);
}

void AddHead(Painter& p, const Skeleton& s, const Pose& pose) {
    const HeadFrame h = Rig::HeadOf(kBody, s, pose);
    const float r = h.r;
    const Shape head =
        Union(Union(Circle(p.P(h.centre), p.L(r)), Circle(p.P(h(0.32f, -0.5f)), p.L(0.5f * r))),
              Circle(p.P(h(0.98f, -0.08f)), p.L(0.16f * r)));
    const Pose face = pose;
    p.Part(head, kSkin, true, [&p, h, r, face](Image& img) {
        const float eyeOpen = 1.0f - face.blink;
        if (eyeOpen > 0.2f) {
            img.Fill(Ellipse(p.P(h(0.56f, 0.08f)), p.L(0.13f * r), p.L(0.21f * r * eyeOpen)), kInk);
        } else {
            img.Fill(Capsule(p.P(h(0.46f, 0.04f)), p.P(h(0.68f, 0.04f)), p.L(0.045f * r)), kInk);
        }
        img.Fill(Capsule(p.P(h(0.38f, 0.36f + face.brow * 0.04f)),
                         p.P(h(0.76f, 0.33f - face.brow * 0.1f)), p.L(0.06f * r)),
                 kInk);
        if (face.mouth > 0.15f) {
            img.Fill(Ellipse(p.P(h(0.68f, -0.52f)), p.L(0.12f * r), p.L(0.15f * r * face.mouth)),
                     kInk);
        } else {
            // A lopsided grin.
            img.Fill(Capsule(p.P(h(0.56f, -0.5f)), p.P(h(0.8f, -0.44f)), p.L(0.045f * r)), kInk);
        }
    });
    p.Plain(Circle(p.P(h(-0.25f, -0.08f)), p.L(0.2f * r)), kSkin.shadow);
    // Gelled spikes, swept back (further when the wind catches them).
    auto polar = [&h](float radius, float degrees) {
        const float a = degrees * kPi / 180.0f;
        return h(radius * std::cos(a), radius * std::sin(a));
    };
    const float sweep = 14.0f + 16.0f * std::max(0.0f, pose.wind);
    const float spikes[][2] = {{62, 1.42f},  {88, 1.54f},  {113, 1.58f},
                               {138, 1.52f}, {163, 1.42f}, {190, 1.26f}};
    std::vector<Point> hair = {polar(1.0f, 38), polar(1.12f, 48)};
    for (const auto& spike : spikes) {
        hair.push_back(polar(1.04f, spike[0] - 12));
        hair.push_back(polar(spike[1], spike[0] + sweep));
    }
    hair.push_back(polar(1.02f, 205));
    hair.push_back(polar(0.75f, 215));
    hair.push_back(polar(0.3f, 150));
    hair.push_back(polar(0.55f, 60));
    hair.push_back(polar(0.85f, 42));
    p.Part(WorldPolygon(p, hair), kHair, true);
}

Image DrawGuitarist(const Rig::Cell& cell, const Pose& pose) {
    Painter p(cell, pose);
    const Skeleton s = Rig::Solve(kBody, pose);
    AddSpinArcs(p, pose);
    Rig::AddDust(p, pose);
    const GuitarPlace guitar = GuitarAt(s, pose);
    const bool guitarInFront = pose.guitarHeld >= 0.5f;
    if (!guitarInFront) {
        AddGuitar(p, guitar);
    }
    AddLeg(p, s.hipFar, s.kneeFar, s.ankleFar, pose.toeFar, true);
    AddArm(p, s.shoulderFar, s.elbowFar, s.handFar, true);
    AddLeg(p, s.hipNear, s.kneeNear, s.ankleNear, pose.toeNear, false);
    AddJacketTail(p, s, pose);
    p.Part(Cone(p.P(Sub(s.hip, Mul(s.torsoUp, 0.02f))), p.P(Add(s.hip, Mul(s.torsoUp, 0.05f))),
                p.L(kBody.hipRadius), p.L(kBody.hipRadius)),
           kTrousers, true);
    // Neck under the collar.
    const HeadFrame h = Rig::HeadOf(kBody, s, pose);
    p.Part(Capsule(p.P(Sub(s.neckBase, Mul(s.torsoUp, 0.05f))), p.P(h(0.05f, -0.6f)), p.L(0.05f)),
           kSkin, true);
    const Shape torso = Cone(p.P(Add(s.hip, Mul(s.torsoUp, 0.04f))),
                             p.P(Sub(s.neckBase, Mul(s.torsoUp, kBody.chestRadius - 0.02f))),
                             p.L(kBody.hipRadius * 1.08f), p.L(kBody.chestRadius));
    const Point fwd = Mul(s.torsoBack, -1.0f);
    // The open jacket shows the dark tee down the front, and the strap crosses the chest.
    const Shape tee = Intersect(
        torso,
        WorldPolygon(p, {Add(s.hip, Mul(fwd, 0.05f)), Add(s.hip, Mul(fwd, 0.3f)),
                         Add(s.neckBase, Mul(fwd, 0.3f)), Add(s.neckBase, Mul(fwd, 0.03f))}));
    const Shape strap =
        Capsule(p.P(Add(Sub(s.neckBase, Mul(s.torsoUp, 0.04f)), Mul(fwd, 0.06f))),
                p.P(Add(Add(s.hip, Mul(s.torsoUp, 0.1f)), Mul(s.torsoBack, 0.1f))), p.L(0.022f));
    p.Part(torso, kJacket, true, [tee, strap](Image& img) {
        img.Fill(tee, kTee.base);
        img.Fill(Grow(strap, 1.2f), kInk);
        img.Fill(strap, kDark.base);
    });
    AddHead(p, s, pose);
    if (guitarInFront) {
        AddGuitar(p, guitar);
    }
    AddArm(p, s.shoulderNear, s.elbowNear, s.handNear, false);
    Image img(cell.width, cell.height);
    p.Render(img);
    return img;
}

std::vector<Image> Frames(const Rig::Cell& cell, int count,
                          const std::function<Pose(int)>& poseAt) {
    return CharacterFrames(cell, count, DrawGuitarist, poseAt);
}

// ---------------------------------------------------------------------------------------
// Poses

const float kAnkle = kBody.ankleHeight;

Pose Stand() {
    Pose p;
    p.hip = {-0.02f, 0.76f};
    p.lean = 2;
    p.headTilt = -3;
    p.footNear = {0.05f, kAnkle};
    p.footFar = {-0.08f, kAnkle};
    p.handNear = ArmReach(kBody, 6, 14);
    p.handFar = ArmReach(kBody, -6, 18);
    p.pivot = {0.0f, 1.0f};
    return p;
}

// A planted foot slides back at the run speed (4.5 units a second): 0.64 units of stance
// in 0.316 of a 0.45 s stride.
const Rig::Stride kRunStride = {0.32f, 0.316f, 0.12f, 0.3f, false};
constexpr float kRunStridesPerLoop = 3;

Pose RunPose(float phase) {
    Pose p = Stand();
    Rig::PlaceStrideFeet(kBody, kRunStride, phase, 0.0f, &p);
    p.hip = {0.03f, 0.72f - 0.035f * std::cos(4 * kPi * (phase - kRunStride.stance * 0.5f))};
    p.lean = 14 + 2 * std::cos(4 * kPi * phase);
    p.headTilt = -8;
    const float swing = std::cos(2 * kPi * phase);
    p.handNear = ArmReach(kBody, -60 * swing + 8, 80 + 25 * swing);
    p.handFar = ArmReach(kBody, 60 * swing + 8, 80 - 25 * swing);
    p.flutter = Frac(phase * 2);
    p.wind = 0.6f;
    return p;
}

std::vector<Image> IdleFrames() {
    const Rig::Cell cell = CharacterCell(kIdleWidth, kQuadHeight, kScale);
    return Frames(cell, kIdleFrames, [](int i) {
        // A slouch and a nod to a beat only the guitarist hears; frame 0 stands plainly.
        const float a = 2 * kPi * i / kIdleFrames;
        const float nod = 0.5f - 0.5f * std::cos(a);
        Pose p = Stand();
        p.hip.y -= 0.01f * nod;
        p.headTilt = -3 + 10 * nod;
        p.handNear = ArmReach(kBody, 6 + 4 * nod, 14 + 6 * nod);
        p.flutter = i / static_cast<float>(kIdleFrames);
        p.blink = (i == 6) ? 1.0f : 0.0f;
        return p;
    });
}

std::vector<Image> RunFrames() {
    const Rig::Cell cell = CharacterCell(kRunWidth, kQuadHeight, kScale);
    return Frames(cell, kRunFrames,
                  [](int i) { return RunPose(kRunStridesPerLoop * i / kRunFrames); });
}

// The takeoff, rise, apex and fall of a jump; both jumps share them.
struct JumpKeys {
    Pose crouch, takeoff, rise, apex, fall, reach;
};

JumpKeys MakeJumpKeys() {
    JumpKeys k;
    k.crouch = Stand();
    k.crouch.hip = {-0.03f, 0.6f};
    k.crouch.lean = 22;
    k.crouch.headTilt = -12;
    k.crouch.footNear = {0.1f, kAnkle};
    k.crouch.footFar = {-0.1f, kAnkle};
    k.crouch.handNear = ArmReach(kBody, -50, 25);
    k.crouch.handFar = ArmReach(kBody, -60, 20);
    k.crouch.brow = 1;

    k.takeoff = Stand();
    k.takeoff.hip = {0.0f, 0.76f};
    k.takeoff.lean = 6;
    k.takeoff.footNear = {0.04f, kAnkle + 0.06f};
    k.takeoff.footFar = {-0.08f, kAnkle + 0.03f};
    k.takeoff.toeNear = -45;
    k.takeoff.toeFar = -50;
    k.takeoff.handNear = ArmReach(kBody, 108, 28);
    k.takeoff.handFar = ArmReach(kBody, 98, 32);
    k.takeoff.mouth = 0.5f;
    k.takeoff.wind = -0.3f;
    k.takeoff.dust = 1;

    // A leap: leading knee high, trailing leg long behind.
    k.rise = k.takeoff;
    k.rise.hip = {0.0f, 0.76f};
    k.rise.lean = 10;
    k.rise.footNear = {0.28f, 0.34f};
    k.rise.toeNear = 5;
    k.rise.footFar = {-0.32f, 0.22f};
    k.rise.toeFar = -45;
    k.rise.handNear = ArmReach(kBody, 102, 38);
    k.rise.handFar = ArmReach(kBody, -40, 30);
    k.rise.mouth = 0;
    k.rise.dust = 0;
    k.rise.effectPhase = 1;
    k.rise.wind = -0.4f;

    k.apex = k.rise;
    k.apex.hip = {0.0f, 0.76f};
    k.apex.lean = 8;
    k.apex.footNear = {0.2f, 0.36f};
    k.apex.footFar = {-0.15f, 0.3f};
    k.apex.toeNear = -5;
    k.apex.toeFar = -30;
    k.apex.handNear = ArmReach(kBody, 92, 40);
    k.apex.handFar = ArmReach(kBody, 60, 40);
    k.apex.wind = 0;

    k.fall = k.apex;
    k.fall.hip = {0.0f, 0.75f};
    k.fall.lean = 2;
    k.fall.footNear = {0.12f, 0.16f};
    k.fall.footFar = {-0.1f, 0.2f};
    k.fall.toeNear = -20;
    k.fall.toeFar = -30;
    k.fall.handNear = ArmReach(kBody, 112, 22);
    k.fall.handFar = ArmReach(kBody, 124, 18);
    k.fall.wind = 0.4f;
    k.fall.brow = -1;
    k.fall.mouth = 0.3f;

    k.reach = k.fall;
    k.reach.hip = {0.0f, 0.74f};
    k.reach.lean = 6;
    k.reach.footNear = {0.08f, kAnkle + 0.02f};
    k.reach.footFar = {-0.08f, kAnkle + 0.05f};
    k.reach.toeNear = -8;
    k.reach.toeFar = -15;
    k.reach.handNear = ArmReach(kBody, 75, 25);
    k.reach.handFar = ArmReach(kBody, 60, 30);
    k.reach.brow = 0;
    k.reach.mouth = 0;
    return k;
}

std::vector<Image> JumpFrames() {
    const Rig::Cell cell = CharacterCell(kJumpWidth, kQuadHeight, kScale);
    const JumpKeys k = MakeJumpKeys();
    Pose land = k.crouch;
    land.hip = {-0.02f, 0.66f};
    const std::vector<Key> keys = {{0, k.crouch}, {2, k.takeoff}, {5, k.rise},   {9, k.rise},
                                   {12, k.apex},  {15, k.fall},   {18, k.reach}, {19, land}};
    return Frames(cell, kJumpFrames, [&keys](int i) {
        Pose p = Sample(keys, static_cast<float>(i));
        p.flutter = Frac(i / 7.0f);
        return p;
    });
}

std::vector<Image> DoubleJumpFrames() {
    const Rig::Cell cell = CharacterCell(kJumpWidth, kQuadHeight, kScale);
    const JumpKeys k = MakeJumpKeys();
    // A tucked forward flip: knees to the chest, one full turn, then open out into a fall
    // the last frame can hold until landing.
    Pose gather = k.apex;
    gather.spin = 0;

    Pose tuck = Stand();
    tuck.hip = {-0.24f, 0.82f};
    tuck.lean = 55;
    tuck.headTilt = 25;
    tuck.footNear = {-0.08f, 0.66f};
    tuck.footFar = {-0.12f, 0.64f};
    tuck.toeNear = -40;
    tuck.toeFar = -45;
    tuck.handNear = {-0.06f, -0.26f};
    tuck.handFar = {-0.08f, -0.24f};
    tuck.pivot = {0.0f, 0.92f};
    tuck.spinArcs = 1;
    tuck.wind = 0.8f;
    tuck.blink = 1;

    Pose tuckStart = tuck;
    tuckStart.spin = 40;
    Pose tuckEnd = tuck;
    tuckEnd.spin = 330;
    Pose open = k.fall;
    open.spin = 360;
    open.pivot = tuck.pivot;
    open.handNear = ArmReach(kBody, 112, 30);
    open.handFar = ArmReach(kBody, -120, 10);
    open.mouth = 0.6f;
    open.brow = 0;
    Pose hold = k.fall;
    hold.spin = 360;
    hold.pivot = tuck.pivot;
    hold.handNear = ArmReach(kBody, 105, 35);
    hold.handFar = ArmReach(kBody, -110, 15);
    hold.mouth = 0.4f;
    hold.brow = 0;
    const std::vector<Key> keys = {{0, gather},   {4, tuckStart}, {6, tuckStart, true},
                                   {24, tuckEnd}, {29, open},     {39, hold}};
    return Frames(cell, kDoubleJumpFrames, [&keys](int i) {
        Pose p = Sample(keys, static_cast<float>(i));
        p.effectPhase = Frac(i / 12.0f);
        p.flutter = Frac(i / 10.0f);
        return p;
    });
}

// ---- grind ----

// Crouched on the rail, feet along it, guitar out in front like a balancing pole.
Pose GrindPose(float phase) {
    Pose p = Stand();
    const float bob = std::sin(2 * kPi * phase);
    p.hip = {-0.02f, 0.52f + kGrindLift + 0.015f * bob};
    p.lean = 14 + 2 * bob;
    p.headTilt = -14;
    p.footNear = {0.2f, kAnkle + kGrindLift};
    p.footFar = {-0.22f, kAnkle + kGrindLift};
    p.toeNear = 0;
    p.toeFar = 0;
    p.guitarHeld = 1;
    p.guitarPos = {0.2f, 0.2f + 0.012f * bob};
    p.guitarAngle = 18 + 3 * bob;
    p.wind = 0.9f;
    p.flutter = Frac(phase * 2);
    p.mouth = 0;
    p.brow = 1;
    return p;
}

// Hands onto the held guitar: the far hand on the neck, the near hand over the strings.
Pose GripGuitar(Pose p) {
    const Skeleton s = Rig::Solve(kBody, p);
    const GuitarPlace g = GuitarAt(s, p);
    const float hold = Rig::Smooth(Rig::Clamp((p.guitarHeld - 0.35f) / 0.4f, 0, 1));
    const Point neckHand = Sub(g(0.36f, -0.02f), s.shoulderFar);
    const Point strumHand = Sub(g(0.0f, 0.07f), s.shoulderNear);
    p.handFar = Rig::LerpPoint(p.handFar, neckHand, hold);
    p.handNear = Rig::LerpPoint(p.handNear, strumHand, hold);
    return p;
}

std::vector<Image> GrindFrames() {
    const Rig::Cell cell = CharacterCell(kRunWidth, kQuadHeight, kScale);
    constexpr int loopLength = kGrindFrames - kGrindLoopStart;
    auto cycle = [](int i) {
        return GripGuitar(GrindPose((i - kGrindLoopStart) / static_cast<float>(loopLength)));
    };
    // Lead-in: land on the rail in a deep crouch, reach back over the shoulder for the neck,
    // swing the guitar round by it, and bring the other hand to the strings as the loop
    // begins.
    Pose touch = GrindPose(0);
    touch.hip = {-0.02f, 0.46f + kGrindLift};
    touch.lean = 24;
    touch.handNear = ArmReach(kBody, 75, 20);
    touch.handFar = ArmReach(kBody, -50, 20);
    touch.wind = 0.5f;
    Pose settle = GrindPose(0);
    settle.handNear = ArmReach(kBody, 40, 60);
    settle.handFar = ArmReach(kBody, 60, 50);
    const std::vector<Key> keys = {{0, touch}, {4, touch}, {14, settle}};
    return Frames(cell, kGrindFrames, [&keys, cycle](int i) {
        if (i >= kGrindLoopStart) {
            return cycle(i);
        }
        const float f = static_cast<float>(i);
        Pose p = Sample(keys, f);
        p.guitarHeld = Rig::Smooth((f - 6) / 6);
        p.flutter = Frac(f / 8.0f);
        const Skeleton s = Rig::Solve(kBody, p);
        const GuitarPlace g = GuitarAt(s, p);
        const float grab = Rig::Smooth((f - 2) / 4);
        const float settleHands = Rig::Smooth((f - 10) / 4);
        // The far hand takes the neck and keeps it; the near hand comes to the strings last.
        const Point onNeck = Sub(g(Rig::LerpF(0.33f, 0.36f, settleHands), -0.02f), s.shoulderFar);
        const Point strum = Sub(g(0.0f, 0.07f), s.shoulderNear);
        p.handFar = Rig::LerpPoint(p.handFar, onNeck, grab);
        p.handNear = Rig::LerpPoint(p.handNear, strum, settleHands);
        return p;
    });
}

// ---- push ----

// Longer planted steps further behind a body leaning into the block.
const Rig::PushStyle kPushStyle = {
    {0.16f, 0.62f, 0.06f, 0.0f, false},  // stride: reach, stance, lift, kick, heel rise
    -0.36f,                              // feet back
    {-0.2f, 0.64f},                      // hip
    0.015f,                              // hip bob
    44,                                  // lean
    -36,                                 // head tilt
    {0.46f, -0.04f},                     // near hand
    {0.47f, -0.01f},                     // far hand
    0.2f,                                // mouth
};
constexpr float kPushStridesPerLoop = 3;

Pose PushPose(float phase) {
    return Rig::PushPose(kBody, kPushStyle, Stand(), phase);
}

// Standing up to the block, hands on it, before the legs start to drive.
Pose PushBrace() {
    Pose brace = Stand();
    brace.lean = 14;
    brace.handNear = ArmReach(kBody, 70, 30);
    brace.handFar = ArmReach(kBody, 62, 35);
    brace.brow = 1;
    return brace;
}

std::vector<Image> PushFrames() {
    const Rig::Cell cell = CharacterCell(kRunWidth, kQuadHeight, kScale);
    return Frames(cell, kPushFrames,
                  Rig::LeadInThenLoop(PushBrace(), PushPose, kPushStridesPerLoop, kPushLoopStart,
                                      kPushFrames));
}

}  // namespace

void AddGuitaristSheets(std::vector<Sheet>& sheets) {
    sheets.push_back(CharacterSheet("GuitaristIdle", IdleFrames(), kIdleDuration));
    sheets.push_back(CharacterSheet("GuitaristRun", RunFrames(), kRunDuration));
    sheets.push_back(CharacterSheet("GuitaristJump", JumpFrames(), kJumpDuration));
    sheets.push_back(
        CharacterSheet("GuitaristDoubleJump", DoubleJumpFrames(), kDoubleJumpDuration));
    sheets.push_back(CharacterSheet("GuitaristGrind", GrindFrames(), kGrindDuration));
    sheets.push_back(CharacterSheet("GuitaristPush", PushFrames(), kPushDuration));
}

}  // namespace Art
