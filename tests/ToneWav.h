#pragma once
// WAV files of a sine tone, made on the spot for the tests and benchmarks that play sound.
#include <cmath>
#include <cstdint>
#include <string>

#include "Platform/Audio.h"

namespace AudioTestSupport {

constexpr int kRate = Platform::Audio::kOutputFrequency;
// 441 Hz at 44.1 kHz: exactly 100 samples a period, so the peak sample is the amplitude.
constexpr double kToneFrequency = 441.0;

// A 16-bit PCM WAV file of a sine tone.
inline std::string SineWav(int frames, int16_t amplitude, int rate = kRate, int channels = 1) {
    std::string data;
    for (int i = 0; i < frames; ++i) {
        const double phase = 2.0 * M_PI * kToneFrequency * i / rate;
        const auto sample = static_cast<int16_t>(std::lround(amplitude * std::sin(phase)));
        for (int c = 0; c < channels; ++c) {
            data.push_back(static_cast<char>(sample & 0xff));
            data.push_back(static_cast<char>((sample >> 8) & 0xff));
        }
    }
    auto le32 = [](uint32_t v) {
        return std::string{static_cast<char>(v), static_cast<char>(v >> 8),
                           static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
    };
    auto le16 = [](uint16_t v) {
        return std::string{static_cast<char>(v), static_cast<char>(v >> 8)};
    };
    const auto blockAlign = static_cast<uint16_t>(2 * channels);
    return "RIFF" + le32(36 + static_cast<uint32_t>(data.size())) + "WAVEfmt " + le32(16) +
           le16(1) + le16(static_cast<uint16_t>(channels)) + le32(static_cast<uint32_t>(rate)) +
           le32(static_cast<uint32_t>(rate) * blockAlign) + le16(blockAlign) + le16(16) + "data" +
           le32(static_cast<uint32_t>(data.size())) + data;
}

}  // namespace AudioTestSupport
