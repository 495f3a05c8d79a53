// A scene kept as it stands (SceneManagement::KeepScene) and built again from that text
// (RestoreScene), and the level's checkpoint kept that way (LevelCheckpoint): what comes
// back, what is built again, what an export still writes, and when the checkpoint is
// forgotten.
#include "Engine/LevelCheckpoint.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/EventManager.h"
#include "Engine/GameObject.h"
#include "Engine/RTTI.h"
#include "Engine/SceneManagement.h"
#include "Engine/Tag.h"
#include "Engine/Transform.h"
#include "TestSupport.h"

namespace {

using SceneManagement::FindScene;
using SceneManagement::Scene;

// Builds a hint of its own as it starts, kept out of exports, as a door builds its key
// hint; and notes whether its scene was restored when it started.
class HintBuilder : public Components::ComponentTemplate<HintBuilder> {
public:
    static constexpr const char* kTypeName = "LevelCheckpointTest::HintBuilder";
    HintBuilder() = default;
    explicit HintBuilder(GameObject* owner) : ComponentTemplate(owner) {}
    ComponentBase* Clone(GameObject*) override { return nullptr; }
    void OnInitialize() override {
        startedRestored = GetOwner()->GetScene()->IsRestored();
        auto* hint = new GameObject("Hint", GetOwner()->GetScene());
        hint->exportable = false;
        hint->AddComponent<Tag>()->tag = "built";
    }
    bool startedRestored = false;
};

// Loadable from files, but not marked as a component, so the editor's list of component
// types stays the game's own.
RTTI::TypeRegistrar<HintBuilder> registrar(HintBuilder::kTypeName,
                                           [](RTTI::TypeRegistrar<HintBuilder>& r) {
                                               r.type.create = []() -> Components::ComponentBase* {
                                                   return new HintBuilder();
                                               };
                                           });

class Recorder : public EventSystem::Listener {
public:
    void OnKept(LevelCheckpoint::KeptEvent* event) { kept.push_back(event->levelName); }
    void OnRestored(LevelCheckpoint::RestoredEvent* event) { restored.push_back(event->level); }
    std::vector<std::string> kept;
    std::vector<Scene*> restored;
};

constexpr const char* kLevelFile = "level.json";
constexpr const char* kLevelText = R"({"Scene Name": "Level",
    "Crate": {"Components::Transform": {"translation_": {"x": "3", "y": "-0.25"}}},
    "Door": {"LevelCheckpointTest::HintBuilder": {}, "Tag": {"tag": "closed"}}})";

class LevelCheckpointTest : public TestSupport::TracedTest {
protected:
    void SetUp() override {
        TracedTest::SetUp();
        TestSupport::WriteFile(kLevelFile, kLevelText);
        SceneManagement::HandleLoadRequest(SceneManagement::LoadRequest{"", kLevelFile});
        Connect(&recorder, &Recorder::OnKept);
        Connect(&recorder, &Recorder::OnRestored);
        ResolveConnects();
    }
    void TearDown() override {
        TestSupport::ResetEngineState();
        TracedTest::TearDown();
    }

    static Scene* Level() { return FindScene("Level"); }
    static GameObject* Find(const char* name) {
        return Level() ? Level()->FindObject(name) : nullptr;
    }
    static glm::vec2 CrateAt() {
        return Find("Crate")->GetComponent<Components::Transform>()->translation_;
    }
    static void MoveCrate(float x, float y) {
        Find("Crate")->GetComponent<Components::Transform>()->SetTranslation(x, y);
    }
    // The end of a frame: what the frame's restore or restart asked for is carried out.
    static void EndFrame() {
        SceneManagement::RemoveUnloadedScenes();
        SceneManagement::HandleReloadRequests();
    }
    static int Hints(Scene& scene) {
        int count = 0;
        for (const SceneManagement::ObjectEntry& entry : scene.GetObjects()) {
            count += entry.object->GetName().rfind("Hint", 0) == 0;
        }
        return count;
    }

    Recorder recorder;
};

// The crate comes back where it stood when the state was kept, not where it was placed
// nor where it went after; the door's tag as it was; the hint, which an export leaves out,
// once, built again; and an export of the restored scene still writes what was placed.
TEST_F(LevelCheckpointTest, AKeptSceneComesBackAsItStoodAndStillExportsWhatWasPlaced) {
    MoveCrate(8.0f, 9.0f);
    Find("Door")->GetComponent<Tag>()->tag = "open";
    auto kept =
        std::make_shared<const SceneManagement::KeptScene>(SceneManagement::KeepScene(*Level()));
    EXPECT_EQ(kept->fileName, kLevelFile);
    EXPECT_EQ(kept->text.find("\"Hint\""), std::string::npos);
    MoveCrate(1.0f, 1.0f);

    Scene* before = Level();
    std::vector<Scene*> loaded;
    bool startedFirst = false;
    SceneManagement::RestoreScene(kept, [&](Scene& scene) {
        loaded.push_back(&scene);
        startedFirst = scene.FindObject("Door")->GetComponent<HintBuilder>()->IsInitialized();
    });
    EXPECT_TRUE(before->IsUnloading());
    EndFrame();

    Scene* restored = Level();
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(loaded, std::vector<Scene*>{restored});
    EXPECT_TRUE(startedFirst) << "the callback comes once its components have started";
    EXPECT_TRUE(restored->IsRestored());
    EXPECT_TRUE(Find("Door")->GetComponent<HintBuilder>()->startedRestored);
    EXPECT_EQ(restored->GetFileName(), kLevelFile);
    EXPECT_EQ(CrateAt(), glm::vec2(8.0f, 9.0f));
    EXPECT_EQ(Find("Door")->GetComponent<Tag>()->tag, "open");
    EXPECT_EQ(Hints(*restored), 1);

    TestSupport::WriteFile(kLevelFile, "");
    ASSERT_TRUE(SceneManagement::ExportScene("Level"));
    const std::string exported = TestSupport::ReadFile(kLevelFile);
    EXPECT_NE(exported.find("\"x\": \"3\""), std::string::npos) << exported;
    EXPECT_NE(exported.find("\"tag\": \"closed\""), std::string::npos) << exported;

    // A restart of the restored scene reads its file, as placed, and starts afresh.
    SceneManagement::ReloadScene("Level");
    EndFrame();
    EXPECT_FALSE(Level()->IsRestored());
    EXPECT_EQ(CrateAt(), glm::vec2(3.0f, -0.25f));
    EXPECT_FALSE(Find("Door")->GetComponent<HintBuilder>()->startedRestored);
}

TEST_F(LevelCheckpointTest, TheCheckpointComesBackAsOftenAsTheLevelIsLostAndSaysSo) {
    MoveCrate(8.0f, 9.0f);
    LevelCheckpoint::Keep(*Level());
    EXPECT_EQ(recorder.kept, std::vector<std::string>{"Level"});
    EXPECT_TRUE(LevelCheckpoint::IsKeptFor("Level"));
    EXPECT_FALSE(LevelCheckpoint::IsKeptFor("Other"));
    EXPECT_FALSE(LevelCheckpoint::Restore("Other"));
    EXPECT_FALSE(Level()->IsUnloading());

    for (int time = 0; time < 2; ++time) {
        SCOPED_TRACE(time == 0 ? "the first restore" : "a restore of the restored level");
        MoveCrate(1.0f, 1.0f);
        ASSERT_TRUE(LevelCheckpoint::Restore("Level"));
        EXPECT_FALSE(LevelCheckpoint::Restore("Level")) << "one restore a frame";
        EXPECT_TRUE(LevelCheckpoint::IsKept()) << "not forgotten while it comes back";
        EndFrame();
        ASSERT_NE(Level(), nullptr);
        EXPECT_EQ(recorder.restored.size(), static_cast<size_t>(time + 1));
        EXPECT_EQ(recorder.restored.back(), Level());
        EXPECT_EQ(CrateAt(), glm::vec2(8.0f, 9.0f));
        EXPECT_TRUE(LevelCheckpoint::IsKeptFor("Level"));
    }
    EXPECT_EQ(recorder.kept.size(), 1u);
}

// Every road out of the level that does not come back through the checkpoint forgets it.
TEST_F(LevelCheckpointTest, LeavingTheLevelByAnyRoadForgetsItsCheckpoint) {
    struct Road {
        const char* name;
        std::function<void()> take;
    };
    for (const Road& road : {
             Road{"a restart from its file", [] { SceneManagement::ReloadScene("Level"); }},
             Road{"unloaded, as on the way to the main menu",
                  [] { SceneManagement::UnloadAllScenes(); }},
             Road{"replaced by another load under its name",
                  [] {
                      SceneManagement::HandleLoadRequest(
                          SceneManagement::LoadRequest{"", kLevelFile});
                  }},
         }) {
        SCOPED_TRACE(road.name);
        if (!Level()) {
            SceneManagement::HandleLoadRequest(SceneManagement::LoadRequest{"", kLevelFile});
        }
        LevelCheckpoint::Keep(*Level());
        ASSERT_TRUE(LevelCheckpoint::IsKept());
        road.take();
        EXPECT_FALSE(LevelCheckpoint::IsKeptFor("Level"));
        EndFrame();
        EXPECT_FALSE(LevelCheckpoint::IsKept());
        EXPECT_FALSE(LevelCheckpoint::Restore("Level"));
    }
}

}  // namespace
