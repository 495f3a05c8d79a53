// A floor button without a window: who is close enough to see the prompt, what a press
// does, and how long its burst lasts. The keys themselves are pressed in the replays.
#include "Gameplay/ButtonUpdateComponent.h"

#include <gtest/gtest.h>

#include "Engine/Tag.h"
#include "Gameplay/ButtonActions.h"
#include "Graphics/ParticleEffects.h"
#include "Graphics/Sprite.h"
#include "Physics/PhysicsTestSupport.h"

namespace {

using PhysicsTestSupport::AddObject;
using PhysicsTestSupport::Body;
using PhysicsTestSupport::Send;
using PhysicsTestSupport::Settle;

constexpr glm::vec2 kButtonAt{8.0f, 1.0f};
constexpr glm::vec2 kFarAway{-50.0f, 1.0f};

class ButtonUpdateTest : public PhysicsTestSupport::LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        SetFrameTime(16);
        button = AddObject(scene, "Button", Body{kButtonAt, {}, 1, 1, false});
        new Components::Sprite(button);
        for (const char* prompt :
             {ButtonUpdateComponent::kGuitaristPrompt, ButtonUpdateComponent::kDrummerPrompt}) {
            auto* sprite =
                new Components::Sprite(AddObject(scene, prompt, Body{{0, 0}, {}, 1, 1, false}));
            sprite->SetAlpha(0.0f);  // as the level files start them
        }
    }
    void AddPlayer(const char* name) { AddObject(scene, name, Body{kFarAway, {}, 1, 1, false}); }
    ButtonUpdateComponent* Start() {
        auto* component = new ButtonUpdateComponent(button);
        component->Initialize();
        Settle();
        return component;
    }
    void Update() { Send<EventSystem::LogicUpdateEvent>(); }
    float PromptAlpha(const char* prompt) {
        return scene->FindObject(prompt)->GetComponent<Components::Sprite>()->shaderColors.a;
    }
    void Place(const char* name, const glm::vec2& at) {
        scene->FindObject(name)->GetTransform()->SetTranslation(at);
    }
    GameObject* button = nullptr;
};

// d is the button's position minus the player's: its left and bottom edges are out.
TEST_F(ButtonUpdateTest, EachPlayersPromptShowsOnlyInsideTheHalfOpenSquare) {
    AddPlayer("player");
    AddPlayer("drummerPlayer");
    Start();
    struct Case {
        glm::vec2 d;
        bool shown;
    };
    for (const auto& [who, prompt, other] :
         {std::tuple{"player", ButtonUpdateComponent::kGuitaristPrompt, "drummerPlayer"},
          std::tuple{"drummerPlayer", ButtonUpdateComponent::kDrummerPrompt, "player"}}) {
        const char* otherPrompt = std::string(prompt) == ButtonUpdateComponent::kGuitaristPrompt
                                      ? ButtonUpdateComponent::kDrummerPrompt
                                      : ButtonUpdateComponent::kGuitaristPrompt;
        Place(other, kFarAway);
        for (const Case& c :
             {Case{{0.5f, 0.5f}, true}, Case{{0.0f, 0.0f}, true}, Case{{-0.49f, -0.49f}, true},
              Case{{-0.5f, 0.0f}, false}, Case{{0.0f, -0.5f}, false}, Case{{0.51f, 0.0f}, false},
              Case{{0.0f, 0.51f}, false}}) {
            Place(who, kButtonAt - c.d);
            Update();
            EXPECT_EQ(PromptAlpha(prompt), c.shown ? 1.0f : 0.0f)
                << who << " at d = (" << c.d.x << ", " << c.d.y << ")";
            EXPECT_EQ(PromptAlpha(otherPrompt), 0.0f) << "the other player is far away";
        }
    }
}

TEST_F(ButtonUpdateTest, WithOnePlayerMissingTheOtherStillWorksTheButton) {
    AddPlayer("drummerPlayer");
    ButtonUpdateComponent* component = Start();
    Place("drummerPlayer", kButtonAt);
    Update();
    EXPECT_EQ(PromptAlpha(ButtonUpdateComponent::kDrummerPrompt), 1.0f);
    EXPECT_EQ(PromptAlpha(ButtonUpdateComponent::kGuitaristPrompt), 0.0f) << "left alone";

    scene->FindObject("drummerPlayer")->SetName("gone");
    AddPlayer("player");
    Place("player", kButtonAt);
    Update();
    EXPECT_EQ(PromptAlpha(ButtonUpdateComponent::kGuitaristPrompt), 1.0f);
    EXPECT_FALSE(component->activated);
}

// Every button of a level shows the same two prompts: one the players are far from must
// not hide the prompt another button shows, whichever updates last.
TEST_F(ButtonUpdateTest, ButtonsSharingThePromptsDoNotHideEachOthers) {
    AddPlayer("player");
    Start();
    GameObject* second = AddObject(scene, "SecondButton", Body{{20.0f, 1.0f}, {}, 1, 1, false});
    new Components::Sprite(second);
    (new ButtonUpdateComponent(second))->Initialize();
    Settle();
    Place("player", kButtonAt);
    Update();
    EXPECT_EQ(PromptAlpha(ButtonUpdateComponent::kGuitaristPrompt), 1.0f);
    Place("player", {20.0f, 1.0f});
    Update();
    EXPECT_EQ(PromptAlpha(ButtonUpdateComponent::kGuitaristPrompt), 1.0f) << "at the second";
    Place("player", kFarAway);
    Update();
    EXPECT_EQ(PromptAlpha(ButtonUpdateComponent::kGuitaristPrompt), 0.0f) << "at neither";
}

// A pressed button keeps only its burst going: shown for a second, then switched off again
// every second, and the prompts are left alone.
TEST_F(ButtonUpdateTest, APressShowsTheBurstForASecondAndTheButtonStaysPressed) {
    AddPlayer("player");
    ButtonUpdateComponent* component = Start();
    auto* smack = button->GetComponent<ButtonSmackGenerator>();
    ASSERT_NE(smack, nullptr);
    EXPECT_FALSE(smack->active) << "hidden until pressed";

    component->Press();
    EXPECT_TRUE(component->activated);
    EXPECT_TRUE(smack->active);
    Place("player", kButtonAt);
    int frames = 0;
    while (smack->active && frames < 200) {
        Update();
        ++frames;
    }
    // 1 s of 16 ms frames: the 63rd takes the timer to zero or below.
    EXPECT_NEAR(frames, 63, 1);
    EXPECT_EQ(PromptAlpha(ButtonUpdateComponent::kGuitaristPrompt), 0.0f)
        << "a pressed button no longer shows its prompt";
    EXPECT_FLOAT_EQ(component->smackTimer, ButtonUpdateComponent::kSmackTime);

    smack->Activate();
    for (int i = 0; i < 30; ++i) {
        Update();
    }
    EXPECT_TRUE(smack->active);
    for (int i = 0; i < 40; ++i) {
        Update();
    }
    EXPECT_FALSE(smack->active) << "switched off again a second after the last time";
    EXPECT_TRUE(component->activated);
}

TEST_F(ButtonUpdateTest, ALoadedButtonStartsWaitingAndACopyStartsFromTheDefaults) {
    auto* component = new ButtonUpdateComponent(button);
    component->activated = true;
    component->smackTimer = 0.25f;
    component->guitaristPromptName = "Elsewhere";
    component->Initialize();
    EXPECT_FALSE(component->activated);

    GameObject* other = AddObject(scene, "Other", Body{{0, 0}, {}, 1, 1, false});
    component->activated = true;
    auto* copy = static_cast<ButtonUpdateComponent*>(component->Clone(other));
    EXPECT_FALSE(copy->activated);
    EXPECT_FLOAT_EQ(copy->smackTimer, ButtonUpdateComponent::kSmackTime);
    EXPECT_EQ(copy->guitaristPromptName, ButtonUpdateComponent::kGuitaristPrompt);
}

// A level restored from its checkpoint carries on: a button pressed before then stays
// pressed, without its burst, and a player on it presses nothing.
TEST_F(ButtonUpdateTest, ARestoredLevelKeepsAPressedButtonPressed) {
    scene->SetRestored();
    auto* component = new ButtonUpdateComponent(button);
    component->activated = true;
    component->Initialize();
    Settle();
    EXPECT_TRUE(component->activated);
    ASSERT_NE(component->GetSmackGenerator(), nullptr);
    EXPECT_FALSE(component->GetSmackGenerator()->active);
    AddPlayer("drummerPlayer");
    Place("drummerPlayer", kButtonAt);
    Update();
    EXPECT_EQ(PromptAlpha(ButtonUpdateComponent::kDrummerPrompt), 0.0f);
}

}  // namespace
