#pragma once
// The band: each function plays one note or chord and returns it from its first sample to
// the end of its release. Pitches are MIDI note numbers (60 is middle C), `hold` is how
// long the key or string is held in seconds, `velocity` 0..1 how hard it is played.
#include <vector>

#include "Synth.h"

namespace Instruments {

using Chord = std::vector<double>;

enum class BassStyle {
    Round,   // warm and short-sustained, for a walking ska line
    Picked,  // bright, driven, for punk eighths
    Slap,    // quick filter snap, for syncopated funk
};
Synth::Mono Bass(BassStyle style, double midi, double hold, double velocity, Synth::Random& random);

// Drawbar organ with a key click: the skank organ's staccato bubble.
Synth::Mono Organ(const Chord& chord, double hold, Synth::Random& random);
// A clean guitar chord strummed upwards and choked by the fretting hand after `hold`.
Synth::Mono SkankGuitar(const Chord& chord, double hold, Synth::Random& random);
// Root, fifth and octave through heavy distortion and a speaker cabinet's band.
Synth::Mono PowerChord(double root, double hold, bool palmMuted, Synth::Random& random);
// Narrow pulse through a quacking envelope filter: a clavinet-like stab.
Synth::Mono Clav(const Chord& chord, double hold, double velocity, Synth::Random& random);
// Electric piano (two-operator FM) for soft chords.
Synth::Mono Keys(const Chord& chord, double hold, double velocity);
// Detuned saws whose filter swells open: brass section and fanfares.
Synth::Mono Brass(double midi, double hold, double velocity, Synth::Random& random);
// A pulse lead with a late vibrato.
Synth::Mono Lead(double midi, double hold, double velocity, Synth::Random& random);

}  // namespace Instruments
