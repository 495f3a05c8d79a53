// The effects: footsteps, jumps, landings, pushes, the dash, the rail grind, the level
// mechanisms, the death scream, the splash spray can, the four interface sounds and the two
// short music cues. The drummer's sounds are heavy and drum-like, the guitarist's light
// and snappy; both footsteps last exactly one run cycle of their character's animation
// (31 and 30 frames of 0.045 s) with its six footfalls (three strides), so steps and feet
// stay together.
#include <algorithm>
#include <array>
#include <cmath>

#include "Arrangement.h"
#include "Audio/SoundCatalogue.h"
#include "Drums.h"
#include "Instruments.h"
#include "Master.h"
#include "SoundDesign.h"

using Synth::Decay;
using Synth::Frames;
using Synth::kRate;
using Synth::kTwoPi;
using Synth::Mono;
using Synth::NoteHz;
using Synth::Random;
using Synth::Seconds;
using Synth::Stereo;
using Synth::Svf;

namespace {

// ---------------------------------------------------------------------------------------
// Shared pieces

// A sine whose pitch falls from `high` to `low`: the body of every thump and landing.
Mono Thump(double high, double low, double sweep, double decay, double drive, Random& random) {
    Drums::Kick kick;
    kick.high = high;
    kick.low = low;
    kick.sweep = sweep;
    kick.decay = decay;
    kick.drive = drive;
    kick.click = 0.15;
    return Drums::MakeKick(kick, random);
}

// Fades the last 10 ms, so a voice cut off while still sounding ends without a click.
void FadeEnd(Mono& voice) {
    const size_t fade = std::min(voice.size(), Frames(0.01));
    for (size_t k = 0; k < fade; ++k) {
        voice[voice.size() - 1 - k] *= static_cast<float>(static_cast<double>(k) / fade);
    }
}

// Makes `voice` exactly `seconds` long: padded with silence, or cut with a short fade so
// the cut makes no click.
void Fit(Mono& voice, double seconds) {
    const size_t frames = Frames(seconds);
    const bool cut = voice.size() > frames;
    voice.resize(frames, 0.0f);
    if (cut) {
        FadeEnd(voice);
    }
}

// Noise between two corner frequencies under an attack-and-decay envelope.
Mono Noise(double seconds, double lowCut, double highCut, double tau, double attack,
           Random& random) {
    Mono out(Frames(seconds));
    Svf high(lowCut, 0.7);
    Svf low(highCut, 0.7);
    for (size_t i = 0; i < out.size(); ++i) {
        const double x = low.Low(high.High(random.Bipolar()));
        out[i] = static_cast<float>(x * Decay(Seconds(i), tau, attack));
    }
    FadeEnd(out);
    return out;
}

// Noise ringing one narrow band: knocks, clicks and metal.
Mono Ring(double seconds, double hz, double q, double tau, Random& random) {
    Mono out(Frames(seconds));
    Svf band(hz, q);
    for (size_t i = 0; i < out.size(); ++i) {
        const double excitation = random.Bipolar() * Decay(Seconds(i), 0.002, 0.0002);
        out[i] = static_cast<float>(band.Band(excitation) * Decay(Seconds(i), tau) * q * 0.5);
    }
    FadeEnd(out);
    return out;
}

// A smooth random wander around 1 by up to `depth`: a new random target every 1/`hz`
// seconds, reached along a cosine, for the flutter of grinding, scraping and spraying.
class Wander {
public:
    Wander(double hz, double depth, Random& random)
        : period(Frames(1.0 / hz)), depth(depth), random(random), to(random.Bipolar()) {}
    double Next() {
        if (position == period) {
            position = 0;
            from = to;
            to = random.Bipolar();
        }
        const double u = static_cast<double>(position++) / static_cast<double>(period);
        const double blend = 0.5 - 0.5 * std::cos(Synth::kPi * u);
        return 1.0 + depth * (from + (to - from) * blend);
    }

private:
    size_t period;
    double depth;
    Random& random;
    size_t position = 0;
    double from = 0.0;
    double to;
};

// A short tone for the menus: a soft square and a sine an octave up, gliding slightly
// into pitch, with a quick decay.
Mono Blip(double midi, double seconds, double tau, double glide, Random& random) {
    Synth::Oscillator square(Synth::Oscillator::Shape::Pulse, 0.5, random.Uniform());
    Synth::Oscillator sine(Synth::Oscillator::Shape::Sine);
    Svf tone(3200.0, 0.7);
    Mono out(Frames(seconds));
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = Seconds(i);
        const double hz = NoteHz(midi - glide * std::exp(-t / 0.012));
        const double x = 0.45 * tone.Low(square.Next(hz)) + 0.6 * sine.Next(2.0 * hz);
        out[i] = static_cast<float>(x * Decay(t, tau, 0.002));
    }
    FadeEnd(out);
    return out;
}

// A struck bell: sine partials with the inharmonic ratios of a small chime.
Mono Chime(double midi, double seconds, double tau) {
    constexpr std::array<double, 4> kRatios = {1.0, 2.76, 5.40, 8.93};
    constexpr std::array<double, 4> kLevels = {1.0, 0.45, 0.22, 0.1};
    const double hz = NoteHz(midi);
    Mono out(Frames(seconds));
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = Seconds(i);
        double x = 0.0;
        for (size_t p = 0; p < kRatios.size(); ++p) {
            // Higher partials die sooner, as in any struck metal.
            x += kLevels[p] * std::sin(kTwoPi * hz * kRatios[p] * t) *
                 Decay(t, tau / (1.0 + static_cast<double>(p)), 0.0015);
        }
        out[i] = static_cast<float>(x);
    }
    FadeEnd(out);
    return out;
}

// One footfall; `foot` counts the steps of a cycle, so left and right can differ.
using Step = Mono (*)(int foot, Random& random);

// Six footfalls in one run cycle, each a few milliseconds off the beat as real feet are.
// Whatever rings past the end of the cycle is folded onto its start.
Stereo Footsteps(double cycle, Step step, uint64_t seed) {
    Random random(seed);
    const size_t frames = Frames(cycle);
    Mono steps(frames + Frames(0.5), 0.0f);
    constexpr int kSteps = 6;
    for (int foot = 0; foot < kSteps; ++foot) {
        const double at = 0.012 + cycle * foot / kSteps + random.Range(-0.004, 0.004);
        Synth::MixInto(steps, step(foot, random), Frames(at), 1.0);
    }
    Mono loop(frames, 0.0f);
    for (size_t i = 0; i < steps.size(); ++i) {
        loop[i % frames] += steps[i];
    }
    return Synth::ToStereo(loop);
}

// Renders `make` a little longer than `loop` seconds and crossfades the overshoot onto the
// start: for steady textures (grinding, scraping) that must run forever.
Stereo SeamlessTexture(double loop, double fade, Mono (*make)(double seconds, Random&),
                       uint64_t seed) {
    Random random(seed);
    Stereo audio = Synth::ToStereo(make(loop + fade + 0.3, random));
    // The first 0.3 s let the filters settle; the loop is cut from after them.
    const size_t skip = Frames(0.3);
    Stereo settled(audio.Frames() - skip);
    for (size_t i = 0; i < settled.Frames(); ++i) {
        settled.left[i] = audio.left[i + skip];
        settled.right[i] = audio.right[i + skip];
    }
    Master::CrossfadeLoop(settled, Frames(loop), Frames(fade));
    return settled;
}

// ---------------------------------------------------------------------------------------
// The drummer: heavy, drum-kit flavoured

Mono DrummerStep(int foot, Random& random) {
    const double pitch = foot % 2 == 0 ? 1.0 : 0.93;
    Mono step = Thump(105.0 * pitch, 52.0 * pitch, 0.018, 0.055, 2.2, random);
    // The shuffle: the sole dragging on the floor just after the heel lands.
    const Mono shuffle = Noise(0.16, 500.0, 2600.0, 0.035, 0.02, random);
    Fit(step, 0.3);
    Synth::MixInto(step, shuffle, Frames(0.02), 0.35);
    const Mono grit = Noise(0.05, 3500.0, 9000.0, 0.008, 0.001, random);
    Synth::MixInto(step, grit, 0, 0.12);
    Synth::Scale(step, foot % 2 == 0 ? 1.0 : 0.88);
    return step;
}

Stereo JayFootsteps() {
    return Footsteps(31 * 0.045, DrummerStep, 101);
}

Stereo JayJump() {
    Random random(108);
    // A tom struck as the knees push off, its pitch thrown upwards, and the air rushing.
    Mono out(Frames(0.45));
    double phase = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = Seconds(i);
        const double hz = 110.0 + 190.0 * (1.0 - std::exp(-t / 0.07));
        phase += hz / kRate;
        out[i] = static_cast<float>(std::sin(kTwoPi * phase) * Decay(t, 0.09, 0.003));
    }
    Synth::MixInto(out, Noise(0.4, 300.0, 2200.0, 0.08, 0.04, random), 0, 0.45);
    Synth::MixInto(out, Drums::MakeTom(150.0, 0.07, random), 0, 0.5);
    return Synth::ToStereo(out);
}

Stereo SkyDash() {
    Random random(104);
    // A snare flam launches it; the whoosh sweeps up and across the stereo field.
    Stereo out(Frames(0.6));
    Drums::Snare snare;
    snare.decay = 0.09;
    const Mono flam = Drums::MakeSnare(snare, random);
    Synth::MixInto(out, flam, 0, 0.35, -0.2);
    Synth::MixInto(out, Drums::MakeSnare(snare, random), Frames(0.025), 0.7, 0.0);
    Svf sweepLeft;
    Svf sweepRight;
    for (size_t i = 0; i < out.Frames(); ++i) {
        const double t = Seconds(i);
        const double hz = 600.0 + 4200.0 * std::sin(Synth::kPi * std::min(t / 0.42, 1.0));
        sweepLeft.Set(hz, 2.0);
        sweepRight.Set(hz * 1.06, 2.0);
        const double envelope = Decay(t, 0.12, 0.05);
        const double pan = std::min(t / 0.35, 1.0);  // left to right
        const double noise = random.Bipolar();
        out.left[i] += static_cast<float>(sweepLeft.Band(noise) * envelope * (1.0 - 0.6 * pan));
        out.right[i] += static_cast<float>(sweepRight.Band(noise) * envelope * (0.4 + 0.6 * pan));
    }
    return out;
}

Stereo SkyPush() {
    Random random(102);
    // A heave: a low, driven thud of effort and a short body whoosh behind it.
    Mono out = Thump(95.0, 52.0, 0.03, 0.09, 2.0, random);
    Fit(out, 0.45);
    Mono whoosh(Frames(0.4));
    Svf band;
    for (size_t i = 0; i < whoosh.size(); ++i) {
        const double t = Seconds(i);
        band.Set(350.0 + 1300.0 * t / 0.4, 1.4);
        whoosh[i] = static_cast<float>(band.Band(random.Bipolar()) * Decay(t, 0.09, 0.05));
    }
    FadeEnd(whoosh);
    Synth::MixInto(out, whoosh, Frames(0.01), 0.6);
    return Synth::ToStereo(out);
}

Stereo SkyLand() {
    Random random(103);
    // Boots hitting the stage: a deep kick-like thud and a rattle of snare wires.
    Mono out = Thump(120.0, 42.0, 0.02, 0.1, 2.4, random);
    Fit(out, 0.45);
    Synth::MixInto(out, Noise(0.1, 80.0, 450.0, 0.035, 0.001, random), 0, 0.6);
    Drums::Snare wires;
    wires.wires = 1.0;
    wires.decay = 0.06;
    Synth::MixInto(out, Drums::MakeSnare(wires, random), Frames(0.004), 0.12);
    return Synth::ToStereo(out);
}

// ---------------------------------------------------------------------------------------
// The guitarist: light, snappy, string flavoured

Mono GuitaristStep(int foot, Random& random) {
    const double pitch = foot % 2 == 0 ? 1.0 : 1.07;
    Mono step = Thump(170.0 * pitch, 110.0 * pitch, 0.01, 0.022, 1.5, random);
    Fit(step, 0.2);
    // Heel then toe: a tight click a moment after the light heel.
    Synth::MixInto(step, Ring(0.05, 2400.0 * pitch, 1.6, 0.01, random), Frames(0.016), 0.5);
    Synth::MixInto(step, Noise(0.04, 4500.0, 11000.0, 0.006, 0.0005, random), Frames(0.016), 0.18);
    Synth::Scale(step, foot % 2 == 0 ? 1.0 : 0.9);
    return step;
}

Stereo SkyFootsteps() {
    return Footsteps(30 * 0.045, GuitaristStep, 100);
}

Stereo SkyJump() {
    Random random(106);
    // A quick upward "bwip": a bright voice sliding up an octave and a fifth, capped by a
    // harmonic ping like a plucked string's overtone.
    Mono out(Frames(0.42));
    Synth::Oscillator saw(Synth::Oscillator::Shape::Saw, 0.5, 0.5);
    Synth::Oscillator pulse(Synth::Oscillator::Shape::Pulse, 0.3, 0.5);
    Svf filter;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = Seconds(i);
        const double midi = 64.0 + 19.0 * (1.0 - std::exp(-t / 0.05));
        const double hz = NoteHz(midi);
        filter.Set(hz * 3.0, 1.5);
        const double x = filter.Low(0.5 * saw.Next(hz) + 0.5 * pulse.Next(hz));
        out[i] = static_cast<float>(x * Decay(t, 0.07, 0.004));
    }
    const Mono ping = Chime(88.0, 0.35, 0.1);
    Synth::MixInto(out, ping, Frames(0.06), 0.12);
    Synth::MixInto(out, Noise(0.38, 2500.0, 9000.0, 0.05, 0.03, random), 0, 0.2);
    return Synth::ToStereo(out);
}

Stereo JayPush() {
    Random random(107);
    // A shove: a mid-pitched knock of the shoulder and a short scrape of shoes.
    Mono out = Drums::MakeTom(145.0, 0.07, random);
    Fit(out, 0.38);
    Mono scrape(Frames(0.25));
    Svf band(1700.0, 1.2);
    Wander grain(35.0, 0.8, random);
    for (size_t i = 0; i < scrape.size(); ++i) {
        const double t = Seconds(i);
        scrape[i] =
            static_cast<float>(band.Band(random.Bipolar()) * grain.Next() * Decay(t, 0.07, 0.03));
    }
    FadeEnd(scrape);
    Synth::MixInto(out, scrape, Frames(0.03), 0.45);
    return Synth::ToStereo(out);
}

Stereo JayLand() {
    Random random(109);
    // A light landing: a short, higher thud and a snappy click of the soles.
    Mono out = Thump(180.0, 100.0, 0.012, 0.04, 1.6, random);
    Fit(out, 0.25);
    Synth::MixInto(out, Ring(0.06, 3000.0, 1.4, 0.008, random), Frames(0.003), 0.5);
    Synth::MixInto(out, Noise(0.08, 200.0, 1200.0, 0.02, 0.001, random), 0, 0.3);
    return Synth::ToStereo(out);
}

// The rail grind: the ringing modes of a steel rail and a high screech, excited by the
// uneven scrape of the board, with sparks crackling and the rail rattling underneath.
Mono GrindTexture(double seconds, Random& random) {
    constexpr std::array<double, 5> kModesHz = {930.0, 1490.0, 2370.0, 3720.0, 5310.0};
    constexpr std::array<double, 5> kModeLevels = {0.8, 1.0, 0.8, 0.55, 0.35};
    std::array<Svf, kModesHz.size()> modes;
    for (size_t m = 0; m < modes.size(); ++m) {
        modes[m].Set(kModesHz[m], 45.0);
    }
    Svf screech(2860.0, 90.0);
    Svf sparkBand(5000.0, 1.2);
    Svf rattle(140.0, 2.0);
    Synth::OnePole soften(6000.0);
    Wander contact(14.0, 0.5, random);
    Wander squeal(3.0, 0.6, random);
    Mono out(Frames(seconds));
    double spark = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double noise = random.Bipolar();
        const double scrape = soften.Low(noise) * contact.Next();
        double metal = 0.0;
        for (size_t m = 0; m < modes.size(); ++m) {
            metal += kModeLevels[m] * modes[m].Band(scrape);
        }
        // Sparks: sharp crackles, about forty a second.
        if (random.Uniform() < 40.0 / kRate) {
            spark = random.Range(0.5, 1.0);
        }
        spark *= 0.997;
        const double crackle = sparkBand.Band(noise) * spark;
        out[i] = static_cast<float>(9.0 * metal + 14.0 * screech.Band(scrape) * squeal.Next() +
                                    0.5 * crackle + 0.6 * rattle.Band(noise) * contact.Next());
    }
    return out;
}

Stereo JaySlide() {
    return SeamlessTexture(30 * 0.07, 0.25, GrindTexture, 105);
}

// ---------------------------------------------------------------------------------------
// Level mechanisms

Stereo ButtonPress() {
    Random random(110);
    // Click of the cap, clunk of the plunger bottoming out, then the latch.
    Mono out(Frames(0.3), 0.0f);
    Synth::MixInto(out, Ring(0.04, 4200.0, 3.0, 0.005, random), 0, 0.6);
    Mono clunk = Thump(170.0, 105.0, 0.015, 0.05, 2.0, random);
    Synth::MixInto(out, clunk, Frames(0.012), 0.9);
    Synth::MixInto(out, Ring(0.12, 780.0, 6.0, 0.035, random), Frames(0.012), 0.35);
    Synth::MixInto(out, Noise(0.06, 100.0, 700.0, 0.02, 0.001, random), Frames(0.012), 0.4);
    Synth::MixInto(out, Ring(0.04, 3300.0, 3.0, 0.004, random), Frames(0.095), 0.3);
    return Synth::ToStereo(out);
}

// A heavy block dragged over a floor: low grinding noise that judders as the block
// sticks and slips, with the odd grain of grit.
Mono ScrapeTexture(double seconds, Random& random) {
    Svf body(420.0, 0.9);
    Svf grit(2100.0, 1.5);
    Svf low(75.0, 1.2);
    Wander roughness(6.0, 0.3, random);
    Mono out(Frames(seconds));
    double judder = 0.0;
    double nextSlip = 0.0;
    double grain = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = Seconds(i);
        // Stick-slip: every 40 to 70 ms the block lurches, then drags on.
        if (t >= nextSlip) {
            judder = random.Range(0.6, 1.0);
            nextSlip = t + random.Range(0.04, 0.07);
        }
        judder *= 0.99975;
        if (random.Uniform() < 12.0 / kRate) {
            grain = random.Range(0.4, 1.0);
        }
        grain *= 0.999;
        const double noise = random.Bipolar();
        const double drag = body.Low(noise) * (0.45 + 0.55 * judder) * roughness.Next();
        out[i] = static_cast<float>(1.4 * drag + 0.25 * grit.Band(noise) * grain +
                                    0.9 * low.Low(noise) * (0.5 + 0.5 * judder));
    }
    return out;
}

Stereo ObjectSlide() {
    return SeamlessTexture(2.0, 0.25, ScrapeTexture, 115);
}

Stereo Bounce() {
    Random random(116);
    // The pad's spring: the pitch shoots up and wobbles as the coil rings out, over a low
    // thump of the feet hitting the pad.
    Mono out(Frames(1.0));
    double phase = 0.0;
    double phase2 = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = Seconds(i);
        const double rise = 1.0 + 1.3 * (1.0 - std::exp(-t / 0.035));
        const double wobble = 1.0 + 0.14 * std::sin(kTwoPi * 12.0 * t) * std::exp(-t / 0.3);
        const double hz = 190.0 * rise * wobble;
        phase += hz / kRate;
        phase2 += hz * 2.02 / kRate;
        const double x = std::sin(kTwoPi * phase) + 0.25 * std::sin(kTwoPi * phase2);
        out[i] = static_cast<float>(x * Decay(t, 0.2, 0.003));
    }
    Synth::MixInto(out, Thump(110.0, 60.0, 0.02, 0.04, 1.8, random), 0, 0.6);
    Synth::MixInto(out, Ring(0.3, 2900.0, 12.0, 0.08, random), 0, 0.12);
    return Synth::ToStereo(out);
}

// ---------------------------------------------------------------------------------------
// Death, splash and menus

Stereo VarnokScream() {
    Random random(118);
    // A synthetic shriek: a buzzing source whose pitch leaps, shakes and falls, shaped by
    // vowel formants that slide from "ah" to "ee", roughened by a ring modulator so it
    // reads as a creature rather than a person.
    const double length = 1.35;
    Mono out(Frames(length));
    Synth::Oscillator source(Synth::Oscillator::Shape::Saw, 0.5, 0.5);
    std::array<Svf, 3> formants;
    constexpr std::array<double, 3> kAhHz = {850.0, 1250.0, 2700.0};
    constexpr std::array<double, 3> kEeHz = {420.0, 2300.0, 3200.0};
    constexpr std::array<double, 3> kFormantLevels = {1.0, 0.75, 0.4};
    Wander jitter(25.0, 0.02, random);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = Seconds(i);
        const double leap = 1.0 - std::exp(-t / 0.06);
        const double fall = t > 0.65 ? (t - 0.65) / (length - 0.65) : 0.0;
        const double midi = 70.0 + 11.0 * leap - 16.0 * fall * fall +
                            0.7 * std::sin(kTwoPi * 7.5 * t) * std::min(t / 0.2, 1.0);
        const double hz = NoteHz(midi) * jitter.Next();
        const double glottal = source.Next(hz) + 0.25 * random.Bipolar();
        const double vowel = std::min(t / 0.5, 1.0);
        double voice = 0.0;
        for (size_t f = 0; f < formants.size(); ++f) {
            formants[f].Set(kAhHz[f] + (kEeHz[f] - kAhHz[f]) * vowel, 7.0);
            voice += kFormantLevels[f] * formants[f].Band(glottal);
        }
        const double ring = 1.0 - 0.35 * (1.0 + std::sin(kTwoPi * 93.0 * t));
        const double envelope =
            t < 0.04 ? t / 0.04 : (t > length - 0.35 ? (length - t) / 0.35 : 1.0);
        out[i] = static_cast<float>(std::tanh(2.2 * voice * ring) * envelope);
    }
    return Synth::ToStereo(out);
}

Stereo SprayCan() {
    Random random(117);
    Stereo out(Frames(3.4));
    // The mixing ball rattling in two shakes.
    constexpr std::array<double, 9> kRattles = {0.02, 0.1,   0.175, 0.26, 0.5,
                                                0.58, 0.655, 0.735, 0.8};
    for (double at : kRattles) {
        Mono click(Frames(0.05), 0.0f);
        Synth::MixInto(click, Ring(0.05, random.Range(2700.0, 3100.0), 9.0, 0.008, random), 0, 0.8);
        Synth::MixInto(click, Ring(0.05, random.Range(4400.0, 4900.0), 9.0, 0.006, random), 0, 0.6);
        Synth::MixInto(click, Ring(0.05, random.Range(6500.0, 7200.0), 9.0, 0.004, random), 0, 0.4);
        Synth::MixInto(out, click, Frames(at), random.Range(2.0, 2.6), random.Range(-0.2, 0.2));
    }
    // Two strokes of spray sweeping across the wall from left to right, then back.
    struct Stroke {
        double start;
        double end;
        double fromPan;
        double toPan;
    };
    constexpr std::array<Stroke, 2> kStrokes = {{{1.05, 2.15, -0.7, 0.7}, {2.3, 3.3, 0.6, -0.3}}};
    Svf highLeft(2500.0, 0.7);
    Svf highRight(2500.0, 0.7);
    Svf hissLeft(7000.0, 1.0);
    Svf hissRight(7400.0, 1.0);
    Wander pressure(8.0, 0.12, random);
    for (size_t i = 0; i < out.Frames(); ++i) {
        const double t = Seconds(i);
        for (const Stroke& stroke : kStrokes) {
            if (t < stroke.start || t >= stroke.end) {
                continue;
            }
            const double u = (t - stroke.start) / (stroke.end - stroke.start);
            const double fade = std::min({1.0, (t - stroke.start) / 0.03, (stroke.end - t) / 0.06});
            const double level = fade * (1.0 - 0.25 * u) * pressure.Next();
            const double pan = stroke.fromPan + (stroke.toPan - stroke.fromPan) * u;
            const double angle = (pan + 1.0) * Synth::kPi / 4.0;
            const double left = highLeft.High(random.Bipolar());
            const double right = highRight.High(random.Bipolar());
            out.left[i] += static_cast<float>((0.6 * left + 0.5 * hissLeft.Band(left)) * level *
                                              std::cos(angle) * 0.5);
            out.right[i] += static_cast<float>((0.6 * right + 0.5 * hissRight.Band(right)) * level *
                                               std::sin(angle) * 0.5);
        }
    }
    return out;
}

Stereo UIBack() {
    Random random(111);
    // Down a fourth: going back.
    Mono out(Frames(0.24), 0.0f);
    Synth::MixInto(out, Blip(79.0, 0.08, 0.03, 0.3, random), 0, 0.8);
    Synth::MixInto(out, Blip(74.0, 0.16, 0.05, 0.3, random), Frames(0.065), 1.0);
    return Synth::ToStereo(out);
}

Stereo UISelect1() {
    Random random(112);
    // Up a fifth: on to the next screen.
    Mono out(Frames(0.22), 0.0f);
    Synth::MixInto(out, Blip(84.0, 0.07, 0.025, 0.5, random), 0, 0.8);
    Synth::MixInto(out, Blip(91.0, 0.15, 0.045, 0.5, random), Frames(0.055), 1.0);
    return Synth::ToStereo(out);
}

Stereo UISelect2() {
    Random random(113);
    // A rising question, for the "are you sure?" dialogs: two notes and a lift.
    Mono out(Frames(0.3), 0.0f);
    Synth::MixInto(out, Blip(81.0, 0.09, 0.035, 0.2, random), 0, 0.8);
    Synth::MixInto(out, Blip(86.0, 0.22, 0.06, 1.5, random), Frames(0.075), 1.0);
    Synth::MixInto(out, Chime(98.0, 0.2, 0.06), Frames(0.075), 0.15);
    return Synth::ToStereo(out);
}

Stereo UIConfirm() {
    Random random(114);
    // A bright major arpeggio capped by a chime: decided.
    Mono out(Frames(0.6), 0.0f);
    constexpr std::array<double, 3> kNotes = {84.0, 88.0, 91.0};
    for (size_t n = 0; n < kNotes.size(); ++n) {
        Synth::MixInto(out, Blip(kNotes[n], 0.2, 0.05, 0.3, random), Frames(0.045 * n), 0.7);
    }
    Synth::MixInto(out, Chime(96.0, 0.45, 0.2), Frames(0.135), 0.5);
    return Synth::ToStereo(out);
}

// ---------------------------------------------------------------------------------------
// Music cues

// One chord hit by the whole band: brass, organ, distorted guitar, kick and crash.
void Stab(Arrangement& song, size_t at, const Instruments::Chord& chord, double hold, bool crash,
          Random& random) {
    for (size_t n = 0; n < chord.size(); ++n) {
        const double pan =
            chord.size() > 1 ? -0.5 + static_cast<double>(n) / (chord.size() - 1) : 0.0;
        song.Place(Instruments::Brass(chord[n], hold, 1.0, random), at, 0.3, pan * 0.6, 0.4);
    }
    song.Place(Instruments::Organ(chord, hold, random), at, 0.35, 0.0, 0.3);
    song.Place(Instruments::PowerChord(chord.front() - 12.0, hold, false, random), at, 0.28, 0.0,
               0.2);
    Drums::Kick kick;
    song.Place(Drums::MakeKick(kick, random), at, 0.9);
    if (crash) {
        song.Place(Drums::MakeCrash(1.2, random), at, 0.35, 0.3, 0.3);
    }
}

Stereo StartGame() {
    Random random(119);
    // A two-beat drum fill rolls into a punchy "hit - hit, HIT" in B flat, held out.
    Arrangement song(140.0, 2, 0.0, 2.5);
    const char* snareFill = "--------oxoxXxXX";
    song.Pattern(0, snareFill, [&](size_t at, double velocity) {
        Drums::Snare snare;
        song.Place(Drums::MakeSnare(snare, random), at, 0.55 * velocity, 0.1, 0.25);
    });
    constexpr std::array<double, 4> kToms = {196.0, 165.0, 131.0, 98.0};
    for (size_t t = 0; t < kToms.size(); ++t) {
        song.Place(Drums::MakeTom(kToms[t], 0.15, random), song.At(0, 12.0 + t), 0.5,
                   0.4 - 0.25 * t, 0.2);
    }
    const Instruments::Chord chord = {70.0, 74.0, 77.0, 82.0};
    Stab(song, song.At(1, 0.0), chord, 0.12, true, random);
    Stab(song, song.At(1, 3.0), chord, 0.12, false, random);
    Stab(song, song.At(1, 6.0), chord, 1.0, true, random);
    song.Place(Drums::MakeSnare(Drums::Snare(), random), song.At(1, 3.0), 0.5, 0.0, 0.2);
    // The fill is the pickup: the jingle starts with it, not with the empty beats before.
    const Stereo rendered = song.Render(0.55, 0.4, 0.6);
    const size_t pickup = song.At(0, 8.0);
    Stereo out(Frames(3.2));
    for (size_t i = 0; i < out.Frames(); ++i) {
        out.left[i] = rendered.left[pickup + i];
        out.right[i] = rendered.right[pickup + i];
    }
    Master::TrimTail(out, -60.0, 0.0);
    return out;
}

Stereo Fanfare() {
    Random random(120);
    // Triplet calls answered by chords, climbing to a held C major over a timpani roll.
    struct Call {
        double beat;
        double length;
        double midi;
    };
    constexpr std::array<Call, 13> kMelody = {{{0.0, 0.3, 67.0},
                                               {1.0 / 3.0, 0.3, 67.0},
                                               {2.0 / 3.0, 0.3, 67.0},
                                               {1.0, 0.9, 72.0},
                                               {2.0, 0.45, 67.0},
                                               {2.5, 0.45, 72.0},
                                               {3.0, 0.9, 76.0},
                                               {4.0, 0.3, 74.0},
                                               {13.0 / 3.0, 0.3, 76.0},
                                               {14.0 / 3.0, 0.3, 77.0},
                                               {5.0, 1.9, 79.0},
                                               {7.0, 0.45, 81.0},
                                               {7.5, 0.45, 83.0}}};
    struct Harmony {
        double beat;
        double length;
        Instruments::Chord chord;
    };
    const std::array<Harmony, 5> harmony = {{{1.0, 1.9, {55.0, 60.0, 64.0}},
                                             {3.0, 1.9, {57.0, 60.0, 64.0}},
                                             {5.0, 1.9, {55.0, 59.0, 62.0}},
                                             {7.0, 0.9, {53.0, 59.0, 62.0, 65.0}},
                                             {8.0, 1.6, {48.0, 55.0, 60.0, 64.0, 67.0}}}};
    Arrangement song(120.0, 3, 0.0, 2.0);
    const double beat = song.BeatSeconds();
    auto at = [&](double beats) { return Frames(beats * beat); };
    for (const Call& call : kMelody) {
        song.Place(Instruments::Brass(call.midi, call.length * beat, 1.0, random), at(call.beat),
                   0.5, 0.0, 0.35);
        song.Place(Instruments::Brass(call.midi - 12.0, call.length * beat, 0.8, random),
                   at(call.beat), 0.25, -0.3, 0.35);
    }
    song.Place(Instruments::Brass(84.0, 1.6 * beat, 1.0, random), at(8.0), 0.5, 0.0, 0.35);
    for (const Harmony& chord : harmony) {
        for (size_t n = 0; n < chord.chord.size(); ++n) {
            const double pan = -0.6 + 1.2 * static_cast<double>(n) / (chord.chord.size() - 1);
            song.Place(Instruments::Brass(chord.chord[n], chord.length * beat, 0.8, random),
                       at(chord.beat), 0.22, pan, 0.45);
        }
        song.Place(Drums::MakeTom(65.0, 0.4, random), at(chord.beat), 0.3, -0.2, 0.3);
    }
    // Timpani roll into the last chord, then the cymbal.
    for (int hit = 0; hit < 8; ++hit) {
        const double velocity = 0.3 + 0.08 * hit;
        song.Place(Drums::MakeTom(hit % 2 ? 70.0 : 65.0, 0.25, random), at(7.0 + hit / 8.0),
                   0.3 * velocity, hit % 2 ? 0.2 : -0.2, 0.3);
    }
    Drums::Kick kick;
    kick.decay = 0.5;
    song.Place(Drums::MakeKick(kick, random), at(8.0), 0.45);
    song.Place(Drums::MakeCrash(1.6, random), at(8.0), 0.4, 0.25, 0.4);
    song.Place(Drums::MakeCrash(1.0, random), at(1.0), 0.25, -0.25, 0.4);
    Stereo out = song.Render(0.7, 0.35, 0.7);
    out.Resize(Frames(5.8));
    Master::TrimTail(out, -60.0, 0.0);
    return out;
}

}  // namespace

std::vector<SoundDesign> EffectDesigns() {
    return {
        {SoundNames::kSkyFootsteps, "the guitarist runs (looped)", true, 1, SkyFootsteps},
        {SoundNames::kSkyPush, "the drummer pushes a block or throws the guitarist", false, 1,
         SkyPush},
        {SoundNames::kSkyJump, "the guitarist jumps and double-jumps", false, 1, SkyJump},
        {SoundNames::kSkyLand, "the drummer lands", false, 1, SkyLand},
        {SoundNames::kSkyDash, "the drummer dashes", false, 2, SkyDash},
        {SoundNames::kJayFootsteps, "the drummer runs (looped)", true, 1, JayFootsteps},
        {SoundNames::kJaySlide, "the guitarist grinds a rail (looped)", true, 1, JaySlide},
        {SoundNames::kJayPush, "the guitarist pushes a block", false, 1, JayPush},
        {SoundNames::kJayJump, "the drummer jumps", false, 1, JayJump},
        {SoundNames::kJayLand, "the guitarist lands", false, 1, JayLand},
        {SoundNames::kButtonPress, "a player presses a floor button", false, 1, ButtonPress},
        {SoundNames::kUIBack, "menus: resume, restart, cancel", false, 1, UIBack},
        {SoundNames::kUISelect1, "menus: a button that moves to another screen", false, 1,
         UISelect1},
        {SoundNames::kUISelect2, "menus: asks before quitting to the main menu", false, 1,
         UISelect2},
        {SoundNames::kUIConfirm, "menus: quit, and asking before quitting; a checkpoint lights",
         false, 1, UIConfirm},
        {SoundNames::kObjectSlide, "a pushed block slides (looped, volume follows speed)", true, 1,
         ObjectSlide},
        {SoundNames::kBounce, "a player lands on a bounce pad", false, 1, Bounce},
        {SoundNames::kSprayCan, "the splash: the logo is sprayed on", false, 2, SprayCan},
        {SoundNames::kVarnokScream, "a player dies and the level is lost", false, 1, VarnokScream},
        {SoundNames::kMusicStartGame, "the splash: opening jingle", false, 2, StartGame},
        {SoundNames::kMusicFanfare, "the end-of-game screen", false, 2, Fanfare},
    };
}
