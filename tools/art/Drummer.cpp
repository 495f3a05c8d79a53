// The drummer: stocky, red shirt, amber headband, shoes and wristbands, a drumstick in each
// fist (in the back pocket while pushing, when both palms are on the block).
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

// Pixels per world unit for every drummer sheet: 1.555125 units of quad height come out at
// 143 pixels.
constexpr float kScale = 92.0f;
// Every cell is this tall in world units. CharacterCell turns the widths below, times kScale, into
// the pixel size of each sheet's cell (the idle width gives about 97.5 pixels before that).
constexpr float kQuadHeight = 1.555125f;
constexpr float kIdleWidth = 1.0603125f;  // also the jump
constexpr float kRunWidth = 1.3430625f;   // also the push and the throw
constexpr float kDashWidth = 1.6258125f;

// Frame counts and per-frame times the drummer's controller plays.
constexpr int kIdleFrames = 8;
constexpr int kRunFrames = 31;
constexpr int kJumpFrames = 27;
constexpr int kDashFrames = 17;
constexpr int kPushFrames = 56;
// The push frame count, this start frame and two strides per loop go with PushBrace and PushPose
// to Rig::LeadInThenLoop, which supplies each frame's pose.
constexpr int kPushLoopStart = 20;
constexpr int kThrowFrames = 22;
constexpr float kIdleDuration = 0.1f;  // the idle is shown stopped on frame 0
constexpr float kRunDuration = 0.045f;
constexpr float kJumpDuration = 0.045f;
constexpr float kDashDuration = 0.045f;
constexpr float kPushDuration = 0.05f;
constexpr float kThrowDuration = 0.02025f;

// Shared by Solve, ArmReach and HeadOf, and read directly for the limb, hand and foot radii, so
// changing a length changes every pose of every drummer sheet.
const Body kBody = {
    0.075f,          // ankle height
    0.25f,  0.24f,   // thigh, shin
    0.096f, 0.076f,  // thigh, shin radius
    0.22f,  0.20f,   // upper arm, forearm
    0.062f, 0.055f,  // upper arm, forearm radius
    0.062f,          // hand radius
    0.42f,           // torso
    0.15f,  0.195f,  // hip, chest half-width
    0.075f,          // shoulder drop
    0.02f,           // neck
    0.165f,          // head
    0.16f,  0.06f,   // foot length, heel
    0.046f,          // foot radius
    0.05f,           // depth
};

// Parts read each tone's base and shadow colours, and Far() gives the version used for limbs on
// the far side.
const Tone kSkin = Rig::MakeTone(0xB87A4B);
const Tone kShirt = Rig::MakeTone(0xD7263D);
const Tone kAmber = Rig::MakeTone(0xFFB400, 0.78f);
const Tone kTrousers = Rig::MakeTone(0x5A4A6E, 0.72f);
const Tone kHair = Rig::MakeTone(0x2E1C14, 0.7f);
const Tone kWood = Rig::MakeTone(0x9C6B3F);
const Tone kCream = Rig::MakeTone(0xF4E9D8, 0.8f);
const Colour kInk = Hex(0x1A1423);

// ---------------------------------------------------------------------------------------
// Drawing

HeadFrame HeadOf(const Skeleton& s, const Pose& pose) {
    // Binds the drummer's body, so every head lookup in this file uses the same proportions.
    return Rig::HeadOf(kBody, s, pose);
}

void AddSpeedLines(Painter& p, const Pose& pose) {
    // Only DashPose sets speedLines, so every other sheet skips the streaks.
    if (pose.speedLines <= 0) {
        return;
    }
    const float heights[] = {0.32f, 0.55f, 0.78f, 1.0f, 1.2f};
    const float lengths[] = {0.5f, 0.75f, 0.6f, 0.7f, 0.45f};
    // The five streaks have their phases spread 0.37 apart, so they never line up.
    for (int i = 0; i < 5; ++i) {
        // Each streak slides back and wraps, so the loop of frames never jumps.
        const float t = Frac(pose.effectPhase + i * 0.37f);
        // Clipped to the cell so no streak is cut by its edge.
        const float x1 = -0.2f - t * 0.3f;
        // At effectPhase 0, streak 1 has t = 0.37, so x1 = -0.311. Its length of 0.75 would reach
        // -1.061, so it is clamped to -0.68.
        const float x0 = std::max(x1 - lengths[i] * pose.speedLines, -0.68f);
        // The colours alternate between even and odd streaks.
        const Colour c = (i % 2) ? Hex(0xFFB400, 0.85f) : Hex(0xF4E9D8, 0.9f);
        // The cone is thinnest at its trailing end and widest at x1, the end nearest the body.
        p.Plain(Cone(p.P({x0, heights[i]}), p.P({x1, heights[i]}), p.L(0.006f), p.L(0.022f)), c);
    }
}

void AddStick(Painter& p, Point hand, Point forearmDir, float angle, bool farSide) {
    // The stick follows the forearm, turned by the pose's stick angle. It runs 0.06 behind the
    // hand and 0.29 ahead of it, with a cream bead at the tip.
    const Point dir = Rig::Turn(forearmDir, angle);
    const Point butt = Sub(hand, Mul(dir, 0.06f));
    const Point tip = Add(hand, Mul(dir, 0.29f));
    const Tone wood = farSide ? Far(kWood) : kWood;
    p.Part(Cone(p.P(butt), p.P(tip), p.L(0.024f), p.L(0.019f)), wood, false);
    p.Part(Circle(p.P(tip), p.L(0.026f)), farSide ? Far(kCream) : kCream, false);
}

void AddPocketSticks(Painter& p, const Skeleton& s) {
    // The pocket lies 0.12 along torsoBack and 0.04 down torsoUp from the hip.
    const Point pocket = Add(s.hip, Add(Mul(s.torsoBack, 0.12f), Mul(s.torsoUp, -0.04f)));
    for (int i = 0; i < 2; ++i) {
        // The two sticks fan out at 20 and 34 from torsoUp. The second one is 0.03 shorter and
        // uses the far tones, so it reads as behind the first.
        const Point dir = Rig::Turn(s.torsoUp, 20.0f + 14.0f * i);
        const Point tip = Add(pocket, Mul(dir, 0.31f - 0.03f * i));
        p.Part(Cone(p.P(Sub(pocket, Mul(dir, 0.05f))), p.P(tip), p.L(0.022f), p.L(0.018f)),
               i == 0 ? kWood : Far(kWood), false);
        p.Part(Circle(p.P(tip), p.L(0.025f)), i == 0 ? kCream : Far(kCream), false);
    }
}

// Drawn in this order: the skin limb, the sleeve over its upper half, the wristband, the stick,
// then the fist last, so the fist covers the stick's butt.
void AddArm(Painter& p, const Pose& pose, Point shoulder, Point elbow, Point hand, bool farSide) {
    const Tone skin = farSide ? Far(kSkin) : kSkin;
    const bool shaded = !farSide;
    const Point fore = Sub(hand, elbow);
    // The 1e-4 floor keeps the division finite when the hand sits on the elbow.
    const Point dir = Mul(fore, 1.0f / std::max(1e-4f, Rig::Len(fore)));
    // The forearm stops 0.03 short of the hand, leaving the end to the fist circle.
    p.Part(LimbShape(p, shoulder, elbow, Sub(hand, Mul(dir, 0.03f)), kBody.upperArmRadius,
                     kBody.forearmRadius, kBody.forearmRadius * 0.9f),
           skin, shaded);
    // The sleeve covers the upper arm from the shoulder to halfway to the elbow, a little wider
    // than the arm.
    const Point sleeveEnd = Add(shoulder, Mul(Sub(elbow, shoulder), 0.5f));
    p.Part(Cone(p.P(shoulder), p.P(sleeveEnd), p.L(kBody.upperArmRadius * 1.3f),
                p.L(kBody.upperArmRadius * 1.22f)),
           farSide ? Far(kShirt) : kShirt, shaded);
    // The wristband is a short capsule from 0.085 to 0.045 back along the forearm from the hand.
    p.Part(Capsule(p.P(Sub(hand, Mul(dir, 0.085f))), p.P(Sub(hand, Mul(dir, 0.045f))),
                   p.L(kBody.forearmRadius * 1.15f)),
           farSide ? Far(kAmber) : kAmber, false);
    // This uses the same 0.5 threshold as DrawDrummer's pocket check. At any pose the sticks show
    // either in the fists or in the pocket, never both.
    if (pose.sticksPocketed < 0.5f) {
        AddStick(p, hand, dir, farSide ? pose.stickFar : pose.stickNear, farSide);
    }
    // The fist is nudged 0.012 forward along the forearm.
    p.Part(Circle(p.P(Add(hand, Mul(dir, 0.012f))), p.L(kBody.handRadius)), skin, shaded);
}

// Draws the trouser limb, then the shoe in amber. The lambda passed with the shoe paints the sole:
// the part of the foot that overlaps a copy of itself moved soleShift pixels along y.
void AddLeg(Painter& p, Point hip, Point knee, Point ankle, float toe, bool farSide) {
    const Tone cloth = farSide ? Far(kTrousers) : kTrousers;
    p.Part(LimbShape(p, hip, knee, ankle, kBody.thighRadius, kBody.shinRadius * 1.05f,
                     kBody.shinRadius * 0.95f),
           cloth, !farSide);
    const Shape foot = FootShape(p, kBody, ankle, toe);
    const Colour sole = farSide ? Far(kCream).base : kCream.base;
    const float soleShift = p.L(kBody.footRadius * 1.3f);
    p.Part(foot, farSide ? Far(kAmber) : kAmber, !farSide, [foot, sole, soleShift](Image& img) {
        img.Fill(Intersect(foot, Translate(foot, 0, soleShift)), sole);
    });
}

void AddHeadbandTails(Painter& p, const HeadFrame& h, const Pose& pose) {
    // This is the same head point where AddHead draws the knot circle, so the tails leave from
    // under it.
    const Point knot = h(-0.98f, 0.36f);
    for (int i = 0; i < 2; ++i) {
        const Point hang = Rig::FromDown(-30.0f - 18.0f * i);
        const Point stream = Rig::FromDown(-84.0f - 8.0f * i);
        // wind blends each tail from hanging to streaming. The blend is renormalised because
        // mixing two unit directions gives a shorter vector.
        Point dir = Rig::LerpPoint(hang, stream, pose.wind);
        dir = Mul(dir, 1.0f / Rig::Len(dir));
        const Point side = {-dir.y, dir.x};
        // The ripple grows from 0.02 to 0.05 as wind rises. The middle and end move to opposite
        // sides (the end by -0.8 of the wave), which bends each tail into an S.
        const float wave =
            std::sin(2 * kPi * (pose.flutter + 0.3f * i)) * (0.02f + 0.03f * pose.wind);
        const float len = 0.25f - 0.05f * i;
        const Point mid = Add(Add(knot, Mul(dir, len * 0.5f)), Mul(side, wave));
        const Point end = Add(Add(knot, Mul(dir, len)), Mul(side, -wave * 0.8f));
        // Only the first tail is shaded and uses the near tone.
        p.Part(LimbShape(p, knot, mid, end, 0.04f, 0.034f, 0.022f), i == 0 ? kAmber : Far(kAmber),
               i == 0);
    }
}

// The headband's tails and the neck go behind the shirt; the head goes on top of it.
void AddNeck(Painter& p, const Skeleton& s, const Pose& pose) {
    // The tails are added before the neck, and both before the shirt, so the shirt covers their
    // roots.
    const HeadFrame h = HeadOf(s, pose);
    AddHeadbandTails(p, h, pose);
    p.Part(Capsule(p.P(Sub(s.neckBase, Mul(s.torsoUp, 0.06f))), p.P(h(0.0f, -0.7f)), p.L(0.075f)),
           kSkin, true);
}

void AddHead(Painter& p, const Skeleton& s, const Pose& pose) {
    const HeadFrame h = HeadOf(s, pose);
    const float r = h.r;
    // The head shape is the skull circle plus a smaller jaw circle below and forward of it, and a
    // small bump at the front.
    const Shape head =
        Union(Union(Circle(p.P(h.centre), p.L(r)), Circle(p.P(h(0.3f, -0.42f)), p.L(0.6f * r))),
              Circle(p.P(h(0.97f, -0.04f)), p.L(0.19f * r)));
    // The pose is copied, and the lambda captures that copy together with h and r.
    const Pose face = pose;
    p.Part(head, kSkin, true, [&p, h, r, face](Image& img) {
        const float eyeOpen = 1.0f - face.blink;
        // The eye opening scales the eye's height. Below 0.2 it is drawn as a line instead, so
        // idle frame 5, with blink 1, shows a closed eye.
        if (eyeOpen > 0.2f) {
            img.Fill(Ellipse(p.P(h(0.56f, 0.08f)), p.L(0.13f * r), p.L(0.2f * r * eyeOpen)), kInk);
        } else {
            img.Fill(Capsule(p.P(h(0.46f, 0.06f)), p.P(h(0.66f, 0.06f)), p.L(0.04f * r)), kInk);
        }
        // A brow of 1 raises the inner end by 0.04 and lowers the outer end by 0.1, giving a
        // frown. -1 tilts it the other way.
        img.Fill(Capsule(p.P(h(0.36f, 0.33f + face.brow * 0.04f)),
                         p.P(h(0.76f, 0.31f - face.brow * 0.1f)), p.L(0.06f * r)),
                 kInk);
        // Above 0.15 the mouth is an open ellipse whose height scales with the mouth value: the
        // take-off's 0.6 gives about 0.08 r. At or below 0.15 it is a closed line.
        if (face.mouth > 0.15f) {
            img.Fill(Ellipse(p.P(h(0.7f, -0.5f)), p.L(0.13f * r), p.L(0.14f * r * face.mouth)),
                     kInk);
        } else {
            img.Fill(Capsule(p.P(h(0.58f, -0.52f)), p.P(h(0.82f, -0.47f)), p.L(0.04f * r)), kInk);
        }
    });
    // The ear in the shadow tone without an outline, so it never reads as a second eye.
    p.Plain(Circle(p.P(h(-0.3f, -0.05f)), p.L(0.2f * r)), kSkin.shadow);
    // Short dark hair bristling over the headband.
    p.Part(WorldPolygon(p, {h(-1.02f, 0.15f), h(-1.08f, 0.55f), h(-0.88f, 0.96f), h(-0.66f, 1.22f),
                            h(-0.45f, 1.08f), h(-0.22f, 1.3f), h(0.0f, 1.1f), h(0.28f, 1.24f),
                            h(0.42f, 1.0f), h(0.78f, 0.98f), h(0.84f, 0.55f), h(0.3f, 0.44f),
                            h(-0.5f, 0.34f)}),
           kHair, true);
    // The band is a slanted strip clipped to a circle 6% larger than the skull, so it stands just
    // proud of the head's outline.
    const Shape band = Intersect(
        Circle(p.P(h.centre), p.L(1.06f * r)),
        WorldPolygon(p, {h(-1.5f, 0.16f), h(1.5f, 0.3f), h(1.5f, 0.64f), h(-1.5f, 0.5f)}));
    p.Part(band, kAmber, true);
    // The knot sits at the same point AddHeadbandTails starts from.
    p.Part(Circle(p.P(h(-0.98f, 0.36f)), p.L(0.17f * r)), kAmber, true);
}

// Parts are added from back to front: the effects, the pocket sticks, the far leg and arm, the
// near leg, the waist, the neck and tails, the shirt, the head, and the near arm last. Render then
// paints them into an image the size of the cell.
Image DrawDrummer(const Rig::Cell& cell, const Pose& pose) {
    Painter p(cell, pose);
    const Skeleton s = Rig::Solve(kBody, pose);
    AddSpeedLines(p, pose);
    Rig::AddDust(p, pose);
    if (pose.sticksPocketed >= 0.5f) {
        AddPocketSticks(p, s);
    }
    AddLeg(p, s.hipFar, s.kneeFar, s.ankleFar, pose.toeFar, true);
    AddArm(p, pose, s.shoulderFar, s.elbowFar, s.handFar, true);
    AddLeg(p, s.hipNear, s.kneeNear, s.ankleNear, pose.toeNear, false);
    // Trousers up to the waist, then the shirt hanging over them.
    p.Part(Cone(p.P(Sub(s.hip, Mul(s.torsoUp, 0.02f))), p.P(Add(s.hip, Mul(s.torsoUp, 0.06f))),
                p.L(kBody.hipRadius), p.L(kBody.hipRadius)),
           kTrousers, true);
    // The shirt is a cone from just above the waist to below the neck, joined to a capsule
    // reaching back along torsoBack for the upper back.
    const Shape torso =
        Union(Cone(p.P(Add(s.hip, Mul(s.torsoUp, 0.06f))),
                   p.P(Sub(s.neckBase, Mul(s.torsoUp, kBody.chestRadius - 0.03f))),
                   p.L(kBody.hipRadius * 1.04f), p.L(kBody.chestRadius)),
              Capsule(p.P(Sub(s.neckBase, Mul(s.torsoUp, 0.08f))),
                      p.P(Add(Sub(s.neckBase, Mul(s.torsoUp, 0.1f)), Mul(s.torsoBack, 0.08f))),
                      p.L(0.1f)));
    // The neck goes before the torso so the shirt hides its base. The head goes after, so it sits
    // over the collar.
    AddNeck(p, s, pose);
    p.Part(torso, kShirt, true);
    AddHead(p, s, pose);
    AddArm(p, pose, s.shoulderNear, s.elbowNear, s.handNear, false);
    Image img(cell.width, cell.height);
    p.Render(img);
    return img;
}

// ---------------------------------------------------------------------------------------
// Poses

const float kAnkle = kBody.ankleHeight;

// The base that every other pose copies or starts from. Fields set nowhere here keep Pose's
// defaults.
Pose Stand() {
    Pose p;
    p.hip = {0.0f, 0.545f};
    p.lean = 3;
    p.footNear = {0.08f, kAnkle};
    p.footFar = {-0.07f, kAnkle};
    p.handNear = ArmReach(kBody, 12, 40);
    p.handFar = ArmReach(kBody, -4, 46);
    p.stickNear = 95;
    p.stickFar = 100;
    p.pivot = {0.0f, 0.75f};
    return p;
}

// A planted foot slides back at the run speed (4.5 units a second): 0.54 units of stance
// in 0.26 of a 0.465 s stride. The drummer rolls heavily over the ball of the foot.
const Rig::Stride kRunStride = {0.27f, 0.26f, 0.1f, 0.2f, true};
// Three strides in 31 frames, so one stride takes about 10.3 frames.
constexpr float kRunStridesPerLoop = 3;

Pose RunPose(float phase) {
    Pose p = Stand();
    Rig::PlaceStrideFeet(kBody, kRunStride, phase, 0.0f, &p);
    // Lowest while a foot is under the body, highest in the flight between steps.
    p.hip = {0.02f, 0.52f - 0.028f * std::cos(4 * kPi * (phase - kRunStride.stance * 0.5f))};
    p.lean = 13 + 2 * std::cos(4 * kPi * phase);
    p.headTilt = -6;
    // The two arms use swing with opposite signs, so each arm moves against the other.
    const float swing = std::cos(2 * kPi * phase);
    p.handNear = ArmReach(kBody, -62 * swing + 8, 85 + 25 * swing);
    p.handFar = ArmReach(kBody, 62 * swing + 8, 85 - 25 * swing);
    p.stickNear = 80;
    p.stickFar = 80;
    p.mouth = 0.0f;
    // Two headband flutters per stride.
    p.flutter = Frac(phase * 2);
    p.wind = 0.55f;
    return p;
}

std::vector<Image> Frames(const Rig::Cell& cell, int count,
                          const std::function<Pose(int)>& poseAt) {
    // Every drummer sheet draws with DrawDrummer and takes only the cell, the frame count and the
    // per-frame pose.
    return CharacterFrames(cell, count, DrawDrummer, poseAt);
}

std::vector<Image> IdleFrames() {
    const Rig::Cell cell = CharacterCell(kIdleWidth, kQuadHeight, kScale);
    return Frames(cell, kIdleFrames, [](int i) {
        // Breathing and a lazy tap of the sticks; frame 0 is the plain standing pose.
        const float a = 2 * kPi * i / kIdleFrames;
        Pose p = Stand();
        // breath is 0 at frame 0 and 1 at frame 4. At frame 4 the hip drops 0.012 and the near
        // stick turns to 113.
        const float breath = 0.5f - 0.5f * std::cos(a);
        p.hip.y -= 0.012f * breath;
        p.lean += 1.5f * breath;
        p.headTilt = -2 * breath;
        p.handNear = ArmReach(kBody, 12 + 4 * breath, 40 + 10 * breath);
        p.stickNear = 95 + 18 * breath;
        p.blink = (i == 5) ? 1.0f : 0.0f;
        // One flutter cycle per loop, so the last frame leads back into the first.
        p.flutter = i / static_cast<float>(kIdleFrames);
        return p;
    });
}

std::vector<Image> RunFrames() {
    const Rig::Cell cell = CharacterCell(kRunWidth, kQuadHeight, kScale);
    // The phase wraps exactly at the loop.
    return Frames(cell, kRunFrames,
                  [](int i) { return RunPose(kRunStridesPerLoop * i / kRunFrames); });
}

std::vector<Image> JumpFrames() {
    const Rig::Cell cell = CharacterCell(kIdleWidth, kQuadHeight, kScale);
    Pose crouch = Stand();
    crouch.hip = {-0.02f, 0.43f};
    crouch.lean = 20;
    crouch.headTilt = -8;
    crouch.footNear = {0.1f, kAnkle};
    crouch.footFar = {-0.1f, kAnkle};
    crouch.handNear = ArmReach(kBody, -45, 30);
    crouch.handFar = ArmReach(kBody, -55, 25);
    crouch.stickNear = 60;
    crouch.stickFar = 60;
    crouch.brow = 1;

    Pose takeoff = Stand();
    takeoff.hip = {0.0f, 0.6f};
    takeoff.lean = 4;
    takeoff.footNear = {0.05f, 0.06f + kAnkle};
    takeoff.footFar = {-0.06f, 0.04f + kAnkle};
    takeoff.toeNear = -45;
    takeoff.toeFar = -50;
    takeoff.handNear = ArmReach(kBody, 60, 100);
    takeoff.handFar = ArmReach(kBody, 45, 105);
    takeoff.stickNear = 20;
    takeoff.stickFar = 20;
    takeoff.mouth = 0.6f;
    takeoff.wind = 0.6f;
    takeoff.dust = 1;

    Pose rise = takeoff;
    rise.hip = {0.0f, 0.62f};
    rise.lean = 6;
    rise.footNear = {0.12f, 0.26f};
    rise.footFar = {-0.1f, 0.14f};
    rise.toeNear = -15;
    rise.toeFar = -40;
    rise.handNear = ArmReach(kBody, 52, 112);
    rise.handFar = ArmReach(kBody, 38, 118);
    rise.stickNear = 25;
    rise.stickFar = 25;
    rise.mouth = 0.4f;
    rise.dust = 0;
    rise.effectPhase = 1;
    rise.wind = 0.8f;

    Pose apex = rise;
    apex.hip = {0.0f, 0.64f};
    apex.lean = 10;
    apex.footNear = {0.1f, 0.32f};
    apex.footFar = {0.0f, 0.27f};
    apex.toeNear = -10;
    apex.toeFar = -20;
    apex.handNear = ArmReach(kBody, 70, 80);
    apex.handFar = ArmReach(kBody, 60, 85);
    apex.stickNear = 40;
    apex.stickFar = 45;
    apex.mouth = 0.0f;
    apex.wind = 0.2f;
    apex.brow = 0;

    Pose fall = apex;
    fall.hip = {0.0f, 0.6f};
    fall.lean = 2;
    fall.footNear = {0.08f, 0.12f};
    fall.footFar = {-0.08f, 0.16f};
    fall.toeNear = -15;
    fall.toeFar = -25;
    fall.handNear = ArmReach(kBody, 85, 45);
    fall.handFar = ArmReach(kBody, -60, 30);
    fall.stickNear = 40;
    // The far stick is turned much further than the near one on the way down.
    fall.stickFar = 200;
    fall.wind = -0.2f;
    fall.brow = -1;
    fall.mouth = 0.35f;

    Pose reach = fall;
    reach.hip = {0.0f, 0.58f};
    reach.lean = 6;
    reach.footNear = {0.09f, 0.05f + kAnkle};
    reach.footFar = {-0.08f, 0.07f + kAnkle};
    reach.toeNear = -5;
    reach.toeFar = -10;
    reach.handNear = ArmReach(kBody, 45, 50);
    reach.handFar = ArmReach(kBody, 38, 55);
    reach.stickNear = 110;
    reach.stickFar = 110;
    reach.brow = 0;
    reach.mouth = 0;

    // The last key leans into the crouch of frame 0, so the loop flows.
    Pose land = crouch;
    land.hip = {-0.01f, 0.48f};
    land.handNear = ArmReach(kBody, 20, 40);
    land.handFar = ArmReach(kBody, 10, 40);
    land.stickNear = 110;
    land.stickFar = 110;
    // Sample blends between keys by frame number. rise is held from 6 to 11, and the last key is
    // at frame 26, the final frame, before the sheet returns to the crouch.
    const std::vector<Key> keys = {{0, crouch}, {2, takeoff}, {6, rise},   {11, rise},
                                   {16, apex},  {21, fall},   {24, reach}, {26, land}};
    return Frames(cell, kJumpFrames, [&keys](int i) {
        Pose p = Sample(keys, static_cast<float>(i));
        // The flutter repeats every 9 frames, three times in 27 frames, so it joins up at the
        // loop.
        p.flutter = Frac(i / 9.0f);
        return p;
    });
}

Pose DashPose(float phase) {
    Pose p = Stand();
    // Two wobbles per loop of the dash.
    const float wobble = std::sin(2 * kPi * phase * 2);
    p.hip = {0.06f, 0.47f + 0.012f * wobble};
    p.lean = 42 + 2 * wobble;
    p.headTilt = -26;
    p.stretch = 1.1f;
    p.footNear = {0.36f, kAnkle + 0.02f};
    p.toeNear = 12;
    p.footFar = {-0.4f, 0.16f + 0.02f * wobble};
    p.toeFar = -40;
    p.handNear = ArmReach(kBody, -75 + 5 * wobble, 25);
    p.handFar = ArmReach(kBody, -95 - 5 * wobble, 20);
    p.stickNear = -110;
    p.stickFar = -100;
    p.wind = 1;
    p.flutter = Frac(phase * 3);
    p.speedLines = 1;
    p.effectPhase = phase;
    p.brow = 1;
    p.mouth = 0;
    return p;
}

std::vector<Image> DashFrames() {
    const Rig::Cell cell = CharacterCell(kDashWidth, kQuadHeight, kScale);
    // The phase runs from 0 up to 16/17, so the last frame never repeats the first.
    return Frames(cell, kDashFrames,
                  [](int i) { return DashPose(i / static_cast<float>(kDashFrames)); });
}

// The driving part of the push: short planted steps behind a body leaning into the block.
const Rig::PushStyle kPushStyle = {
    {0.13f, 0.62f, 0.05f, 0.0f, true},  // stride: reach, stance, lift, kick, heel rise
    -0.26f,                             // feet back
    {-0.14f, 0.47f},                    // hip
    0.012f,                             // hip bob
    46,                                 // lean
    -40,                                // head tilt
    {0.4f, -0.06f},                     // near hand
    {0.41f, -0.03f},                    // far hand
    0.25f,                              // mouth
};
constexpr float kPushStridesPerLoop = 2;

Pose PushPose(float phase) {
    // Rig::PushPose builds the driving pose from kPushStyle on top of Stand. The sticks are then
    // moved to the pocket, because both palms are on the block.
    Pose p = Rig::PushPose(kBody, kPushStyle, Stand(), phase);
    p.sticksPocketed = 1;
    return p;
}

// Standing square to the block, palms on it, before the legs start to drive.
Pose PushBrace() {
    // The first pose of the push's lead-in.
    Pose brace = Stand();
    brace.sticksPocketed = 1;
    brace.lean = 12;
    brace.handNear = ArmReach(kBody, 60, 40);
    brace.handFar = ArmReach(kBody, 55, 45);
    brace.brow = 1;
    return brace;
}

std::vector<Image> PushFrames() {
    const Rig::Cell cell = CharacterCell(kRunWidth, kQuadHeight, kScale);
    return Frames(cell, kPushFrames,
                  Rig::LeadInThenLoop(PushBrace(), PushPose, kPushStridesPerLoop, kPushLoopStart,
                                      kPushFrames));
}

std::vector<Image> ThrowFrames() {
    const Rig::Cell cell = CharacterCell(kRunWidth, kQuadHeight, kScale);
    // A two-handed heave: sink with the hands cupped low in front, then drive up through
    // the legs and fling both arms overhead; the partner leaves at the top of the swing.
    Pose windUp = Stand();
    windUp.hip = {-0.04f, 0.42f};
    windUp.lean = 30;
    windUp.headTilt = -18;
    windUp.footNear = {0.14f, kAnkle};
    windUp.footFar = {-0.14f, kAnkle};
    windUp.handNear = ArmReach(kBody, 18, 12);
    windUp.handFar = ArmReach(kBody, 14, 14);
    windUp.stickNear = 95;
    windUp.stickFar = 100;
    windUp.brow = 1;
    windUp.mouth = 0.2f;

    Pose low = windUp;
    low.hip = {-0.05f, 0.39f};
    low.lean = 34;
    low.handNear = ArmReach(kBody, 8, 10);
    low.handFar = ArmReach(kBody, 4, 12);

    Pose heave = windUp;
    heave.hip = {0.02f, 0.56f};
    heave.lean = 2;
    heave.headTilt = -25;
    heave.footNear = {0.14f, kAnkle + 0.03f};
    heave.footFar = {-0.12f, kAnkle + 0.05f};
    heave.toeNear = -20;
    heave.toeFar = -28;
    heave.handNear = ArmReach(kBody, 92, 12);
    heave.handFar = ArmReach(kBody, 86, 16);
    heave.stickNear = 60;
    heave.stickFar = 60;
    heave.mouth = 1;
    heave.dust = 1;

    Pose release = heave;
    release.hip = {0.03f, 0.6f};
    release.lean = -8;
    release.headTilt = -20;
    release.footNear = {0.13f, kAnkle + 0.06f};
    release.footFar = {-0.1f, kAnkle + 0.08f};
    release.toeNear = -35;
    release.toeFar = -40;
    release.handNear = ArmReach(kBody, 126, 4);
    release.handFar = ArmReach(kBody, 118, 8);
    release.stickNear = -35;
    release.stickFar = -30;
    release.effectPhase = 1;
    release.dust = 0.6f;

    Pose follow = Stand();
    follow.hip = {0.02f, 0.53f};
    follow.lean = 10;
    follow.footNear = {0.13f, kAnkle};
    follow.footFar = {-0.1f, kAnkle};
    follow.handNear = ArmReach(kBody, 75, 35);
    follow.handFar = ArmReach(kBody, 65, 40);
    follow.mouth = 0.3f;

    Pose settle = Stand();
    // Keys run to frame 21, the last of the 22 frames, ending on the plain Stand. release is held
    // from 8 to 11.
    const std::vector<Key> keys = {{0, windUp},   {3, low},     {6, heave},  {8, release},
                                   {11, release}, {16, follow}, {21, settle}};
    return Frames(cell, kThrowFrames, [&keys](int i) {
        Pose p = Sample(keys, static_cast<float>(i));
        // The flutter repeats every 11 frames, twice across the sheet.
        p.flutter = Frac(i / 11.0f);
        // Frames 5 to 12 override the sampled wind with a stronger fixed value. Every other frame
        // uses 0.1.
        p.wind = i >= 5 && i <= 12 ? 0.5f : 0.1f;
        return p;
    });
}

}  // namespace

// Appends the six sheets in a fixed order. Each one is named, built from its frames and given the
// per-frame time its controller uses.
void AddDrummerSheets(std::vector<Sheet>& sheets) {
    sheets.push_back(CharacterSheet("DrummerIdle", IdleFrames(), kIdleDuration));
    sheets.push_back(CharacterSheet("DrummerRun", RunFrames(), kRunDuration));
    sheets.push_back(CharacterSheet("DrummerJump", JumpFrames(), kJumpDuration));
    sheets.push_back(CharacterSheet("DrummerDash", DashFrames(), kDashDuration));
    sheets.push_back(CharacterSheet("DrummerPush", PushFrames(), kPushDuration));
    sheets.push_back(CharacterSheet("DrummerThrow", ThrowFrames(), kThrowDuration));
}

}  // namespace Art
