// The same level gives the same frames in two separate processes.
//
// The test program runs itself twice as a child, each time running only the child test
// below. The two children lay the heap out differently: one pads it first and scatters
// filler between the objects it builds, and it places the test's own listeners in the
// opposite address order. Anything in the simulation that follows addresses (a table
// walked in address order, a sort by pointer) then shows up as a difference between the
// two result files, which hold every float as exact hex text.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "Engine/EventManager.h"
#include "Engine/GameObject.h"
#include "Engine/SceneManagement.h"
#include "Physics/GravityComponent.h"
#include "Physics/Physics.h"
#include "PhysicsTestSupport.h"
#include "TestSupport.h"

namespace {

using PhysicsTestSupport::AddObject;
using PhysicsTestSupport::Body;
using PhysicsTestSupport::Box;
using PhysicsTestSupport::Circle;
using PhysicsTestSupport::Shape;
using TestSupport::Hex;

// Where a child writes its final state; the child test does nothing without it.
constexpr const char* kOutputVariable = "LOUDMERE_DETERMINISM_OUTPUT";
// Bytes of filler a child allocates before building the level. A child that pads also
// places the gusts below in reverse address order.
constexpr const char* kPaddingVariable = "LOUDMERE_DETERMINISM_PADDING";
constexpr const char* kChildFilter = "--gtest_filter=DeterminismChild.*";
constexpr int kFrames = 600;
constexpr int kBodies = 12;
constexpr int kGustsPerBody = 3;
constexpr size_t kPadding = 3 << 20;

// A listener that pushes one body in every logic update. A body's forces are summed in the
// order they were added, and float sums depend on their order, so the final state changes
// as soon as the gusts and the body's gravity are called in any other order.
struct Gust {
    Components::Physics* body = nullptr;
    glm::vec2 force{0.0f, 0.0f};
    void OnLogicUpdate(EventSystem::LogicUpdateEvent*) { body->AddForce(force); }
};

// Every object's name, translation and velocity, in list order, one line each.
std::string StateOf(SceneManagement::Scene* scene) {
    std::string state;
    for (const SceneManagement::ObjectEntry& entry : scene->GetObjects()) {
        GameObject* object = entry.object.get();
        const glm::vec2 position = PhysicsTestSupport::Position(object);
        glm::vec2 velocity{0.0f, 0.0f};
        if (Components::Physics* body = Components::FindBody(object)) {
            velocity = body->GetVelocity();
        }
        state += object->GetName() + " at " + Hex(position.x) + " " + Hex(position.y) + " moving " +
                 Hex(velocity.x) + " " + Hex(velocity.y) + "\n";
    }
    return state;
}

class DeterminismChild : public TestSupport::SteppedTest {};

// A floor between two walls, and boxes and balls of assorted sizes dropped onto it and onto
// each other, each pushed by its gravity and three gusts.
TEST_F(DeterminismChild, RunsTheLevelAndWritesItsFinalState) {
    const char* output = std::getenv(kOutputVariable);
    if (!output) {
        GTEST_SKIP() << "runs only as a child of the cross-process determinism test";
    }
    const char* paddingText = std::getenv(kPaddingVariable);
    const size_t padding = paddingText ? std::strtoul(paddingText, nullptr, 10) : 0;
    const bool padded = padding > 0;
    std::vector<std::unique_ptr<char[]>> filler;
    for (size_t used = 0, size = 24; used < padding; used += size, size = 24 + (size * 7) % 1000) {
        filler.push_back(std::make_unique<char[]>(size));
    }
    auto scatter = [&](int i) {
        if (padded) {
            filler.push_back(std::make_unique<char[]>(40 + 136 * (i % 5)));
        }
    };

    SceneManagement::Scene* scene = SceneManagement::CreateScene("Level");
    Body ground{{0.0f, -5.0f}};
    ground.bounce = 0.0f;
    Shape floor = Box(20.0f, 1.0f);
    floor.isStatic = true;
    AddObject(scene, "Floor", ground, floor);
    for (float x : {-9.5f, 9.5f}) {
        Shape wall = Box(1.0f, 12.0f);
        wall.isStatic = true;
        AddObject(scene, "Wall", Body{{x, 0.5f}}, wall);
    }

    std::vector<Gust> gustStore(kBodies * kGustsPerBody);
    auto gust = [&](int i) -> Gust& {
        return gustStore[padded ? gustStore.size() - 1 - i : static_cast<size_t>(i)];
    };
    for (int i = 0; i < kBodies; ++i) {
        scatter(i);
        Body body;
        body.position = {-7.0f + 1.25f * i, -2.0f + 1.5f * (i % 4)};
        body.velocity = {0.7f * std::sin(1.3f * i), 0.4f * std::cos(0.9f * i)};
        body.mass = 0.5f + 0.3f * (i % 3);
        body.bounce = 0.1f + 0.15f * (i % 4);
        const Shape shape =
            i % 3 == 2 ? Circle(0.3f + 0.05f * i, 3) : Box(0.6f + 0.07f * i, 0.8f, 3);
        GameObject* object = AddObject(scene, "Body", body, shape);
        scatter(i + 1);
        object->AddComponent<GravityComponent>()->enabled = true;
        for (int k = 0; k < kGustsPerBody; ++k) {
            Gust& g = gust(i * kGustsPerBody + k);
            g.body = Components::FindBody(object);
            g.force = {0.37f * std::sin(2.1f * i + k), 0.61f * std::cos(1.7f * k + i) / 3.0f};
            scene->GetEventManager().Connect(&g, &Gust::OnLogicUpdate);
        }
    }
    PhysicsTestSupport::Settle();
    SetFrameTime(PhysicsTestSupport::kFrameMs);
    PhysicsTestSupport::RunFrames(clock, kFrames);

    // Every body fell and landed inside the walls, none through the floor's top.
    for (const SceneManagement::ObjectEntry& entry : scene->GetObjects()) {
        if (entry.baseName != "Body") {
            continue;
        }
        const glm::vec2 position = PhysicsTestSupport::Position(entry.object.get());
        SCOPED_TRACE(entry.object->GetName());
        EXPECT_TRUE(PhysicsTestSupport::IsFinite(position));
        EXPECT_LT(std::abs(position.x), 9.0f);
        EXPECT_GT(position.y, -4.6f);
        EXPECT_LT(position.y, 0.0f);
    }
    TestSupport::WriteFile(output, StateOf(scene));
    for (Gust& g : gustStore) {
        scene->GetEventManager().Disconnect(&g);
    }
    scene->GetEventManager().ResolveDisconnects();
}

// Runs the child test in a new process of this program and returns what it wrote.
std::string RunChild(const std::string& folder, const std::string& name, size_t padding) {
    const std::string output = folder + "/" + name + ".txt";
    TestSupport::RunThisProgram(kChildFilter,
                                {std::string(kOutputVariable) + "=" + output,
                                 std::string(kPaddingVariable) + "=" + std::to_string(padding)},
                                folder + "/" + name + ".log");
    return TestSupport::ReadFile(output);
}

TEST(Determinism, SixHundredFramesEndInTheSameStateInTwoProcesses) {
    TestSupport::ScopedWorkingDirectory folder;
    const std::string plain = RunChild(folder.Path(), "plain", 0);
    const std::string padded = RunChild(folder.Path(), "padded", kPadding);

    ASSERT_FALSE(plain.empty()) << "the child wrote nothing";
    EXPECT_EQ(plain, padded);
    // One line per object: the floor, the walls and every body.
    EXPECT_EQ(std::count(plain.begin(), plain.end(), '\n'), 3 + kBodies);
}

}  // namespace
