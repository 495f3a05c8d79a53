#pragma once
// The last stage before a file: levels measured the same way for every sound, loudness set
// to a target, peaks kept under a ceiling, loop seams made smooth and one-shots trimmed.
//
// Loudness is the RMS of the audible part: the sound is cut into 10 ms blocks and only
// the blocks within 20 dB of the loudest one count, so a short click and a long theme with
// quiet stretches are judged by what the player actually hears of them.
#include "Synth.h"

namespace Master {

struct Levels {
    double seconds = 0.0;
    double peakDb = -200.0;
    double rmsDb = -200.0;
};
Levels Measure(const Synth::Stereo& audio);

// Removes any DC offset, then sets the gain so the audible RMS meets `rmsDb` after a
// memoryless soft limiter has kept every sample under `ceilingDb`. The limiter acts on
// each sample alone, so a loop whose seam was smooth stays smooth. The offset goes through
// a gentle high-pass, run round a loop as if it had been playing for ever.
void Finish(Synth::Stereo& audio, double rmsDb, double ceilingDb, bool loops);

// Makes a loop of `loopFrames` from a rendering that runs `fadeFrames` longer: the
// overshoot is crossfaded (equal power) over the start, so the last frame is followed by
// exactly what the rendering had after it.
void CrossfadeLoop(Synth::Stereo& audio, size_t loopFrames, size_t fadeFrames);

// Cuts everything after the last sample above `floorDb` (keeping `keep` seconds more)
// and fades the last few milliseconds, so a one-shot ends in true silence.
void TrimTail(Synth::Stereo& audio, double floorDb, double keep = 0.02);

}  // namespace Master
