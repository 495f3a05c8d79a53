#pragma once
// The last stage before a file: levels measured the same way for every sound, loudness set
// to a target, the loudest peak brought to a ceiling by a limiter, loop seams made smooth
// and one-shots trimmed.
//
// Loudness is measured the way the ear weighs it: the sound first goes through the
// K-weighting of broadcast loudness meters (a cut of the deep bass, a lift of the presence
// range), so a low thump and a bright menu blip of the same loudness sound equally loud
// next to each other. It is then cut into 10 ms blocks and only the blocks within 20 dB of
// the loudest one count, so a short click and a long theme with quiet stretches are judged
// by what the player actually hears of them. The RMS is the plain, unweighted level of the
// whole file, the figure any audio editor shows beside the peak.
#include "Synth.h"

namespace Master {

struct Levels {
    double seconds = 0.0;
    double peakDb = -200.0;
    double rmsDb = -200.0;
    double loudnessDb = -200.0;
};
Levels Measure(const Synth::Stereo& audio);

struct Target {
    double loudnessDb;
    // No sample goes above it, and the loudest one sits on it.
    double ceilingDb;
};

// Removes any DC offset, then sets the gain so the loudness meets the target while a
// look-ahead limiter holds every sample under the ceiling. A sound whose peaks still fall
// short of the ceiling (one with little between its peaks and its body, like a thump) is
// then raised until its loudest sample touches it, so every sound uses the same headroom
// and none is left quiet for the player to miss; the target therefore sets how hard the
// limiter works, and is a floor for the loudness rather than its exact value.
//
// The limiter's gain falls smoothly over a few milliseconds before a peak arrives and
// recovers over a fraction of a second, so it neither clips nor audibly pumps. For a loop
// it runs round the loop as if it had been playing for ever, as the offset's high-pass
// does, so a seam that was smooth stays smooth.
void Finish(Synth::Stereo& audio, const Target& target, bool loops);

// Makes a loop of `loopFrames` from a rendering that runs `fadeFrames` longer: the
// overshoot is crossfaded (equal power) over the start, so the last frame is followed by
// exactly what the rendering had after it.
void CrossfadeLoop(Synth::Stereo& audio, size_t loopFrames, size_t fadeFrames);

// Cuts everything after the last sample above `floorDb` (keeping `keep` seconds more)
// and fades the last few milliseconds, so a one-shot ends in true silence.
void TrimTail(Synth::Stereo& audio, double floorDb, double keep = 0.02);

}  // namespace Master
