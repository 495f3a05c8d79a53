// The components that drive the sound system from a scene: SoundEmitter and PauseAudio.
#include "Audio/SoundEmitter.h"

#include <gtest/gtest.h>

#include <string>

#include "Audio/PauseAudio.h"
#include "Audio/SoundEngine.h"
#include "AudioTestSupport.h"
#include "Engine/Engine.h"
#include "Engine/EventManager.h"
#include "Engine/GameObject.h"
#include "Engine/SceneManagement.h"
#include "TestSupport.h"

namespace {

using AudioTestSupport::GroupName;
using AudioTestSupport::LoopCount;
using AudioTestSupport::Paused;
using AudioTestSupport::Playing;
using AudioTestSupport::Volume;
using Platform::Audio::Channel;
using SceneManagement::Scene;

constexpr const char* kTheme = SoundNames::kMusicPunkTheme;

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

bool MusicPaused(SoundSystem* sound) {
    bool paused = false;
    sound->GetGroup(SoundSystem::kMusicGroup)->GetPaused(&paused);
    return paused;
}

Platform::Audio::Sound* SoundOf(const Channel& channel) {
    Platform::Audio::Sound* sound = nullptr;
    channel.GetCurrentSound(&sound);
    return sound;
}

// A running sound system and one scene, driven phase by phase.
class SoundEmitterTest : public AudioTestSupport::SoundSystemTest {
protected:
    void SetUp() override {
        SoundSystemTest::SetUp();
        WriteAllSounds();
        Start();
        scene = SceneManagement::CreateScene("Level");
        object = new GameObject("Music", scene);
    }

    static void ResolveConnections() {
        ResolveConnects();
        SceneManagement::ResolveSceneLocalConnections();
    }

    static void LogicUpdate() {
        EventSystem::LogicUpdateEvent event;
        SendEventNOW(&event, "Test", "Logic update");
    }

    // Destroys `component` as the end of a frame does: connections first, then the dead.
    static void Destroy(Components::ComponentBase* component) {
        component->MarkForDestruction();
        ResolveConnections();
        SceneManagement::ClearDestroyedComponentsFromObjects();
        SceneManagement::ResolveSceneLocalDisconnections();
    }

    SoundEmitter* AddEmitter(const std::string& soundName, GameObject* owner = nullptr) {
        auto* emitter = (owner ? owner : object)->AddComponent<SoundEmitter>();
        emitter->SoundName = soundName;
        return emitter;
    }

    Scene* scene = nullptr;
    GameObject* object = nullptr;
};

TEST_F(SoundEmitterTest, InitialisationPutsTheMusicDefaultsBackAndResumesTheMusic) {
    sound->SetGroupPaused(SoundSystem::kMusicGroup, true);
    auto* emitter = new SoundEmitter(object);
    emitter->SoundName = kTheme;
    emitter->groupName = 3;
    emitter->volume = 0.9f;
    emitter->loopCount = 2;
    emitter->isPlaying = true;

    emitter->Initialize();

    EXPECT_EQ(emitter->SoundName, kTheme);
    EXPECT_EQ(emitter->groupName, 0);
    EXPECT_FLOAT_EQ(emitter->volume, 0.1f);
    EXPECT_EQ(emitter->loopCount, -1);
    EXPECT_FALSE(emitter->isPlaying);
    EXPECT_FALSE(MusicPaused(sound));
}

TEST_F(SoundEmitterTest, SoundStartsOnceInTheFirstLogicUpdateAfterItsConnection) {
    SoundEmitter* emitter = AddEmitter(kTheme);
    LogicUpdate();
    EXPECT_TRUE(Slot(0).IsNull());

    ResolveConnections();
    LogicUpdate();
    const Channel music = Slot(0);
    EXPECT_TRUE(emitter->isPlaying);
    EXPECT_EQ(SoundOf(music), sound->GetSounds().at(kTheme));

    LogicUpdate();
    EXPECT_TRUE(Playing(music));  // not cut by a second start
}

TEST_F(SoundEmitterTest, NoSoundNeverPlays) {
    SoundEmitter* emitter = AddEmitter(SoundEmitter::kNoSound);
    ResolveConnections();
    LogicUpdate();
    LogicUpdate();

    EXPECT_FALSE(emitter->isPlaying);
    for (int slot = 0; slot < SoundSystem::kSlotCount; ++slot) {
        EXPECT_TRUE(Slot(slot).IsNull()) << slot;
    }
    EXPECT_FALSE(Contains(DebugTrace(), "PlaySound"));
}

TEST_F(SoundEmitterTest, EmitterThatPlayedStopsTheMusicSlotWhenDestroyed) {
    struct Case {
        const char* soundName;
        bool musicStops;
    };
    for (const Case& c : {Case{"Varnok_Scream", true}, Case{SoundEmitter::kNoSound, false}}) {
        SoundEmitter* emitter = AddEmitter(c.soundName);
        ResolveConnections();
        // The slot the emitter plays on is its own business; what it stops is the music.
        emitter->groupName = 2;
        LogicUpdate();
        sound->PlaySound(SoundParams{kTheme, 0, -1, 0.1f});
        const Channel music = Slot(0);
        const Channel own = Slot(2);

        Destroy(emitter);

        EXPECT_EQ(Playing(music), !c.musicStops) << c.soundName;
        EXPECT_EQ(Playing(own), c.musicStops) << c.soundName;
        sound->StopChannel(2);
    }
}

TEST_F(SoundEmitterTest, AThemeTheNextScreenAlsoPlaysCarriesOnAcrossTheChange) {
    // The splash starts the menu theme itself; the menu's emitter takes it over.
    sound->PlaySound(SoundParams{kTheme, 0, -1, 0.1f});
    const Channel theme = Slot(0);
    SoundEmitter* menu = AddEmitter(kTheme);
    ResolveConnections();
    LogicUpdate();
    EXPECT_TRUE(menu->isPlaying);
    EXPECT_TRUE(Playing(theme)) << "started again";

    // The options screen is made before the menu goes, in the same frame.
    SoundEmitter* options = AddEmitter(kTheme, new GameObject("Options music", scene));
    Destroy(menu);
    ResolveConnections();
    LogicUpdate();
    EXPECT_TRUE(options->isPlaying);
    EXPECT_TRUE(Playing(theme)) << "stopped or started again on the way to the options";

    // A level with a theme of its own: the menu theme ends with the last screen that played it.
    AddEmitter(SoundNames::kMusicSkaThemeLoop, new GameObject("Level music", scene));
    Destroy(options);
    EXPECT_FALSE(Playing(theme));
    ResolveConnections();
    LogicUpdate();
    EXPECT_EQ(SoundOf(Slot(0)), sound->GetSounds().at(SoundNames::kMusicSkaThemeLoop));
}

TEST_F(SoundEmitterTest, CopiedEmitterPlaysNothing) {
    SoundEmitter* emitter = AddEmitter(kTheme);
    GameObject* copy = object->Clone(scene);
    auto* copied = copy->GetComponent<SoundEmitter>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->SoundName, SoundEmitter::kNoSound);

    Destroy(emitter);
    ResolveConnections();
    LogicUpdate();
    EXPECT_TRUE(Slot(0).IsNull());
}

TEST_F(SoundEmitterTest, SceneFileEmitterStartsItsMusicOnceLoopingAtATenth) {
    // The file's slot, volume, loop count and playing flag give way to the music defaults.
    TestSupport::WriteFile("Level1.json", R"({
    "Scene Name": "Level1",
    "Music": {
        "SoundEmitter": {
            "SoundName": "QV_Music_PunkTheme",
            "groupName": "3",
            "isPlaying": "true",
            "loopCount": "2",
            "volume": "0.900000"
        }
    }
})");
    SceneManagement::LoadScene("Level1.json", "Level1");
    RunSimulationAndDrawing();  // loads the scene and connects the emitter at its end
    EXPECT_TRUE(Slot(0).IsNull());

    RunSimulationAndDrawing();
    const Channel music = Slot(0);
    EXPECT_EQ(SoundOf(music), sound->GetSounds().at(kTheme));
    EXPECT_EQ(GroupName(music), SoundSystem::kMusicGroupName);
    EXPECT_EQ(LoopCount(music), -1);
    EXPECT_FLOAT_EQ(Volume(music), 0.1f);

    RunSimulationAndDrawing();
    EXPECT_TRUE(Playing(music));
    for (int slot = 1; slot < SoundSystem::kSlotCount; ++slot) {
        EXPECT_TRUE(Slot(slot).IsNull()) << slot;
    }
}

TEST_F(SoundEmitterTest, PauseAudioHoldsEffectSlotsOneToThreeAndStopsThemWhenItGoes) {
    const char* names[SoundSystem::kSlotCount] = {kTheme, SoundNames::kSkyJump,
                                                  SoundNames::kJayJump, SoundNames::kBounce,
                                                  SoundNames::kUISelect2};
    for (int slot = 0; slot < SoundSystem::kSlotCount; ++slot) {
        sound->PlaySound(SoundParams{names[slot], slot, -1, 1.0f});
    }
    Channel channels[SoundSystem::kSlotCount];
    for (int slot = 0; slot < SoundSystem::kSlotCount; ++slot) {
        channels[slot] = Slot(slot);
    }

    auto* pause = (new GameObject("Pause Menu", scene))->AddComponent<PauseAudio>();
    for (int slot = 0; slot < SoundSystem::kSlotCount; ++slot) {
        EXPECT_EQ(Paused(channels[slot]), slot >= 1 && slot <= 3) << slot;
    }

    Destroy(pause);
    for (int slot = 0; slot < SoundSystem::kSlotCount; ++slot) {
        const bool untouched = slot == 0 || slot == 4;
        EXPECT_EQ(Playing(channels[slot]), untouched) << slot;
        EXPECT_FALSE(Paused(channels[slot])) << slot;
    }
}

// The components keep the system they found. Once it is gone (the engine's shutdown
// deletes the systems before the scenes), nothing reaches the system that came after it,
// wherever that was built.
TEST_F(SoundEmitterTest, ComponentsOutlivingTheirSoundSystemLeaveTheNextOneAlone) {
    AddEmitter(kTheme);
    ResolveConnections();
    LogicUpdate();
    (new GameObject("Pause Menu", scene))->AddComponent<PauseAudio>();

    sound->Shutdown();
    SystemManagement::SystemList().clear();
    delete sound;
    Start();
    sound->PlaySound(SoundParams{kTheme, 0, -1, 1.0f});
    sound->PlaySound(SoundParams{"Sky_Dash", 1, -1, 1.0f});
    SceneManagement::DestroyAllScenes();

    EXPECT_TRUE(Playing(Slot(0)));
    EXPECT_TRUE(Playing(Slot(1)));
}

// Without the engine's systems (a tool, a test) the components do nothing and say nothing.
class SoundComponentsWithoutSystemsTest : public TestSupport::TracedTest {};

TEST_F(SoundComponentsWithoutSystemsTest, DoNothing) {
    Scene* scene = SceneManagement::CreateScene("Level");
    auto* object = new GameObject("Music", scene);
    object->AddComponent<SoundEmitter>()->SoundName = kTheme;
    object->AddComponent<PauseAudio>();
    ResolveConnects();
    SceneManagement::ResolveSceneLocalConnections();
    EventSystem::LogicUpdateEvent event;
    SendEventNOW(&event, "Test", "Logic update");
    SceneManagement::DestroyAllScenes();

    EXPECT_EQ(ErrorTrace(), "Trace Error Initialized.\n\n");
}

}  // namespace
