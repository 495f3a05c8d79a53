/*
 * Provides the shared helpers behind the synthesiser: conversions between seconds, frames, MIDI
 * notes and decibels, a xorshift random source, signal blocks that each keep their own running
 * state between calls, a plucked string and a reverb. Oscillator, Svf and OnePole are stateful
 * per-sample processors, so each must be fed its samples in order, one call per frame. PluckString
 * and Reverb build whole Mono buffers at once, and the MixInto overloads add finished buffers into
 * longer ones at a frame offset, dropping whatever falls past the end.
 */
#include "Synth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Synth {

// Non-positive lengths give no frames; others round to the nearest frame, so 0.0005 s is 22.05 and
// becomes 22.
size_t Frames(double seconds) {
    return seconds <= 0.0 ? 0 : static_cast<size_t>(std::lround(seconds * kRate));
}

double Seconds(size_t frames) {
    return static_cast<double>(frames) / kRate;
}

// Equal temperament around note 69 at 440 Hz: 81 gives 880 Hz and 60 about 261.63 Hz.
double NoteHz(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

double DbToGain(double db) {
    return std::pow(10.0, db / 20.0);
}

// Zero or negative gain reports a floor of -200 dB instead of taking the log of it.
double GainToDb(double gain) {
    return gain > 0.0 ? 20.0 * std::log10(gain) : -200.0;
}

// ---------------------------------------------------------------------------------------

Random::Random(uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {
    // An all-zero xorshift state maps to itself forever, so it is moved off zero.
    if (state == 0) {
        state = 1;
    }
}

uint64_t Random::Next() {
    state ^= state >> 12;
    state ^= state << 25;
    state ^= state >> 27;
    return state * 0x2545F4914F6CDD1Dull;
}

// Keeps the top 53 bits and scales them by 2^-53, so the result is a multiple of 2^-53 in [0, 1).
double Random::Uniform() {
    return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0);
}

double Random::Bipolar() {
    return 2.0 * Uniform() - 1.0;
}

double Random::Range(double low, double high) {
    return low + (high - low) * Uniform();
}

// ---------------------------------------------------------------------------------------

namespace {
// The polynomial step correction around a discontinuity at phase 0.
double Blep(double t, double dt) {
    // Just after the edge, with u = t/dt, this gives 2u - u*u - 1: -1 at u = 0 rising to 0 at u =
    // 1. Just before it, (u + 1)^2 falls from 1 to 0 as u goes from 0 to -1.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double Wrap(double phase) {
    return phase - std::floor(phase);
}
}  // namespace

double Oscillator::Next(double hz) {
    // Capping the step at half a cycle keeps the two correction zones of Blep, below dt and above
    // 1 - dt, from overlapping.
    const double dt = std::min(hz / kRate, 0.5);
    double value = 0.0;
    switch (shape) {
        case Shape::Sine:
            value = std::sin(kTwoPi * phase);
            break;
        case Shape::Saw:
            // The ramp runs from -1 to 1 and drops at the wrap; subtracting the correction rounds
            // off that drop.
            value = 2.0 * phase - 1.0 - Blep(phase, dt);
            break;
        case Shape::Pulse:
            // The rise at phase 0 and the fall at phase == width each get a correction; shifting
            // by 1 - width moves the fall onto phase 0, where Blep expects it.
            value = (phase < width ? 1.0 : -1.0) + Blep(phase, dt) -
                    Blep(Wrap(phase + 1.0 - width), dt);
            break;
        case Shape::Triangle:
            // Shifted a quarter so a note starts at zero on its way up.
            value = 1.0 - 4.0 * std::fabs(Wrap(phase + 0.25) - 0.5);
            break;
    }
    // Wrap keeps the phase in [0, 1), so it cannot grow without bound.
    phase = Wrap(phase + dt);
    return value;
}

// ---------------------------------------------------------------------------------------

double Adsr::Held(double t) const {
    if (t < attack) {
        return t / attack;
    }
    // Equals 1 at t == attack, so attack and decay meet without a step.
    return sustain + (1.0 - sustain) * std::exp(-(t - attack) / decay);
}

double Adsr::At(double t, double hold) const {
    if (t < 0.0) {
        return 0.0;
    }
    if (t < hold) {
        return Held(t);
    }
    // The release starts from the level reached at `hold` and falls as (1 - r)^2. With release
    // 0.05, at 0.025 s past `hold` r is 0.5 and a quarter of that level is left.
    const double r = (t - hold) / release;
    if (r >= 1.0) {
        return 0.0;
    }
    return Held(hold) * (1.0 - r) * (1.0 - r);
}

// Same rise as Adsr's attack, but the fall after it heads to 0, not to a sustain level.
double Decay(double t, double tau, double attack) {
    if (t < 0.0) {
        return 0.0;
    }
    if (t < attack) {
        return t / attack;
    }
    return std::exp(-(t - attack) / tau);
}

// ---------------------------------------------------------------------------------------

void Svf::Set(double hz, double q) {
    // Holding the cutoff between 10 Hz and 0.45 of the rate keeps tan away from its pole at half
    // the rate.
    const double clamped = std::clamp(hz, 10.0, 0.45 * kRate);
    const double g = std::tan(kPi * clamped / kRate);
    // k is the damping, the inverse of q, and feeds both the high-pass output and Band's scaling.
    k = 1.0 / q;
    a1 = 1.0 / (1.0 + g * (g + k));
    a2 = g * a1;
    a3 = g * a2;
}

Svf::Out Svf::Process(double x) {
    const double v3 = x - ic2;
    const double v1 = a1 * ic1 + a2 * v3;
    const double v2 = ic2 + a2 * ic1 + a3 * v3;
    // Each trapezoidal integrator stores twice its new output less its old state for the next
    // call.
    ic1 = 2.0 * v1 - ic1;
    ic2 = 2.0 * v2 - ic2;
    return {v2, v1, x - k * v1 - v2};
}

// coefficient = 1 - exp(-2 pi f / rate): at 1000 Hz about 0.133, so each call moves the output 13%
// of the way to the input.
void OnePole::Set(double hz) {
    coefficient = 1.0 - std::exp(-kTwoPi * std::clamp(hz, 1.0, 0.45 * kRate) / kRate);
}

double OnePole::Low(double x) {
    state += coefficient * (x - state);
    return state;
}

// ---------------------------------------------------------------------------------------

Mono PluckString(double hz, double seconds, const Pluck& pluck, Random& random) {
    // Loop filter: a two-tap average weighted by `lean`; less lean keeps more top and
    // delays the loop by `lean` samples, which the tuning takes off the line length.
    const double lean = 0.5 - 0.42 * std::clamp(pluck.brightness, 0.0, 1.0);
    // At 110 Hz with brightness 0.6, lean is 0.248 and the period is 400.909 - 0.248 = 400.661
    // samples: a 400-sample line and a fraction of 0.661.
    const double period = kRate / hz - lean;
    auto length = static_cast<size_t>(std::floor(period));
    double fraction = period - static_cast<double>(length);
    // A fraction under 0.1 would push the allpass coefficient towards 1, so one sample moves from
    // the line to the allpass, leaving a coefficient between about -0.05 and 0.
    if (fraction < 0.1 && length > 2) {
        --length;
        fraction += 1.0;
    }
    // A first-order allpass supplies the fraction of a sample the line cannot.
    const double tune = (1.0 - fraction) / (1.0 + fraction);
    // A sample passes the loss once per trip round the line, hz times a second, so after `ring`
    // seconds it has fallen to 0.001. At 110 Hz and 2 s that is 0.001^(1/220), about 0.969 per
    // pass.
    const double ringLoss = std::exp(std::log(0.001) / (hz * pluck.ring));
    const double muteLoss = std::exp(std::log(0.001) / (hz * pluck.muteRing));

    std::vector<double> line(length);
    // The noise is darkened by a one-pole low-pass whose cutoff rises with brightness, so a duller
    // pluck starts with less top.
    OnePole tone(800.0 + 9000.0 * pluck.brightness);
    double mean = 0.0;
    for (double& sample : line) {
        sample = tone.Low(random.Bipolar());
        mean += sample;
    }
    mean /= static_cast<double>(length);
    for (double& sample : line) {
        sample -= mean;  // a string cannot hold a constant offset
    }

    Mono out(Frames(seconds));
    // A negative muteAt puts the mute past the last frame, so it never applies.
    const size_t muteFrame = pluck.muteAt < 0.0 ? out.size() : Frames(pluck.muteAt);
    // A 22-frame fade-in, applied to the output only, softens the first edge of the noise burst.
    const size_t attackFrames = Frames(0.0005);
    size_t index = 0;
    double previous = 0.0;
    double allpassIn = 0.0;
    double allpassOut = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double x = line[index];
        const double ramp =
            i < attackFrames ? static_cast<double>(i) / static_cast<double>(attackFrames) : 1.0;
        out[i] = static_cast<float>(x * ramp);
        const bool muted = i >= muteFrame;
        // Once muted, the loop averages the two taps equally, the most smoothing the filter gives,
        // and uses the faster loss.
        const double w = muted ? 0.5 : lean;
        const double filtered = (muted ? muteLoss : ringLoss) * ((1.0 - w) * x + w * previous);
        previous = x;
        // First-order allpass, y = c*x + x_prev - c*y_prev, written back into the line to close
        // the loop.
        const double tuned = tune * filtered + allpassIn - tune * allpassOut;
        allpassIn = filtered;
        allpassOut = tuned;
        line[index] = tuned;
        index = (index + 1) % length;
    }
    return out;
}

// ---------------------------------------------------------------------------------------

namespace {
// A feedback comb whose fed-back signal goes through a one-pole low-pass; damping 0 feeds the
// delayed sample back unfiltered.
class Comb {
public:
    explicit Comb(size_t length) : buffer(length, 0.0) {}
    double Process(double x, double feedback, double damping) {
        const double out = buffer[index];
        store = out * (1.0 - damping) + store * damping;
        buffer[index] = x + store * feedback;
        index = (index + 1) % buffer.size();
        return out;
    }

private:
    std::vector<double> buffer;
    size_t index = 0;
    double store = 0.0;
};

class Allpass {
public:
    explicit Allpass(size_t length) : buffer(length, 0.0) {}
    double Process(double x) {
        const double delayed = buffer[index];
        buffer[index] = x + delayed * 0.5;
        index = (index + 1) % buffer.size();
        // Each output is the delayed sample minus the input, and the stored feedback is fixed at
        // 0.5.
        return delayed - x;
    }

private:
    std::vector<double> buffer;
    size_t index = 0;
};

constexpr std::array<size_t, 8> kCombLengths = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<size_t, 4> kAllpassLengths = {556, 441, 341, 225};
// Added to every comb and allpass length on the right side, so the two sides are fed the same
// input but decorrelate.
constexpr size_t kStereoSpread = 23;
constexpr double kInputGain = 0.015;

// The two channels are summed into one input; eight combs run in parallel and are added, and the
// sum then passes through the four allpasses in series.
Mono ReverbSide(const Stereo& send, size_t spread, double feedback, double damping) {
    std::vector<Comb> combs;
    for (size_t length : kCombLengths) {
        combs.emplace_back(length + spread);
    }
    std::vector<Allpass> allpasses;
    for (size_t length : kAllpassLengths) {
        allpasses.emplace_back(length + spread);
    }
    Mono out(send.Frames());
    for (size_t i = 0; i < out.size(); ++i) {
        const double x = (send.left[i] + send.right[i]) * kInputGain;
        double sum = 0.0;
        for (Comb& comb : combs) {
            sum += comb.Process(x, feedback, damping);
        }
        for (Allpass& allpass : allpasses) {
            sum = allpass.Process(sum);
        }
        out[i] = static_cast<float>(sum);
    }
    return out;
}
}  // namespace

Stereo Reverb(const Stereo& send, double size, double damping) {
    // Size maps the comb feedback onto 0.7 to 0.98 (0.84 at 0.5); damping onto 0 to 0.4.
    const double feedback = 0.7 + 0.28 * std::clamp(size, 0.0, 1.0);
    const double damp = 0.4 * std::clamp(damping, 0.0, 1.0);
    Stereo wet;
    wet.left = ReverbSide(send, 0, feedback, damp);
    wet.right = ReverbSide(send, kStereoSpread, feedback, damp);
    return wet;
}

void MixInto(Stereo& out, const Mono& voice, size_t at, double gain, double pan) {
    // The pan maps to an angle from 0 (left) to pi/2 (right); cos and sin keep left^2 + right^2
    // constant, so the power does not change across the pan.
    const double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * kPi / 4.0;
    // Scaled so a centred voice goes into each side at `gain`.
    const double left = gain * std::cos(angle) * std::sqrt(2.0);
    const double right = gain * std::sin(angle) * std::sqrt(2.0);
    // Frames past the end of `out` are dropped, and an `at` at or beyond its end adds nothing.
    const size_t end = std::min(out.Frames(), at + voice.size());
    for (size_t i = at; i < end; ++i) {
        out.left[i] += static_cast<float>(voice[i - at] * left);
        out.right[i] += static_cast<float>(voice[i - at] * right);
    }
}

void MixInto(Mono& out, const Mono& voice, size_t at, double gain) {
    const size_t end = std::min(out.size(), at + voice.size());
    for (size_t i = at; i < end; ++i) {
        out[i] += static_cast<float>(voice[i - at] * gain);
    }
}

// Each side is added at the same gain, with no pan.
void MixInto(Stereo& out, const Stereo& voice, size_t at, double gain) {
    MixInto(out.left, voice.left, at, gain);
    MixInto(out.right, voice.right, at, gain);
}

void Scale(Mono& buffer, double gain) {
    for (float& sample : buffer) {
        sample = static_cast<float>(sample * gain);
    }
}

Stereo ToStereo(const Mono& mono) {
    Stereo out;
    out.left = mono;
    out.right = mono;
    return out;
}

}  // namespace Synth
