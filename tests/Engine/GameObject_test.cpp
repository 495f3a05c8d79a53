/*
 * Checks how a GameObject attaches, looks up, clones, names and destroys its components, mostly by
 * reading the engine's error trace. The probe components in CloneProbe write what happens to them
 * into one shared Record: the order of initialisation, OnDestroy hooks and destructor runs. RTTI
 * registrars give some probes dependencies by type name, so that Clone's dependency-first
 * initialisation can be watched. Sprite needs the transform, NeedsAbsent needs a type nothing here
 * attaches, and CycleA and CycleB need each other. The fixture starts every test with an empty
 * Record and a fresh scene called "Level".
 */
#include "Engine/GameObject.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "Engine/RTTI.h"
#include "Engine/SceneManagement.h"
#include "Engine/Tag.h"
#include "Engine/Trace.h"
#include "Engine/Transform.h"
#include "TestSupport.h"

using SceneManagement::Scene;
using ::testing::HasSubstr;
using ::testing::Not;

namespace CloneProbe {

// What the probes saw, by type name: initialisations in order, hooks and destructor runs.
struct Record {
    // Type names pushed by OnInitialize in call order; tests clear it just before an action to see
    // that action's order alone.
    std::vector<std::string> initialized;
    // Counts of OnDestroy per type name; operator[] makes a name never seen read as 0.
    std::map<std::string, int> onDestroyCalls;
    // Counts of actual deletions, so tests can tell a component marked for destruction from one
    // already freed.
    std::map<std::string, int> destructions;
};
// A function-local static, built on first call and kept across tests, which is why SetUp assigns
// an empty Record each time.
Record& Log() {
    static Record record;
    return record;
}

// Shared base for every probe: T names itself through kTypeName, which keys all three logs.
template <typename T>
class Probe : public Components::ComponentTemplate<T> {
public:
    using Components::ComponentTemplate<T>::ComponentTemplate;
    ~Probe() override { ++Log().destructions[T::kTypeName]; }
    // The copy is a fresh T for the new owner and carries no state over, so sawTransform is worked
    // out anew when the copy initialises.
    Components::ComponentBase* Clone(GameObject* newOwner) override { return new T(newOwner); }
    void OnInitialize() override {
        Log().initialized.push_back(T::kTypeName);
        // True only if the owner already had a transform when this probe initialised; for Sprite
        // this shows whether its dependency came first.
        sawTransform = this->GetOwner()->GetTransform() != nullptr;
    }
    void OnDestroy() override { ++Log().onDestroyCalls[T::kTypeName]; }

    bool sawTransform = false;
};

// Depends on the transform, yet sorts before "Components::Transform".
class Sprite : public Probe<Sprite> {
public:
    static constexpr const char* kTypeName = "CloneProbe::Sprite";
    using Probe::Probe;
};
class Plain : public Probe<Plain> {
public:
    // No dependency is registered for this type here, so during a clone it is ready from the
    // start.
    static constexpr const char* kTypeName = "CloneProbe::Plain";
    using Probe::Probe;
};
class NoCopy : public Probe<NoCopy> {
public:
    static constexpr const char* kTypeName = "CloneProbe::NoCopy";
    using Probe::Probe;
    // Returning null stands for a component that cannot be copied; Clone must then leave its key
    // out of the copy.
    Components::ComponentBase* Clone(GameObject*) override { return nullptr; }
};
class NeedsAbsent : public Probe<NeedsAbsent> {
public:
    // Depends on kAbsentType, which no object in these tests holds, so it never becomes ready.
    static constexpr const char* kTypeName = "CloneProbe::NeedsAbsent";
    using Probe::Probe;
};
// CycleA waits for CycleB and CycleB for CycleA, so neither can ever be ready first.
class CycleA : public Probe<CycleA> {
public:
    static constexpr const char* kTypeName = "CloneProbe::CycleA";
    using Probe::Probe;
};
class CycleB : public Probe<CycleB> {
public:
    static constexpr const char* kTypeName = "CloneProbe::CycleB";
    using Probe::Probe;
};

// A type name no component here carries; it serves both as the unmeetable dependency and as the
// key of an absent lookup.
constexpr const char* kAbsentType = "CloneProbe::Absent";

// Namespace-scope registrars run during static initialisation, before any test; the lambda lists
// dependencies by type name.
RTTI::TypeRegistrar<Sprite> spriteType(Sprite::kTypeName, [](RTTI::TypeRegistrar<Sprite>& r) {
    r.Dependency(Components::Transform::kTypeName);
});
RTTI::TypeRegistrar<NeedsAbsent> needsAbsentType(NeedsAbsent::kTypeName,
                                                 [](RTTI::TypeRegistrar<NeedsAbsent>& r) {
                                                     r.Dependency(kAbsentType);
                                                 });
RTTI::TypeRegistrar<CycleA> cycleAType(CycleA::kTypeName, [](RTTI::TypeRegistrar<CycleA>& r) {
    r.Dependency(CycleB::kTypeName);
});
RTTI::TypeRegistrar<CycleB> cycleBType(CycleB::kTypeName, [](RTTI::TypeRegistrar<CycleB>& r) {
    r.Dependency(CycleA::kTypeName);
});

}  // namespace CloneProbe

namespace {

// Keys of the non-null entries, in the order GetComponents iterates; skipping null entries lets
// two objects be compared by what they really hold.
std::vector<std::string> LiveKeys(GameObject& object) {
    std::vector<std::string> keys;
    for (auto& [key, component] : object.GetComponents()) {
        if (component) {
            keys.push_back(key);
        }
    }
    return keys;
}

class GameObjectTest : public TestSupport::TracedTest {
protected:
    void SetUp() override {
        TracedTest::SetUp();
        // The Record outlives each test, so it is emptied here after the trace is set up by the
        // base SetUp.
        CloneProbe::Log() = CloneProbe::Record{};
        // Each test gets its own scene; ExportScene later finds it by this name.
        scene = SceneManagement::CreateScene("Level");
    }

    Scene* scene = nullptr;
};

// Constructing with a scene also puts the object in that scene, so FindObject sees it without a
// separate add.
TEST_F(GameObjectTest, AddComponentAttachesUnderTheTypeNameAndInitialises) {
    auto* box = new GameObject("Box", scene);
    auto* transform = box->AddComponent<Components::Transform>();

    ASSERT_NE(transform, nullptr);
    EXPECT_EQ(box->GetComponent("Components::Transform"), transform);
    EXPECT_EQ(transform->GetOwner(), box);
    EXPECT_TRUE(transform->IsInitialized());
    EXPECT_EQ(box->GetTransform(), transform);
    EXPECT_EQ(box->GetScene(), scene);
    EXPECT_EQ(scene->FindObject("Box"), box);
}

TEST_F(GameObjectTest, AttachingOverATakenNameReportsAndKeepsTheFirst) {
    auto* box = new GameObject("Box", scene);
    Tag* first = box->AddComponent<Tag>();
    first->tag = "Heavy";

    // A different type offered under the taken name: the note names the offered one.
    auto* intruder = new Components::Transform();
    // The name is already taken by the Tag, so the Transform is turned away and stays owned by the
    // test, which deletes it.
    box->AttachNamed(intruder, Tag::kTypeName);
    EXPECT_FALSE(box->Holds(intruder));
    delete intruder;

    EXPECT_EQ(box->GetComponent<Tag>(), first);
    EXPECT_EQ(first->tag, "Heavy");
    // Adding a second Tag fails the same way and returns null, leaving one component.
    EXPECT_EQ(box->AddComponent<Tag>(), nullptr);
    EXPECT_EQ(box->ComponentCount(), 1u);

    const std::string errors = ErrorTrace();
    EXPECT_THAT(errors, HasSubstr("(Engine\\GameObject) AttachNamed: Component overwrite "
                                  "requested, would lead to memory leak!\n"));
    // Two notes appear: one naming the offered type, one naming the type already held.
    EXPECT_THAT(errors,
                HasSubstr("Note: Type of component being overwritten: Components::Transform\n"));
    EXPECT_THAT(errors, HasSubstr("Note: Type of component being overwritten: Tag\n"));
}

TEST_F(GameObjectTest, AttachFillsAnEmptyEntryAndIgnoresNull) {
    auto* box = new GameObject("Box", scene);
    ASSERT_EQ(box->GetComponent<Tag>(), nullptr);

    // A null component under an unused name creates no entry and no report.
    box->AttachNamed(nullptr, "Nothing here");
    Tag* tag = box->AddComponent<Tag>();

    EXPECT_EQ(box->GetComponent<Tag>(), tag);
    EXPECT_EQ(box->GetComponents().count("Nothing here"), 0u);
    EXPECT_THAT(ErrorTrace(), Not(HasSubstr("AttachNamed")));
}

// An absent lookup leaves an empty entry that cloning, export and destruction all skip.
// A lookup that added an empty entry would later read as a component that never starts
// (a false dependency-cycle report on load).
TEST_F(GameObjectTest, LookingUpAnAbsentComponentLeavesTheObjectAsItWas) {
    auto* box = new GameObject("Box", scene);
    box->AddComponent<Components::Transform>()->SetTranslation(2.0f, 3.0f);
    box->AddComponent<Tag>();

    // The miss must return null without creating the key, which the count on the next line checks.
    EXPECT_EQ(box->GetComponent(CloneProbe::kAbsentType), nullptr);
    EXPECT_EQ(box->GetComponents().count(CloneProbe::kAbsentType), 0u);
    EXPECT_EQ(box->GetComponents().size(), 2u);

    // A clone made here must skip the absent key too; its live keys match the source's two.
    GameObject* copy = box->Clone(scene);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetComponents().count(CloneProbe::kAbsentType), 0u);
    EXPECT_EQ(LiveKeys(*copy), LiveKeys(*box));

    // The exported file must list exactly the two real components under "Box".
    SceneManagement::ExportScene("Level");
    rapidjson::Document document;
    document.Parse(TestSupport::ReadFile(scene->GetFileName()).c_str());
    ASSERT_TRUE(document.IsObject());
    ASSERT_TRUE(document.HasMember("Box"));
    const rapidjson::Value& exported = document["Box"];
    EXPECT_TRUE(exported.HasMember("Components::Transform"));
    EXPECT_TRUE(exported.HasMember("Tag"));
    EXPECT_EQ(exported.MemberCount(), 2u);

    box->MarkForDestruction();
    SceneManagement::ClearDestroyedObjectsFromScenes();
    EXPECT_EQ(scene->FindObject("Box"), nullptr);
    // The one object left is the copy, "Box ( 1)", made earlier in this test.
    EXPECT_EQ(scene->GetObjects().size(), 1u);
    EXPECT_EQ(ErrorTrace().find("(Engine\\GameObject)"), std::string::npos);
}

TEST_F(GameObjectTest, CloneCopiesDependenciesFirstWhateverTheirNames) {
    // The premise of this test: by name the sprite would come before the transform, so only
    // dependency order can put the transform first.
    ASSERT_LT(std::string(CloneProbe::Sprite::kTypeName),
              std::string(Components::Transform::kTypeName));
    auto* player = new GameObject("Player", scene);
    player->AddComponent<Components::Transform>();
    player->AddComponent<CloneProbe::Sprite>();
    player->AddComponent<CloneProbe::Plain>();
    // Cleared so that only the initialisations done by Clone are recorded; the transform is not a
    // probe and never appears.
    CloneProbe::Log().initialized.clear();

    GameObject* copy = player->Clone(scene);

    auto* sprite = copy->GetComponent<CloneProbe::Sprite>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(sprite->sawTransform);
    EXPECT_EQ(sprite->GetOwner(), copy);
    ASSERT_NE(copy->GetTransform(), nullptr);
    // The copy gets its own transform, not a shared pointer to the source's.
    EXPECT_NE(copy->GetTransform(), player->GetTransform());
    // Among the ready ones key order decides: the plain probe is ready from the start and
    // sorts before the transform, the sprite waits for the transform.
    EXPECT_EQ(CloneProbe::Log().initialized,
              (std::vector<std::string>{"CloneProbe::Plain", "CloneProbe::Sprite"}));
    EXPECT_THAT(ErrorTrace(), Not(HasSubstr("Clone")));
}

// A copy of a copy gets a name of its own too, whatever names the scene already holds.
TEST_F(GameObjectTest, ACloneOfACloneIsNamedUniquely) {
    auto* door = new GameObject("Door", scene);
    GameObject* first = door->Clone(scene);
    GameObject* second = first->Clone(scene);
    // Taking "Door ( 2)" by hand forces the next clone of Door to skip to "Door ( 3)".
    new GameObject("Door ( 2)", scene);
    GameObject* third = door->Clone(scene);
    EXPECT_EQ(first->GetName(), "Door ( 1)");
    // A clone of "Door ( 1)" suffixes that whole name, giving "Door ( 1) ( 1)", instead of
    // counting on from "Door".
    EXPECT_EQ(second->GetName(), "Door ( 1) ( 1)");
    EXPECT_EQ(third->GetName(), "Door ( 3)");
    std::set<std::string> names;
    for (const auto& entry : scene->GetObjects()) {
        // set::insert yields false for a name already seen, which flags a duplicate.
        EXPECT_TRUE(names.insert(entry.object->GetName()).second) << entry.object->GetName();
    }
}

TEST_F(GameObjectTest, CloneIsExportableAndNamedUniquelyInTheTarget) {
    Scene* target = SceneManagement::CreateScene("Target");
    new GameObject("Box", target);
    auto* source = new GameObject("Box", scene);
    source->exportable = false;
    source->AddComponent<Tag>()->tag = "Heavy";

    GameObject* copy = source->Clone(target);

    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetScene(), target);
    // The target already holds "Box", so the copy becomes "Box ( 1)"; the source scene's names do
    // not matter.
    EXPECT_EQ(copy->GetName(), "Box ( 1)");
    EXPECT_EQ(target->FindObject("Box ( 1)"), copy);
    // The copy is exportable even though its source is not.
    EXPECT_TRUE(copy->exportable);
    EXPECT_FALSE(source->exportable);
    EXPECT_FALSE(copy->IsDestroyed());
    EXPECT_EQ(scene->GetObjects().size(), 1u);

    Tag* tag = copy->GetComponent<Tag>();
    ASSERT_NE(tag, nullptr);
    // The copy's tag reads "Nothing", not the source's "Heavy": the field's value is not carried
    // over.
    EXPECT_EQ(tag->tag, "Nothing");
    EXPECT_TRUE(tag->IsInitialized());
    EXPECT_EQ(source->GetComponent<Tag>()->tag, "Heavy");
}

TEST_F(GameObjectTest, ComponentWithoutACopyIsLeftOut) {
    auto* source = new GameObject("Emitter", scene);
    source->AddComponent<CloneProbe::NoCopy>();
    source->AddComponent<Tag>();

    GameObject* copy = source->Clone(scene);

    // Only Tag survives; the null clone of NoCopy leaves neither a live entry nor an empty one,
    // and nothing is reported.
    EXPECT_EQ(LiveKeys(*copy), std::vector<std::string>{"Tag"});
    EXPECT_EQ(copy->GetComponents().count(CloneProbe::NoCopy::kTypeName), 0u);
    EXPECT_EQ(ErrorTrace().find("(Engine\\GameObject)"), std::string::npos);
}

// The copy must end even when some components can never become ready; it reports and
// still copies them.
TEST_F(GameObjectTest, CloneWithUnmeetableDependenciesEndsAndCopiesTheRest) {
    // A captureless lambda converts to the plain function pointer in build.
    struct Case {
        const char* label;
        void (*build)(GameObject*);
    };
    const Case cases[] = {
        {"dependency the source lacks",
         [](GameObject* o) {
             // NeedsAbsent never becomes ready, while the transform and sprite still have to be
             // set in the right order around it.
             o->AddComponent<CloneProbe::NeedsAbsent>();
             o->AddComponent<Components::Transform>();
             o->AddComponent<CloneProbe::Sprite>();
         }},
        {"cycle",
         [](GameObject* o) {
             o->AddComponent<CloneProbe::CycleA>();
             o->AddComponent<CloneProbe::CycleB>();
             // Tag is ready at once, beside two probes that wait on each other forever.
             o->AddComponent<Tag>();
         }},
    };
    for (const Case& c : cases) {
        // Restarts the trace so that each case's errors are read on their own.
        TraceDebug::Initialize(3);
        auto* source = new GameObject("Stuck", scene);
        c.build(source);

        GameObject* copy = source->Clone(scene);

        ASSERT_NE(copy, nullptr) << c.label;
        EXPECT_EQ(LiveKeys(*copy), LiveKeys(*source)) << c.label;
        for (auto& [key, component] : copy->GetComponents()) {
            if (component) {
                // Even the components that never became ready end up initialised and owned by the
                // copy.
                EXPECT_TRUE(component->IsInitialized()) << c.label << ": " << key;
                EXPECT_EQ(component->GetOwner(), copy) << c.label << ": " << key;
            }
        }
        const std::string errors = ErrorTrace();
        EXPECT_THAT(errors, HasSubstr("(Engine\\GameObject) Clone: ")) << c.label;
        EXPECT_THAT(errors, HasSubstr("Note: Object name: " + source->GetName() + "\n")) << c.label;
    }
}

TEST_F(GameObjectTest, CloneIntoNoSceneReports) {
    auto* source = new GameObject("Box", scene);
    source->AddComponent<Tag>();

    // A null target scene yields null, a report naming the object, and no object added anywhere.
    EXPECT_EQ(source->Clone(nullptr), nullptr);

    const std::string errors = ErrorTrace();
    EXPECT_THAT(errors, HasSubstr("(Engine\\GameObject) Clone: Passed invalid scene!\n"));
    EXPECT_THAT(errors, HasSubstr("Note: Object name: Box\n"));
    EXPECT_EQ(scene->GetObjects().size(), 1u);
}

TEST_F(GameObjectTest, ComponentMarkedTwiceIsDestroyedOnce) {
    auto* box = new GameObject("Box", scene);
    auto* probe = box->AddComponent<CloneProbe::Plain>();
    box->AddComponent<Tag>();

    // The second mark must not run OnDestroy again; deletion waits for the clear pass.
    probe->MarkForDestruction();
    probe->MarkForDestruction();
    EXPECT_TRUE(probe->IsMarkedForDestruction());
    EXPECT_EQ(CloneProbe::Log().onDestroyCalls["CloneProbe::Plain"], 1);
    EXPECT_EQ(CloneProbe::Log().destructions["CloneProbe::Plain"], 0);

    // The clear pass deletes the marked component and removes its key, while the Tag stays.
    SceneManagement::ClearDestroyedComponentsFromObjects();

    EXPECT_EQ(CloneProbe::Log().destructions["CloneProbe::Plain"], 1);
    EXPECT_EQ(box->GetComponents().count("CloneProbe::Plain"), 0u);
    EXPECT_NE(box->GetComponent<Tag>(), nullptr);

    // A second pass finds nothing left to delete, so the count stays 1.
    SceneManagement::ClearDestroyedComponentsFromObjects();
    EXPECT_EQ(CloneProbe::Log().destructions["CloneProbe::Plain"], 1);
}

TEST_F(GameObjectTest, DestroyingAnObjectDeletesItsComponents) {
    auto* box = new GameObject("Box", scene);
    box->AddComponent<CloneProbe::Plain>();
    box->AddComponent<CloneProbe::Sprite>();

    box->MarkForDestruction();
    // The object reads as destroyed at once, but it and its components are freed only by
    // ClearDestroyedObjectsFromScenes.
    EXPECT_TRUE(box->IsDestroyed());
    SceneManagement::ClearDestroyedObjectsFromScenes();

    EXPECT_EQ(CloneProbe::Log().destructions["CloneProbe::Plain"], 1);
    EXPECT_EQ(CloneProbe::Log().destructions["CloneProbe::Sprite"], 1);
    EXPECT_TRUE(scene->GetObjects().empty());
}

}  // namespace
