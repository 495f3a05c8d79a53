// The fade that opens and closes a level: its alpha over time, the controls it takes and
// gives back, and what a closing fade does at its end.
#include "Gameplay/FadeScript.h"

#include <gtest/gtest.h>

#include "Engine/EventManager.h"
#include "Engine/GameObject.h"
#include "Engine/SceneManagement.h"
#include "Engine/Transform.h"
#include "Gameplay/ClosingFade.h"
#include "Gameplay/PlayerInputEvents.h"
#include "Graphics/Sprite.h"
#include "Physics/PhysicsTestSupport.h"

namespace {

using PhysicsTestSupport::Send;
using PhysicsTestSupport::Settle;

// The fixture records each switch of the player controls, in order, into controls, so a test sees
// both which events came and how many.
class FadeScriptTest : public PhysicsTestSupport::LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        // 100 ms frames make each Update advance time by 0.1 s, which the alpha values below are
        // worked from.
        SetFrameTime(100);
        // Both handlers are connected before Settle, so an event a fade sends on starting is
        // recorded too.
        scene->GetEventManager().Connect(this, &FadeScriptTest::OnDisable);
        scene->GetEventManager().Connect(this, &FadeScriptTest::OnEnable);
        Settle();
    }
    void OnDisable(PlayerController::DisablePlayerInputEvent*) { controls.push_back("off"); }
    void OnEnable(PlayerController::EnablePlayerInputEvent*) { controls.push_back("on"); }
    // One logic update of 0.1 s, with the scene's queued events delivered after it.
    void Update() {
        Send<EventSystem::LogicUpdateEvent>();
        // Without this, an enable event queued during the frame would reach controls only a frame
        // later.
        scene->GetEventManager().ResolveCallbacks();
    }
    float Alpha(GameObject* object) {
        return object->GetComponent<Components::Sprite>()->shaderColors.a;
    }
    std::vector<std::string> controls;
};

TEST_F(FadeScriptTest, AFadeInClearsTheCoverAndGivesTheControlsBackAtItsEnd) {
    auto* cover = new GameObject("Cover", scene);
    cover->AddComponent<Components::Transform>();
    cover->AddComponent<Components::Sprite>();
    auto* fade = new FadeScript(cover);
    fade->fadeIn = true;
    fade->maxFadeTime = 2.0f;
    fade->Initialize();
    Settle();
    // The "off" comes from the fade starting, not from any update, so it is delivered before the
    // first Update.
    scene->GetEventManager().ResolveCallbacks();
    EXPECT_EQ(controls, std::vector<std::string>{"off"});
    for (int i = 0; i < 5; ++i) {
        Update();
    }
    // Five updates are 0.5 s of the 2 s fade, and 1 − 0.5 / 2 gives 0.75.
    EXPECT_NEAR(Alpha(cover), 0.75f, 1e-4f);
    for (int i = 0; i < 15; ++i) {
        Update();
    }
    // After twenty updates the full 2 s have passed, so the cover is clear and the controls are
    // given back.
    EXPECT_EQ(Alpha(cover), 0.0f);
    EXPECT_EQ(controls, (std::vector<std::string>{"off", "on"}));
    Update();
    EXPECT_EQ(controls.size(), 2u) << "a finished fade stays idle";
}

TEST_F(FadeScriptTest, AClosingFadeDarkensToHalfThenPausesClosesThePauseMenuAndLoadsTheScreen) {
    SceneManagement::Scene* menu = SceneManagement::CreateScene("PauseMenu");
    // Centring the camera at x = 7 shows that the fade is placed over the view, not at the origin.
    scene->GetCamera().SetCenterX(7.0f);
    GameObject* fade = CreateClosingFade(*scene, "LoseScreen.json");
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->GetName(), "Fade");
    EXPECT_EQ(fade->GetTransform()->GetTranslation().x, 7.0f) << "over the view";
    EXPECT_EQ(fade->GetComponent<Components::Sprite>()->layer, 10);
    Settle();
    for (int i = 0; i < 5; ++i) {
        Update();
    }
    // Half a second gives 0.25, and the alpha stops at 0.5 after one second.
    EXPECT_NEAR(Alpha(fade), 0.25f, 1e-4f);
    EXPECT_FALSE(menu->IsUnloading());
    for (int i = 0; i < 5; ++i) {
        Update();
    }
    EXPECT_EQ(Alpha(fade), 0.5f) << "the level stays visible under the result screen";
    EXPECT_TRUE(menu->IsUnloading());
    EXPECT_TRUE(scene->GetTimeManager().IsPauseRequested());
    EXPECT_EQ(controls, std::vector<std::string>{"off"}) << "a fade out gives nothing back";

    // The request queued by the fade is only carried out here, and the file it asks for is looked
    // for in what this call prints.
    testing::internal::CaptureStdout();
    SceneManagement::HandleLoadRequests();
    EXPECT_NE(testing::internal::GetCapturedStdout().find("\"LoseScreen.json\""), std::string::npos)
        << "the result screen was asked for";
}

// A FadeScript added with its defaults has no length, so its time never advances.
TEST_F(FadeScriptTest, AFadeWithoutLengthStaysIdleAndKeepsTheControlsOff) {
    auto* cover = new GameObject("Cover", scene);
    cover->AddComponent<Components::Transform>();
    cover->AddComponent<Components::Sprite>()->SetAlpha(0.3f);
    auto* fade = cover->AddComponent<FadeScript>();
    Settle();
    for (int i = 0; i < 5; ++i) {
        Update();
    }
    EXPECT_EQ(fade->curFadeTime, 0.0f);
    EXPECT_EQ(Alpha(cover), 0.3f);
    // Even an idle fade switched the controls off on starting and never gives them back.
    EXPECT_EQ(controls, std::vector<std::string>{"off"});
}

}  // namespace
