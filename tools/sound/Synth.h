#pragma once
// The synthesiser's building blocks: sample buffers, a seeded random source, oscillators,
// envelopes, filters, a plucked string and a reverb. Everything runs at one fixed rate in
// double precision and draws its randomness from a Random it is handed, so a sound made
// twice from the same seed is the same to the last bit.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Synth {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

using Mono = std::vector<float>;

struct Stereo {
    Mono left;
    Mono right;

    Stereo() = default;
    explicit Stereo(size_t frames) : left(frames, 0.0f), right(frames, 0.0f) {}
    size_t Frames() const { return left.size(); }
    void Resize(size_t frames) {
        left.resize(frames, 0.0f);
        right.resize(frames, 0.0f);
    }
};

size_t Frames(double seconds);
double Seconds(size_t frames);
double NoteHz(double midi);
double DbToGain(double db);
double GainToDb(double gain);

// xorshift64*: small, fast and the same on every platform, unlike the standard
// distributions whose algorithms are left to the library.
class Random {
public:
    explicit Random(uint64_t seed);
    uint64_t Next();
    double Uniform();  // [0, 1)
    double Bipolar();  // [-1, 1)
    double Range(double low, double high);

private:
    uint64_t state;
};

// A band-limited oscillator: the saw and pulse edges are smoothed with polynomial
// corrections, so high notes do not fold back into audible whistles.
class Oscillator {
public:
    enum class Shape { Sine, Saw, Pulse, Triangle };
    explicit Oscillator(Shape shape, double width = 0.5, double phase = 0.0)
        : shape(shape), width(width), phase(phase) {}
    double Next(double hz);

private:
    Shape shape;
    double width;
    double phase;
};

// Attack (linear), decay towards the sustain level (exponential, time constant `decay`),
// held until `hold`, then a release that reaches zero exactly `release` seconds later.
struct Adsr {
    double attack = 0.005;
    double decay = 0.1;
    double sustain = 1.0;
    double release = 0.05;
    double At(double t, double hold) const;

private:
    double Held(double t) const;
};

// Exponential fall from 1 with time constant `tau`, after a linear rise of `attack`.
double Decay(double t, double tau, double attack = 0.0);

// A state-variable filter in the trapezoidal form: it stays stable and smooth while its
// cutoff moves every sample, which the sweeps and envelope filters rely on.
class Svf {
public:
    struct Out {
        double low;
        double band;
        double high;
    };
    Svf() { Set(1000.0, 0.707); }
    Svf(double hz, double q) { Set(hz, q); }
    void Set(double hz, double q);
    Out Process(double x);
    double Low(double x) { return Process(x).low; }
    double High(double x) { return Process(x).high; }
    // Normalised so a sine at the centre passes at unit gain.
    double Band(double x) { return Process(x).band * k; }

private:
    double k = 1.0;
    double a1 = 0.0;
    double a2 = 0.0;
    double a3 = 0.0;
    double ic1 = 0.0;
    double ic2 = 0.0;
};

class OnePole {
public:
    explicit OnePole(double hz = 1000.0) { Set(hz); }
    void Set(double hz);
    double Low(double x);

private:
    double coefficient = 0.0;
    double state = 0.0;
};

// A plucked string (Karplus-Strong): a burst of noise circulating in a delay line one
// period long, softened a little on every pass. `brightness` (0..1) sets how much top the
// pluck and the string keep; `ring` is the time to fall by 60 dB; from `muteAt` on the
// string is damped as if a palm or the fretting hand lifted (negative: never).
struct Pluck {
    double brightness = 0.6;
    double ring = 2.0;
    double muteAt = -1.0;
    double muteRing = 0.05;
};
Mono PluckString(double hz, double seconds, const Pluck& pluck, Random& random);

// A stereo room after the classic design of eight damped combs and four allpasses per
// side, the right side's lines slightly longer for width. Returns the wet signal only.
Stereo Reverb(const Stereo& send, double size, double damping);

// Adds `voice` into `out` from frame `at`, with an equal-power pan (-1 left .. 1 right).
void MixInto(Stereo& out, const Mono& voice, size_t at, double gain, double pan = 0.0);
void MixInto(Mono& out, const Mono& voice, size_t at, double gain);
void MixInto(Stereo& out, const Stereo& voice, size_t at, double gain);
void Scale(Mono& buffer, double gain);
Stereo ToStereo(const Mono& mono);

}  // namespace Synth
