// The volume slider without a window: where its knob starts, how it follows a drag, the
// snap when it is let go, the volume both channel groups and the saved settings take from
// it, and what is really heard afterwards on SDL's disk driver.
#include "UI/Slider.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "AudioTestSupport.h"
#include "Engine/GameObject.h"
#include "Engine/InputSystem.h"
#include "Engine/PlayerSettings.h"
#include "Engine/RTTI.h"
#include "Engine/SceneManagement.h"
#include "Engine/Transform.h"
#include "Graphics/Sprite.h"
#include "Platform/Audio.h"
#include "Platform/Mouse.h"
#include "TestSupport.h"
#include "UI/ButtonHolder.h"
#include "UI/MenuTestSupport.h"

namespace {

using InputHandling::InputSystem;
using MenuTestSupport::MenuFrame;

constexpr float kLeft = -4.0f;
constexpr float kRight = 4.0f;
constexpr float kKnobY = 1.0f;
constexpr float kNear = 1e-3f;

class SliderTest : public AudioTestSupport::SoundSystemTest {
protected:
    void SetUp() override {
        SoundSystemTest::SetUp();
        ForgetSettings();
        ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
        WriteSound(SoundNames::kUIBack,
                   AudioTestSupport::SineWav(kToneFrames, AudioTestSupport::kLoud));
        Start();
        input = std::make_unique<InputSystem>("InputHandling", "Input");
        input->Initialize();
    }

    void TearDown() override {
        input.reset();
        InputSystem::ResetState();
        Platform::ClearMouseOverride();
        ForgetSettings();
        SoundSystemTest::TearDown();
        SDL_Quit();
    }

    static void ForgetSettings() {
        PlayerSettings::Reset();
        std::remove(PlayerSettings::SettingsFilePath().c_str());
    }

    // A knob of 0.5 x 1 at (x, 1) on a track from `minimum` to `maximum`, read from a scene
    // file as the options menu has it.
    Slider* LoadSlider(const std::string& sceneName, const std::string& kind, float minimum,
                       float maximum, float x, float value = 0.0f, bool withTransform = true) {
        auto text = [](float number) { return "\"" + std::to_string(number) + "\""; };
        const std::string knob = R"("Components::Transform": {"translation_": {"x": )" + text(x) +
                                 R"(, "y": )" + text(kKnobY) +
                                 R"(}, "scale_": {"x": "0.5", "y": "1"}}, )";
        const std::string json = R"({"Scene Name": ")" + sceneName + R"(", "Knob": {)" +
                                 (withTransform ? knob : "") + R"("Slider": {"buttonType": ")" +
                                 kind + R"(", "minimumXDistance": )" + text(minimum) +
                                 R"(, "maximumXDistance": )" + text(maximum) +
                                 R"(, "currentValue": )" + text(value) + "}}}";
        TestSupport::WriteFile(sceneName + ".json", json);
        SceneManagement::HandleLoadRequest({"", sceneName + ".json", true});
        scene = SceneManagement::FindScene(sceneName);
        EXPECT_NE(scene, nullptr);
        return scene ? scene->FindObject("Knob")->GetComponent<Slider>() : nullptr;
    }

    static glm::vec2 Knob(Slider* slider) {
        return slider->GetOwner()->GetComponent<Components::Transform>()->GetTranslation();
    }

    void PointAt(float x, float y) const { MenuTestSupport::PointAt(scene->GetCamera(), x, y); }

    // Takes the knob where it is and lets it go at `x`, a frame for each step.
    void DragTo(Slider* slider, float x) {
        PointAt(Knob(slider).x, kKnobY);
        MenuTestSupport::Press();
        MenuFrame();
        PointAt(x, kKnobY);
        MenuFrame();
        MenuTestSupport::Release();
        MenuFrame();
    }

    float GroupVolume(int group) const {
        float volume = -1.0f;
        sound->GetGroup(group)->GetVolume(&volume);
        return volume;
    }

    static constexpr int kToneFrames = 2205;
    std::unique_ptr<InputSystem> input;
    SceneManagement::Scene* scene = nullptr;
};

TEST_F(SliderTest, OnlyTheFourTrackMembersAreSaved) {
    const RTTI::TypeData* type = RTTI::FindType(Slider::kTypeName);
    ASSERT_NE(type, nullptr);
    EXPECT_TRUE(type->isComponent);
    std::vector<std::string> members;
    for (const auto& [name, member] : type->members) {
        members.push_back(name);
    }
    EXPECT_EQ(members, (std::vector<std::string>{"buttonType", "currentValue", "maximumXDistance",
                                                 "minimumXDistance"}));
}

// The options menu opens showing the volume the game plays at. Only the master slider does
// this, and only on a track it can place the knob on.
TEST_F(SliderTest, TheMasterSliderStartsWithItsKnobAtTheSavedVolume) {
    struct Case {
        const char* kind;
        float saved;
        float minimum, maximum;
        float knobX, value;  // in the file
        float expectedX, expectedValue;
    };
    int round = 0;
    for (const Case& c : {
             Case{Slider::kMasterAudioSlider, 0.5f, kLeft, kRight, 3.0f, 0.0f, 0.0f, 50.0f},
             Case{Slider::kMasterAudioSlider, 0.25f, kLeft, kRight, 3.0f, 0.0f, -2.0f, 25.0f},
             Case{Slider::kMasterAudioSlider, 1.0f, kLeft, kRight, 0.0f, 0.0f, kRight, 100.0f},
             Case{Slider::kMasterAudioSlider, 0.0f, kLeft, kRight, 0.0f, 0.0f, kLeft, 0.0f},
             Case{"BrightnessSlider", 0.5f, kLeft, kRight, 1.0f, 0.0f, 1.0f, 62.5f},
             Case{Slider::kMasterAudioSlider, 0.5f, 1.0f, 1.0f, 3.0f, 50.0f, 3.0f, 50.0f},
         }) {
        SCOPED_TRACE(testing::Message() << c.kind << " saved " << c.saved);
        PlayerSettings::SetVolume(c.saved);
        Slider* slider = LoadSlider("Options" + std::to_string(round++), c.kind, c.minimum,
                                    c.maximum, c.knobX, c.value);
        ASSERT_NE(slider, nullptr);
        EXPECT_FLOAT_EQ(Knob(slider).x, c.expectedX);
        EXPECT_FLOAT_EQ(Knob(slider).y, kKnobY);
        EXPECT_NEAR(slider->currentValue, c.expectedValue, kNear);
        EXPECT_FLOAT_EQ(slider->GetCorners().topLeft.x, c.expectedX - 0.25f) << "around the knob";
    }
}

// The value is read before the knob moves: it trails the knob by one frame, and so does
// the volume of both groups.
TEST_F(SliderTest, ADraggedKnobFollowsThePointerAndTheVolumeFollowsAFrameBehind) {
    PlayerSettings::SetVolume(0.5f);
    Slider* slider = LoadSlider("Options", Slider::kMasterAudioSlider, kLeft, kRight, 0.0f);
    ASSERT_FLOAT_EQ(Knob(slider).x, 0.0f);
    PointAt(0.0f, kKnobY);
    MenuTestSupport::Press();
    MenuFrame();
    ASSERT_TRUE(slider->IsDragging());

    PointAt(2.0f, kKnobY);
    MenuFrame();
    const float moved = Knob(slider).x;
    EXPECT_NEAR(moved, 2.0f, 0.1f);
    EXPECT_FLOAT_EQ(Knob(slider).y, kKnobY);
    EXPECT_NEAR(slider->currentValue, 50.0f, kNear);
    EXPECT_NEAR(GroupVolume(SoundSystem::kMusicGroup), 0.5f, kNear);
    EXPECT_NEAR(GroupVolume(SoundSystem::kEffectsGroup), 0.5f, kNear);

    MenuFrame();
    const float value = (moved - kLeft) * 100.0f / (kRight - kLeft);
    EXPECT_NEAR(slider->currentValue, value, kNear);
    EXPECT_NEAR(GroupVolume(SoundSystem::kMusicGroup), value / 100.0f, kNear);
    EXPECT_NEAR(GroupVolume(SoundSystem::kEffectsGroup), value / 100.0f, kNear);

    // Off the end of the track the knob waits where it was.
    PointAt(kRight + 2.0f, kKnobY);
    MenuFrame();
    EXPECT_FLOAT_EQ(Knob(slider).x, moved);
    EXPECT_TRUE(slider->IsDragging());
    EXPECT_FLOAT_EQ(PlayerSettings::Current().volume, 0.5f) << "saved only when let go";
}

// What the knob shows after the snap is what is heard and what the next run starts with.
TEST_F(SliderTest, LettingGoSnapsNearTheEndsAndTheVolumeAndSettingsFollowTheKnob) {
    struct Case {
        float releaseX;
        bool snaps;
        float snappedValue;
        float snappedX;
    };
    int round = 0;
    for (const Case& c : {Case{3.5f, true, 100.0f, kRight}, Case{-3.5f, true, 0.0f, kLeft},
                          Case{-1.0f, false, 0.0f, 0.0f}, Case{kLeft + 0.85f, false, 0.0f, 0.0f}}) {
        SCOPED_TRACE(testing::Message() << "let go at " << c.releaseX);
        if (scene) {
            SceneManagement::UnloadScene(scene);  // one knob under the pointer at a time
        }
        Slider* slider = LoadSlider("Options" + std::to_string(round++), Slider::kMasterAudioSlider,
                                    kLeft, kRight, 0.0f);
        DragTo(slider, c.releaseX);
        EXPECT_FALSE(slider->IsDragging());
        const float knobX = Knob(slider).x;
        if (c.snaps) {
            EXPECT_FLOAT_EQ(knobX, c.snappedX);
            EXPECT_FLOAT_EQ(slider->currentValue, c.snappedValue);
        } else {
            EXPECT_NEAR(knobX, c.releaseX, 0.1f) << "where the pointer left it";
            EXPECT_NEAR(slider->currentValue, (knobX - kLeft) * 100.0f / (kRight - kLeft), kNear);
            EXPECT_GT(slider->currentValue, Slider::kSnapMargin);
        }
        EXPECT_FLOAT_EQ(GroupVolume(SoundSystem::kMusicGroup), slider->currentValue / 100.0f);
        EXPECT_FLOAT_EQ(GroupVolume(SoundSystem::kEffectsGroup), slider->currentValue / 100.0f);
        EXPECT_FLOAT_EQ(slider->GetCorners().topLeft.x, knobX - 0.25f) << "follows the knob";

        // The settings file holds it: read afresh, it is the same volume.
        PlayerSettings::Reset();
        PlayerSettings::Load();
        EXPECT_NEAR(PlayerSettings::Current().volume, slider->currentValue / 100.0f, 1e-4f);
    }
}

// The track is the knob's path, as tall as the knob and half a knob longer at each end. A
// click on it takes the knob to the pointer (no further than an end) and holds it there:
// the drag goes on from that place, and letting go sets the volume as any drag does.
TEST_F(SliderTest, AClickOnTheTrackTakesTheKnobThereAndTheDragGoesOnFromIt) {
    constexpr float kNoDrag = 100.0f;
    constexpr float kStays = 0.0f;  // the knob's start, half way: volume 0.5
    struct Case {
        const char* where;
        float clickX, clickY;
        float dragX;     // where the pointer goes before letting go, or kNoDrag
        float pressedX;  // the knob after the press
        float letGoX;    // and after letting go
    };
    int round = 0;
    for (const Case& c : {
             Case{"right of the knob", 2.0f, kKnobY, kNoDrag, 2.0f, 2.0f},
             Case{"left of the knob, at its top", -2.0f, kKnobY + 0.4f, kNoDrag, -2.0f, -2.0f},
             Case{"then dragged on", -2.0f, kKnobY - 0.4f, 1.0f, -2.0f, 1.0f},
             Case{"past the end of the path", kRight + 0.15f, kKnobY, kNoDrag, kRight, kRight},
             Case{"near an end: it snaps", kLeft + 0.4f, kKnobY, kNoDrag, kLeft + 0.4f, kLeft},
             Case{"above the track", 2.0f, kKnobY + 0.6f, kNoDrag, kStays, kStays},
             Case{"below the track", 2.0f, kKnobY - 0.6f, kNoDrag, kStays, kStays},
             Case{"beyond its end", kRight + 0.4f, kKnobY, kNoDrag, kStays, kStays},
         }) {
        SCOPED_TRACE(c.where);
        if (scene) {
            SceneManagement::UnloadScene(scene);  // one slider under the pointer at a time
        }
        PlayerSettings::SetVolume(0.5f);
        sound->SetGroupVolume(SoundSystem::kEffectsGroup, 0.5f);
        Slider* slider = LoadSlider("Options" + std::to_string(round++), Slider::kMasterAudioSlider,
                                    kLeft, kRight, 0.0f);
        ASSERT_FLOAT_EQ(Knob(slider).x, kStays);
        PointAt(c.clickX, c.clickY);
        MenuTestSupport::Press();
        MenuFrame();
        EXPECT_NEAR(Knob(slider).x, c.pressedX, 0.1f);
        EXPECT_FLOAT_EQ(Knob(slider).y, kKnobY);
        EXPECT_EQ(slider->IsDragging(), c.pressedX != kStays);
        if (c.dragX != kNoDrag) {
            PointAt(c.dragX, kKnobY);
            MenuFrame();
        }
        MenuTestSupport::Release();
        MenuFrame();

        EXPECT_FALSE(slider->IsDragging());
        EXPECT_NEAR(Knob(slider).x, c.letGoX, 0.1f);
        const float value = (Knob(slider).x - kLeft) * 100.0f / (kRight - kLeft);
        EXPECT_NEAR(slider->currentValue, value, kNear);
        EXPECT_FLOAT_EQ(GroupVolume(SoundSystem::kEffectsGroup), value / 100.0f);
        EXPECT_NEAR(PlayerSettings::Current().volume, value / 100.0f, 1e-4f);
    }
}

TEST_F(SliderTest, OnlyTheMasterAudioSliderMoves) {
    Slider* slider = LoadSlider("Options", "BrightnessSlider", kLeft, kRight, 0.0f);
    sound->SetGroupVolume(SoundSystem::kMusicGroup, 0.7f);
    DragTo(slider, 3.0f);
    EXPECT_FALSE(slider->IsDragging());
    EXPECT_FLOAT_EQ(Knob(slider).x, 0.0f);
    EXPECT_FLOAT_EQ(slider->currentValue, 50.0f);
    EXPECT_FLOAT_EQ(GroupVolume(SoundSystem::kMusicGroup), 0.7f);
    EXPECT_FALSE(TestSupport::FileExists(PlayerSettings::SettingsFilePath()));
}

// Tracks of no length and knobs without a Transform are mistakes in a scene file: the
// slider keeps its value and the game goes on.
TEST_F(SliderTest, ASliderWithoutATrackOrAKnobKeepsItsValue) {
    Slider* flat = LoadSlider("Flat", Slider::kMasterAudioSlider, 1.0f, 1.0f, 1.0f, 40.0f);
    DragTo(flat, 3.0f);
    EXPECT_FLOAT_EQ(flat->currentValue, 40.0f);
    EXPECT_FLOAT_EQ(Knob(flat).x, 1.0f);

    testing::internal::CaptureStdout();
    Slider* bare =
        LoadSlider("Bare", Slider::kMasterAudioSlider, kLeft, kRight, 0.0f, 40.0f, false);
    PointAt(0.0f, 0.0f);
    MenuTestSupport::Press();
    MenuFrame();
    MenuTestSupport::Release();
    MenuFrame();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Slider \"Knob\" has no Transform: it has no knob to drag\n");
    EXPECT_FLOAT_EQ(bare->currentValue, 40.0f);
}

TEST_F(SliderTest, ACopyStartsWithNoKindAndNoTrackAndNeverMoves) {
    Slider* slider = LoadSlider("Options", Slider::kMasterAudioSlider, kLeft, kRight, 0.0f);
    GameObject* copyObject = slider->GetOwner()->Clone(scene);
    auto* copy = copyObject->GetComponent<Slider>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->buttonType, "");
    EXPECT_FLOAT_EQ(copy->minimumXDistance, 0.0f);
    EXPECT_FLOAT_EQ(copy->maximumXDistance, 0.0f);
    EXPECT_FLOAT_EQ(copy->currentValue, 0.0f);

    // The original is dragged from under the copy; the copy stays.
    const float copyX = Knob(copy).x;
    DragTo(slider, -3.9f);
    EXPECT_FLOAT_EQ(Knob(copy).x, copyX);
    EXPECT_FALSE(copy->IsDragging());
}

// ---------------------------------------------------------------------------------------
// What is heard (SDL's disk driver)

class SliderOutputTest : public SliderTest {
protected:
    // The device opens in the scratch folder SetUp changes to, and writes there.
    void SetUp() override {
        output = std::make_unique<AudioTestSupport::DiskOutput>("out.raw");
        SliderTest::SetUp();
    }
    void TearDown() override {
        SliderTest::TearDown();
        output.reset();
    }
    std::unique_ptr<AudioTestSupport::DiskOutput> output;
};

// Half way along the track, a menu click played at half volume is heard at a quarter of the
// sound's own level.
TEST_F(SliderOutputTest, TheChosenVolumeIsTheLevelMenuSoundsAreHeardAt) {
    Slider* slider = LoadSlider("Options", Slider::kMasterAudioSlider, kLeft, kRight, 0.0f);
    DragTo(slider, 0.0f);
    ASSERT_FLOAT_EQ(slider->currentValue, 50.0f);

    SceneManagement::Scene* dialog = SceneManagement::CreateScene("Dialog");
    auto* object = new GameObject("No", dialog);
    object->AddComponent<Components::Transform>()->SetScale({2.0f, 2.0f});
    object->AddComponent<Components::Sprite>();
    object->AddComponent<ButtonHolder>()->ButtonType = ButtonHolder::kCancelAction;
    PointAt(-3.0f, -3.0f);
    MenuFrame();
    PointAt(0.5f, 0.5f);
    MenuTestSupport::Press();
    MenuFrame();
    const size_t mark = output->FramesWritten();
    MenuTestSupport::Release();
    MenuFrame();
    ASSERT_EQ(SceneManagement::FindScene("Dialog"), nullptr) << "the click was taken";

    constexpr size_t kSlack = 4 * Platform::Audio::kBufferFrames;
    ASSERT_TRUE(output->WaitForFrames(mark + kToneFrames + kSlack)) << "the disk driver stalled";
    const std::vector<int16_t> heard = output->Left(mark, mark + kToneFrames + kSlack);
    EXPECT_NEAR(AudioTestSupport::Peak(heard), AudioTestSupport::kLoud / 4, 1);
    EXPECT_NEAR(AudioTestSupport::AudibleSpan(heard), kToneFrames, 2);
}

}  // namespace
