#include "Master.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <utility>
#include <vector>

namespace Master {

namespace {
constexpr double kBlockSeconds = 0.01;
constexpr double kGateDb = 20.0;

// The two stages of the K-weighting curve, as broadcast loudness meters define them.
constexpr double kShelfHz = 1681.974450955533;
constexpr double kShelfGainDb = 3.999843853973347;
constexpr double kShelfQ = 0.7071752369554196;
constexpr double kBassCutHz = 38.13547087602444;
constexpr double kBassCutQ = 0.5003270373238773;

// Long enough for the gain to glide down under a peak instead of chopping it, short
// enough that the dip does not swallow the attack it guards.
constexpr double kLookAheadSeconds = 0.005;
// Slow enough that the gain does not follow single waves (which would distort bass), fast
// enough that one loud hit does not duck the quieter notes after it.
constexpr double kRecoverySeconds = 0.08;
// The gain search stops once the loudness is this close to its target.
constexpr double kLoudnessToleranceDb = 0.02;
constexpr int kMostGainPasses = 16;
// A pass never counts on more than ten decibels of gain for one of loudness, so a nearly
// flat slope (the limiter squashing hard) cannot send the gain far past what is needed.
constexpr double kFlattestSlope = 0.1;

// One second-order section in direct form I, in double precision.
class Biquad {
public:
    Biquad(double b0, double b1, double b2, double a0, double a1, double a2)
        : b0(b0 / a0), b1(b1 / a0), b2(b2 / a0), a1(a1 / a0), a2(a2 / a0) {}
    double Next(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }

private:
    double b0, b1, b2, a1, a2;
    double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;
};

Biquad HighShelf(double hz, double gainDb, double q) {
    const double a = std::pow(10.0, gainDb / 40.0);
    const double w = Synth::kTwoPi * hz / Synth::kRate;
    const double alpha = std::sin(w) / (2.0 * q);
    const double c = std::cos(w);
    const double root = 2.0 * std::sqrt(a) * alpha;
    return Biquad(a * ((a + 1.0) + (a - 1.0) * c + root), -2.0 * a * ((a - 1.0) + (a + 1.0) * c),
                  a * ((a + 1.0) + (a - 1.0) * c - root), (a + 1.0) - (a - 1.0) * c + root,
                  2.0 * ((a - 1.0) - (a + 1.0) * c), (a + 1.0) - (a - 1.0) * c - root);
}

Biquad HighPass(double hz, double q) {
    const double w = Synth::kTwoPi * hz / Synth::kRate;
    const double alpha = std::sin(w) / (2.0 * q);
    const double c = std::cos(w);
    return Biquad((1.0 + c) / 2.0, -(1.0 + c), (1.0 + c) / 2.0, 1.0 + alpha, -2.0 * c, 1.0 - alpha);
}

std::vector<double> Weighted(const Synth::Mono& channel) {
    Biquad shelf = HighShelf(kShelfHz, kShelfGainDb, kShelfQ);
    Biquad bassCut = HighPass(kBassCutHz, kBassCutQ);
    std::vector<double> out(channel.size());
    for (size_t i = 0; i < channel.size(); ++i) {
        out[i] = bassCut.Next(shelf.Next(channel[i]));
    }
    return out;
}

double AudibleMeanSquare(const Synth::Stereo& audio) {
    const std::vector<double> left = Weighted(audio.left);
    const std::vector<double> right = Weighted(audio.right);
    const size_t block = Synth::Frames(kBlockSeconds);
    std::vector<double> blocks;
    for (size_t start = 0; start < audio.Frames(); start += block) {
        const size_t end = std::min(audio.Frames(), start + block);
        double sum = 0.0;
        for (size_t i = start; i < end; ++i) {
            sum += 0.5 * (left[i] * left[i] + right[i] * right[i]);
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

double Peak(const Synth::Stereo& audio) {
    double peak = 0.0;
    for (size_t i = 0; i < audio.Frames(); ++i) {
        peak = std::max({peak, std::fabs(static_cast<double>(audio.left[i])),
                         std::fabs(static_cast<double>(audio.right[i]))});
    }
    return peak;
}

// The gain for every frame that keeps `audio` times `gain` under `ceiling`, the same for
// both channels so the stereo image does not wander.
//
// Three stages, each never above the one before: the smallest gain any frame of the next
// few milliseconds needs (so the gain is down before the peak arrives), a recovery that
// lets the gain rise back only gradually, and an average over the look-ahead that turns
// the steps into glides. Every frame the average covers looked ahead at the frame being
// averaged for, so the average never exceeds what that frame needs: no sample passes the
// ceiling. A loop is walked twice, and the second lap kept: the first only brings the
// recovery and the average into the state that the end of the loop hands its start.
std::vector<double> LimiterGains(const Synth::Stereo& audio, double gain, double ceiling,
                                 bool loops) {
    const size_t frames = audio.Frames();
    const size_t ahead = std::max<size_t>(1, Synth::Frames(kLookAheadSeconds));
    // The walk starts a look-ahead early, so the gain is already down for a one-shot that
    // opens on its loudest peak.
    const size_t lead = ahead;
    const size_t walked = lead + (loops ? 2 * frames : frames);
    // The need of the frame `step` steps into the walk.
    auto needed = [&](size_t step) {
        if (step < lead || step >= lead + frames) {
            if (!loops) {
                return 1.0;  // silence before and after a one-shot
            }
        }
        const size_t at = (step + frames - lead % frames) % frames;
        const double level = gain * std::max(std::fabs(audio.left[at]), std::fabs(audio.right[at]));
        return level > ceiling ? ceiling / level : 1.0;
    };
    const double recovery = 1.0 - std::exp(-1.0 / (kRecoverySeconds * Synth::kRate));

    std::vector<double> gains(frames);
    // The steps ahead whose need is not yet outdone by a later, smaller one, in order.
    std::deque<std::pair<size_t, double>> lowest;
    size_t queued = 0;
    double recovered = 1.0;
    std::vector<double> recent(ahead, 1.0);
    double recentSum = static_cast<double>(ahead);
    size_t slot = 0;
    for (size_t step = 0; step < walked; ++step) {
        for (; queued < step + ahead; ++queued) {
            const double need = needed(queued);
            while (!lowest.empty() && lowest.back().second >= need) {
                lowest.pop_back();
            }
            lowest.emplace_back(queued, need);
        }
        while (lowest.front().first < step) {
            lowest.pop_front();
        }
        recovered = std::min(lowest.front().second, recovered + (1.0 - recovered) * recovery);
        recentSum += recovered - recent[slot];
        recent[slot] = recovered;
        slot = (slot + 1) % ahead;
        if (step + frames >= walked) {
            gains[step + frames - walked] = recentSum / static_cast<double>(ahead);
        }
    }
    return gains;
}

Synth::Stereo Limited(const Synth::Stereo& source, double gain, double ceiling, bool loops) {
    const std::vector<double> gains = LimiterGains(source, gain, ceiling, loops);
    Synth::Stereo out(source.Frames());
    for (size_t i = 0; i < source.Frames(); ++i) {
        out.left[i] = static_cast<float>(source.left[i] * gain * gains[i]);
        out.right[i] = static_cast<float>(source.right[i] * gain * gains[i]);
    }
    return out;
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
    levels.peakDb = Synth::GainToDb(Peak(audio));
    double sum = 0.0;
    for (size_t i = 0; i < audio.Frames(); ++i) {
        sum += 0.5 * (static_cast<double>(audio.left[i]) * audio.left[i] +
                      static_cast<double>(audio.right[i]) * audio.right[i]);
    }
    if (audio.Frames() > 0) {
        levels.rmsDb = Synth::GainToDb(std::sqrt(sum / static_cast<double>(audio.Frames())));
    }
    levels.loudnessDb = Synth::GainToDb(std::sqrt(AudibleMeanSquare(audio)));
    return levels;
}

void Finish(Synth::Stereo& audio, const Target& target, bool loops) {
    RemoveOffset(audio.left, loops);
    RemoveOffset(audio.right, loops);
    const double ceiling = Synth::DbToGain(target.ceilingDb);
    const Synth::Stereo source = audio;
    // The loudness through the limiter rises with the gain, but ever more slowly the
    // harder the limiter works: each pass steps along the slope the last two passes saw.
    double gainDb = target.loudnessDb - Measure(source).loudnessDb;
    double slope = 1.0;
    double lastGainDb = 0.0;
    double lastLoudnessDb = 0.0;
    for (int pass = 0; pass < kMostGainPasses; ++pass) {
        audio = Limited(source, Synth::DbToGain(gainDb), ceiling, loops);
        const double loudnessDb = Measure(audio).loudnessDb;
        if (std::fabs(target.loudnessDb - loudnessDb) < kLoudnessToleranceDb) {
            break;
        }
        if (pass > 0 && gainDb != lastGainDb) {
            slope = std::clamp((loudnessDb - lastLoudnessDb) / (gainDb - lastGainDb),
                               kFlattestSlope, 1.0);
        }
        lastGainDb = gainDb;
        lastLoudnessDb = loudnessDb;
        gainDb += (target.loudnessDb - loudnessDb) / slope;
    }
    const double peak = Peak(audio);
    if (peak > 0.0) {
        Synth::Scale(audio.left, ceiling / peak);
        Synth::Scale(audio.right, ceiling / peak);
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
