// The audio layer: loading, channel handles and groups on SDL's dummy driver, and the
// reason each failure leaves; what is really heard on its disk driver. What a channel does
// is checked for a sound decoded whole and for a streamed one alike.
#include "Platform/Audio.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AudioTestSupport.h"
#include "TestSupport.h"

namespace {

using AudioTestSupport::AudibleSpan;
using AudioTestSupport::DiskOutput;
using AudioTestSupport::GroupName;
using AudioTestSupport::kLoud;
using AudioTestSupport::kQuiet;
using AudioTestSupport::LongTone;
using AudioTestSupport::LoopCount;
using AudioTestSupport::Paused;
using AudioTestSupport::Peak;
using AudioTestSupport::Playing;
using AudioTestSupport::SineWav;
using AudioTestSupport::Volume;
using Platform::Audio::Channel;
using Platform::Audio::ChannelGroup;
using Platform::Audio::LastFailureReason;
using Platform::Audio::Result;
using Platform::Audio::Sound;
using TestSupport::WriteFile;

// The mixer cannot amplify, and nothing is quieter than silence.
struct VolumeCase {
    float given;
    float kept;
};
constexpr VolumeCase kVolumeCases[] = {{1.7f, 1.0f}, {-0.2f, 0.0f}, {0.4f, 0.4f}};

// Where the layer finds a fault before the mixer is asked, it gives its own reason.
constexpr const char* kNoSuchFile = "no such file";
constexpr const char* kEmptyFile = "the file is empty";
constexpr const char* kOggCutShort = "the Ogg stream is cut short";
constexpr const char* kWavCutShort = "the WAV data is cut short";
constexpr const char* kNoSamples = "the file holds no samples";
constexpr const char* kNoDevice = "no audio device is open";
constexpr const char* kDeadChannel = "the channel was never started, was stopped or has ended";
constexpr const char* kNoVoiceFree = "every voice holds a live channel";
constexpr const char* kDeviceInUse = "another audio system has the device";
constexpr const char* kDeviceAlreadyOpen = "the device is already open";

// Where the mixer (or SDL under it) refused, the reason is its own words, whatever they are
// in this version; only that they were passed on is checked.
void ExpectMixersReason(const std::string& context) {
    EXPECT_NE(LastFailureReason(), "") << context;
    EXPECT_EQ(LastFailureReason(), SDL_GetError()) << context;
}

class AudioTest : public ::testing::Test {
protected:
    void TearDown() override {
        if (system) {
            system->Release();
        }
    }

    // `voices` mixer voices; `Open` fails the test if the device will not open.
    void Open(int voices = 8) {
        ASSERT_EQ(Platform::Audio::System::Create(&system), Result::Ok);
        ASSERT_EQ(system->Initialize(voices, Platform::Audio::kInitNormal), Result::Ok);
    }

    Sound* Load(const std::string& name, const std::string& bytes,
                unsigned mode = Platform::Audio::kModeLoopNormal) {
        WriteFile(name, bytes);
        Sound* sound = nullptr;
        EXPECT_EQ(system->CreateSound(name, mode, &sound), Result::Ok) << name;
        return sound;
    }

    Channel Play(Sound* sound, ChannelGroup* group = nullptr, bool paused = false) {
        Channel channel;
        EXPECT_EQ(system->PlaySound(sound, group, paused, &channel), Result::Ok);
        return channel;
    }

    TestSupport::ScopedWorkingDirectory directory;
    Platform::Audio::System* system = nullptr;
};

// The parameter is added to every mode the test loads its sounds with.
class AudioModeTest : public AudioTest, public ::testing::WithParamInterface<unsigned> {
protected:
    Sound* Load(const std::string& name, const std::string& bytes,
                unsigned mode = Platform::Audio::kModeLoopNormal) {
        return AudioTest::Load(name, bytes, mode | GetParam());
    }
};

std::string ModeName(const ::testing::TestParamInfo<unsigned>& info) {
    return info.param == Platform::Audio::kModeCreateStream ? "Streamed" : "Decoded";
}

#define INSTANTIATE_FOR_BOTH_MODES(fixture)                                                   \
    INSTANTIATE_TEST_SUITE_P(, fixture,                                                       \
                             ::testing::Values(unsigned{Platform::Audio::kModeDefault},       \
                                               unsigned{Platform::Audio::kModeCreateStream}), \
                             ModeName)

INSTANTIATE_FOR_BOTH_MODES(AudioModeTest);

// ---------------------------------------------------------------------------------------
// Loading

TEST_P(AudioModeTest, SoundsLoadFromWavAndOggAndWhatIsNotPlayableAudioIsRefused) {
    Open();
    const std::string wav = SineWav(441, kLoud);
    const std::string ogg = AudioTestSupport::OggFixture();
    ASSERT_FALSE(ogg.empty());
    struct Case {
        const char* file;
        std::string bytes;  // not written when the file is to be missing
        Result result;
        uint32_t frames;
        const char* reason;  // for a failure: this layer's words; null for the mixer's own
    };
    const Case cases[] = {
        {"tone.wav", wav, Result::Ok, 441, nullptr},
        // Converted to the device's rate as it loads.
        {"half_rate.wav", SineWav(441, kLoud, AudioTestSupport::kRate / 2), Result::Ok, 882,
         nullptr},
        {"tone.ogg", ogg, Result::Ok, AudioTestSupport::kOggFixtureFrames, nullptr},
        {"missing.wav", "", Result::FileNotFound, 0, kNoSuchFile},
        {"empty.wav", "", Result::FileBad, 0, kEmptyFile},
        {"text.wav", "These are words, not sound.", Result::FileBad, 0, nullptr},
        {"truncated.wav", wav.substr(0, wav.size() - 100), Result::FileBad, 0, kWavCutShort},
        {"header_only.wav", wav.substr(0, 44), Result::FileBad, 0, kWavCutShort},
        {"no_samples.wav", SineWav(0, kLoud), Result::FileBad, 0, kNoSamples},
        {"truncated.ogg", ogg.substr(0, ogg.size() - 100), Result::FileBad, 0, kOggCutShort},
        {"truncated_header.ogg", ogg.substr(0, 200), Result::FileBad, 0, kOggCutShort},
    };
    int streams = 0;
    for (const Case& c : cases) {
        if (c.result != Result::FileNotFound) {
            WriteFile(c.file, c.bytes);
        }
        Sound* sound = nullptr;
        EXPECT_EQ(
            system->CreateSound(c.file, Platform::Audio::kModeLoopNormal | GetParam(), &sound),
            c.result)
            << c.file;
        ASSERT_EQ(sound != nullptr, c.result == Result::Ok) << c.file;
        if (sound) {
            EXPECT_EQ(sound->GetLengthFrames(), c.frames) << c.file;
            EXPECT_EQ(sound->GetPath(), c.file);
            EXPECT_EQ(sound->IsStream(), GetParam() == Platform::Audio::kModeCreateStream);
            streams += sound->IsStream() ? 1 : 0;
        } else if (c.reason) {
            EXPECT_EQ(LastFailureReason(), c.reason) << c.file;
        } else {
            ExpectMixersReason(c.file);
        }
        // The reader handed to the mixer is closed whatever the mixer made of it, unless
        // it is a stream's, which the mixer reads as the sound plays.
        EXPECT_EQ(Platform::Audio::LiveSoundReaders(), streams) << c.file;
    }
}

// ---------------------------------------------------------------------------------------
// Channels and groups

TEST_P(AudioModeTest, ChannelWaitsPausedForItsSettingsUntilUnpaused) {
    Open();
    Sound* sound = Load("long.wav", LongTone());
    ChannelGroup* group = nullptr;
    ASSERT_EQ(system->CreateChannelGroup("Effects", &group), Result::Ok);

    Channel channel = Play(sound, group, true);
    ASSERT_FALSE(channel.IsNull());
    EXPECT_TRUE(Playing(channel));
    EXPECT_TRUE(Paused(channel));
    EXPECT_EQ(LoopCount(channel), -1);
    EXPECT_EQ(GroupName(channel), "Effects");
    Sound* current = nullptr;
    ASSERT_EQ(channel.GetCurrentSound(&current), Result::Ok);
    EXPECT_EQ(current, sound);

    EXPECT_EQ(channel.SetLoopCount(-2), Result::InvalidParam);
    EXPECT_EQ(channel.SetLoopCount(3), Result::Ok);
    for (const VolumeCase& c : kVolumeCases) {
        EXPECT_EQ(channel.SetVolume(c.given), Result::Ok);
        EXPECT_FLOAT_EQ(Volume(channel), c.kept) << c.given;
    }

    EXPECT_EQ(channel.SetPaused(false), Result::Ok);
    EXPECT_FALSE(Paused(channel));
    // The mixer has the count now; it cannot change under a sound being heard.
    EXPECT_EQ(channel.SetLoopCount(0), Result::AlreadyStarted);
    EXPECT_EQ(LoopCount(channel), 3);
}

TEST_P(AudioModeTest, StaleHandlesFailWithoutTouchingTheSoundThatReusedTheirVoice) {
    Open(1);
    Sound* sound = Load("long.wav", LongTone());
    Channel first = Play(sound);
    ASSERT_EQ(first.Stop(), Result::Ok);
    Channel second = Play(sound);  // the only voice, given out again
    second.SetVolume(0.5f);

    bool paused = false;
    float volume = 0.0f;
    const std::vector<std::function<Result(Channel&)>> calls = {
        [](Channel& c) { return c.Stop(); },
        [](Channel& c) { return c.SetPaused(true); },
        [](Channel& c) { return c.SetVolume(0.0f); },
        [](Channel& c) { return c.SetLoopCount(0); },
        [&](Channel& c) { return c.GetPaused(&paused); },
        [&](Channel& c) { return c.GetVolume(&volume); },
    };
    Channel null;
    for (Channel* stale : {&first, &null}) {
        for (const auto& call : calls) {
            EXPECT_EQ(call(*stale), Result::InvalidHandle);
            EXPECT_EQ(LastFailureReason(), kDeadChannel);
        }
        EXPECT_FALSE(Playing(*stale));
    }

    EXPECT_TRUE(Playing(second));
    EXPECT_FALSE(Paused(second));
    EXPECT_FLOAT_EQ(Volume(second), 0.5f);
}

TEST_F(AudioTest, HandlesOfAReleasedSystemNeverReachTheNextOne) {
    Open(1);
    Channel old = Play(Load("long.wav", LongTone()));
    ASSERT_EQ(system->Release(), Result::Ok);
    system = nullptr;
    Open(1);
    Channel current = Play(Load("long.wav", LongTone()));

    EXPECT_EQ(old.Stop(), Result::InvalidHandle);
    EXPECT_TRUE(Playing(current));
}

TEST_P(AudioModeTest, SoundThatEndsRetiresItsHandle) {
    Open(1);
    Channel channel =
        Play(Load("short.wav", SineWav(441, kLoud), Platform::Audio::kModeDefault), nullptr, false);
    // The dummy driver consumes sound in real time: 10 ms here. The bound only stops a
    // stuck driver from hanging the test.
    for (int poll = 0; poll < 5000 && Playing(channel); ++poll) {
        system->Update();
        SDL_Delay(2);
    }
    EXPECT_FALSE(Playing(channel));
    EXPECT_EQ(channel.SetVolume(1.0f), Result::InvalidHandle);
}

TEST_F(AudioTest, OneStreamPlaysAtATimeAndSoundsDecodedWholeNeverTakeIt) {
    Open();
    Sound* first = Load("first.wav", LongTone(), Platform::Audio::kModeCreateStream);
    Sound* second = Load("second.wav", LongTone(), Platform::Audio::kModeCreateStream);
    Sound* effect = Load("effect.wav", LongTone());

    Channel stream = Play(first);
    Channel effects[] = {Play(effect), Play(effect, nullptr, true)};
    EXPECT_TRUE(Playing(stream));
    for (const Channel& channel : effects) {
        EXPECT_TRUE(Playing(channel));
    }

    // Even a stream not heard yet gives the stream up, as a slot's sound gives up its slot.
    Channel waiting = Play(second, nullptr, true);
    EXPECT_FALSE(Playing(stream));
    EXPECT_EQ(stream.SetVolume(0.5f), Result::InvalidHandle);
    Channel cutting = Play(first);
    EXPECT_FALSE(Playing(waiting));
    EXPECT_TRUE(Playing(cutting));
    for (const Channel& channel : effects) {
        EXPECT_TRUE(Playing(channel));
    }
}

TEST_F(AudioTest, GroupVolumeIsClampedLikeAChannels) {
    Open();
    ChannelGroup* group = nullptr;
    system->CreateChannelGroup("Music", &group);
    for (const VolumeCase& c : kVolumeCases) {
        float volume = -1.0f;
        EXPECT_EQ(group->SetVolume(c.given), Result::Ok);
        group->GetVolume(&volume);
        EXPECT_FLOAT_EQ(volume, c.kept) << c.given;
    }
}

TEST_F(AudioTest, VoicesRunOutAndComeBackWhenAChannelStops) {
    Open(2);
    Sound* sound = Load("long.wav", LongTone());
    Channel a = Play(sound);
    Play(sound, nullptr, true);  // a paused channel keeps its voice too

    Channel refused;
    EXPECT_EQ(system->PlaySound(sound, nullptr, false, &refused), Result::ChannelsExhausted);
    EXPECT_EQ(LastFailureReason(), kNoVoiceFree);
    EXPECT_TRUE(refused.IsNull());
    a.Stop();
    EXPECT_EQ(system->PlaySound(sound, nullptr, false, &refused), Result::Ok);
}

TEST_F(AudioTest, OneSystemOwnsTheDevice) {
    Open();
    Platform::Audio::System* second = nullptr;
    Platform::Audio::System::Create(&second);
    EXPECT_EQ(second->Initialize(8, Platform::Audio::kInitNormal), Result::DeviceInUse);
    EXPECT_EQ(LastFailureReason(), kDeviceInUse);
    EXPECT_EQ(system->Initialize(8, Platform::Audio::kInitNormal), Result::AlreadyInitialized);
    EXPECT_EQ(LastFailureReason(), kDeviceAlreadyOpen);
    second->Release();
}

TEST_F(AudioTest, WithoutADeviceEveryCallFailsHarmlessly) {
    ASSERT_EQ(Platform::Audio::System::Create(&system), Result::Ok);
    setenv("SDL_AUDIODRIVER", "loudmere-no-such-driver", 1);
    EXPECT_EQ(system->Initialize(8, Platform::Audio::kInitNormal), Result::DeviceUnavailable);
    ExpectMixersReason("opening the device");
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);

    WriteFile("tone.wav", SineWav(441, kLoud));
    Sound* sound = nullptr;
    ChannelGroup* group = nullptr;
    Channel channel;
    EXPECT_EQ(system->CreateSound("tone.wav", 0, &sound), Result::NotInitialized);
    EXPECT_EQ(LastFailureReason(), kNoDevice);
    EXPECT_EQ(system->CreateChannelGroup("Music", &group), Result::NotInitialized);
    EXPECT_EQ(system->PlaySound(sound, group, false, &channel), Result::NotInitialized);
    EXPECT_EQ(LastFailureReason(), kNoDevice);
    EXPECT_EQ(channel.Stop(), Result::InvalidHandle);
    EXPECT_EQ(LastFailureReason(), kDeadChannel);
    EXPECT_EQ(system->Update(), Result::Ok);
}

// ---------------------------------------------------------------------------------------
// What is heard (SDL's disk driver)

class AudioOutputTest : public AudioModeTest {
protected:
    void SetUp() override {
        output = std::make_unique<DiskOutput>(directory.Path() + "/out.raw");
        Open();
    }
    void TearDown() override {
        AudioModeTest::TearDown();
        output.reset();
    }

    // Frames already written: a sound started now is heard from here on.
    size_t Mark() const { return output->FramesWritten(); }

    // The left channel of `frames` frames from `from`, once the driver has written them.
    std::vector<int16_t> Listen(size_t from, size_t frames) const {
        EXPECT_TRUE(output->WaitForFrames(from + frames)) << "the disk driver stalled";
        return output->Left(from, from + frames);
    }

    // A sound shows up at most three buffers after its mark (see DiskOutput); four buffers
    // past its length cover its tail.
    static constexpr size_t kSlack = 4 * Platform::Audio::kBufferFrames;
    static constexpr int kToneFrames = 2205;  // 50 ms
    std::unique_ptr<DiskOutput> output;
};

INSTANTIATE_FOR_BOTH_MODES(AudioOutputTest);

TEST_P(AudioOutputTest, SoundIsHeardAtItsVolumeTimesItsGroupsFromTheFirstSample) {
    Sound* tone = Load("tone.wav", SineWav(kToneFrames, kLoud));
    ChannelGroup* group = nullptr;
    system->CreateChannelGroup("Effects", &group);
    group->SetVolume(0.5f);

    const size_t mark = Mark();
    Channel channel = Play(tone, group, true);
    channel.SetLoopCount(0);
    channel.SetVolume(0.5f);
    channel.SetPaused(false);
    const std::vector<int16_t> heard = Listen(mark, kToneFrames + kSlack);

    // A quarter of the tone's amplitude, and never more: not one sample at full volume.
    EXPECT_EQ(Peak(heard), kLoud / 4);
    EXPECT_NEAR(AudibleSpan(heard), kToneFrames, 2);
}

TEST_P(AudioOutputTest, LoopCountNPlaysTheSoundNPlusOneTimes) {
    Sound* looping = Load("loop.wav", SineWav(kToneFrames, kLoud));
    Sound* once = Load("once.wav", SineWav(kToneFrames, kLoud), Platform::Audio::kModeLoopOff);
    struct Case {
        Sound* sound;
        int loopCount;
        int plays;
    };
    for (const Case& c : {Case{looping, 0, 1}, Case{looping, 2, 3}, Case{once, 2, 1}}) {
        const size_t mark = Mark();
        Channel channel = Play(c.sound, nullptr, true);
        channel.SetLoopCount(c.loopCount);
        channel.SetPaused(false);
        const std::vector<int16_t> heard = Listen(mark, c.plays * kToneFrames + kSlack);
        EXPECT_NEAR(AudibleSpan(heard), c.plays * kToneFrames, 2) << c.loopCount;
    }
}

TEST_P(AudioOutputTest, PausedGroupIsSilentUntilResumedAndKeepsOwnPausesHeld) {
    Sound* quiet = Load("quiet.wav", SineWav(kToneFrames, kQuiet), Platform::Audio::kModeDefault);
    // Decoded whole: there is only one stream, and the quiet sound may be using it.
    Sound* loud = AudioTest::Load("loud.wav", SineWav(kToneFrames, kLoud));
    ChannelGroup* group = nullptr;
    system->CreateChannelGroup("Effects", &group);
    group->SetPaused(true);

    const size_t mark = Mark();
    Play(quiet, group, false);
    Channel held = Play(loud, group, true);
    EXPECT_EQ(Peak(Listen(mark, kToneFrames + kSlack)), 0);

    const size_t resumed = Mark();
    group->SetPaused(false);
    const std::vector<int16_t> heard = Listen(resumed, kToneFrames + kSlack);
    // The whole quiet tone, from its start; the loud one stays paused on its own.
    EXPECT_EQ(Peak(heard), kQuiet);
    EXPECT_NEAR(AudibleSpan(heard), kToneFrames, 2);
    EXPECT_TRUE(Playing(held));
}

TEST_P(AudioOutputTest, SoundStartedAfterAPausedOneWasStoppedIsHeard) {
    // Silent, so what it mixed before it was stopped cannot blur the next sound's span.
    Sound* first = Load("first.wav", SineWav(kToneFrames, 0));
    Sound* second = Load("second.wav", SineWav(kToneFrames, kLoud), Platform::Audio::kModeDefault);
    ChannelGroup* group = nullptr;
    system->CreateChannelGroup("Music", &group);
    // A paused channel, whichever way it was paused, must not leave the mixer paused for the
    // next sound: the stream is one, and its pause is the mixer's, not the channel's.
    for (bool byGroup : {false, true}) {
        Channel paused = Play(first, group);
        if (byGroup) {
            group->SetPaused(true);
        } else {
            paused.SetPaused(true);
        }
        paused.Stop();
        const size_t mark = Mark();
        Play(second, group);
        group->SetPaused(false);
        const std::vector<int16_t> heard = Listen(mark, kToneFrames + kSlack);
        EXPECT_EQ(Peak(heard), kLoud) << byGroup;
        EXPECT_NEAR(AudibleSpan(heard), kToneFrames, 2) << byGroup;
        EXPECT_TRUE(output->WaitForFrames(Mark() + kSlack));
    }
}

TEST_P(AudioOutputTest, GroupAtVolumeZeroIsSilent) {
    Sound* tone = Load("tone.wav", SineWav(kToneFrames, kLoud));
    ChannelGroup* group = nullptr;
    system->CreateChannelGroup("Music", &group);
    group->SetVolume(0.0f);

    const size_t mark = Mark();
    Play(tone, group, false);  // loops forever by default
    EXPECT_EQ(Peak(Listen(mark, kToneFrames + kSlack)), 0);

    group->SetVolume(1.0f);
    EXPECT_EQ(Peak(Listen(Mark() + Platform::Audio::kBufferFrames, kToneFrames + kSlack)), kLoud);
}

}  // namespace
