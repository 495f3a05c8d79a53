// A tutorial sign through whole frames: contacts reach it as messages after the logic
// update, so it shows one frame after the first touch and hides two frames after the last.
#include "Gameplay/Popup.h"

#include <gtest/gtest.h>

#include <vector>

#include "Graphics/Sprite.h"
#include "LevelProblems.h"
#include "Physics/PhysicsTestSupport.h"

namespace {

using PhysicsTestSupport::AddObject;
using PhysicsTestSupport::Body;
using PhysicsTestSupport::Box;
using PhysicsTestSupport::Shape;

// Layer numbers passed to Box for report-only shapes, players, and shapes that report and resolve.
constexpr int kReportOnly = 2;
constexpr int kPlayers = 0;
constexpr int kReportAndResolve = 3;
// Half a unit from the 1 by 2 sign's centre overlaps it; 20 units away touches nothing.
constexpr glm::vec2 kTouching{0.5f, 0.0f};
constexpr glm::vec2 kAway{20.0f, 0.0f};

class PopupTest : public PhysicsTestSupport::LevelTest {
protected:
    // The sign is static, not kinematic, and report-only. It starts fully transparent, and its
    // Sprite is added before Popup.
    void SetUp() override {
        LevelTest::SetUp();
        SetFrameTime(16);
        Shape shape = Box(1, 2, kReportOnly);
        shape.isStatic = true;
        shape.kinematic = false;
        sign = AddObject(scene, "Sign", Body{{0, 0}, {}, 1, 1, false}, shape);
        sign->AddComponent<Components::Sprite>()->SetAlpha(0.0f);
        sign->AddComponent<Popup>();
        PhysicsTestSupport::Settle();
    }
    // The sign's alpha after each frame, with `toucher` touching it in the frames marked.
    std::vector<float> Alphas(GameObject* toucher, const std::vector<bool>& touching) {
        std::vector<float> alphas;
        for (bool touch : touching) {
            toucher->GetTransform()->SetTranslation(touch ? kTouching : kAway);
            PhysicsTestSupport::RunFrames(clock, 1);
            alphas.push_back(sign->GetComponent<Components::Sprite>()->shaderColors.a);
        }
        return alphas;
    }
    GameObject* sign = nullptr;
};

TEST_F(PopupTest, ShowsAFrameAfterAPlayersFirstTouchAndHidesTwoAfterTheLast) {
    // Touching for four frames gives alphas 0, 1, 1, 1: shown from the second frame. Untouched for
    // three gives 1, 0, 0: hidden from the second frame after.
    for (const char* player : {"player", "drummerPlayer"}) {
        GameObject* toucher =
            AddObject(scene, player, Body{kAway, {}, 1, 0}, Box(0.6f, 1.5f, kPlayers));
        EXPECT_EQ(Alphas(toucher, {true, true, true, true, false, false, false}),
                  (std::vector<float>{0, 1, 1, 1, 1, 0, 0}))
            << player;
        // The finished toucher, left far away, is renamed so the next one gets the player name.
        toucher->SetName("gone");
    }
}

TEST_F(PopupTest, AnythingElseTouchingItLeavesItHidden) {
    // "Crate" is not a player, so its contacts never show the sign.
    GameObject* crate =
        AddObject(scene, "Crate", Body{kAway, {}, 1, 0}, Box(1, 1, kReportAndResolve));
    EXPECT_EQ(Alphas(crate, {true, true, true}), (std::vector<float>{0, 0, 0}));
}

TEST_F(PopupTest, ASignWithoutASpriteSaysSoOnce) {
    // "BareSign" sits at (40, 0), away from the sign and every toucher, and has no Sprite.
    GameObject* bare = AddObject(scene, "BareSign", Body{{40, 0}, {}, 1, 1, false});
    testing::internal::CaptureStdout();
    bare->AddComponent<Popup>();
    PhysicsTestSupport::Settle();
    PhysicsTestSupport::RunFrames(clock, 3);
    EXPECT_EQ(LevelProblems(testing::internal::GetCapturedStdout()),
              "Level object \"BareSign\" in scene \"Level\": a sign has no sprite to show\n");
}

}  // namespace
