// The game's sounds as the game meets them: the engine's sound system loads every name of
// its table from data/Sounds, the mixer decodes each file (WAV or Ogg Vorbis) to a length
// that fits its use, a peak at the level every sound is mastered to (neither left quiet
// nor clipped) and a level in line with the others, the sounds the game loops run from
// their last sample into their first without a click, and the generator that wrote them
// writes exactly the same bytes again.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "Audio/SoundEngine.h"
#include "AudioTestSupport.h"
#include "Platform/Audio.h"
#include "TestSupport.h"

namespace {

namespace fs = std::filesystem;

const std::string kSoundDir = LOUDMERE_DATA_DIR "/Sounds";
const std::string kSoundList = LOUDMERE_DATA_DIR "/../docs/sounds.md";

// Played with a loop count of -1: both footsteps, the rail grind, the sliding block and
// the level themes.
const std::set<std::string> kLooping = {
    SoundNames::kSkyFootsteps,   SoundNames::kJayFootsteps,       SoundNames::kJaySlide,
    SoundNames::kObjectSlide,    SoundNames::kMusicSkaThemeLoop,  SoundNames::kMusicPunkTheme,
    SoundNames::kMusicFunkTheme, SoundNames::kMusicRoofThemeLoop,
};

struct Plausible {
    const char* extension;
    double shortest;  // seconds
    double longest;
};
// Effects and cues are WAV, the themes Ogg Vorbis.
constexpr Plausible kLengths[] = {{".wav", 0.05, 6.0}, {".ogg", 30.0, 90.0}};

constexpr double kFullScale = 32768.0;
int AtDbfs(double db) {
    return static_cast<int>(kFullScale * std::pow(10.0, db / 20.0));
}
// Every sound is mastered so its loudest sample sits at -1 dBFS (the themes a little
// under, after the Vorbis round trip): above the limit it has no room left for the mixer
// and is close to clipping; below the floor it is left quiet next to the others.
const int kPeakLimit = AtDbfs(-0.5);
const int kPeakFloor = AtDbfs(-2.0);
// A wave cut off at a ceiling is flat there. Near its crest even the deepest bass the
// game plays changes within a few samples, so a longer run at the peak is a clip.
constexpr size_t kLongestCrest = 4;
// The loudest 100 ms of every sound lands in this band: nothing is lost under the others
// and nothing shouts over them.
constexpr double kQuietestDb = -22.0;
constexpr double kLoudestDb = -6.0;
// A seam may always jump this much (1% of full scale): less than any audible click.
constexpr int kSeamAllowance = 328;
constexpr int kSeamNeighbourhood = Platform::Audio::kOutputFrequency / 100;

// Interleaved samples in the device's format (signed 16-bit stereo at 44.1 kHz).
std::vector<int16_t> Decode(const std::string& bytes) {
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Mix_Chunk* chunk = source ? Mix_LoadWAV_RW(source, 1) : nullptr;
    if (!chunk) {
        return {};
    }
    std::vector<int16_t> samples(chunk->alen / sizeof(int16_t));
    std::memcpy(samples.data(), chunk->abuf, samples.size() * sizeof(int16_t));
    Mix_FreeChunk(chunk);
    return samples;
}

int Peak(const std::vector<int16_t>& samples) {
    int peak = 0;
    for (int16_t sample : samples) {
        peak = std::max(peak, std::abs(static_cast<int>(sample)));
    }
    return peak;
}

// The most samples in a row, in either channel, that hold the peak value.
size_t LongestRunAtPeak(const std::vector<int16_t>& samples, int peak) {
    size_t longest = 0;
    for (size_t channel = 0; channel < 2; ++channel) {
        size_t run = 0;
        for (size_t i = channel; i < samples.size(); i += 2) {
            if (std::abs(static_cast<int>(samples[i])) != peak) {
                run = 0;
            } else {
                run = run > 0 && samples[i] == samples[i - 2] ? run + 1 : 1;
            }
            longest = std::max(longest, run);
        }
    }
    return longest;
}

double LoudestWindowDb(const std::vector<int16_t>& samples) {
    const size_t window = 2 * Platform::Audio::kOutputFrequency / 10;
    double loudest = 0.0;
    for (size_t start = 0; start < samples.size(); start += window / 4) {
        const size_t end = std::min(samples.size(), start + window);
        double sum = 0.0;
        for (size_t i = start; i < end; ++i) {
            sum += static_cast<double>(samples[i]) * samples[i];
        }
        loudest = std::max(loudest, sum / static_cast<double>(window));
    }
    return 10.0 * std::log10(loudest / (kFullScale * kFullScale) + 1e-20);
}

// The jump from the last frame to the first, against the biggest jump between neighbours
// in the 10 ms on either side of the seam, channel by channel: a click is a step far
// bigger than those around it.
void ExpectSeamless(const std::vector<int16_t>& samples, const std::string& name) {
    const size_t frames = samples.size() / 2;
    const size_t near = std::min(frames / 2, static_cast<size_t>(kSeamNeighbourhood));
    for (size_t channel = 0; channel < 2; ++channel) {
        auto at = [&](size_t frame) { return static_cast<int>(samples[frame * 2 + channel]); };
        int largestStep = 0;
        for (size_t k = 1; k < near; ++k) {
            largestStep = std::max({largestStep, std::abs(at(k) - at(k - 1)),
                                    std::abs(at(frames - k) - at(frames - k - 1))});
        }
        EXPECT_LE(std::abs(at(0) - at(frames - 1)), std::max(largestStep, kSeamAllowance))
            << name << " clicks where it loops (channel " << channel << ")";
    }
}

std::string FileName(const SoundFile& file) {
    return std::string(file.name) + file.extension;
}

// The engine's sound system started on the committed sounds, with the mixer it opens on
// the dummy driver left open for the test's own decoding.
class SoundAssetsTest : public AudioTestSupport::SoundSystemTest {
protected:
    void SetUp() override {
        SoundSystemTest::SetUp();
        ASSERT_EQ(rmdir("Sounds"), 0);
        ASSERT_EQ(symlink(kSoundDir.c_str(), "Sounds"), 0);
    }
};

TEST_F(SoundAssetsTest, TheGameLoadsEverySoundOfItsTable) {
    for (const SoundFile& file : kSoundFiles) {
        EXPECT_TRUE(TestSupport::FileExists(kSoundDir + "/" + FileName(file))) << FileName(file);
    }
    EXPECT_EQ(Start(), "");  // nothing reported: every file loads
    EXPECT_EQ(sound->GetSounds().size(), static_cast<size_t>(kSoundCount));
}

TEST_F(SoundAssetsTest, EverySoundDecodesToAPlausibleLengthAndLevelAndLoopsCleanly) {
    Start();
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    ASSERT_EQ(Mix_QuerySpec(&frequency, &format, &channels), 1);
    ASSERT_EQ(frequency, Platform::Audio::kOutputFrequency);
    ASSERT_EQ(format, AUDIO_S16SYS);
    ASSERT_EQ(channels, 2);

    for (const SoundFile& file : kSoundFiles) {
        SCOPED_TRACE(FileName(file));
        const std::vector<int16_t> samples =
            Decode(TestSupport::ReadFile(kSoundDir + "/" + FileName(file)));
        ASSERT_FALSE(samples.empty());

        const double seconds = static_cast<double>(samples.size() / 2) / frequency;
        const auto* plausible = std::find_if(
            std::begin(kLengths), std::end(kLengths),
            [&](const Plausible& kind) { return std::string(kind.extension) == file.extension; });
        ASSERT_NE(plausible, std::end(kLengths));
        EXPECT_GE(seconds, plausible->shortest);
        EXPECT_LE(seconds, plausible->longest);

        const int peak = Peak(samples);
        EXPECT_LT(peak, kPeakLimit);
        EXPECT_GE(peak, kPeakFloor) << "left quiet under the others";
        EXPECT_LE(LongestRunAtPeak(samples, peak), kLongestCrest) << "clipped flat at its peak";
        const double loudest = LoudestWindowDb(samples);
        EXPECT_GE(loudest, kQuietestDb);
        EXPECT_LE(loudest, kLoudestDb);

        if (kLooping.count(file.name)) {
            ExpectSeamless(samples, file.name);
        }
    }
}

TEST(SoundAssets, RegeneratingChangesNoByte) {
    const fs::path scratch = TestSupport::MakeScratchFolder("soundgen");
    ASSERT_FALSE(scratch.empty());
    const fs::path data = scratch / "data";
    const fs::path docs = scratch / "docs";
    const std::string command = std::string(LOUDMERE_SOUNDGEN_PROGRAM) + " '" + data.string() +
                                "' '" + docs.string() + "' > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    std::set<std::string> written;
    for (const fs::directory_entry& entry : fs::directory_iterator(data / "Sounds")) {
        written.insert(entry.path().filename().string());
    }
    std::set<std::string> expected;
    for (const SoundFile& file : kSoundFiles) {
        expected.insert(FileName(file));
    }
    EXPECT_EQ(written, expected);

    for (const std::string& name : written) {
        EXPECT_TRUE(TestSupport::ReadFile((data / "Sounds" / name).string()) ==
                    TestSupport::ReadFile(kSoundDir + "/" + name))
            << name << " differs from the committed file";
    }
    EXPECT_EQ(TestSupport::ReadFile((docs / "sounds.md").string()),
              TestSupport::ReadFile(kSoundList));
    fs::remove_all(scratch);
}

}  // namespace
