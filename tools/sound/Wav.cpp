/*
 * Converts float stereo buffers to and from 16-bit PCM and writes a canonical WAV file around it.
 * Quantize rounds and interleaves one or two channels, Encode puts a 44-byte RIFF header in front
 * of the samples at the synthesiser's rate, and ToStereo turns the same samples back into floats
 * so they can be measured as they will play.
 */
#include "Wav.h"

#include <algorithm>
#include <cmath>

namespace Wav {

namespace {
constexpr double kFullScale = 32767.0;

// Little-endian, low byte first, as RIFF expects.
void Put16(std::string& out, uint32_t value) {
    out.push_back(static_cast<char>(value & 0xff));
    out.push_back(static_cast<char>((value >> 8) & 0xff));
}

void Put32(std::string& out, uint32_t value) {
    Put16(out, value & 0xffff);
    Put16(out, value >> 16);
}

int16_t ToSample(float value) {
    // Clipped to [-1, 1] and scaled by 32767, so -1 becomes -32767 (never -32768) and 0.5 rounds
    // to 16384.
    const double scaled = std::clamp(static_cast<double>(value), -1.0, 1.0) * kFullScale;
    return static_cast<int16_t>(std::lround(scaled));
}
}  // namespace

std::vector<int16_t> Quantize(const Synth::Stereo& audio, int channels) {
    std::vector<int16_t> out;
    out.reserve(audio.Frames() * static_cast<size_t>(channels));
    for (size_t i = 0; i < audio.Frames(); ++i) {
        out.push_back(ToSample(audio.left[i]));
        // Any channel count other than 2 writes the left channel alone.
        if (channels == 2) {
            out.push_back(ToSample(audio.right[i]));
        }
    }
    return out;
}

std::string Encode(const std::vector<int16_t>& interleaved, int channels) {
    const auto dataBytes = static_cast<uint32_t>(interleaved.size() * 2);
    const auto blockAlign = static_cast<uint32_t>(2 * channels);
    std::string out = "RIFF";
    // The RIFF size counts everything after these first 8 bytes: 36 header bytes plus the samples.
    Put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    Put32(out, 16);
    Put16(out, 1);  // integer PCM
    Put16(out, static_cast<uint32_t>(channels));
    Put32(out, Synth::kRate);
    // Bytes per second; for stereo the block is 4 bytes, giving 176400.
    Put32(out, Synth::kRate * blockAlign);
    Put16(out, blockAlign);
    Put16(out, 16);
    out += "data";
    Put32(out, dataBytes);
    for (int16_t sample : interleaved) {
        Put16(out, static_cast<uint16_t>(sample));
    }
    return out;
}

Synth::Stereo ToStereo(const std::vector<int16_t>& interleaved, int channels) {
    // A trailing partial frame is dropped; a mono frame is read into both sides.
    const size_t frames = interleaved.size() / static_cast<size_t>(channels);
    Synth::Stereo out(frames);
    for (size_t i = 0; i < frames; ++i) {
        const size_t at = i * static_cast<size_t>(channels);
        out.left[i] = static_cast<float>(interleaved[at] / kFullScale);
        out.right[i] = static_cast<float>(interleaved[at + (channels == 2 ? 1 : 0)] / kFullScale);
    }
    return out;
}

}  // namespace Wav
