#pragma once
// Every sound the game plays, in the order of the game's sound table: its name, where the
// game plays it, and the function that synthesises it. main.cpp masters and writes them.
#include <string>
#include <vector>

#include "Synth.h"

struct SoundDesign {
    std::string name;  // the game plays it by this name; the file is name + extension
    std::string use;   // where the game plays it, for the review list
    bool loops;        // played looping forever, so its seam must be inaudible
    int channels;      // 1 or 2 in the file
    bool theme;        // a music theme (Ogg Vorbis); everything else is WAV
    Synth::Stereo (*make)();
};

// The 21 WAV sounds: effects, interface sounds and the two short music cues.
std::vector<SoundDesign> EffectDesigns();
// The three looping music themes.
std::vector<SoundDesign> ThemeDesigns();
