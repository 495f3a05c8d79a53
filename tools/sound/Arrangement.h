#pragma once
// The sequencer: a grid of 4/4 bars in sixteenth steps at a fixed tempo, onto which the
// songs place their notes and hits. Voices go into a dry mix (panned) and a reverb send;
// rendering adds the room and, for a loop, folds everything that rings past the last bar
// back onto the first ones, so the end flows into the start as if the song went round.
#include <functional>

#include "Synth.h"

class Arrangement {
public:
    // `swing` delays every second sixteenth by that fraction of a sixteenth; `tail` is
    // how long notes and the room may ring past the last bar.
    Arrangement(double bpm, int bars, double swing = 0.0, double tail = 4.0);

    int Bars() const { return bars; }
    double BeatSeconds() const { return 60.0 / bpm; }
    double StepSeconds() const { return BeatSeconds() / 4.0; }
    size_t LoopFrames() const;
    // Where sixteenth `step` of `bar` falls; steps past 15 run on into later bars.
    size_t At(int bar, double step) const;

    void Place(const Synth::Mono& voice, size_t at, double gain, double pan = 0.0,
               double send = 0.0);
    void Place(const Synth::Stereo& voice, size_t at, double gain, double send = 0.0);

    // Calls `hit` for every struck step of a sixteen-step pattern: 'X' accent (velocity
    // 1), 'x' normal (0.8), 'o' ghost (0.35); any other character is a rest.
    void Pattern(int bar, const char* steps,
                 const std::function<void(size_t at, double velocity)>& hit) const;

    // The loop, exactly Bars() long, with the room added and the tail folded onto the start.
    Synth::Stereo Loop(double roomSize, double damping, double wet) const;
    // Everything from the first bar to the end of the tail, with the room added.
    Synth::Stereo Render(double roomSize, double damping, double wet) const;

private:
    double bpm;
    int bars;
    double swing;
    Synth::Stereo dry;
    Synth::Stereo send;
};
