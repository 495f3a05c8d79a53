#pragma once
// 16-bit PCM WAV files, mono or stereo, at the synthesiser's rate.
#include <cstdint>
#include <string>
#include <vector>

#include "Synth.h"

namespace Wav {

// Rounds to 16 bits; a mono file takes the left channel.
std::vector<int16_t> Quantize(const Synth::Stereo& audio, int channels);
std::string Encode(const std::vector<int16_t>& interleaved, int channels);
// Back to floats, each channel in its place (a mono file fills both sides).
Synth::Stereo ToStereo(const std::vector<int16_t>& interleaved, int channels);

}  // namespace Wav
