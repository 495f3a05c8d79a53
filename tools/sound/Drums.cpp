/*
 * Synthesises drum voices into Mono buffers, one sample per loop pass. Each voice builds its sound
 * from sine bodies, filtered noise, or banks of square waves, shapes it with Decay envelopes and
 * often saturates it with tanh. The Random passed in supplies the noise and the starting phases,
 * and every sample draws from it. The order and number of calls therefore decide what each later
 * voice sounds like.
 */
#include "Drums.h"

#include <array>
#include <cmath>

using Synth::Decay;
using Synth::Frames;
using Synth::kRate;
using Synth::kTwoPi;
using Synth::Mono;
using Synth::Oscillator;
using Synth::Random;
using Synth::Svf;

namespace Drums {

namespace {
// The square waves of the metal voices, in Hz; their odd ratios keep any two from
// blending into a chord.
constexpr std::array<double, 6> kMetalHz = {205.3, 304.4, 369.6, 522.7, 540.0, 800.0};

// A metallic voice. Six squares at fixed frequencies, all multiplied by `scale`, start at random
// phases. They are averaged, mixed with `noise` times white noise, band-passed at `bandHz`, then
// high-passed just below that band.
Mono Metal(double decay, double scale, double bandHz, double noise, double attack, Random& random) {
    std::array<Oscillator, kMetalHz.size()> squares{
        Oscillator(Oscillator::Shape::Pulse, 0.5, random.Uniform()),
        Oscillator(Oscillator::Shape::Pulse, 0.5, random.Uniform()),
        Oscillator(Oscillator::Shape::Pulse, 0.5, random.Uniform()),
        Oscillator(Oscillator::Shape::Pulse, 0.5, random.Uniform()),
        Oscillator(Oscillator::Shape::Pulse, 0.5, random.Uniform()),
        Oscillator(Oscillator::Shape::Pulse, 0.5, random.Uniform())};
    Svf band(bandHz, 1.2);
    Svf high(bandHz * 0.7, 0.7);
    // Seven decay time constants plus the attack, so the envelope has faded to near silence before
    // the buffer ends.
    Mono out(Frames(decay * 7.0 + attack));
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = Synth::Seconds(i);
        double sum = 0.0;
        for (size_t s = 0; s < squares.size(); ++s) {
            sum += squares[s].Next(kMetalHz[s] * scale);
        }
        const double x = sum / 6.0 + noise * random.Bipolar();
        out[i] = static_cast<float>(high.High(band.Band(x)) * Decay(t, decay, attack));
    }
    return out;
}
}  // namespace

Mono MakeKick(const Kick& kick, Random& random) {
    Mono out(Frames(kick.decay * 6.0));
    Svf beater(3000.0, 0.7);
    double phase = 0.0;
    // Dividing by tanh(drive) scales the output so an input of 1 still comes out at 1. With drive
    // 2, tanh(2) is about 0.964.
    const double norm = std::tanh(kick.drive);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = Synth::Seconds(i);
        // Pitch starts at `high` and falls toward `low`. After one `sweep` time it has covered
        // about 63% of the gap.
        const double hz = kick.low + (kick.high - kick.low) * std::exp(-t / kick.sweep);
        phase += hz / kRate;
        const double body = std::sin(kTwoPi * phase) * Decay(t, kick.decay, 0.0008);
        // A high-passed noise burst only a few milliseconds long, scaled by `click`, gives the
        // beater's attack.
        const double click = beater.High(random.Bipolar()) * Decay(t, 0.004, 0.0003) * kick.click;
        out[i] = static_cast<float>(std::tanh(kick.drive * (body + click)) / norm);
    }
    return out;
}

Mono MakeSnare(const Snare& snare, Random& random) {
    Mono out(Frames(snare.decay * 6.0 + 0.01));
    Svf wiresHigh(1400.0 * snare.bright, 0.7);
    Svf wiresLow(9000.0, 0.7);
    Svf ring(5200.0 * snare.bright, 1.5);
    double phase1 = 0.0;
    double phase2 = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = Synth::Seconds(i);
        // The shell starts 25% sharp and settles to `tone` within a few tens of milliseconds.
        const double bend = 1.0 + 0.25 * std::exp(-t / 0.01);
        phase1 += snare.tone * bend / kRate;
        phase2 += snare.tone * 1.63 * bend / kRate;
        const double shell =
            (std::sin(kTwoPi * phase1) + 0.6 * std::sin(kTwoPi * phase2)) * Decay(t, 0.045, 0.0006);
        const double noise = random.Bipolar();
        const double wires = wiresLow.Low(wiresHigh.High(noise)) + 0.5 * ring.Band(noise);
        const double x =
            (1.0 - snare.wires) * shell + snare.wires * wires * Decay(t, snare.decay, 0.0008);
        out[i] = static_cast<float>(std::tanh(1.4 * x));
    }
    return out;
}

Mono MakeHiHat(double decay, Random& random) {
    return Metal(decay, 1.7, 9500.0, 0.45, 0.0004, random);
}

Mono MakeCrash(double decay, Random& random) {
    Mono metal = Metal(decay, 1.3, 7000.0, 0.8, 0.002, random);
    // A second, lower wash gives the cymbal its body under the sizzle.
    Mono wash = Metal(decay * 0.6, 0.9, 3800.0, 1.0, 0.003, random);
    // The wash has only 0.6 of the decay and so a shorter buffer. The loop stops at the shorter of
    // the two.
    for (size_t i = 0; i < wash.size() && i < metal.size(); ++i) {
        metal[i] += 0.5f * wash[i];
    }
    return metal;
}

Mono MakeClap(Random& random) {
    Mono out(Frames(0.35));
    Svf band(1150.0, 1.8);
    Svf high(600.0, 0.7);
    // Hand onsets in seconds. The first three give short 3.5 ms bursts and the last a 110 ms tail,
    // which makes the flam of a clap.
    constexpr std::array<double, 4> kHands = {0.0, 0.009, 0.019, 0.028};
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = Synth::Seconds(i);
        double envelope = 0.0;
        for (size_t h = 0; h + 1 < kHands.size(); ++h) {
            envelope += Decay(t - kHands[h], 0.0035, 0.0004);
        }
        envelope += Decay(t - kHands.back(), 0.11, 0.0004);
        const double x = band.Band(high.High(random.Bipolar()));
        out[i] = static_cast<float>(std::tanh(1.5 * x * envelope));
    }
    return out;
}

Mono MakeTom(double hz, double decay, Random& random) {
    Mono out(Frames(decay * 6.0));
    Svf skin(hz * 6.0, 0.9);
    double phase = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = Synth::Seconds(i);
        // The pitch starts 45% above `hz` and glides down to it over about 50 ms.
        phase += hz * (1.0 + 0.45 * std::exp(-t / 0.05)) / kRate;
        const double body = std::sin(kTwoPi * phase) * Decay(t, decay, 0.0008);
        const double stick = skin.Band(random.Bipolar()) * Decay(t, 0.012, 0.0004) * 0.4;
        out[i] = static_cast<float>(std::tanh(1.3 * (body + stick)));
    }
    return out;
}

Mono MakeShaker(double length, Random& random) {
    Mono out(Frames(length));
    Svf high(6500.0, 0.9);
    for (size_t i = 0; i < out.size(); ++i) {
        // The sine-squared swell is zero at both ends and peaks at half of `length`, so the shaker
        // fades in and out.
        const double swell = std::sin(Synth::kPi * Synth::Seconds(i) / length);
        out[i] = static_cast<float>(high.High(random.Bipolar()) * swell * swell);
    }
    return out;
}

}  // namespace Drums
