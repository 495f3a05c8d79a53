/*
 * Renders each instrument's note or chord into a Mono buffer one sample at a time, sized to its
 * hold plus a release tail. Each function builds its own oscillators, Svf filters and envelope,
 * derives the time of each frame with Seconds, and either writes each frame or, for chords, adds
 * every note into the same buffer in turn. Random supplies start phases and noise for clicks, so
 * each call advances the shared generator. Vibrato and Semitones are the pitch-bend helpers that
 * Brass and Lead share.
 */
#include "Instruments.h"

#include <algorithm>
#include <cmath>

using Synth::Adsr;
using Synth::Decay;
using Synth::Frames;
using Synth::kTwoPi;
using Synth::Mono;
using Synth::NoteHz;
using Synth::Oscillator;
using Synth::Random;
using Synth::Seconds;
using Synth::Svf;

namespace Instruments {

namespace {
// A vibrato that waits `delay` seconds, then grows over `grow` seconds to `depth`
// semitones: players settle a note before they shake it.
double Vibrato(double t, double delay, double grow, double depth, double rate) {
    // Measuring the sine's phase from `delay` rather than from zero makes the shake begin at zero
    // bend, with no jump.
    if (t < delay) {
        return 0.0;
    }
    // The depth ramps linearly. Brass passes delay 0.22, grow 0.3 and depth 0.18, so at t = 0.37
    // the amount is 0.5 × 0.18 = 0.09 semitones.
    const double amount = std::min((t - delay) / grow, 1.0) * depth;
    return amount * std::sin(kTwoPi * rate * (t - delay));
}

// Shifts a frequency by fractional semitones: 12 doubles it, and 440 Hz with −0.35 gives about
// 431.2 Hz.
double Semitones(double hz, double offset) {
    return hz * std::pow(2.0, offset / 12.0);
}
}  // namespace

Mono Bass(BassStyle style, double midi, double hold, double velocity, Random& random) {
    const double hz = NoteHz(midi);
    Adsr envelope;
    // Release is set per style before the buffer is sized, because the buffer's length depends on
    // it.
    double release = 0.05;
    switch (style) {
        case BassStyle::Round:
            envelope = {0.004, 0.35, 0.45, release};
            break;
        case BassStyle::Picked:
            release = 0.03;
            envelope = {0.002, 0.25, 0.7, release};
            break;
        case BassStyle::Slap:
            release = 0.04;
            envelope = {0.0015, 0.2, 0.45, release};
            break;
    }
    Mono out(Frames(hold + release));
    Oscillator sine(Oscillator::Shape::Sine);
    Oscillator triangle(Oscillator::Shape::Triangle);
    Oscillator saw(Oscillator::Shape::Saw, 0.5, 0.5);
    Oscillator pulse(Oscillator::Shape::Pulse, 0.3, 0.5);
    Svf filter;
    // Shared by Picked and Slap, which high-pass white noise through it to make the attack click.
    Svf pick(2500.0, 0.7);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = Seconds(i);
        double x = 0.0;
        switch (style) {
            case BassStyle::Round:
                filter.Set(900.0, 0.7);
                x = filter.Low(sine.Next(hz) + 0.35 * triangle.Next(hz));
                break;
            case BassStyle::Picked: {
                // The cutoff starts at 900 + 1800 × velocity and falls back towards 900 Hz with a
                // 0.07 s time constant. At velocity 1 that is 2700 Hz at the start and about 1562
                // Hz at 0.07 s.
                filter.Set(900.0 + 1800.0 * velocity * std::exp(-t / 0.07), 0.9);
                const double raw = 0.6 * saw.Next(hz) + 0.4 * pulse.Next(hz) + 0.6 * sine.Next(hz);
                const double click = pick.High(random.Bipolar()) * Decay(t, 0.004) * 0.5;
                // tanh saturates the sum, so after the 0.7 scale the output stays within ±0.7.
                x = std::tanh(2.2 * (filter.Low(raw) + click)) * 0.7;
                break;
            }
            case BassStyle::Slap: {
                filter.Set(450.0 + 3800.0 * velocity * std::exp(-t / 0.045), 1.6);
                const double raw = 0.5 * saw.Next(hz) + 0.9 * sine.Next(hz);
                const double thumb = pick.High(random.Bipolar()) * Decay(t, 0.003) * velocity;
                x = std::tanh(1.6 * (filter.Low(raw) + 0.6 * thumb));
                break;
            }
        }
        // Velocity scales the level from 0.6 at velocity 0 to 1.0 at velocity 1.
        out[i] = static_cast<float>(x * envelope.At(t, hold) * (0.6 + 0.4 * velocity));
    }
    return out;
}

Mono Organ(const Chord& chord, double hold, Random& random) {
    // Drawbar levels for harmonics 1 to 8 (5 and 7 are not on an organ's drawbars).
    constexpr double kDrawbars[] = {1.0, 0.7, 0.45, 0.35, 0.0, 0.2, 0.0, 0.12};
    const Adsr envelope{0.003, 1.0, 1.0, 0.035};
    Mono out(Frames(hold + envelope.release));
    Svf click(3500.0, 0.8);
    for (double midi : chord) {
        const double hz = NoteHz(midi);
        // A start phase in cycles, since it is multiplied by kTwoPi with hz × t, so the notes of a
        // chord do not all begin at phase zero.
        const double start = random.Uniform();
        for (size_t i = 0; i < out.size(); ++i) {
            const double t = Seconds(i);
            const double angle = kTwoPi * (start + hz * t);
            const double cosine = std::cos(angle);
            // sin(n a) from sin((n-1) a) and sin((n-2) a): one sine and one cosine a
            // sample instead of one per harmonic.
            double previous = 0.0;
            double current = std::sin(angle);
            double x = 0.0;
            for (double drawbar : kDrawbars) {
                // Adds the current harmonic, then steps the recurrence sin(n a) = 2 cos a
                // sin((n−1) a) − sin((n−2) a) to reach the next.
                x += drawbar * current;
                const double next = 2.0 * cosine * current - previous;
                previous = current;
                current = next;
            }
            // Chorus-like shimmer of the rotating speaker.
            x *= 1.0 + 0.12 * std::sin(kTwoPi * 6.2 * t);
            // Added rather than assigned, because every chord note sums into the same buffer.
            out[i] += static_cast<float>(x * envelope.At(t, hold) * 0.25);
        }
    }
    // The click is added once for the whole chord, after all its notes.
    for (size_t i = 0; i < out.size(); ++i) {
        out[i] += static_cast<float>(click.Band(random.Bipolar()) * Decay(Seconds(i), 0.003) * 0.3);
    }
    return out;
}

Mono SkankGuitar(const Chord& chord, double hold, Random& random) {
    constexpr double kStrum = 0.007;
    // The extra 0.12 s plus one strum gap per string leaves room for the last string, which starts
    // 7 ms × (size − 1) late and lasts hold + 0.1.
    Mono out(Frames(hold + 0.12 + kStrum * static_cast<double>(chord.size())));
    // An upstroke meets the highest string first.
    for (size_t k = 0; k < chord.size(); ++k) {
        // Walks the chord from its last entry to its first.
        const double midi = chord[chord.size() - 1 - k];
        Synth::Pluck pluck;
        pluck.brightness = 0.85;
        pluck.ring = 1.2;
        pluck.muteAt = hold;
        pluck.muteRing = 0.025;
        const Mono string = PluckString(NoteHz(midi), hold + 0.1, pluck, random);
        // String k starts k × 7 ms after the first, at 0.45 gain.
        Synth::MixInto(out, string, Frames(kStrum * static_cast<double>(k)), 0.45);
    }
    Svf low(350.0, 0.7);
    Svf presence(2800.0, 1.2);
    for (float& sample : out) {
        // Removes the content below 350 Hz, then adds half of the 2800 Hz band back on top.
        const double x = low.High(sample);
        sample = static_cast<float>(x + 0.5 * presence.Band(x));
    }
    return out;
}

Mono PowerChord(double root, double hold, bool palmMuted, Random& random) {
    constexpr double kIntervals[] = {0.0, 7.0, 12.0};
    // Cents divided by 100 become semitones, so the root, fifth and octave are each slightly out
    // of tune with one another.
    constexpr double kDetuneCents[] = {-3.0, 4.0, -2.0};
    Mono strings(Frames(hold + 0.06));
    for (size_t s = 0; s < 3; ++s) {
        Synth::Pluck pluck;
        pluck.brightness = palmMuted ? 0.35 : 0.75;
        pluck.ring = palmMuted ? 0.18 : 3.0;
        pluck.muteAt = hold;
        pluck.muteRing = 0.03;
        const double hz = NoteHz(root + kIntervals[s] + kDetuneCents[s] / 100.0);
        // Each string starts 3 ms after the one before.
        Synth::MixInto(strings, PluckString(hz, hold + 0.06, pluck, random),
                       Frames(0.003 * static_cast<double>(s)), 1.0);
    }
    const double drive = palmMuted ? 9.0 : 14.0;
    Svf tight(160.0, 0.7);
    Svf cabinet1(palmMuted ? 2600.0 : 4200.0, 0.8);
    Svf cabinet2(palmMuted ? 3200.0 : 5200.0, 0.7);
    Svf scoop(700.0, 0.8);
    for (float& sample : strings) {
        // The 160 Hz high-pass comes before the tanh, so the lowest content is cut before it is
        // distorted.
        const double driven = std::tanh(drive * tight.High(sample));
        const double shaped = cabinet2.Low(cabinet1.Low(driven));
        // Subtracting part of the 700 Hz band scoops the mids.
        sample = static_cast<float>(shaped - 0.35 * scoop.Band(shaped));
    }
    return strings;
}

Mono Clav(const Chord& chord, double hold, double velocity, Random& random) {
    const Adsr envelope{0.001, 0.15, 0.35, 0.025};
    Mono out(Frames(hold + envelope.release));
    for (double midi : chord) {
        const double hz = NoteHz(midi);
        Oscillator pulse(Oscillator::Shape::Pulse, 0.22, random.Uniform());
        Oscillator saw(Oscillator::Shape::Saw, 0.5, random.Uniform());
        Svf quack;
        for (size_t i = 0; i < out.size(); ++i) {
            const double t = Seconds(i);
            // The cutoff sits at 1.5 × the note's frequency plus a velocity-scaled sweep that
            // falls with a 0.035 s time constant. For a 220 Hz note at velocity 1 it starts at 330
            // + 4200 = 4530 Hz.
            quack.Set(hz * 1.5 + 4200.0 * velocity * std::exp(-t / 0.035), 3.0);
            const double x = quack.Low(0.7 * pulse.Next(hz) + 0.3 * saw.Next(hz));
            out[i] += static_cast<float>(x * envelope.At(t, hold) * 0.4);
        }
    }
    // A 180 Hz high-pass is applied once, after all the chord notes are mixed.
    Svf low(180.0, 0.7);
    for (float& sample : out) {
        sample = static_cast<float>(low.High(sample));
    }
    return out;
}

Mono Keys(const Chord& chord, double hold, double velocity) {
    const double release = 0.15;
    Mono out(Frames(hold + release));
    for (double midi : chord) {
        const double hz = NoteHz(midi);
        for (size_t i = 0; i < out.size(); ++i) {
            const double t = Seconds(i);
            // The FM index starts at 0.4 + 2.2 × velocity and decays with a 0.2 s time constant.
            // At velocity 0.6 it starts at 1.72, so harder notes begin brighter.
            const double index = (0.4 + 2.2 * velocity) * std::exp(-t / 0.2);
            const double modulator = std::sin(kTwoPi * hz * t);
            // A partial four times the note's frequency that Decay shapes with 0.05.
            const double tine = 0.25 * std::sin(kTwoPi * hz * 4.0 * t) * Decay(t, 0.05);
            const double body = std::sin(kTwoPi * hz * t + index * modulator) + tine;
            // A linear gate in place of an Adsr: 1 until hold, then falling to 0 at hold +
            // release.
            const double gate = t < hold ? 1.0 : std::max(0.0, 1.0 - (t - hold) / release);
            out[i] += static_cast<float>(body * Decay(t, 1.1, 0.002) * gate * 0.3);
        }
    }
    return out;
}

Mono Brass(double midi, double hold, double velocity, Random& random) {
    const Adsr envelope{0.03, 0.35, 0.8, 0.12};
    const double hz = NoteHz(midi);
    constexpr double kDetune[] = {-0.08, 0.0, 0.07};
    // Three saws with random start phases, each later detuned by its kDetune entry: −0.08, 0 or
    // +0.07 semitones.
    Oscillator saws[] = {Oscillator(Oscillator::Shape::Saw, 0.5, random.Uniform()),
                         Oscillator(Oscillator::Shape::Saw, 0.5, random.Uniform()),
                         Oscillator(Oscillator::Shape::Saw, 0.5, random.Uniform())};
    Svf filter;
    Mono out(Frames(hold + envelope.release));
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = Seconds(i);
        // A player's lip scoops up into the note and the tone blooms as the breath builds.
        const double scoop = -0.35 * std::exp(-t / 0.025);
        const double bend = scoop + Vibrato(t, 0.22, 0.3, 0.18, 5.6);
        // Bloom ramps linearly to 1 by 0.07 s, then eases down towards 0.65 with a 0.4 s time
        // constant.
        const double bloom = std::min(t / 0.07, 1.0) * (1.0 - 0.35 * (1.0 - std::exp(-t / 0.4)));
        // For a 440 Hz note at velocity 0.9 and full bloom, the cutoff is 528 + 3500 = 4028 Hz.
        filter.Set(hz * 1.2 + (800.0 + 3000.0 * velocity) * bloom, 1.1);
        double x = 0.0;
        for (size_t s = 0; s < 3; ++s) {
            x += saws[s].Next(Semitones(hz, bend + kDetune[s]));
        }
        // Dividing by 3 averages the three saws.
        out[i] = static_cast<float>(filter.Low(x / 3.0) * envelope.At(t, hold) *
                                    (0.55 + 0.45 * velocity));
    }
    return out;
}

Mono Lead(double midi, double hold, double velocity, Random& random) {
    const Adsr envelope{0.008, 0.3, 0.75, 0.07};
    const double hz = NoteHz(midi);
    Oscillator pulse(Oscillator::Shape::Pulse, 0.32, random.Uniform());
    Oscillator sub(Oscillator::Shape::Triangle);
    Svf filter(3600.0, 0.9);
    Mono out(Frames(hold + envelope.release));
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = Seconds(i);
        const double bend = Vibrato(t, 0.18, 0.25, 0.22, 5.8);
        // Only the pulse follows the vibrato; the triangle stays at the plain note frequency.
        const double x = 0.75 * pulse.Next(Semitones(hz, bend)) + 0.4 * sub.Next(hz);
        out[i] = static_cast<float>(filter.Low(x) * envelope.At(t, hold) * (0.6 + 0.4 * velocity));
    }
    return out;
}

}  // namespace Instruments
