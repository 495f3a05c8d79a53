#pragma once
// Sound files made on the spot, and SDL's disk audio driver as a microphone: the mixed
// output goes to a raw file (signed 16-bit, stereo, 44.1 kHz, as the audio layer opens
// the device) that a test reads back to see what was heard, how loud and for how long.
//
// The disk driver writes in real time, so a test waits until the file holds the frames it
// wants to look at; the wait polls the file's size, with a generous bound, and is never
// itself the check. The driver's writes are buffered, so the file trails the mixer by up
// to two buffers: a sound started now shows up at most a few buffers after the frames
// written so far, never before them.
#include <SDL.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Audio/SoundEngine.h"
#include "Engine/SceneManagement.h"
#include "Engine/System.h"
#include "Platform/Audio.h"
#include "Platform/Paths.h"
#include "TestSupport.h"
#include "ToneWav.h"

namespace AudioTestSupport {

constexpr const char* kOggFixture = "audio/tone_441hz_100ms.ogg";
constexpr int kOggFixtureFrames = 4410;
constexpr int16_t kOggFixturePeak = 16384;  // half of full scale, as encoded (lossy)

inline void WriteSineWav(const std::string& path, int frames, int16_t amplitude) {
    TestSupport::WriteFile(path, SineWav(frames, amplitude));
}

inline std::string OggFixture() {
    return TestSupport::ReadFile(TestSupport::FixturePath(kOggFixture));
}

// Sends the mixed output to `path` for the device opened during its lifetime.
class DiskOutput {
public:
    explicit DiskOutput(const std::string& path) : path(path) {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
    }
    ~DiskOutput() {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        unsetenv("SDL_DISKAUDIOFILE");
    }

    size_t FramesWritten() const {
        std::ifstream file(path, std::ios::binary | std::ios::ate);
        return file ? static_cast<size_t>(file.tellg()) / kFrameBytes : 0;
    }

    // Waits until at least `frames` frames are in the file; false if they never come.
    bool WaitForFrames(size_t frames) const {
        for (int poll = 0; poll < kMaxPolls; ++poll) {
            if (FramesWritten() >= frames) {
                return true;
            }
            SDL_Delay(kPollMilliseconds);
        }
        return false;
    }

    // The left channel of frames [from, to) (fewer if the file is shorter).
    std::vector<int16_t> Left(size_t from, size_t to) const {
        const std::string bytes = TestSupport::ReadFile(path);
        std::vector<int16_t> samples;
        for (size_t frame = from; frame < to && (frame + 1) * kFrameBytes <= bytes.size();
             ++frame) {
            int16_t sample = 0;
            std::memcpy(&sample, bytes.data() + frame * kFrameBytes, sizeof(sample));
            samples.push_back(sample);
        }
        return samples;
    }

private:
    static constexpr size_t kFrameBytes = 4;
    static constexpr int kPollMilliseconds = 2;
    static constexpr int kMaxPolls = 5000;  // ten seconds: only a stuck driver needs them
    std::string path;
};

inline int Peak(const std::vector<int16_t>& samples) {
    int peak = 0;
    for (int16_t s : samples) {
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    }
    return peak;
}

// Frames from the first to the last sample that is not silent; 0 for silence.
inline size_t AudibleSpan(const std::vector<int16_t>& samples) {
    auto loud = [](int16_t s) { return s != 0; };
    auto first = std::find_if(samples.begin(), samples.end(), loud);
    if (first == samples.end()) {
        return 0;
    }
    auto last = std::find_if(samples.rbegin(), samples.rend(), loud);
    return static_cast<size_t>(std::distance(first, last.base()));
}

// What a channel handle reports; neutral values for a stale one.
inline bool Playing(const Platform::Audio::Channel& channel) {
    bool playing = false;
    channel.IsPlaying(&playing);
    return playing;
}
inline bool Paused(const Platform::Audio::Channel& channel) {
    bool paused = false;
    channel.GetPaused(&paused);
    return paused;
}
inline float Volume(const Platform::Audio::Channel& channel) {
    float volume = -1.0f;
    channel.GetVolume(&volume);
    return volume;
}
inline int LoopCount(const Platform::Audio::Channel& channel) {
    int loopCount = -2;
    channel.GetLoopCount(&loopCount);
    return loopCount;
}
inline std::string GroupName(const Platform::Audio::Channel& channel) {
    Platform::Audio::ChannelGroup* group = nullptr;
    channel.GetChannelGroup(&group);
    return group ? group->GetName() : "<none>";
}

// Two seconds: no check on the dummy driver races the end of such a sound.
constexpr int kLongFrames = 2 * kRate;
constexpr int16_t kLoud = 16000;
constexpr int16_t kQuiet = 8000;

inline const std::string& LongTone() {
    static const std::string bytes = SineWav(kLongFrames, kLoud);
    return bytes;
}

// A traced test with a sound system in the engine's system list, started on the sound
// files the test has written into its scratch folder's "Sounds".
class SoundSystemTest : public TestSupport::TracedTest {
protected:
    void SetUp() override {
        TracedTest::SetUp();
        ASSERT_TRUE(SystemManagement::SystemList().empty());
        ASSERT_EQ(mkdir("Sounds", 0755), 0);
    }

    void TearDown() override {
        // Scenes first: emitters stop their slots on the way out.
        SceneManagement::DestroyAllScenes();
        if (sound) {
            sound->Shutdown();
        }
        SystemManagement::SystemList().clear();
        delete sound;
        sound = nullptr;
        TracedTest::TearDown();
    }

    static void WriteSound(const SoundFile& file, const std::string& bytes) {
        TestSupport::WriteFile(Platform::ResolvePath(SoundFilePath(file)), bytes);
    }
    static void WriteSound(const std::string& name, const std::string& bytes) {
        for (const SoundFile& file : kSoundFiles) {
            if (name == file.name) {
                WriteSound(file, bytes);
            }
        }
    }
    // Long tones for the WAV names, the Ogg fixture for the themes.
    static void WriteAllSounds() {
        const std::string ogg = OggFixture();
        for (const SoundFile& file : kSoundFiles) {
            WriteSound(file, std::string(file.extension) == SoundFile::kOgg ? ogg : LongTone());
        }
    }

    // Creates and initialises the system as the engine does; returns what it printed.
    std::string Start() {
        sound = new SoundSystem("Sound", "SoundSystem");
        SystemManagement::SystemList().push_back(sound);
        ::testing::internal::CaptureStdout();
        sound->Initialize();
        ResolveConnects();
        return ::testing::internal::GetCapturedStdout();
    }

    Platform::Audio::Channel Slot(int slot) const { return sound->GetChannel(slot); }

    SoundSystem* sound = nullptr;
};

}  // namespace AudioTestSupport
