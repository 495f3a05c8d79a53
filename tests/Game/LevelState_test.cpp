// A level's state as a recorded run keeps it: a start state followed by only what changed at
// each check must add up to the state itself, and when it does not, the first part that
// differs is the one named.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/GameObject.h"
#include "Engine/SceneManagement.h"
#include "Engine/Transform.h"
#include "Game/LevelState.h"
#include "Physics/Collider.h"
#include "Physics/Physics.h"

namespace {

using Game::LevelState;

class LevelStateTest : public testing::Test {
protected:
    void TearDown() override { SceneManagement::DestroyAllScenes(); }

    // An object that takes part in play: a collider, and a body when `moves`.
    GameObject* Add(const std::string& name, glm::vec2 at, bool moves) {
        auto* object = new GameObject(name, scene);
        object->AddComponent<Components::Transform>()->SetTranslation(at);
        object->AddComponent<Components::Collider>();
        if (moves) {
            object->AddComponent<Components::Physics>();
        }
        return object;
    }

    SceneManagement::Scene* scene = SceneManagement::CreateScene("Stage");
};

TEST_F(LevelStateTest, TheChecksOfARunAddUpToTheStateAndNameWhatDiffersFirst) {
    Add("Floor", {0, 0}, false);
    GameObject* crate = Add("Crate", {1, 1}, true);
    auto* backdrop = new GameObject("Backdrop", scene);
    backdrop->AddComponent<Components::Transform>();

    const LevelState start = LevelState::Of(*scene);
    std::vector<std::string> parts;
    for (const LevelState::Part& part : start.Parts()) {
        parts.push_back(part.what + " " + part.name);
    }
    const std::vector<std::string> expected = {"position Floor", "position Crate", "velocity Crate",
                                               "outcome "};
    EXPECT_EQ(parts, expected) << "scenery without a collider is no part of the state";

    // What a recording writes and a replay adds up: the whole start, then the changes.
    LevelState replayed;
    replayed.Apply(start.ChangedSince(LevelState()));
    EXPECT_EQ(replayed.Whole(), start.Whole());

    crate->GetTransform()->SetTranslation({1, 0.5f});
    Add("Spark", {2, 2}, false);
    const LevelState later = LevelState::Of(*scene);
    const std::vector<LevelState::Part> changed = later.ChangedSince(start);
    ASSERT_EQ(changed.size(), 2u) << "only the crate's position and the new spark";
    EXPECT_EQ(changed[0].what + changed[0].name, "positionCrate");
    replayed.Apply(changed);
    EXPECT_EQ(replayed.Whole(), later.Whole());
    EXPECT_EQ(replayed.FirstDifference(later), "");

    // The same frame played otherwise: the crate a hair to the side, the spark never made.
    crate->GetTransform()->SetTranslation({1.0000001f, 0.5f});
    EXPECT_NE(LevelState::Of(*scene).Whole(), later.Whole());
    EXPECT_EQ(replayed.FirstDifference(LevelState::Of(*scene)), "position of \"Crate\" differs");
    EXPECT_EQ(start.FirstDifference(later), "position of \"Crate\" differs");
    LevelState withoutSpark = later;
    withoutSpark.Apply({{LevelState::kGone, "Spark", 0}});
    EXPECT_EQ(later.FirstDifference(withoutSpark), "position of \"Spark\" is missing");
    EXPECT_EQ(withoutSpark.FirstDifference(later), "position of \"Spark\" is new");
}

TEST_F(LevelStateTest, AnObjectThatLeavesIsWrittenAsGoneAndLeavesTheSum) {
    Add("Floor", {0, 0}, false);
    GameObject* crate = Add("Crate", {1, 1}, true);
    const LevelState before = LevelState::Of(*scene);
    crate->MarkForDestruction();
    SceneManagement::ClearDestroyedObjectsFromScenes();
    const LevelState after = LevelState::Of(*scene);

    const std::vector<LevelState::Part> changed = after.ChangedSince(before);
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].what, LevelState::kGone);
    EXPECT_EQ(changed[0].name, "Crate");
    LevelState replayed = before;
    replayed.Apply(changed);
    EXPECT_EQ(replayed.Whole(), after.Whole());
}

}  // namespace
