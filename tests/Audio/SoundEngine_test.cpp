// The sound system: loading the catalogue's sounds, the slots and groups, its reports, and
// what a played sound sounds like on SDL's disk driver.
#include "Audio/SoundEngine.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "AudioTestSupport.h"
#include "Engine/EventManager.h"
#include "Engine/PlayerSettings.h"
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
using Platform::Audio::Result;

// One line the sound system prints: the fixed words around the reason, and the reason
// itself when it is the audio layer's own (null when it is SDL's or the mixer's, whose
// words are theirs to change).
struct Report {
    // The fixed words before the reason; when `reason` is null this is only checked as the printed
    // line's prefix.
    std::string before;
    // When set, the line must equal before + reason + after exactly; when null, the reason is
    // someone else's wording and is only required to be non-empty.
    const char* reason;
    std::string after;
};

// `path` as the game writes it, folder and all.
Report NotLoaded(const std::string& path, const char* reason) {
    // The path is quoted as SoundFilePath spells it, double slash included (for example
    // "Sounds//QV_Music_SkaThemeLoop.ogg"), not as the loaded sound's GetPath reports it.
    return {"Sound: \"" + path + "\" did not load (", reason, "); it will not play"};
}

// The reason is null because a missing device is described by SDL or the mixer; the device-held
// test reuses `before` and `after` with the audio layer's own reason.
const Report kNoDevice = {"Sound: the audio device did not open (", nullptr,
                          "); the game runs silent"};

// Splits on newlines with getline, so "a\nb\n" gives two lines and no trailing empty one, and
// empty text gives none.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

// `printed` is exactly the expected reports, one line each, in order.
void ExpectReports(const std::string& printed, const std::vector<Report>& expected) {
    const std::vector<std::string> lines = Lines(printed);
    // The counts must match before any line is read, so an extra or missing report stops the check
    // here instead of indexing past `expected`.
    ASSERT_EQ(lines.size(), expected.size()) << printed;
    // getline accepts a last line without a newline, so this separately requires every report, the
    // last one included, to end its line.
    ASSERT_TRUE(printed.empty() || printed.back() == '\n') << printed;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const Report& report = expected[i];
        // A known reason is compared as the whole line, with nothing allowed around it.
        if (report.reason) {
            EXPECT_EQ(line, report.before + report.reason + report.after);
            continue;
        }
        // For kNoDevice the fixed words are 38 characters before and 23 after, so fixed is 61 and
        // the line must be at least 62 characters long.
        const size_t fixed = report.before.size() + report.after.size();
        ASSERT_GT(line.size(), fixed) << line;  // and so the reason is not empty
        // Only the prefix is compared; the unknown reason in the middle is left unchecked beyond
        // its length.
        EXPECT_EQ(line.substr(0, report.before.size()), report.before) << line;
        // Taking the suffix from size() - after.size() is within range because the ASSERT above
        // guarantees the line is longer than `fixed`.
        EXPECT_EQ(line.substr(line.size() - report.after.size()), report.after) << line;
    }
}

// The exact debug-trace entry, blank line included, that PlaySound leaves for a name it does not
// hold; tests look for it with Contains because the trace holds other entries too.
std::string NotFound(const std::string& name) {
    return "(Engine\\SoundEngine) PlaySound : Unable to find sound with name: " + name + "\n\n";
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Takes the shared fixture as is; the tests use its `sound`, Start, Slot, WriteSound and trace
// readers, and SoundOutputTest builds on it.
class SoundSystemTest : public AudioTestSupport::SoundSystemTest {};

// ---------------------------------------------------------------------------------------
// Loading

TEST_F(SoundSystemTest, EveryCatalogueSoundLoadsFromItsOwnFile) {
    // Two entries of one name would leave one file unread; an extension the mixer cannot
    // read, a sound that never plays.
    std::set<std::string> names;
    for (const SoundFile& file : kSoundFiles) {
        // insert's second member is false on a repeated name, which flags the duplicate entry.
        EXPECT_TRUE(names.insert(file.name).second) << file.name;
        EXPECT_TRUE(std::string(file.extension) == SoundFile::kWav ||
                    std::string(file.extension) == SoundFile::kOgg)
            << file.name;
    }
    // The expected double slash shows how SoundFilePath joins folder and name; the loaded sound's
    // GetPath below has a single one.
    EXPECT_EQ(SoundFilePath({SoundNames::kMusicSkaThemeLoop, SoundFile::kOgg}),
              "Sounds//QV_Music_SkaThemeLoop.ogg");

    WriteAllSounds();
    // Start returns what the system printed, so an empty string means no sound and no device was
    // reported.
    EXPECT_EQ(Start(), "");

    // With names already known to be unique, a map as large as the catalogue means every entry
    // loaded.
    ASSERT_EQ(sound->GetSounds().size(), static_cast<size_t>(kSoundCount));
    for (const SoundFile& file : kSoundFiles) {
        Platform::Audio::Sound* loaded = sound->GetSounds().at(file.name);
        EXPECT_EQ(loaded->GetPath(), std::string("Sounds/") + file.name + file.extension);
        // Every sound, effects included, loads loopable; how often it repeats is the loop count
        // each PlaySound gives its channel.
        EXPECT_TRUE(loaded->IsLooping()) << file.name;
        // The long themes stream; the effects and the two short cues start from memory.
        EXPECT_EQ(loaded->IsStream(), file.IsTheme()) << file.name;
    }
    const std::set<std::string> themes = {SoundNames::kMusicSkaThemeLoop,
                                          SoundNames::kMusicPunkTheme, SoundNames::kMusicFunkTheme,
                                          SoundNames::kMusicRoofThemeLoop};
    for (const SoundFile& file : kSoundFiles) {
        // Checks IsTheme against a list written out by hand, so exactly these four count as
        // themes.
        EXPECT_EQ(file.IsTheme(), themes.count(file.name) == 1) << file.name;
    }
    EXPECT_EQ(sound->GetGroup(SoundSystem::kEffectsGroup)->GetName(), "Sound_Effects");
    EXPECT_EQ(sound->GetGroup(SoundSystem::kMusicGroup)->GetName(), "Background_Music");
}

TEST_F(SoundSystemTest, MissingOrBrokenSoundsAreReportedAtStartUpAndCannotBePlayed) {
    WriteAllSounds();
    // A deleted file yields the audio layer's own "no such file" reason.
    std::remove(
        Platform::ResolvePath(SoundFilePath({SoundNames::kSkyJump, SoundFile::kWav})).c_str());
    // Text the mixer cannot decode gets the mixer's reason, hence null in its expected report.
    WriteSound(SoundNames::kUIBack, "not a sound");
    // A zero-byte file is caught by the audio layer before decoding and reported as empty.
    WriteSound(SoundNames::kBounce, "");
    const std::string ogg = AudioTestSupport::OggFixture();
    WriteSound(SoundNames::kMusicSkaThemeLoop, "not a theme");
    std::remove(Platform::ResolvePath(SoundFilePath({SoundNames::kMusicPunkTheme, SoundFile::kOgg}))
                    .c_str());
    // Half of a real Ogg stream passes the header but ends early, giving "the Ogg stream is cut
    // short".
    WriteSound(SoundNames::kMusicFunkTheme, ogg.substr(0, ogg.size() / 2));

    // In load order; the audio layer finds all but the unreadable files' faults itself. The
    // themes are streamed, and reported as the sounds decoded whole are.
    ExpectReports(
        Start(),
        {
            NotLoaded(SoundFilePath({SoundNames::kSkyJump, SoundFile::kWav}), "no such file"),
            NotLoaded(SoundFilePath({SoundNames::kUIBack, SoundFile::kWav}), nullptr),
            NotLoaded(SoundFilePath({SoundNames::kBounce, SoundFile::kWav}), "the file is empty"),
            NotLoaded(SoundFilePath({SoundNames::kMusicSkaThemeLoop, SoundFile::kOgg}), nullptr),
            NotLoaded(SoundFilePath({SoundNames::kMusicPunkTheme, SoundFile::kOgg}),
                      "no such file"),
            NotLoaded(SoundFilePath({SoundNames::kMusicFunkTheme, SoundFile::kOgg}),
                      "the Ogg stream is cut short"),
        });

    // A sound that failed to load is left out of the map, so six failures mean six fewer entries.
    EXPECT_EQ(sound->GetSounds().size(), static_cast<size_t>(kSoundCount - 6));
    for (const char* name : {SoundNames::kSkyJump, SoundNames::kUIBack, SoundNames::kBounce,
                             SoundNames::kMusicSkaThemeLoop, SoundNames::kMusicPunkTheme,
                             SoundNames::kMusicFunkTheme}) {
        EXPECT_EQ(sound->GetSounds().count(name), 0u) << name;
    }
    sound->PlaySound(SoundParams{SoundNames::kSkyJump, 1, 0, 1.0f});
    EXPECT_TRUE(Slot(1).IsNull());
    // The refused PlaySound leaves slot 1 empty and writes the not-found entry to the debug trace.
    EXPECT_TRUE(Contains(DebugTrace(), NotFound(SoundNames::kSkyJump))) << DebugTrace();
    sound->PlaySound(SoundParams{SoundNames::kMusicFunkTheme, SoundSystem::kMusicSlot, -1, 1.0f});
    EXPECT_TRUE(Slot(SoundSystem::kMusicSlot).IsNull());
}

// ---------------------------------------------------------------------------------------
// Slots and groups

TEST_F(SoundSystemTest, PlaySoundPicksTheGroupBySlotWithItsCountAndVolume) {
    WriteAllSounds();
    Start();
    struct Case {
        const char* name;
        int slot;
        int loopCount;
        float volume;
        const char* group;
    };
    // Slot 0 is the only one in the music group; slots 1 to 4 all go to the effects group, each
    // keeping its own loop count and volume.
    const Case cases[] = {
        {SoundNames::kMusicPunkTheme, 0, -1, 0.1f, "Background_Music"},
        {SoundNames::kSkyJump, 1, 0, 0.5f, "Sound_Effects"},
        {SoundNames::kJayLand, 2, 3, 1.0f, "Sound_Effects"},
        {SoundNames::kUIBack, 3, 1, 0.3f, "Sound_Effects"},
        {SoundNames::kUIConfirm, 4, 0, 0.5f, "Sound_Effects"},
    };
    for (const Case& c : cases) {
        // All five sounds are started before any is checked, so a later PlaySound disturbing an
        // earlier slot would show.
        sound->PlaySound(SoundParams{c.name, c.slot, c.loopCount, c.volume});
    }
    for (const Case& c : cases) {
        const Channel channel = Slot(c.slot);
        Platform::Audio::Sound* playing = nullptr;
        channel.GetCurrentSound(&playing);
        EXPECT_EQ(playing, sound->GetSounds().at(c.name)) << c.slot;
        EXPECT_EQ(GroupName(channel), c.group) << c.slot;
        EXPECT_EQ(LoopCount(channel), c.loopCount) << c.slot;
        EXPECT_FLOAT_EQ(Volume(channel), c.volume) << c.slot;
        EXPECT_FALSE(Paused(channel)) << c.slot;
    }
}

TEST_F(SoundSystemTest, NewSoundOnASlotCutsOnlyThatSlotsSound) {
    WriteAllSounds();
    Start();
    sound->PlaySound(SoundParams{SoundNames::kUIBack, 2, 0, 1.0f});
    sound->PlaySound(SoundParams{SoundNames::kSkyJump, 1, 0, 1.0f});
    // Keeps the first handle so that, after slot 2 is played again, the old sound can be checked
    // as stopped.
    const Channel first = Slot(2);

    sound->PlaySound(SoundParams{SoundNames::kUIBack, 2, 0, 1.0f});

    EXPECT_FALSE(Playing(first));
    EXPECT_TRUE(Playing(Slot(2)));
    // Replaying slot 2 left slot 1's jump playing.
    EXPECT_TRUE(Playing(Slot(1)));
}

TEST_F(SoundSystemTest, SlotCallsReachTheSlotsSoundAndNeverAnotherSlots) {
    WriteAllSounds();
    Start();
    // Slots that never played take every call harmlessly.
    sound->StopChannel(0);
    sound->PauseChannel(true, 0);
    sound->SetChannelVolume(0, 0.5f);

    sound->PlaySound(SoundParams{"Jay_Push", 3, 0, 1.0f});
    sound->PauseChannel(true, 3);
    EXPECT_TRUE(Paused(Slot(3)));
    sound->PauseChannel(false, 3);
    EXPECT_FALSE(Paused(Slot(3)));
    sound->SetChannelVolume(3, 0.25f);
    EXPECT_FLOAT_EQ(Volume(Slot(3)), 0.25f);
    sound->StopChannel(3);
    EXPECT_FALSE(Playing(Slot(3)));

    // Slot 3 still holds its stopped sound's handle; slot 4's sound may now use the same
    // voice, and must not hear about slot 3.
    sound->PlaySound(SoundParams{SoundNames::kJayJump, 4, 0, 0.75f});
    // Slot 3 still holds its stopped handle, and none of these three calls may reach slot 4's
    // sound through it.
    sound->PauseChannel(true, 3);
    sound->SetChannelVolume(3, 0.0f);
    sound->StopChannel(3);
    EXPECT_TRUE(Playing(Slot(4)));
    EXPECT_FALSE(Paused(Slot(4)));
    EXPECT_FLOAT_EQ(Volume(Slot(4)), 0.75f);

    // Quietly ignored.
    sound->SetChannelVolume(5, 0.0f);
    sound->SetChannelVolume(-1, 0.0f);
    EXPECT_FLOAT_EQ(Volume(Slot(4)), 0.75f);
    // Out-of-range volume slots are ignored without a report, unlike the other slot and group
    // calls in the next test.
    EXPECT_EQ(ErrorTrace(), "Trace Error Initialized.\n\n");
}

TEST_F(SoundSystemTest, IndicesOutsideTheTablesAreRefusedWithAReport) {
    WriteAllSounds();
    Start();
    // Slot 4 plays first so the refused calls can be shown to leave it running and unpaused.
    sound->PlaySound(SoundParams{SoundNames::kUIBack, 4, -1, 1.0f});

    sound->PlaySound(SoundParams{SoundNames::kUIBack, 5, 0, 1.0f});
    sound->PlaySound(SoundParams{SoundNames::kUIBack, -1, 0, 1.0f});
    sound->StopChannel(-1);
    sound->PauseChannel(true, 5);
    sound->SetGroupPaused(2, true);
    sound->SetGroupVolume(-1, 0.0f);

    // Valid slots run 0 to 4 and groups 0 to 1; each refusal adds an entry indented two spaces
    // further than the one before it.
    EXPECT_EQ(MaskedErrorTrace(),
              "Trace Error Initialized.\n\n"
              "(Engine\\SoundEngine) PlaySound: Channel slot out of range, nothing done!\n"
              "  Note: Slot: 5, Sound: UI_Back\n"
              "  Line: #\n\n"
              "  (Engine\\SoundEngine) PlaySound: Channel slot out of range, nothing done!\n"
              "    Note: Slot: -1, Sound: UI_Back\n"
              "    Line: #\n\n"
              "    (Engine\\SoundEngine) StopChannel: Channel slot out of range, nothing done!\n"
              "      Note: Slot: -1\n"
              "      Line: #\n\n"
              "      (Engine\\SoundEngine) PauseChannel: Channel slot out of range, nothing "
              "done!\n"
              "        Note: Slot: 5\n"
              "        Line: #\n\n"
              "        (Engine\\SoundEngine) SetGroupPaused: Channel group out of range, "
              "nothing done!\n"
              "          Note: Group: 2\n"
              "          Line: #\n\n"
              "          (Engine\\SoundEngine) SetGroupVolume: Channel group out of range, "
              "nothing done!\n"
              "            Note: Group: -1\n"
              "            Line: #\n\n");
    EXPECT_TRUE(Playing(Slot(4)));
    EXPECT_FALSE(Paused(Slot(4)));
    // The refused PlaySound calls did not fall back to any other slot.
    for (int slot = 0; slot < 4; ++slot) {
        EXPECT_TRUE(Slot(slot).IsNull()) << slot;
    }
}

TEST_F(SoundSystemTest, GroupVolumesAreClampedAndGroupPauseLeavesChannelsOwnFlags) {
    WriteAllSounds();
    Start();
    struct Case {
        int group;
        float given;
        float kept;
    };
    // Volumes are clamped to 0..1: 1.7 is kept as 1.0, -0.2 as 0.0, and 0.6 unchanged.
    for (const Case& c : {Case{0, 1.7f, 1.0f}, Case{1, -0.2f, 0.0f}, Case{1, 0.6f, 0.6f}}) {
        sound->SetGroupVolume(c.group, c.given);
        float volume = -1.0f;
        sound->GetGroup(c.group)->GetVolume(&volume);
        EXPECT_FLOAT_EQ(volume, c.kept) << c.group << " " << c.given;
    }

    sound->PlaySound(SoundParams{"Sky_Dash", 1, 0, 1.0f});
    sound->SetGroupPaused(SoundSystem::kEffectsGroup, true);
    bool effects = false;
    bool music = true;
    sound->GetGroup(SoundSystem::kEffectsGroup)->GetPaused(&effects);
    sound->GetGroup(SoundSystem::kMusicGroup)->GetPaused(&music);
    EXPECT_TRUE(effects);
    EXPECT_FALSE(music);
    // Pausing the effects group set only the group's flag; the channel's own paused flag stays
    // false and the music group is untouched.
    EXPECT_FALSE(Paused(Slot(1)));
}

// ---------------------------------------------------------------------------------------
// Start and end

TEST_F(SoundSystemTest, BothGroupsStartAtTheVolumeThePlayerSaved) {
    // Keeps the settings file this test writes out of the real configuration folder.
    TestSupport::ScopedConfigHome home;
    PlayerSettings::SetVolume(0.3f);
    // Reset and then Load between setting and starting mean the 0.3 reaches Start through Load,
    // not as a value left from SetVolume.
    PlayerSettings::Reset();
    PlayerSettings::Load();
    WriteAllSounds();
    EXPECT_EQ(Start(), "");
    for (int group : {SoundSystem::kEffectsGroup, SoundSystem::kMusicGroup}) {
        float volume = -1.0f;
        sound->GetGroup(group)->GetVolume(&volume);
        EXPECT_FLOAT_EQ(volume, 0.3f) << group;
    }
}

TEST_F(SoundSystemTest, WithoutADeviceTheGameRunsSilently) {
    // No driver has this name, so opening the device fails.
    setenv("SDL_AUDIODRIVER", "loudmere-no-such-driver", 1);
    WriteAllSounds();
    const std::string printed = Start();
    // The dummy driver is restored before any assertion, so a failed ASSERT in ExpectReports
    // cannot leave later tests without a device.
    setenv("SDL_AUDIODRIVER", "dummy", 1);

    // One report: the sounds and groups that cannot exist without the device add nothing.
    ExpectReports(printed, {kNoDevice});
    ::testing::internal::CaptureStdout();
    SystemManagement::UpdateSystemsEvent frame;
    SendEventNOW(&frame, "Test", "A frame");
    // Nothing loaded without a device, so this PlaySound still leaves its not-found entry in the
    // debug trace, which the last check expects.
    sound->PlaySound(SoundParams{"Sky_Land", 1, 0, 1.0f});
    sound->StopChannel(1);
    sound->PauseChannel(true, 1);
    sound->SetChannelVolume(1, 0.5f);
    sound->SetGroupPaused(0, true);
    sound->SetGroupVolume(1, 0.5f);
    sound->Shutdown();
    // After the one report at Start, the frame update and every call, Shutdown included, print
    // nothing more.
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_TRUE(Contains(DebugTrace(), NotFound("Sky_Land")));
}

TEST_F(SoundSystemTest, DeviceHeldByAnotherSystemIsReportedWithTheLayersReason) {
    Platform::Audio::System* holder = nullptr;
    Platform::Audio::System::Create(&holder);
    // Holding the device with another initialized system makes the sound system's own Initialize
    // fail.
    ASSERT_EQ(holder->Initialize(1, Platform::Audio::kInitNormal), Result::Ok);
    WriteAllSounds();

    const std::string printed = Start();
    // Released before the checks, so a failed assertion still leaves the device free for the tests
    // after it.
    holder->Release();

    ExpectReports(printed,
                  {{kNoDevice.before, "another audio system has the device", kNoDevice.after}});
    // With no device, no sound is loaded at all.
    EXPECT_TRUE(sound->GetSounds().empty());
}

TEST_F(SoundSystemTest, ShutdownFreesTheDeviceOnceAndLeavesLaterCallsHarmless) {
    WriteAllSounds();
    Start();
    sound->PlaySound(SoundParams{"Spray_Can", 2, 0, 1.0f});
    const Channel spray = Slot(2);

    ::testing::internal::CaptureStdout();
    sound->Shutdown();
    sound->PlaySound(SoundParams{"Spray_Can", 2, 0, 1.0f});
    sound->StopChannel(2);
    sound->SetGroupVolume(0, 1.0f);
    SystemManagement::UpdateSystemsEvent frame;
    SendEventNOW(&frame, "Test", "A frame");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    // Shutdown stopped the spray, and the later PlaySound on slot 2 did not start it again.
    EXPECT_FALSE(Playing(spray));

    // The device is free again, both after Shutdown and after a destructor that had to
    // release it itself.
    for (int round = 0; round < 2; ++round) {
        Platform::Audio::System* next = nullptr;
        Platform::Audio::System::Create(&next);
        // Round 0 shows the device free after the earlier Shutdown; round 1 shows it free after
        // round 0's `unreleased` was destroyed without Shutdown.
        EXPECT_EQ(next->Initialize(SoundSystem::kMaxChannels, Platform::Audio::kInitNormal),
                  Result::Ok);
        next->Release();
        SoundSystem unreleased("Sound", "SoundSystem");
        ::testing::internal::CaptureStdout();
        // Initialized and never shut down, so its destructor at the end of the round must give the
        // device back.
        unreleased.Initialize();
        ::testing::internal::GetCapturedStdout();
    }
}

// ---------------------------------------------------------------------------------------
// What is heard (SDL's disk driver)

class SoundOutputTest : public SoundSystemTest {
protected:
    void SetUp() override {
        SoundSystemTest::SetUp();
        // Reads the raw file that SDL's disk driver writes into the test's directory.
        output = std::make_unique<DiskOutput>(directory->Path() + "/out.raw");
    }
    void TearDown() override {
        SoundSystemTest::TearDown();
        // The reader is dropped only after the base TearDown has run.
        output.reset();
    }

    std::vector<int16_t> Listen(size_t from, size_t frames) const {
        // EXPECT rather than ASSERT, so a stall is reported and Left still returns whatever was
        // written.
        EXPECT_TRUE(output->WaitForFrames(from + frames)) << "the disk driver stalled";
        return output->Left(from, from + frames);
    }

    static constexpr size_t kBuffer = Platform::Audio::kBufferFrames;
    // Four buffers of margin for the delay between reading the mark and the first sample reaching
    // the file.
    static constexpr size_t kSlack = 4 * kBuffer;
    static constexpr int kToneFrames = 2205;
    std::unique_ptr<DiskOutput> output;
};

TEST_F(SoundOutputTest, PlayedSoundIsHeardWithItsCountAndVolumeFromTheFirstSample) {
    WriteSound(SoundNames::kUIConfirm, SineWav(kToneFrames, kLoud));
    Start();

    const size_t mark = output->FramesWritten();
    sound->PlaySound(SoundParams{SoundNames::kUIConfirm, 4, 1, 0.5f});
    const std::vector<int16_t> heard = Listen(mark, 2 * kToneFrames + kSlack);

    // A channel volume of 0.5 halves the tone's peak, giving kLoud / 2.
    EXPECT_EQ(Peak(heard), kLoud / 2);
    // A loop count of 1 plays the tone twice, so about 2 × kToneFrames frames are audible, within
    // 2.
    EXPECT_NEAR(AudibleSpan(heard), 2 * kToneFrames, 2);
}

TEST_F(SoundOutputTest, SecondSoundOnASlotCutsTheFirst) {
    WriteSound("Sky_Footsteps", SineWav(kToneFrames, kLoud));
    WriteSound("UI_Select1", SineWav(kToneFrames, kQuiet));
    Start();

    const size_t first = output->FramesWritten();
    sound->PlaySound(SoundParams{"Sky_Footsteps", 1, -1, 1.0f});
    ASSERT_EQ(Peak(Listen(first, kToneFrames + kSlack)), kLoud);

    // Footsteps mixed before the second call may still reach the file after the mark: up
    // to two buffers the driver's file has not flushed yet, and one being mixed.
    const size_t second = output->FramesWritten() + 3 * kBuffer;
    sound->PlaySound(SoundParams{"UI_Select1", 1, 0, 1.0f});
    const std::vector<int16_t> heard = Listen(second, kToneFrames + kSlack);

    // Only the quiet sound, once: the footsteps would have looped on forever.
    EXPECT_EQ(Peak(heard), kQuiet);
    // The last buffer is silent because the quiet tone plays once, with a loop count of 0.
    EXPECT_EQ(Peak(std::vector<int16_t>(heard.end() - kBuffer, heard.end())), 0);
}

TEST_F(SoundOutputTest, ThemeStreamsInTheMusicGroupLoopsPausesAndStops) {
    WriteAllSounds();  // the themes as the Ogg fixture, a real Vorbis stream
    Start();
    sound->SetGroupVolume(SoundSystem::kMusicGroup, 0.5f);
    // The lossy round trip moves the peak and can blur the first and last few samples.
    const int expectedPeak = AudioTestSupport::kOggFixturePeak / 4;
    // Allows 5 percent either way, because the round trip through the lossy format shifts the
    // peak.
    const int peakTolerance = expectedPeak / 20;
    constexpr size_t kTheme = AudioTestSupport::kOggFixtureFrames;

    const size_t mark = output->FramesWritten();
    // A loop count of 1 plays the theme twice, which the span check below expects.
    sound->PlaySound(SoundParams{SoundNames::kMusicPunkTheme, SoundSystem::kMusicSlot, 1, 0.5f});
    const Channel theme = Slot(SoundSystem::kMusicSlot);
    const std::vector<int16_t> heard = Listen(mark, 2 * kTheme + kSlack);
    EXPECT_NEAR(Peak(heard), expectedPeak, peakTolerance);
    EXPECT_NEAR(AudibleSpan(heard), 2 * kTheme, 16);
    // Waits two more buffers so the second pass has surely ended before Update checks it.
    EXPECT_TRUE(output->WaitForFrames(output->FramesWritten() + 2 * kBuffer));
    // Update is where the system finds the finished channel, after which IsPlaying for the slot is
    // false.
    sound->Update(nullptr);
    EXPECT_FALSE(Playing(theme));
    EXPECT_FALSE(sound->IsPlaying(SoundSystem::kMusicSlot, SoundNames::kMusicPunkTheme));

    // Paused with its group, heard again when the group resumes, silent once stopped.
    sound->PlaySound(SoundParams{SoundNames::kMusicPunkTheme, SoundSystem::kMusicSlot, -1, 1.0f});
    sound->SetGroupPaused(SoundSystem::kMusicGroup, true);
    EXPECT_EQ(Peak(Listen(output->FramesWritten() + 3 * kBuffer, kTheme)), 0);
    sound->SetGroupPaused(SoundSystem::kMusicGroup, false);
    // Played at channel volume 1.0 under the group's 0.5, so the peak is twice the earlier
    // quarter.
    EXPECT_NEAR(Peak(Listen(output->FramesWritten() + 3 * kBuffer, kTheme)), 2 * expectedPeak,
                2 * peakTolerance);
    EXPECT_TRUE(sound->IsPlaying(SoundSystem::kMusicSlot, SoundNames::kMusicPunkTheme));
    const Channel looping = Slot(SoundSystem::kMusicSlot);
    sound->StopChannel(SoundSystem::kMusicSlot);
    EXPECT_FALSE(Playing(looping));
    EXPECT_EQ(Peak(Listen(output->FramesWritten() + 3 * kBuffer, kTheme)), 0);
}

TEST_F(SoundOutputTest, SecondThemeCutsTheFirstAndEffectsPlayBesideIt) {
    WriteAllSounds();
    // The ska theme is replaced by a quiet tone so that its peak tells it apart from the funk
    // theme.
    WriteSound(SoundNames::kMusicSkaThemeLoop, SineWav(kToneFrames, kQuiet));
    Start();

    sound->PlaySound(SoundParams{SoundNames::kMusicFunkTheme, SoundSystem::kMusicSlot, -1, 1.0f});
    // A theme on an effects slot still takes the one stream from the music slot's theme.
    sound->PlaySound(SoundParams{SoundNames::kMusicSkaThemeLoop, 3, -1, 1.0f});
    EXPECT_FALSE(sound->IsPlaying(SoundSystem::kMusicSlot, SoundNames::kMusicFunkTheme));
    // Only the quiet tone: the louder funk theme is gone.
    EXPECT_EQ(Peak(Listen(output->FramesWritten() + 3 * kBuffer, kToneFrames)), kQuiet);

    sound->PlaySound(SoundParams{SoundNames::kUIConfirm, 4, -1, 1.0f});
    EXPECT_TRUE(sound->IsPlaying(4, SoundNames::kUIConfirm));
    // The effect on slot 4 starts without cutting the theme on slot 3.
    EXPECT_TRUE(sound->IsPlaying(3, SoundNames::kMusicSkaThemeLoop));
}

}  // namespace
