#include "Master.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Master {

namespace {
constexpr double kBlockSeconds = 0.01;
constexpr double kGateDb = 20.0;
// The limiter leaves everything below this much under the ceiling untouched.
constexpr double kKneeDb = 4.0;
constexpr int kGainPasses = 6;

double AudibleMeanSquare(const Synth::Stereo& audio) {
    const size_t block = Synth::Frames(kBlockSeconds);
    std::vector<double> blocks;
    for (size_t start = 0; start < audio.Frames(); start += block) {
        const size_t end = std::min(audio.Frames(), start + block);
        double sum = 0.0;
        for (size_t i = start; i < end; ++i) {
            sum += 0.5 * (audio.left[i] * audio.left[i] + audio.right[i] * audio.right[i]);
        }
        blocks.push_back(sum / static_cast<double>(end - start));
    }
    if (blocks.empty()) {
        return 0.0;
    }
    const double loudest = *std::max_element(blocks.begin(), blocks.end());
    const double gate = loudest * std::pow(10.0, -kGateDb / 10.0);
    double sum = 0.0;
    size_t count = 0;
    for (double meanSquare : blocks) {
        if (meanSquare >= gate) {
            sum += meanSquare;
            ++count;
        }
    }
    return count ? sum / static_cast<double>(count) : 0.0;
}

double Limit(double x, double knee, double ceiling) {
    const double magnitude = std::fabs(x);
    if (magnitude <= knee) {
        return x;
    }
    const double room = ceiling - knee;
    const double limited = knee + room * std::tanh((magnitude - knee) / room);
    return x < 0.0 ? -limited : limited;
}

void RemoveOffset(Synth::Mono& channel, bool loops) {
    // A loop goes through the filter twice: the first lap only brings the filter into the
    // state it would have had if the loop had been playing for ever, so the second lap
    // (the one kept) joins its own end seamlessly.
    Synth::Svf highPass(18.0, 0.6);
    if (loops) {
        for (float sample : channel) {
            highPass.High(sample);
        }
    }
    for (float& sample : channel) {
        sample = static_cast<float>(highPass.High(sample));
    }
}
}  // namespace

Levels Measure(const Synth::Stereo& audio) {
    Levels levels;
    levels.seconds = Synth::Seconds(audio.Frames());
    double peak = 0.0;
    for (size_t i = 0; i < audio.Frames(); ++i) {
        peak = std::max({peak, std::fabs(static_cast<double>(audio.left[i])),
                         std::fabs(static_cast<double>(audio.right[i]))});
    }
    levels.peakDb = Synth::GainToDb(peak);
    levels.rmsDb = Synth::GainToDb(std::sqrt(AudibleMeanSquare(audio)));
    return levels;
}

void Finish(Synth::Stereo& audio, double rmsDb, double ceilingDb, bool loops) {
    RemoveOffset(audio.left, loops);
    RemoveOffset(audio.right, loops);
    const double ceiling = Synth::DbToGain(ceilingDb);
    const double knee = Synth::DbToGain(ceilingDb - kKneeDb);
    const Synth::Stereo source = audio;
    double gain = Synth::DbToGain(rmsDb - Measure(source).rmsDb);
    for (int pass = 0; pass < kGainPasses; ++pass) {
        for (size_t i = 0; i < audio.Frames(); ++i) {
            audio.left[i] = static_cast<float>(Limit(source.left[i] * gain, knee, ceiling));
            audio.right[i] = static_cast<float>(Limit(source.right[i] * gain, knee, ceiling));
        }
        gain *= Synth::DbToGain(rmsDb - Measure(audio).rmsDb);
    }
}

void CrossfadeLoop(Synth::Stereo& audio, size_t loopFrames, size_t fadeFrames) {
    for (size_t i = 0; i < fadeFrames; ++i) {
        const double angle = 0.5 * Synth::kPi * static_cast<double>(i) / fadeFrames;
        const double in = std::sin(angle);
        const double out = std::cos(angle);
        audio.left[i] = static_cast<float>(audio.left[i] * in + audio.left[loopFrames + i] * out);
        audio.right[i] =
            static_cast<float>(audio.right[i] * in + audio.right[loopFrames + i] * out);
    }
    audio.Resize(loopFrames);
}

void TrimTail(Synth::Stereo& audio, double floorDb, double keep) {
    const double floor = Synth::DbToGain(floorDb);
    size_t last = 0;
    for (size_t i = 0; i < audio.Frames(); ++i) {
        if (std::fabs(audio.left[i]) > floor || std::fabs(audio.right[i]) > floor) {
            last = i;
        }
    }
    audio.Resize(std::min(audio.Frames(), last + 1 + Synth::Frames(keep)));
    const size_t fade = std::min(audio.Frames(), Synth::Frames(0.008));
    for (size_t k = 0; k < fade; ++k) {
        const size_t i = audio.Frames() - 1 - k;
        const double gain = static_cast<double>(k) / fade;
        audio.left[i] = static_cast<float>(audio.left[i] * gain);
        audio.right[i] = static_cast<float>(audio.right[i] * gain);
    }
}

}  // namespace Master
