#pragma once
// A small drum machine: every voice is synthesised from oscillators, noise and filters,
// one hit at a time, so a pattern can vary each hit through the Random it passes.
#include "Synth.h"

namespace Drums {

struct Kick {
    double high = 150.0;   // where the pitch starts (Hz)
    double low = 48.0;     // where it settles
    double sweep = 0.035;  // time constant of the pitch fall (s)
    double decay = 0.3;    // time constant of the body (s)
    double click = 0.35;   // beater noise against the body
    double drive = 1.6;    // saturation: more is rounder and louder
};
Synth::Mono MakeKick(const Kick& kick, Synth::Random& random);

struct Snare {
    double tone = 190.0;  // the shell's pitch (Hz)
    double decay = 0.16;  // the wires' time constant (s)
    double wires = 0.75;  // wires against shell
    double bright = 1.0;  // lifts the wires' band
};
Synth::Mono MakeSnare(const Snare& snare, Synth::Random& random);

// Six detuned square waves through a high band, with some noise: the classic metallic
// hat. About 0.04 s for a closed hat, 0.3 s for an open one.
Synth::Mono MakeHiHat(double decay, Synth::Random& random);
Synth::Mono MakeCrash(double decay, Synth::Random& random);
Synth::Mono MakeClap(Synth::Random& random);
Synth::Mono MakeTom(double hz, double decay, Synth::Random& random);
// Sand in a tube: a short swell of high noise.
Synth::Mono MakeShaker(double length, Synth::Random& random);

}  // namespace Drums
