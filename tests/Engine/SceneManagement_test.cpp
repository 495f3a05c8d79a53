/*
 * Tests scene management end to end: naming and lookup of objects, activation, renames, loads,
 * reloads, unloads, object-list messages, the load-failure fallback and each scene's collision
 * pass. A counting component, registered by type name so scene files can carry it, records every
 * phase event its scene's own event manager delivers. RunFrame sends one frame's events in a fixed
 * order and runs the resolve passes, so requests made between frames have taken effect once it
 * returns. Each test resets the shared destruction count and reads DebugTrace for the reports the
 * passes write. Two fixtures derive from the base: one installs a load-failure fallback and the
 * other builds overlapping boxes.
 */
#include "Engine/SceneManagement.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Engine/Engine.h"
#include "Engine/RTTI.h"
#include "Game/Game.h"
#include "Physics/PhysicsTestSupport.h"
#include "TestSupport.h"

using SceneManagement::FindScene;
using SceneManagement::Scene;
using ::testing::HasSubstr;
using ::testing::Not;

namespace SceneProbe {

// Counts PhaseCounter destructions across every scene, including those deleted by unload, reload
// and replacement passes. The function-local static is created on first use; SetUp zeroes it,
// because the count otherwise carries over from one test to the next.
int& Destructions() {
    static int count = 0;
    return count;
}

// Counts the phase events its scene hands down. Registered so scene files can carry it.
class PhaseCounter : public Components::ComponentTemplate<PhaseCounter> {
public:
    // Used both to register the type and as the component key in kProbeScene, so a scene file
    // builds a PhaseCounter only while the two strings match.
    static constexpr const char* kTypeName = "SceneProbe::PhaseCounter";

    PhaseCounter() = default;
    // Used by Clone; the new counter starts with every count at zero.
    explicit PhaseCounter(GameObject* owner) : ComponentTemplate(owner) {}
    // Every destruction is counted, initialized or not. Only an initialized counter has
    // connections to drop, and it reaches the manager through its owner's scene, so that scene
    // must still exist here.
    ~PhaseCounter() override {
        ++Destructions();
        if (IsInitialized()) {
            Events().Disconnect(this);
        }
    }

    ComponentBase* Clone(GameObject* newOwner) override { return new PhaseCounter(newOwner); }
    // Connects seven handlers on the owner's scene manager, not a global one, so the counter only
    // hears events its scene passes on. The connections are queued and work only after they are
    // resolved, as SceneWithCounter or a frame's passes do.
    void OnInitialize() override {
        Events().Connect(this, &PhaseCounter::OnEarly);
        Events().Connect(this, &PhaseCounter::OnPhysics);
        Events().Connect(this, &PhaseCounter::OnLogic);
        Events().Connect(this, &PhaseCounter::OnLate);
        Events().Connect(this, &PhaseCounter::OnGraphics);
        Events().Connect(this, &PhaseCounter::OnDebug);
        Events().Connect(this, &PhaseCounter::OnWindowPause);
    }

    void OnEarly(EventSystem::EarlyUpdateEvent*) { ++early; }
    void OnPhysics(EventSystem::PhysicsUpdateEvent*) { ++physics; }
    void OnLogic(EventSystem::LogicUpdateEvent*) { ++logic; }
    void OnLate(EventSystem::LateUpdateEvent*) { ++late; }
    void OnGraphics(EventSystem::GraphicsUpdateEvent*) { ++graphics; }
    void OnDebug(EventSystem::DebugGraphicsUpdateEvent*) { ++debug; }
    void OnWindowPause(EventSystem::WindowPauseEvent*) { ++windowPauses; }

    // One count per event type. Graphics rises once per layer, so a full drawn frame adds
    // kLayerCount to it.
    int early = 0, physics = 0, logic = 0, late = 0, graphics = 0, debug = 0, windowPauses = 0;

private:
    // Requires an owner that belongs to a scene.
    EventManager& Events() { return GetOwner()->GetScene()->GetEventManager(); }
};

// Static registrar that runs at program start and marks the type as a component, which lets scene
// files name it.
RTTI::TypeRegistrar<PhaseCounter> registrar(PhaseCounter::kTypeName,
                                            [](RTTI::TypeRegistrar<PhaseCounter>& r) {
                                                r.Component();
                                            });

}  // namespace SceneProbe

namespace {

using SceneProbe::PhaseCounter;

// RunFrame sends one GraphicsUpdateEvent per layer from 0 up to this count, so the graphics
// expectations are multiples of it.
constexpr int kLayerCount = 17;

// Sends a default-constructed event at once, tagged as coming from the test.
template <typename E>
void Send() {
    E event;
    SendEventNOW(&event, "Test", "Driving a frame");
}

// Drives one frame in this order: camera position, the early, physics and logic updates,
// callbacks, screen shake, each graphics layer, debug graphics, the late update, then the deferred
// changes. The tests expect activation, rename, load and unload requests made before the call to
// have taken effect when it returns.
void RunFrame() {
    Send<UpdateCamPos>();
    Send<EventSystem::EarlyUpdateEvent>();
    Send<EventSystem::PhysicsUpdateEvent>();
    Send<EventSystem::LogicUpdateEvent>();
    // Scene-local callbacks are resolved before the global ones.
    SceneManagement::ResolveLocalCallbacks();
    ResolveCallbacks();
    Send<ApplyCamScreenShake>();
    for (int layer = 0; layer < kLayerCount; ++layer) {
        EventSystem::GraphicsUpdateEvent event(layer);
        SendEventNOW(&event, "Test", "Driving a frame");
    }
    Send<EventSystem::DebugGraphicsUpdateEvent>();
    Send<EventSystem::LateUpdateEvent>();
    ResolveDeferredChanges();
}

// Returns null when the scene is null, has no object of that name or the object has no counter.
// The default name matches both kProbeScene and SceneWithCounter.
PhaseCounter* CounterIn(Scene* scene, const std::string& objectName = "Probe") {
    GameObject* object = scene ? scene->FindObject(objectName) : nullptr;
    return object ? object->GetComponent<PhaseCounter>() : nullptr;
}

// Keeps list order, which is how the tests observe that a removal moves the last object into the
// freed slot.
std::vector<std::string> ObjectNames(Scene* scene) {
    std::vector<std::string> names;
    for (const SceneManagement::ObjectEntry& entry : scene->GetObjects()) {
        names.push_back(entry.object->GetName());
    }
    return names;
}

// Restarts the search one past each hit, so overlapping matches count: "aa" occurs twice in "aaa".
size_t Occurrences(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// The file's own scene name differs from the names the tests load it under, and the tests find the
// scene under the load name.
const char* const kProbeScene = R"({
    "Scene Name": "FromFile",
    "Probe": { "SceneProbe::PhaseCounter": {} }
})";

class SceneManagementTest : public TestSupport::TracedTest {
protected:
    void SetUp() override {
        TracedTest::SetUp();
        // The destruction count is static and would otherwise keep the previous test's total.
        SceneProbe::Destructions() = 0;
    }

    // A registered scene with one counting object, connected as after a frame's passes.
    Scene* SceneWithCounter(const std::string& name, PhaseCounter** counter) {
        // Creating a scene under a name already in use replaces the earlier scene, which is then
        // marked for unloading.
        Scene* scene = SceneManagement::CreateScene(name);
        *counter = (new GameObject("Probe", scene))->AddComponent<PhaseCounter>();
        // Resolving global connections and then the scene-local ones makes the counter live before
        // the first frame. Without this, one RunFrame would not give the count of 1 the tests
        // expect.
        ResolveConnects();
        SceneManagement::ResolveSceneLocalConnections();
        return scene;
    }
};

// A taken name gets a " ( n)" suffix. The suffix number does not fall back while an object named
// from the base is still alive, and numbering starts over only after all of them are gone.
TEST_F(SceneManagementTest, ObjectNamesStayUniqueWhileTheirBaseNameIsAlive) {
    Scene* scene = SceneManagement::CreateScene("Level");
    auto* first = new GameObject("Box", scene);
    auto* second = new GameObject("Box", scene);
    EXPECT_EQ(first->GetName(), "Box");
    EXPECT_EQ(second->GetName(), "Box ( 1)");

    first->MarkForDestruction();
    SceneManagement::ClearDestroyedObjectsFromScenes();
    auto* third = new GameObject("Box", scene);
    // "Box" is free again, but the second object, numbered 1, still lives, so the newcomer gets 2
    // and not the plain name.
    EXPECT_EQ(third->GetName(), "Box ( 2)");

    second->MarkForDestruction();
    third->MarkForDestruction();
    SceneManagement::ClearDestroyedObjectsFromScenes();
    EXPECT_EQ((new GameObject("Box", scene))->GetName(), "Box");
    // Names are counted per base name only.
    EXPECT_EQ((new GameObject("Crate", scene))->GetName(), "Crate");
}

// The removal pass fills a freed slot with the last object. Destroying A from [A, B, C] moves C to
// the front, giving [C, B], while destroying C, which is last, leaves [A, B].
TEST_F(SceneManagementTest, DestroyingAnObjectMovesTheLastOneIntoItsPlace) {
    struct Case {
        std::vector<std::string> destroy;
        std::vector<std::string> remaining;
    };
    const Case cases[] = {
        {{"A"}, {"C", "B"}},
        {{"C"}, {"A", "B"}},
        {{"A", "C"}, {"B"}},
        {{"A", "B", "C"}, {}},
    };
    for (const Case& c : cases) {
        Scene* scene = SceneManagement::CreateScene("Level");
        for (const char* name : {"A", "B", "C"}) {
            new GameObject(name, scene);
        }
        for (const std::string& name : c.destroy) {
            scene->FindObject(name)->MarkForDestruction();
        }
        SceneManagement::ClearDestroyedObjectsFromScenes();
        EXPECT_EQ(ObjectNames(scene), c.remaining) << "destroyed " << c.destroy.size();
        // Resets between cases, so the next CreateScene("Level") does not replace, and unload, the
        // scene from this case.
        TestSupport::ResetEngineState();
    }
}

// What a lookup by name answered before scenes kept an index of names: the first listed
// object that has the name.
GameObject* FirstListedWithName(Scene* scene, const std::string& name) {
    // Linear walk in list order that skips empty entries and returns null when nothing matches.
    for (const SceneManagement::ObjectEntry& entry : scene->GetObjects()) {
        if (entry.object && entry.object->HasName(name)) {
            return entry.object.get();
        }
    }
    return nullptr;
}

// Every name the lookup tests give, take away or double up, and one never given.
void ExpectLookupsAsAWalkOfTheList(Scene* scene, const std::string& after) {
    // "Nobody" is never given, so both lookups must return null for it.
    for (const char* name :
         {"Box", "Box ( 1)", "Box ( 2)", "Box ( 1) ( 1)", "Crate", "Gone", "Nobody"}) {
        EXPECT_EQ(scene->FindObject(name), FirstListedWithName(scene, name))
            << "after " << after << ", looking for " << name;
    }
}

TEST_F(SceneManagementTest, LookupsByNameFollowRenamesRemovalsAndMoves) {
    Scene* scene = SceneManagement::CreateScene("Level");
    auto* box = new GameObject("Box", scene);
    auto* copy = new GameObject("Box", scene);
    auto* suffixed = new GameObject("Box ( 1)", scene);
    auto* crate = new GameObject("Crate", scene);
    // A requested name that is taken gets the suffix appended whole, so "Box ( 1)" becomes "Box (
    // 1) ( 1)".
    EXPECT_EQ(ObjectNames(scene),
              (std::vector<std::string>{"Box", "Box ( 1)", "Box ( 1) ( 1)", "Crate"}));

    struct Step {
        const char* what;
        std::function<void()> change;
        const char* name;
        GameObject* found;
    };
    // Traced on [box, copy, suffixed, crate]. SetName adds no suffix, so renaming crate makes two
    // objects named "Box" and the earlier one, box, is found. The marked copy is still found until
    // the removal pass, which moves crate into its slot: [box, crate, suffixed]. After suffixed is
    // renamed, crate comes first. Removing box then moves suffixed to the front, and a scene
    // rename leaves the lookup as it was.
    const Step steps[] = {
        {"a rename onto a taken name", [&] { crate->SetName("Box"); }, "Box", box},
        {"the first of two namesakes renamed", [&] { box->SetName("Gone"); }, "Box", crate},
        {"a destruction not yet carried out", [&] { copy->MarkForDestruction(); }, "Box ( 1)",
         copy},
        {"the removal pass", [] { SceneManagement::ClearDestroyedObjectsFromScenes(); }, "Box ( 1)",
         nullptr},
        {"a third namesake, last in the list", [&] { suffixed->SetName("Box"); }, "Box", crate},
        // The last object fills the gap, so the later namesake is now the first.
        {"a removal that moves the last namesake to the front",
         [&] {
             box->MarkForDestruction();
             SceneManagement::ClearDestroyedObjectsFromScenes();
         },
         "Box", suffixed},
        {"a rename of the scene",
         [&] {
             SceneManagement::RequestRename(scene, "Renamed");
             SceneManagement::ResolveNameChanges();
         },
         "Box", suffixed},
    };
    for (const Step& step : steps) {
        // Each step's expectations depend on the state every earlier step left behind.
        step.change();
        EXPECT_EQ(scene->FindObject(step.name), step.found) << "after " << step.what;
        ExpectLookupsAsAWalkOfTheList(scene, step.what);
    }

    // No object that arrived as "Box" is left, but two hold the name by renames.
    auto* late = new GameObject("Box", scene);
    EXPECT_EQ(late->GetName(), "Box ( 2)");
    // The suffixed name given at construction can be looked up at once, with no pass in between.
    EXPECT_EQ(scene->FindObject("Box ( 2)"), late);
    ExpectLookupsAsAWalkOfTheList(scene, "a new namesake");
}

TEST_F(SceneManagementTest, AReloadedSceneLooksUpTheNamesItsFileGives) {
    TestSupport::WriteFile(
        "Level.json", R"json({"Scene Name": "Level", "Box": {}, "Box ( 1)": {}, "Box": {}})json");
    // The list the load must produce: the repeated "Box" key comes third and is given "Box ( 2)".
    const std::vector<std::string> fromFile = {"Box", "Box ( 1)", "Box ( 2)"};
    SceneManagement::LoadScene("Level.json", "Level");
    RunFrame();
    Scene* loaded = FindScene("Level");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(ObjectNames(loaded), fromFile);
    ExpectLookupsAsAWalkOfTheList(loaded, "the load");

    // The rename exists only in memory. The reload rebuilds the scene from the file, so "Gone" is
    // gone and the names match the first load.
    loaded->FindObject("Box")->SetName("Gone");
    SceneManagement::ReloadScene("Level");
    RunFrame();
    Scene* reloaded = FindScene("Level");
    ASSERT_NE(reloaded, nullptr);
    EXPECT_EQ(ObjectNames(reloaded), fromFile);
    EXPECT_EQ(reloaded->FindObject("Gone"), nullptr);
    ExpectLookupsAsAWalkOfTheList(reloaded, "the reload");
}

// Traced: frame 1 updates once. A deactivation takes effect at the end of the next frame, so frame
// 2 still updates (2) and frame 3 only draws, giving graphics 3 × kLayerCount and debug 3.
// Reactivating works the same way: frame 4 is still paused and frame 5 updates (3).
TEST_F(SceneManagementTest, PausedScenesStillDrawButDoNotUpdate) {
    PhaseCounter* counter = nullptr;
    Scene* scene = SceneWithCounter("Level", &counter);

    RunFrame();
    EXPECT_EQ(counter->early, 1);
    EXPECT_EQ(counter->physics, 1);
    EXPECT_EQ(counter->logic, 1);
    EXPECT_EQ(counter->late, 1);
    EXPECT_EQ(counter->graphics, kLayerCount);
    EXPECT_EQ(counter->debug, 1);

    SceneManagement::RequestDeactivate(scene);
    EXPECT_TRUE(scene->IsActive());
    RunFrame();
    EXPECT_FALSE(scene->IsActive());
    RunFrame();
    EXPECT_EQ(counter->early, 2);
    EXPECT_EQ(counter->physics, 2);
    EXPECT_EQ(counter->logic, 2);
    EXPECT_EQ(counter->late, 2);
    EXPECT_EQ(counter->graphics, 3 * kLayerCount);
    EXPECT_EQ(counter->debug, 3);

    SceneManagement::RequestActivate(scene);
    RunFrame();
    EXPECT_TRUE(scene->IsActive());
    RunFrame();
    EXPECT_EQ(counter->early, 3);
    EXPECT_EQ(counter->late, 3);
}

// Gameplay reacts to the window's pause on its scene's own manager, as to every other event.
TEST_F(SceneManagementTest, ActiveScenesHandTheWindowPauseDown) {
    PhaseCounter* playing = nullptr;
    PhaseCounter* paused = nullptr;
    SceneWithCounter("Level", &playing);
    Scene* overlay = SceneWithCounter("Overlay", &paused);
    // The frame applies the deactivation before the pause is sent.
    SceneManagement::RequestDeactivate(overlay);
    RunFrame();

    // Sent globally; it reaches the counters only through the active scene's own manager.
    Send<EventSystem::WindowPauseEvent>();
    EXPECT_EQ(playing->windowPauses, 1);
    EXPECT_EQ(paused->windowPauses, 0);
}

TEST_F(SceneManagementTest, RequestsForNoSceneAreReportedAndDropped) {
    using Request = void (*)(Scene*);
    const std::pair<const char*, Request> requests[] = {
        {"RequestRename", [](Scene* scene) { SceneManagement::RequestRename(scene, "New"); }},
        {"RequestActivate", SceneManagement::RequestActivate},
        {"RequestDeactivate", SceneManagement::RequestDeactivate},
    };
    Scene* scene = SceneManagement::CreateScene("Level");
    // Each null request writes a report naming its function and queues nothing. The frame
    // afterwards leaves the scene's name and activity as they were, and no scene named "New"
    // appears.
    for (const auto& [function, request] : requests) {
        request(nullptr);
        EXPECT_THAT(DebugTrace(), HasSubstr(std::string("(Engine\\SceneManagement) ") + function +
                                            " : No scene given, nothing queued!\n"));
    }
    RunFrame();
    EXPECT_EQ(FindScene("Level"), scene);
    EXPECT_TRUE(scene->IsActive());
    EXPECT_EQ(FindScene("New"), nullptr);
}

// A scene nobody can reach by name would run, collide and queue messages until the game
// ended: the load that replaces it unloads it.
TEST_F(SceneManagementTest, AReplacedSceneStopsRunningAndIsDeletedInTheSameFrame) {
    PhaseCounter* first = nullptr;
    PhaseCounter* second = nullptr;
    Scene* replaced = SceneWithCounter("Level", &first);
    Scene* current = SceneWithCounter("Level", &second);
    // The older namesake is marked for unloading at once, and lookups by the name find only the
    // newer scene.
    EXPECT_TRUE(replaced->IsUnloading());
    EXPECT_EQ(FindScene("Level"), current);

    RunFrame();
    // The replaced scene and its counter are deleted during that frame, while the current scene's
    // counter still updates.
    EXPECT_EQ(SceneProbe::Destructions(), 1);
    EXPECT_EQ(second->early, 1);
    EXPECT_EQ(SceneManagement::GetSceneMap().size(), 1u);

    // A reload does the same through the files, and only once per scene.
    TestSupport::WriteFile("Level.json", kProbeScene);
    SceneManagement::LoadScene("Level.json", "Level");
    SceneManagement::LoadScene("Level.json", "Level");
    RunFrame();
    // Traced: 1 from the first replacement, then the scene from SceneWithCounter replaced by the
    // first load, then that load's scene replaced by the second, for 3. Only the last load's
    // counter remains, and no pass meets a null entry.
    EXPECT_EQ(SceneProbe::Destructions(), 3);
    ASSERT_NE(CounterIn(FindScene("Level")), nullptr);
    EXPECT_EQ(SceneManagement::GetSceneMap().size(), 1u);
    EXPECT_THAT(DebugTrace(), Not(HasSubstr("Null scene in list")));
}

TEST_F(SceneManagementTest, DeactivationWinsOverAnActivationOfTheSameFrame) {
    Scene* scene = SceneManagement::CreateScene("Level");
    SceneManagement::RequestDeactivate(scene);
    SceneManagement::RequestActivate(scene);
    RunFrame();
    // Requested in this order within one frame, the scene ends inactive. A later activation on its
    // own still works.
    EXPECT_FALSE(scene->IsActive());

    SceneManagement::RequestActivate(scene);
    RunFrame();
    EXPECT_TRUE(scene->IsActive());
}

TEST_F(SceneManagementTest, RenameMovesTheSceneUnlessTheNameIsTaken) {
    Scene* a = SceneManagement::CreateScene("A");
    Scene* b = SceneManagement::CreateScene("B");

    // Renaming onto a name held by another scene is refused with a report, and both scenes keep
    // their names and map entries.
    SceneManagement::RequestRename(a, "B");
    SceneManagement::ResolveNameChanges();
    EXPECT_EQ(a->GetName(), "A");
    EXPECT_EQ(b->GetName(), "B");
    EXPECT_EQ(FindScene("A"), a);
    EXPECT_EQ(FindScene("B"), b);
    EXPECT_THAT(DebugTrace(), HasSubstr("(Engine\\SceneManagement) ResolveNameChanges : "
                                        "Requested scene name change would result in "
                                        "overwrite! old name: A\n  Note: new name: B\n"));

    SceneManagement::RequestRename(a, "C");
    SceneManagement::ResolveNameChanges();
    EXPECT_EQ(a->GetName(), "C");
    EXPECT_EQ(FindScene("C"), a);
    // A successful rename removes the old key from the map and does not leave it behind.
    EXPECT_EQ(SceneManagement::GetSceneMap().count("A"), 0u);

    // The second request's old name is gone once the first has run: it is dropped.
    SceneManagement::RequestRename(a, "D");
    SceneManagement::RequestRename(a, "E");
    SceneManagement::ResolveNameChanges();
    EXPECT_EQ(a->GetName(), "D");
    EXPECT_EQ(FindScene("E"), nullptr);
}

TEST_F(SceneManagementTest, ReloadingAnUnknownSceneIsReportedByEveryPassEveryFrame) {
    SceneManagement::ReloadScene("Ghost");
    EXPECT_THAT(DebugTrace(), HasSubstr("(Engine\\SceneManagement) ReloadScene : could not "
                                        "find scene! scene name: Ghost\n"));
    // A reload of an unknown name reports it and leaves a null entry under that name in the scene
    // map.
    ASSERT_EQ(SceneManagement::GetSceneMap().count("Ghost"), 1u);
    EXPECT_EQ(SceneManagement::GetSceneMap().at("Ghost"), nullptr);

    RunFrame();
    RunFrame();

    struct Pass {
        const char* function;
        size_t perFrame;
    };
    // perFrame is how many times one RunFrame reaches each pass that reports the null entry. Two
    // frames double every count.
    const Pass passes[] = {
        {"ResolveLocalCallbacks", 1},
        {"ResolveSceneLocalConnections", 2},
        {"ClearDestroyedComponentsFromObjects", 1},
        {"ClearDestroyedObjectsFromScenes", 2},
        {"ResolveSceneLocalDisconnections", 2},
    };
    const std::string trace = DebugTrace();
    for (const Pass& pass : passes) {
        const std::string report = std::string("(Engine\\SceneManagement) ") + pass.function +
                                   " : Null scene in list, name: Ghost\n";
        EXPECT_EQ(Occurrences(trace, report), 2 * pass.perFrame) << pass.function;
    }
}

TEST_F(SceneManagementTest, ReloadRebuildsTheSceneFromItsFileInOneFrame) {
    TestSupport::WriteFile("Level.json", kProbeScene);
    SceneManagement::LoadScene("Level.json", "Level");
    RunFrame();
    Scene* original = FindScene("Level");
    ASSERT_NE(CounterIn(original), nullptr);

    SceneManagement::ReloadScene("Level");
    // The old scene is marked for unloading at once, before any frame runs.
    EXPECT_TRUE(original->IsUnloading());
    RunFrame();

    // By the end of the same frame the old counter is deleted, and a new scene built from the same
    // file holds the name and remembers that file.
    EXPECT_EQ(SceneProbe::Destructions(), 1);
    Scene* reloaded = FindScene("Level");
    ASSERT_NE(reloaded, nullptr);
    EXPECT_FALSE(reloaded->IsUnloading());
    EXPECT_EQ(reloaded->GetFileName(), "Level.json");
    PhaseCounter* counter = CounterIn(reloaded);
    ASSERT_NE(counter, nullptr);
    // The rebuilt counter got no update in the reloading frame. Its first one comes in the next
    // frame.
    RunFrame();
    EXPECT_EQ(counter->early, 1);
}

TEST_F(SceneManagementTest, UnloadedSceneIsDeletedOnceAndANewerNamesakeStays) {
    PhaseCounter* counter = nullptr;
    Scene* old = SceneWithCounter("Level", &counter);

    SceneManagement::UnloadScene(old);
    // Unloading twice is harmless: the test expects one deletion. The camera loses its scene name
    // and disconnects right away.
    SceneManagement::UnloadScene(old);
    EXPECT_TRUE(old->IsUnloading());
    EXPECT_TRUE(old->GetCamera().GetSceneName().empty());
    EXPECT_FALSE(old->GetCamera().IsConnected());

    Scene* newer = SceneManagement::CreateScene("Level");
    // The removal pass deletes only the unloaded scene and leaves the newer one, created under the
    // same name, in the map.
    SceneManagement::RemoveUnloadedScenes();
    ResolveDisconnects();

    EXPECT_EQ(SceneProbe::Destructions(), 1);
    EXPECT_EQ(FindScene("Level"), newer);

    SceneManagement::UnloadScene(newer);
    RunFrame();
    EXPECT_EQ(SceneManagement::GetSceneMap().count("Level"), 0u);
}

// Traced: frame 1 builds the scene and updates nothing. A paused load still updates in frame 2 and
// stops at that frame's end, so 1. An unpaused load updates in frames 2 and 3, so 2. Both draw in
// frames 2 and 3.
TEST_F(SceneManagementTest, SceneLoadedPausedRunsOneFrameOfUpdates) {
    struct Case {
        bool paused;
        int updatesAfterThreeFrames;
    };
    for (const Case& c : {Case{true, 1}, Case{false, 2}}) {
        TestSupport::WriteFile("Overlay.json", kProbeScene);
        if (c.paused) {
            SceneManagement::LoadScenePaused("Overlay.json", "Overlay");
        } else {
            SceneManagement::LoadScene("Overlay.json", "Overlay");
        }
        RunFrame();
        Scene* scene = FindScene("Overlay");
        ASSERT_NE(scene, nullptr);
        PhaseCounter* counter = CounterIn(scene);
        ASSERT_NE(counter, nullptr);
        EXPECT_EQ(counter->early, 0);

        RunFrame();
        RunFrame();

        EXPECT_EQ(scene->IsActive(), !c.paused);
        EXPECT_EQ(counter->early, c.updatesAfterThreeFrames) << c.paused;
        EXPECT_EQ(counter->physics, c.updatesAfterThreeFrames) << c.paused;
        EXPECT_EQ(counter->logic, c.updatesAfterThreeFrames) << c.paused;
        EXPECT_EQ(counter->late, c.updatesAfterThreeFrames) << c.paused;
        EXPECT_EQ(counter->graphics, 2 * kLayerCount) << c.paused;
        EXPECT_EQ(counter->debug, 2) << c.paused;
        TestSupport::ResetEngineState();
    }
}

struct ReplyCatcher {
    // Keeps the list's address; the test expects it to be the target scene's own list, not a copy.
    void OnReply(SceneManagement::ObjectListReply* reply) {
        ++replies;
        source = reply->source;
        objects = &reply->objects;
    }
    int replies = 0;
    void* source = nullptr;
    std::vector<SceneManagement::ObjectEntry>* objects = nullptr;
};

TEST_F(SceneManagementTest, ObjectListRequestIsAnsweredByItsTargetScene) {
    Scene* level = SceneManagement::CreateScene("Level");
    // A second scene that could answer; only the target scene does, so one reply arrives.
    SceneManagement::CreateScene("Menu");
    new GameObject("A", level);
    new GameObject("B", level);

    ReplyCatcher catcher;
    SceneManagement::ObjectListRequest request(&catcher, level);
    ConnectMessage(&catcher, &request, &ReplyCatcher::OnReply);
    ResolveConnects();

    EMSendMessageNOW(&request, "Test", "Listing objects");

    EXPECT_EQ(catcher.replies, 1);
    EXPECT_EQ(catcher.source, level);
    EXPECT_EQ(catcher.objects, &level->GetObjects());
    // The catcher lives on the stack, so its connection is dropped before it goes out of scope.
    DisconnectMessage(&catcher, &request, SceneManagement::ObjectListReply::id);
    ResolveDisconnects();
}

TEST_F(SceneManagementTest, DestroyAllScenesDeletesReplacedScenesAndDropsRequests) {
    PhaseCounter* counter = nullptr;
    Scene* replaced = SceneWithCounter("Level", &counter);
    SceneWithCounter("Level", &counter);
    ASSERT_NE(FindScene("Level"), replaced);
    TestSupport::WriteFile("Menu.json", kProbeScene);
    SceneManagement::LoadScene("Menu.json", "Menu");

    SceneManagement::DestroyAllScenes();
    ResolveDisconnects();

    // Both counters from the two "Level" scenes are deleted. The menu load that was still pending
    // is dropped, so no scene comes back after the next frame and no pass meets a null entry.
    EXPECT_EQ(SceneProbe::Destructions(), 2);
    EXPECT_TRUE(SceneManagement::GetSceneMap().empty());
    RunFrame();
    EXPECT_TRUE(SceneManagement::GetSceneMap().empty());
    EXPECT_THAT(DebugTrace(), Not(HasSubstr("Null scene in list")));
}

// The fallback as the test installs it: each call noted as "<file>: <problem>", and the
// scene file `fallbackFile` loaded as "Menu" in the failed load's place.
std::vector<std::string> fallbackCalls;
// The scene file the fallback asks for, set by each test. When it names a file that does not
// exist, the fallback itself fails.
std::string fallbackFile;
// Records the call first and then asks for the fallback scene, so a call is noted even when that
// load also fails.
void NoteFallback(const std::string& fileName, const std::string& problem) {
    fallbackCalls.push_back(fileName + ": " + problem);
    SceneManagement::LoadScene(fallbackFile, "Menu");
}

class LoadFailureFallbackTest : public SceneManagementTest {
protected:
    void SetUp() override {
        SceneManagementTest::SetUp();
        fallbackCalls.clear();
        fallbackFile = "Menu.json";
        SceneManagement::SetLoadFailureFallback(&NoteFallback);
        // The menu's object carries no components, Level.json carries a counter, and Broken.json
        // is empty, which the loader rejects as invalid JSON.
        TestSupport::WriteFile("Menu.json", R"({"Scene Name": "Menu", "Probe": {}})");
        TestSupport::WriteFile("Level.json", kProbeScene);
        TestSupport::WriteFile("Broken.json", "");
    }
    void TearDown() override {
        // Puts back the fallback this fixture replaced, so later tests do not call NoteFallback.
        Game::Install();  // the game's own fallback again
        SceneManagementTest::TearDown();
    }
};

// Only a failed load that leaves nothing at all on screen falls back, and the scene the
// fallback asks for is there in the same frame.
TEST_F(LoadFailureFallbackTest, OnlyAFailedLoadThatLeavesNothingFallsBackAndOnlyOnce) {
    // Deletes every scene and clears the recorded calls, so each case starts from nothing before
    // the menu is loaded.
    const auto startOver = [] {
        SceneManagement::DestroyAllScenes();
        ResolveDisconnects();
        fallbackCalls.clear();
    };
    struct Case {
        const char* what;
        std::function<void()> act;  // with the menu on screen
        std::vector<std::string> calls;
    };
    // The loader's message for an empty file, compared word for word.
    const std::string empty = "is not valid JSON: The document is empty. (offset 0)";
    // A fallback is expected only when nothing survives the frame. That happens when the menu
    // leaves alongside a broken load, or when a lone level's file has broken before its reload.
    // Another scene, or the menu itself, staying means no fallback.
    const Case cases[] = {
        {"the menu leaves for a broken level",
         [] {
             SceneManagement::LoadScene("Broken.json", "Level");
             SceneManagement::UnloadScene(FindScene("Menu"));
         },
         {"Broken.json: " + empty}},
        {"a level whose file broke since restarts",
         [] {
             SceneManagement::UnloadScene(FindScene("Menu"));
             SceneManagement::LoadScene("Level.json", "Level");
             RunFrame();
             TestSupport::WriteFile("Level.json", "[]");
             SceneManagement::ReloadScene("Level");
         },
         {"Level.json: does not hold a JSON object"}},
        {"another scene stays",
         [] {
             SceneManagement::CreateScene("Paused");
             SceneManagement::LoadScene("Broken.json", "Level");
             SceneManagement::UnloadScene(FindScene("Menu"));
         },
         {}},
        {"the broken file is loaded beside the menu",
         [] { SceneManagement::LoadScene("Broken.json", "Level"); },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startOver();
        // Rewritten each case, because the second case leaves "[]" in it.
        TestSupport::WriteFile("Level.json", kProbeScene);
        SceneManagement::LoadScene("Menu.json", "Menu");
        RunFrame();
        ASSERT_NE(FindScene("Menu"), nullptr);
        c.act();
        RunFrame();
        EXPECT_EQ(fallbackCalls, c.calls);
        EXPECT_EQ(FindScene("Level"), nullptr);
        if (!c.calls.empty()) {
            EXPECT_NE(FindScene("Menu"), nullptr) << "the fallback's menu, in the same frame";
        }
    }

    // Nothing on screen before: the game's first scene only says why.
    startOver();
    SceneManagement::LoadScene("Broken.json", "Level");
    RunFrame();
    EXPECT_TRUE(fallbackCalls.empty());

    // A fallback that fails as well is not asked again, this frame or the next.
    SceneManagement::LoadScene("Menu.json", "Menu");
    RunFrame();
    // The fallback's own load now fails. The recorded calls show it was asked once, for the broken
    // level only, and the scene map ends empty.
    fallbackFile = "Missing.json";
    SceneManagement::LoadScene("Broken.json", "Level");
    SceneManagement::UnloadScene(FindScene("Menu"));
    RunFrame();
    RunFrame();
    EXPECT_EQ(fallbackCalls, std::vector<std::string>{"Broken.json: " + empty});
    EXPECT_TRUE(SceneManagement::GetSceneMap().empty());
}

// Overlapping boxes in a group that reports, without bodies: every contact calls back and
// nothing moves. Each callback records "this other".
class CollisionPassTest : public SceneManagementTest {
protected:
    void SetUp() override {
        SceneManagementTest::SetUp();
        scene = SceneManagement::CreateScene("Level");
        ResolveConnects();
    }

    GameObject* AddBox(const std::string& name, glm::vec2 at = {0.0f, 0.0f}) {
        using namespace PhysicsTestSupport;
        // Each box reports "<own name> <other name>" for every contact it takes part in.
        GameObject* object = AddObject(scene, name, Body{at, {}, 1, 1, false}, Box(1, 1, 3));
        object->GetCollider()->callback = [this, object](Components::Collider::CollisionData d) {
            contacts.push_back(object->GetName() + " " + d.otherCollider->GetOwner()->GetName());
        };
        return object;
    }

    Scene* scene = nullptr;
    std::vector<std::string> contacts;
};

TEST_F(CollisionPassTest, PairsEveryTwoCollidersOnceTheEarlierObjectFirst) {
    AddBox("A");
    PhysicsTestSupport::AddObject(scene, "Plain");
    AddBox("B");
    // The object's collider is cleared after it was set up, and the test expects no contact naming
    // it.
    AddBox("Uncached")->SetCollider(nullptr);
    AddBox("C");

    Send<EventSystem::PhysicsUpdateEvent>();

    // Every pair comes in list order, with both directions reported and the earlier object first.
    // Plain, which has no collider, and Uncached both stay out.
    EXPECT_EQ(contacts, (std::vector<std::string>{"A B", "B A", "A C", "C A", "B C", "C B"}));
}

// A listener of the scene's physics update moves B onto A: the pass runs after the update
// has reached the scene's objects, so the contact counts in the same update.
TEST_F(CollisionPassTest, RunsAfterTheBodiesMovedAndOnlyWhileTheSceneIsActive) {
    struct Mover {
        void OnPhysics(EventSystem::PhysicsUpdateEvent*) {
            object->GetTransform()->SetTranslation(0.5f, 0.0f);
        }
        GameObject* object;
    };
    AddBox("A");
    // B starts at x 5, away from A at the origin, and the mover puts it at x 0.5 during the
    // scene's physics update.
    Mover mover{AddBox("B", {5.0f, 0.0f})};
    scene->GetEventManager().Connect(&mover, &Mover::OnPhysics);
    PhysicsTestSupport::Settle();

    // While the scene is inactive, neither the mover nor the collision pass runs, so no contact is
    // reported.
    scene->SetActive(false);
    Send<EventSystem::PhysicsUpdateEvent>();
    EXPECT_TRUE(contacts.empty());

    scene->SetActive(true);
    Send<EventSystem::PhysicsUpdateEvent>();
    EXPECT_EQ(contacts, (std::vector<std::string>{"A B", "B A"}));
    // The mover lives on the stack. Its connection must be removed, and the removal resolved,
    // before it goes out of scope.
    scene->GetEventManager().Disconnect(&mover);
    scene->GetEventManager().ResolveDisconnects();
}

}  // namespace
