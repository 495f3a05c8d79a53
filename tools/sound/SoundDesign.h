#pragma once
// How each of the game's sounds is made and described for the review list. Which sounds
// exist, their files and their order belong to the game (src/Audio/SoundCatalogue.h);
// a design names the catalogue entry it makes, and the generator refuses to run unless
// every catalogue sound has exactly one design and no design is left over.
#include <string>
#include <vector>

#include "Synth.h"

struct SoundDesign {
    const char* name;  // a SoundNames constant: the catalogue sound this design makes
    std::string use;   // where the game plays it, for the review list
    bool loops;        // played looping forever, so its seam must be inaudible
    int channels;      // 1 or 2 in a WAV file; the Ogg themes are always stereo
    Synth::Stereo (*make)();
};

// The 21 WAV sounds: effects, interface sounds and the two short music cues.
std::vector<SoundDesign> EffectDesigns();
// The four looping music themes.
std::vector<SoundDesign> ThemeDesigns();
