#pragma once
// Ogg Vorbis through libvorbisenc, and a decoder so the generator can measure what the
// game will actually hear after the lossy round trip. The stream serial number is fixed
// by the caller (libogg would otherwise take it from nowhere in particular), which keeps
// the file's bytes the same on every run.
#include <cstdint>
#include <string>

#include "Synth.h"

namespace Ogg {

// Stereo at the synthesiser's rate, variable bit rate at `quality` (-0.1 .. 1). Empty on
// failure.
std::string Encode(const Synth::Stereo& audio, float quality, int serial, const std::string& title);
// Frames as decoded; empty on failure.
Synth::Stereo Decode(const std::string& bytes);

}  // namespace Ogg
