// Scene files: HandleLoadRequest reads them, ExportScene writes them.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/GameObject.h"
#include "Engine/RTTI.h"
#include "Engine/SceneManagement.h"
#include "Engine/Tag.h"
#include "Engine/Trace.h"
#include "Engine/Transform.h"
#include "Physics/Physics.h"
#include "Platform/Paths.h"
#include "TestSupport.h"

using SceneManagement::FindScene;
using SceneManagement::LoadRequest;
using SceneManagement::Scene;
using TestSupport::FileExists;
using TestSupport::ReadFile;
using TestSupport::WriteFile;

namespace {

// Base for every test component: a default constructor for the registry's create function, an
// owner constructor for AddComponent, and a Clone that returns nullptr, so none of these types
// yields a copy.
template <typename Self>
class TestComponent : public Components::ComponentTemplate<Self> {
public:
    TestComponent() = default;
    explicit TestComponent(GameObject* owner) : Components::ComponentTemplate<Self>(owner) {}
    // Cloning is never exercised by these tests; returning nullptr keeps each test type free of
    // copy code.
    Components::ComponentBase* Clone(GameObject*) override { return nullptr; }
};

// Counter's registered member is count, so it checks how integer text from a file reaches a
// component.
class Counter : public TestComponent<Counter> {
public:
    static constexpr const char* kTypeName = "SceneFileTest::Counter";
    // The default of 7 is a marker: the "abc for an int" case expects 7 after a failed read, which
    // tells an untouched member apart from one set to zero.
    int count = 7;
};

// CycleA and CycleB each name the other as a dependency in their registrations below, so neither
// can ever be ready before the other; loading both on one object yields the circular-dependency
// report.
class CycleA : public TestComponent<CycleA> {
public:
    static constexpr const char* kTypeName = "SceneFileTest::CycleA";
};

class CycleB : public TestComponent<CycleB> {
public:
    static constexpr const char* kTypeName = "SceneFileTest::CycleB";
};

// Builds an object of its own when it starts, as a door builds its key prompt.
class Spawner : public TestComponent<Spawner> {
public:
    // Spawner has no members; its only work happens in OnInitialize.
    static constexpr const char* kTypeName = "SceneFileTest::Spawner";
    // Runs while the loader is starting the loaded objects, so the scene's object list grows
    // during that walk; each new object is appended after the loaded ones.
    void OnInitialize() override {
        // The new object is built in the owner's scene, so five Spawners give five objects all
        // named "Spawned", which the scene makes unique with " ( n)" suffixes.
        auto* spawned = new GameObject("Spawned", GetOwner()->GetScene());
        spawned->AddComponent<Tag>()->tag = "spawned";
    }
};

// Never registered: export must leave it out.
class Unregistered : public TestComponent<Unregistered> {
public:
    // Has a type name but no TypeRegistrar, so the registry cannot create it from a file and
    // export has no entry to write it under.
    static constexpr const char* kTypeName = "SceneFileTest::Unregistered";
    using TestComponent::TestComponent;
};

// Adds a sibling as it starts, as a pushed block adds its dust generator.
class Builder : public TestComponent<Builder> {
public:
    static constexpr const char* kTypeName = "SceneFileTest::Builder";
    // Adds a component to its own owner in the middle of initialisation; the added component is
    // not in the file and not in the registry.
    void OnInitialize() override { GetOwner()->AddComponent<Unregistered>(); }
};

// Built the way abilities and player controllers are: an intermediate class below the
// template, and the stored type below that.
class Ability : public TestComponent<Ability> {
public:
    // Ability is the intermediate class: ComponentTemplate is instantiated for Ability, not for
    // Dash.
    static constexpr const char* kTypeName = "SceneFileTest::Ability";
};

// DerivedComponent<Dash, Ability> places Dash below Ability; the Dash test expects Dash's type id
// to equal ComponentTemplate<Ability>::id while its name stays "SceneFileTest::Dash".
class Dash : public Components::DerivedComponent<Dash, Ability> {
public:
    static constexpr const char* kTypeName = "SceneFileTest::Dash";
    // The default 0.35 differs from the file's "0.5", so the test can tell that the file's value
    // was read.
    float length = 0.35f;
};

// Loadable from files, but not marked as components, so the editor's list of component
// types stays the game's own.
template <typename T>
void Loadable(RTTI::TypeRegistrar<T>& r) {
    // Only create is set; it default-constructs the type, which is why every test component keeps
    // a default constructor. The registry test below also relies on create to build one of each
    // type and ask its name.
    r.type.create = []() -> Components::ComponentBase* { return new T(); };
}

// Namespace-scope registrars are constructed during static initialisation, before any test runs,
// so every load below finds these types already in the registry.
const RTTI::TypeRegistrar<Counter> counterType(Counter::kTypeName,
                                               [](RTTI::TypeRegistrar<Counter>& r) {
                                                   Loadable(r);
                                                   // Registers count under the member name "count", the
                                                   // key a scene file uses inside the component's
                                                   // object, with "int" as its type string.
                                                   r.Member("count", &Counter::count, "int");
                                               });
// CycleA depends on CycleB by name; the matching registration below closes the loop.
const RTTI::TypeRegistrar<CycleA> cycleAType(CycleA::kTypeName, [](RTTI::TypeRegistrar<CycleA>& r) {
    Loadable(r);
    r.Dependency(CycleB::kTypeName);
});
const RTTI::TypeRegistrar<CycleB> cycleBType(CycleB::kTypeName, [](RTTI::TypeRegistrar<CycleB>& r) {
    // The mirror image of CycleA: with both present, each waits on the other.
    Loadable(r);
    r.Dependency(CycleA::kTypeName);
});
// The function template itself serves as the configure callback, since these types need create and
// nothing else.
const RTTI::TypeRegistrar<Spawner> spawnerType(Spawner::kTypeName, Loadable<Spawner>);
const RTTI::TypeRegistrar<Builder> builderType(Builder::kTypeName, Loadable<Builder>);
// Dash is registered under its own name, not Ability's, which is the name the loader files it
// under and export writes back.
const RTTI::TypeRegistrar<Dash> dashType(Dash::kTypeName, [](RTTI::TypeRegistrar<Dash>& r) {
    Loadable(r);
    // length is the only member, so an exported Dash holds exactly one "length" entry.
    r.Member("length", &Dash::length, "float");
});

// Returned by TagOf when the object is missing or has no Tag, so "no Tag" cannot be mistaken for a
// Tag holding any text, its default included.
constexpr const char* kNotTagged = "<no Tag>";

// Exactly as the exporter writes it: every registered member, six decimals, no final
// line end.
constexpr const char* kRoundTripScene = R"({
    "Scene Name": "RoundTrip",
    "Crate": {
        "Components::Physics": {
            "acceleration_": {
                "x": "0.000000",
                "y": "-9.810000"
            },
            "bounce_": "0.250000",
            "mass_": "3.500000",
            "rotationalVelocity_": "-45.000000",
            "velocity_": {
                "x": "1.000000",
                "y": "0.000000"
            }
        },
        "Components::Transform": {
            "rotation_": "90.000000",
            "scale_": {
                "x": "-2.000000",
                "y": "0.125000"
            },
            "translation_": {
                "x": "10.500000",
                "y": "-3.000000"
            }
        },
        "Tag": {
            "tag": "Pushable \"heavy\"\tone"
        }
    },
    "Marker": {},
    "Counted": {
        "SceneFileTest::Counter": {
            "count": "-12"
        }
    }
})";

// Helpers are static so the lambdas in table-driven cases can call them without capturing the
// fixture.
class SceneFileTest : public TestSupport::TracedTest {
protected:
    // An empty sceneName means the scene takes its name from the file; activate false loads the
    // scene without queueing it to run.
    static void Load(const std::string& fileName, const std::string& sceneName = "",
                     bool activate = true) {
        // The request is handled at once, so the scene, or its absence, can be checked on the next
        // line.
        SceneManagement::HandleLoadRequest(LoadRequest{sceneName, fileName, activate});
    }

    // Looks up by the object's current name, which after loading may carry a " ( n)" suffix.
    static std::string TagOf(Scene& scene, const std::string& objectName) {
        GameObject* object = scene.FindObject(objectName);
        Tag* tag = object ? object->GetComponent<Tag>() : nullptr;
        return tag ? tag->tag : kNotTagged;
    }

    // Names come out in the scene list's order, which is the file's order for loaded objects
    // followed by anything built later, not sorted by name.
    static std::vector<std::string> ObjectNames(Scene& scene) {
        std::vector<std::string> names;
        for (const SceneManagement::ObjectEntry& entry : scene.GetObjects()) {
            names.push_back(entry.object->GetName());
        }
        return names;
    }

    // Each search resumes one character past the last match, so overlapping matches count: "aaa"
    // in "aaaa" matches at 0 and at 1, giving 2.
    static size_t Count(const std::string& text, const std::string& part) {
        size_t count = 0;
        // The tests use this to assert a report appears exactly once, not merely at least once.
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
            ++count;
        }
        return count;
    }

    static void Contains(const std::string& text, const std::string& part) {
        // On failure prints the searched text, since the trace and output strings are long and the
        // mismatch is otherwise hard to find.
        EXPECT_NE(text.find(part), std::string::npos) << "missing: " << part << "\nin:\n" << text;
    }

    // What `action` printed on standard output.
    template <typename Action>
    static std::string Said(Action action) {
        ::testing::internal::CaptureStdout();
        // Capture begins before the action, so everything it prints lands in the captured text;
        // GetCapturedStdout ends the capture, and each capture must end before the next begins.
        action();
        return ::testing::internal::GetCapturedStdout();
    }

    // The folder the game reads from, as it appears in the refusal message for an unreadable file.
    static std::string Folder() { return Platform::WorkingFolder(); }

    // Export's temporaries are hidden files beside the scene file.
    static void ExpectNoTemporaryLeft() {
        // Every dot-named entry in the working folder counts as a leftover, so a test that calls
        // this must not create dot-named files itself.
        for (const std::string& name : TestSupport::ListFolder(".")) {
            EXPECT_NE(name[0], '.') << "a temporary file was left behind: " << name;
        }
    }
};

// ---------------------------------------------------------------------------------------
// Export

TEST_F(SceneFileTest, ExportWritesTheWorkedExample) {
    // A scene made in code has no file name, so export derives "Level1.json" from the scene name.
    Scene* scene = SceneManagement::CreateScene("Level1");
    auto* player = new GameObject("Player", scene);
    // Translation is (1, 2); rotation and scale stay at their defaults of 0 and (1, 1), and all
    // three appear in the file.
    player->AddComponent<Components::Transform>()->SetTranslation(1.0f, 2.0f);
    player->AddComponent<Tag>()->tag = "Grindable";

    // The return value is not checked here; the failure tests check it.
    SceneManagement::ExportScene("Level1");

    // The expected text fixes the format: four-space indents, members and components sorted by
    // name, each float written as a quoted string with six decimals, and no line end after the
    // closing brace.
    EXPECT_EQ(ReadFile("Level1.json"),
              "{\n"
              "    \"Scene Name\": \"Level1\",\n"
              "    \"Player\": {\n"
              "        \"Components::Transform\": {\n"
              "            \"rotation_\": \"0.000000\",\n"
              "            \"scale_\": {\n"
              "                \"x\": \"1.000000\",\n"
              "                \"y\": \"1.000000\"\n"
              "            },\n"
              "            \"translation_\": {\n"
              "                \"x\": \"1.000000\",\n"
              "                \"y\": \"2.000000\"\n"
              "            }\n"
              "        },\n"
              "        \"Tag\": {\n"
              "            \"tag\": \"Grindable\"\n"
              "        }\n"
              "    }\n"
              "}");
    // Export writes through a temporary, and none may remain after a successful write.
    EXPECT_FALSE(FileExists("Level1.json.tmp"));
}

TEST_F(SceneFileTest, ExportKeepsSceneOrderAndLeavesOutWhatIsNotSaved) {
    Scene* scene = SceneManagement::CreateScene("Mixed");
    // An explicit file name overrides the scene name, so the output goes to mixed.json, not
    // Mixed.json.
    scene->SetFileName("mixed.json");
    (new GameObject("Zed", scene))->AddComponent<Tag>()->tag = "last by name";
    auto* hidden = new GameObject("Hidden", scene);
    hidden->AddComponent<Tag>();
    // exportable false leaves Hidden out of the file even though it has a Tag.
    hidden->exportable = false;
    // An object with no components is still written, as an empty object.
    new GameObject("Empty", scene);
    // An entry with a null object is pushed straight into the list; export must skip it and report
    // it rather than dereference it.
    scene->GetObjects().push_back(SceneManagement::ObjectEntry{nullptr, "Ghost"});
    auto* body = new GameObject("Body", scene);
    // Unregistered has no registry entry, so Body's output holds only Physics and Transform, and
    // no report is made for it.
    body->AddComponent<Unregistered>();
    // Only mass_ is set; bounce_ comes out as its default of 1 in the expected text.
    body->AddComponent<Components::Physics>()->mass_ = 2.0f;
    body->AddComponent<Components::Transform>();

    SceneManagement::ExportScene("Mixed");

    EXPECT_EQ(ReadFile("mixed.json"),
              "{\n"
              "    \"Scene Name\": \"Mixed\",\n"
              "    \"Zed\": {\n"
              "        \"Tag\": {\n"
              "            \"tag\": \"last by name\"\n"
              "        }\n"
              "    },\n"
              "    \"Empty\": {},\n"
              "    \"Body\": {\n"
              "        \"Components::Physics\": {\n"
              "            \"acceleration_\": {\n"
              "                \"x\": \"0.000000\",\n"
              "                \"y\": \"0.000000\"\n"
              "            },\n"
              "            \"bounce_\": \"1.000000\",\n"
              "            \"mass_\": \"2.000000\",\n"
              "            \"rotationalVelocity_\": \"0.000000\",\n"
              "            \"velocity_\": {\n"
              "                \"x\": \"0.000000\",\n"
              "                \"y\": \"0.000000\"\n"
              "            }\n"
              "        },\n"
              "        \"Components::Transform\": {\n"
              "            \"rotation_\": \"0.000000\",\n"
              "            \"scale_\": {\n"
              "                \"x\": \"1.000000\",\n"
              "                \"y\": \"1.000000\"\n"
              "            },\n"
              "            \"translation_\": {\n"
              "                \"x\": \"0.000000\",\n"
              "                \"y\": \"0.000000\"\n"
              "            }\n"
              "        }\n"
              "    }\n"
              "}");
    // The unregistered component goes unmentioned; only the empty entry is reported.
    EXPECT_EQ(DebugTrace(),
              "Trace debug initialized.\n\n"
              "(Engine\\SceneManagement) ExportScene : Null object in scene list!\n\n");
}

TEST_F(SceneFileTest, SceneWithoutFileNameIsExportedToItsNameAndKeepsThatFile) {
    // A fresh scene has an empty file name until its first export.
    Scene* scene = SceneManagement::CreateScene("Fresh");
    SceneManagement::ExportScene("Fresh");
    // Export stores the derived file name on the scene, so later exports reuse it.
    EXPECT_EQ(scene->GetFileName(), "Fresh.json");
    EXPECT_EQ(ReadFile("Fresh.json"), "{\n    \"Scene Name\": \"Fresh\"\n}");

    // Renaming goes through a request that takes effect only in ResolveNameChanges, so the export
    // under "Renamed" must come after that call.
    SceneManagement::RequestRename(scene, "Renamed");
    SceneManagement::ResolveNameChanges();
    SceneManagement::ExportScene("Renamed");
    // The old file now holds the new name, and no Renamed.json appears: the file name stays as it
    // was set on first export.
    EXPECT_EQ(ReadFile("Fresh.json"), "{\n    \"Scene Name\": \"Renamed\"\n}");
    EXPECT_FALSE(FileExists("Renamed.json"));
}

TEST_F(SceneFileTest, ExportOfAnUnknownSceneIsReported) {
    // No scene has this name, so nothing may be written.
    SceneManagement::ExportScene("Ghost");
    EXPECT_FALSE(FileExists("Ghost.json"));
    Contains(DebugTrace(),
             "(Engine\\SceneManagement) ExportScene : Could not find scene!\n"
             "  Note: Scene name: Ghost\n\n");
}

// A failed export must not look like success: ExportScene says false, and the player or
// designer reads why on standard output whatever the trace level.
TEST_F(SceneFileTest, FailedWriteLeavesNoFileOrTheOldFileAndIsReported) {
    // prepare shapes the folder before export, fileName is the scene's target, reason is the text
    // expected in both reports, and check verifies what prepare created afterwards.
    struct Case {
        const char* name;
        std::function<void()> prepare;
        const char* fileName;
        const char* reason;
        std::function<void()> check;
    };
    const Case cases[] = {
        {"target folder does not exist", [] {}, "missing/folder/S.json", "no such file",
         [] { EXPECT_FALSE(FileExists("missing")); }},
        {"target is a folder",
         [] {
             // A folder sits where the file should go, with a file inside it, so a replace attempt
             // must fail and the inner file must survive.
             ASSERT_EQ(mkdir("S.json", 0755), 0);
             WriteFile("S.json/keep", "kept");
         },
         "S.json", "it is a folder, not a file",
         [] { EXPECT_EQ(ReadFile("S.json/keep"), "kept"); }},
    };
    // Each case gets its own scratch folder, a fresh trace and, at the end, a reset engine, so the
    // scene "S" never clashes across cases.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::ScopedWorkingDirectory scratch;
        // Level 3 makes debug messages reach the trace, so the single "Could not write" line can
        // be counted.
        TraceDebug::Initialize(3);
        c.prepare();
        SceneManagement::CreateScene("S")->SetFileName(c.fileName);
        // Starts true so a false afterwards can only have come from ExportScene.
        bool exported = true;
        const std::string said = Said([&] { exported = SceneManagement::ExportScene("S"); });
        EXPECT_FALSE(exported);
        c.check();
        ExpectNoTemporaryLeft();
        Contains(said, "Scene \"S\" was not exported to \"" + std::string(c.fileName) + "\"");
        Contains(said, c.reason);
        // Exactly one trace line per failed write; a count of 2 would mean the failure was
        // reported twice.
        EXPECT_EQ(Count(DebugTrace(),
                        "(Engine\\SceneManagement) ExportScene : Could not write "
                        "the scene file, the old file is untouched!\n"
                        "  Note: File name: " +
                            std::string(c.fileName) + ", reason: " + c.reason + "\n"),
                  1u);
        TestSupport::ResetEngineState();
    }
    // An unknown scene also returns false, and its output line names the scene since there is no
    // file name to give.
    EXPECT_EQ(Said([] { EXPECT_FALSE(SceneManagement::ExportScene("Ghost")); }),
              "Scene \"Ghost\" was not exported: there is no scene of that name\n");
}

// The file is replaced in one step, and the replacing leaves everything else as it was:
// a file that happens to carry the old temporary name, a link to the scene file, the
// file's permissions.
TEST_F(SceneFileTest, ExportReplacesTheFileAndNothingElse) {
    // The real file lives in levels/ and Level.json is a link to it, so export must write through
    // the link rather than replace it.
    ASSERT_EQ(mkdir("levels", 0755), 0);
    WriteFile("levels/Level.json", "old text");
    // Mode 0640 differs from common defaults, so a replacement file with fresh permissions would
    // be caught.
    ASSERT_EQ(chmod("levels/Level.json", 0640), 0);
    ASSERT_EQ(symlink("levels/Level.json", "Level.json"), 0);
    // A file already named Level.json.tmp must not be used as, or overwritten by, the temporary.
    WriteFile("Level.json.tmp", "somebody's notes");
    SceneManagement::CreateScene("Level")->SetFileName("Level.json");

    EXPECT_TRUE(SceneManagement::ExportScene("Level"));

    // The target behind the link receives the new text.
    EXPECT_EQ(ReadFile("levels/Level.json"), "{\n    \"Scene Name\": \"Level\"\n}");
    struct stat link {};
    ASSERT_EQ(lstat("Level.json", &link), 0);
    EXPECT_TRUE(S_ISLNK(link.st_mode)) << "the link was replaced by a file";
    struct stat target {};
    ASSERT_EQ(stat("levels/Level.json", &target), 0);
    // Masking with 07777 keeps only permission and special bits, dropping the file-type bits from
    // st_mode.
    EXPECT_EQ(target.st_mode & 07777, 0640u);
    EXPECT_EQ(ReadFile("Level.json.tmp"), "somebody's notes");
    // The levels folder must end with nothing but the scene file: no temporary left beside the
    // target either.
    EXPECT_EQ(TestSupport::ListFolder("levels"), (std::vector<std::string>{"Level.json"}));
    ExpectNoTemporaryLeft();
}

// ---------------------------------------------------------------------------------------
// Load

TEST_F(SceneFileTest, LoadThenExportGivesTheSameText) {
    // The same scene is loaded twice, once with LF and once with CRLF line ends; both must export
    // to the LF text.
    for (const char* lineEnd : {"\n", "\r\n"}) {
        SCOPED_TRACE(lineEnd[0] == '\r' ? "CRLF" : "LF");
        std::string input = kRoundTripScene;
        // The next search starts past the inserted text: for "\r\n" at index 1, the new line end
        // fills 1 and 2, so searching resumes at 3 and never finds the '\n' just inserted.
        for (size_t at = input.find('\n'); at != std::string::npos;
             at = input.find('\n', at + std::string(lineEnd).size())) {
            input.replace(at, 1, lineEnd);
        }
        WriteFile("round.json", input);
        // No scene name is requested, so the scene is named "RoundTrip" from the file.
        Load("round.json");
        Scene* scene = FindScene("RoundTrip");
        ASSERT_NE(scene, nullptr);
        // The loaded file's name is kept, so export goes back to round.json.
        EXPECT_EQ(scene->GetFileName(), "round.json");
        // "Counted" sorts before "Crate", yet stays third: objects keep the file's order.
        EXPECT_EQ(ObjectNames(*scene), (std::vector<std::string>{"Crate", "Marker", "Counted"}));
        GameObject* crate = scene->FindObject("Crate");
        EXPECT_EQ(crate->GetComponent<Components::Transform>()->translation_,
                  glm::vec2(10.5f, -3.0f));
        EXPECT_EQ(crate->GetComponent<Components::Physics>()->mass_, 3.5f);
        // Escaped quotes and a tab inside the tag survive loading as the real characters.
        EXPECT_EQ(TagOf(*scene, "Crate"), "Pushable \"heavy\"\tone");

        std::remove("round.json");  // so the comparison below sees only what export wrote
        SceneManagement::ExportScene("RoundTrip");
        // Same text byte for byte, so six-decimal floats, sorted members and escapes are written
        // exactly as the file had them.
        EXPECT_EQ(ReadFile("round.json"), kRoundTripScene);
        // Clears the scene before the CRLF pass, so that pass loads into an empty engine.
        TestSupport::ResetEngineState();
    }
}

// A loaded scene exports what its file placed, in the file's own words: not where its
// objects have moved since, not without an object play has removed, and without what code
// has built in it.
TEST_F(SceneFileTest, ALoadedSceneExportsWhatItsFilePlaced) {
    const std::string placed = R"({"Scene Name": "S",
        "Crate": {"Components::Transform": {"translation_": {"x": "3", "y": "-0.25"}}},
        "Key": {"Tag": {"tag": "Pickup", "colour": "left in by hand"}},
        "Sign": {"Tag": {"tag": "say \"hi\"\n", "size": 3, "lines": ["\u00e9", null]}}})";
    WriteFile("placed.json", placed);
    Load("placed.json");
    Scene* scene = FindScene("S");
    ASSERT_NE(scene, nullptr);
    // Moving the crate after loading must not change what is exported.
    scene->FindObject("Crate")->GetComponent<Components::Transform>()->SetTranslation(8.0f, 9.0f);
    scene->FindObject("Key")->MarkForDestruction();
    // Clears the marked object now, so Key is truly gone from the scene before export.
    scene->ClearDestroyedObjects();
    // Built in code after loading; it must not appear in the export.
    new GameObject("Spark", scene);

    EXPECT_TRUE(SceneManagement::ExportScene("S"));
    rapidjson::Document before;
    rapidjson::Document after;
    before.Parse(placed.c_str());
    after.Parse(ReadFile("placed.json").c_str());
    // Compares parsed documents, so whitespace differences do not count, but every value, its JSON
    // type and its spelling in strings must match.
    EXPECT_TRUE(after == before) << ReadFile("placed.json");
}

TEST_F(SceneFileTest, RequestedNameWinsAndTheFirstMemberIsAlwaysTheSceneName) {
    // The first member is an object, not a scene name, and the request below supplies the name.
    WriteFile("level.json", R"({"Player": {"Tag": {"tag": "lost"}}, "Door": {}})");
    const std::string said = Said([] { Load("level.json", "Named"); });
    Scene* scene = FindScene("Named");
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->GetName(), "Named");
    // Player is gone: the first member always takes the scene name's place, even when a requested
    // name makes it unneeded.
    EXPECT_EQ(ObjectNames(*scene), (std::vector<std::string>{"Door"}));
    // The lost object is named, so the designer knows what is missing and why.
    EXPECT_EQ(said,
              "Scene file \"level.json\" does not start with \"Scene Name\": its first member "
              "\"Player\" holds the scene name's place and was not loaded\n");
    Contains(DebugTrace(), "  Note: file: level.json, member: Player\n");

    // A scene-name member under another key loses nothing and is not complained about.
    WriteFile("renamed.json", R"({"Name": "Level", "Door": {}})");
    // Here the first member's key is "Name", not "Scene Name", and its string value still names
    // the scene "Level" with nothing said.
    EXPECT_EQ(Said([] { Load("renamed.json"); }), "");
    ASSERT_NE(FindScene("Level"), nullptr);
    EXPECT_EQ(ObjectNames(*FindScene("Level")), (std::vector<std::string>{"Door"}));
}

TEST_F(SceneFileTest, LoadRegistersTheSceneAndQueuesItsActivation) {
    WriteFile("a.json", R"({"Scene Name": "A", "First": {}})");
    // activate false loads the scene but queues it to pause.
    Load("a.json", "", false);
    Scene* paused = FindScene("A");
    ASSERT_NE(paused, nullptr);
    EXPECT_TRUE(paused->IsActive());  // paused only by the next deactivation pass
    // The activation pass runs first, then deactivation; only after the second pass is the scene
    // paused.
    SceneManagement::ResolveSceneActivations();
    SceneManagement::ResolveSceneDeactivations();
    EXPECT_FALSE(paused->IsActive());

    // A second load under the same name takes the name, and the scene it replaces is
    // unloaded: left running, nobody could reach it to stop it.
    Load("a.json", "", true);
    Scene* second = FindScene("A");
    EXPECT_NE(second, paused);
    SceneManagement::ResolveSceneActivations();
    SceneManagement::ResolveSceneDeactivations();
    EXPECT_TRUE(second->IsActive());
    // Still present but unloading until RemoveUnloadedScenes runs.
    EXPECT_TRUE(paused->IsUnloading());
    SceneManagement::RemoveUnloadedScenes();
    EXPECT_EQ(FindScene("A"), second);
    // Only the second scene remains in the map once the unloaded one is removed.
    EXPECT_EQ(SceneManagement::GetSceneMap().size(), 1u);
}

TEST_F(SceneFileTest, DuplicateObjectNamesAreMadeUniqueAndExportedSo) {
    // Three members share the key "Door"; each is loaded as its own object.
    WriteFile("dups.json", R"({"Scene Name": "Dups", "Door": {}, "Door": {"Tag": {"tag": "two"}},
                               "Door": {}})");
    Load("dups.json");
    Scene* scene = FindScene("Dups");
    ASSERT_NE(scene, nullptr);
    // The first keeps its name; later ones get " ( 1)" and " ( 2)" in file order.
    EXPECT_EQ(ObjectNames(*scene), (std::vector<std::string>{"Door", "Door ( 1)", "Door ( 2)"}));
    // The second Door's Tag follows it to its new name.
    EXPECT_EQ(TagOf(*scene, "Door ( 1)"), "two");

    SceneManagement::ExportScene("Dups");
    const std::string text = ReadFile("dups.json");
    // Export writes the unique names, so a reload gives the same objects without renaming.
    Contains(text, "    \"Door\": {},\n    \"Door ( 1)\": {\n");
    Contains(text, "    \"Door ( 2)\": {}\n}");
}

TEST_F(SceneFileTest, SecondComponentOfOneTypeIsReportedAsAnOverwrite) {
    // Two "Tag" keys in one object: only one Tag can be attached.
    WriteFile("twice.json",
              R"({"Scene Name": "S", "Box": {"Tag": {"tag": "first"}, "Tag": {"tag": "second"}}})");
    Load("twice.json");
    Scene* scene = FindScene("S");
    ASSERT_NE(scene, nullptr);
    // The first Tag stays; the second is refused, not swapped in.
    EXPECT_EQ(TagOf(*scene, "Box"), "first");
    EXPECT_EQ(scene->FindObject("Box")->ComponentCount(), 1u);
    // The refusal shows up in the error trace, naming the component type.
    Contains(ErrorTrace(),
             "(Engine\\GameObject) AttachNamed: Component overwrite requested, would lead to "
             "memory leak!\n"
             "  Note: Type of component being overwritten: Tag\n");
}

// A typo in a type name would otherwise take a behaviour away without a word.
TEST_F(SceneFileTest, UnknownComponentTypesAreSkippedAndSaidNamingFileAndObject) {
    // Two names that are no loadable component type, one before and one after a good Tag.
    WriteFile("unknown.json", R"({"Scene Name": "S", "Box": {
        "Components::GravityComponent": {"x": "1"}, "glm::vec2": {"x": "1"},
        "Tag": {"tag": "kept"}}})");
    const std::string said = Said([] { Load("unknown.json"); });
    Scene* scene = FindScene("S");
    ASSERT_NE(scene, nullptr);
    // Skipping unknown types does not stop the rest of the object: the Tag after them still loads.
    EXPECT_EQ(TagOf(*scene, "Box"), "kept");
    EXPECT_EQ(scene->FindObject("Box")->ComponentCount(), 1u);
    // One output line per unknown type, in file order, each naming file, object and type.
    EXPECT_EQ(said,
              "Scene file \"unknown.json\": object \"Box\" has a component of unknown type "
              "\"Components::GravityComponent\"; it was skipped\n"
              "Scene file \"unknown.json\": object \"Box\" has a component of unknown type "
              "\"glm::vec2\"; it was skipped\n");
    Contains(DebugTrace(),
             "(Engine\\SceneManagement) HandleLoadRequest : Unknown component type skipped: "
             "Components::GravityComponent\n"
             "  Note: file: unknown.json, object: Box\n");
}

// A type below an intermediate class shares the intermediate's id but keeps its own name:
// loaded under it, found by it, and written back under it.
TEST_F(SceneFileTest, TypesBelowAnIntermediateClassLoadAndExportUnderTheirOwnName) {
    WriteFile("dash.json",
              R"({"Scene Name": "S", "Drummer": {"SceneFileTest::Dash": {"length": "0.5"}}})");
    Load("dash.json");
    GameObject* drummer = FindScene("S")->FindObject("Drummer");
    auto* dash = drummer->GetComponent<Dash>();
    ASSERT_NE(dash, nullptr);
    EXPECT_EQ(dash->length, 0.5f);
    // The id is Ability's, so the component shares that id with its intermediate class while
    // keeping its own name.
    EXPECT_EQ(dash->GetTypeId(), Components::ComponentTemplate<Ability>::id);

    std::remove("dash.json");
    // The file was removed first, so the text read next is only what export wrote.
    EXPECT_TRUE(SceneManagement::ExportScene("S"));
    // The value in the file's own words: an export writes what was placed.
    Contains(ReadFile("dash.json"), "\"SceneFileTest::Dash\": {\n            \"length\": \"0.5\"");
}

// The loader files a component under the name its file gave, and export and every lookup
// use the name the component answers: the two must be one, or a loaded component would
// be exported, found and depended on under another name.
TEST(ComponentRegistry, EveryComponentTypeAnswersTheNameItIsRegisteredUnder) {
    // A plain TEST: it needs no scene or trace, only the registry filled at static initialisation.
    int components = 0;
    for (const auto& [name, type] : RTTI::GetRegistry()) {
        // Entries without a create function are not components and cannot be built, so they are
        // passed over.
        if (!type || !type->create) {
            continue;
        }
        // The unique_ptr deletes the built component at the end of each pass.
        std::unique_ptr<Components::ComponentBase> component(type->create());
        EXPECT_EQ(component->GetTypeName(), name);
        ++components;
    }
    // The six test types here give only 6; more than 20 means the game's own components were
    // checked too.
    EXPECT_GT(components, 20);
}

TEST_F(SceneFileTest, ComponentsInitialiseAfterTheirDependencies) {
    // "Components::Physics" sorts before "Components::Transform", yet must start second:
    // it takes its starting position from the transform.
    WriteFile("deps.json", R"({"Scene Name": "S", "Mover": {
        "Components::Physics": {},
        "Components::Transform": {"translation_": {"x": "3", "y": "4"}}}})");
    // No object requested, so the loader alone must order Transform before Physics.
    Load("deps.json");
    GameObject* mover = FindScene("S")->FindObject("Mover");
    auto* physics = mover->GetComponent<Components::Physics>();
    EXPECT_TRUE(physics->IsInitialized());
    EXPECT_EQ(mover->GetTransform(), mover->GetComponent<Components::Transform>());
    // The previous translation equals the file's (3, 4) only if Physics started after the
    // Transform was read.
    EXPECT_EQ(physics->GetPreviousTranslation(), glm::vec2(3.0f, 4.0f));
    // The trace holds nothing but its opening line: no dependency error was reported.
    EXPECT_EQ(DebugTrace(), "Trace debug initialized.\n\n");
}

TEST_F(SceneFileTest, MissingDependencyIsReportedAndTheComponentInitialisedAnyway) {
    // Physics with no Transform, and a later object that must load regardless.
    WriteFile("alone.json", R"({"Scene Name": "S", "Loner": {"Components::Physics": {}},
                                "After": {"Tag": {}}})");
    Load("alone.json");
    Scene* scene = FindScene("S");
    // Physics starts anyway despite the missing dependency.
    EXPECT_TRUE(scene->FindObject("Loner")->GetComponent<Components::Physics>()->IsInitialized());
    // The fault on Loner does not block initialisation of later objects.
    EXPECT_TRUE(scene->FindObject("After")->GetComponent<Tag>()->IsInitialized());
    EXPECT_EQ(DebugTrace(),
              "Trace debug initialized.\n\n"
              "(Engine\\SceneManagement) HandleLoadRequest : Error in deserialization: component "
              "dependencies not found! Component name: Components::Physics\n"
              "  Note: Dependency not found: Components::Transform\n\n");
}

TEST_F(SceneFileTest, CircularDependencyLeavesTheCycleUninitialised) {
    // CycleA and CycleB wait on each other; the Tag beside them has no dependencies.
    WriteFile("cycle.json", R"({"Scene Name": "S",
        "Knot": {"SceneFileTest::CycleA": {}, "SceneFileTest::CycleB": {}, "Tag": {}},
        "After": {"Tag": {}}})");
    Load("cycle.json");
    Scene* scene = FindScene("S");
    GameObject* knot = scene->FindObject("Knot");
    // Neither member of the cycle is ever initialised.
    EXPECT_FALSE(knot->GetComponent<CycleA>()->IsInitialized());
    EXPECT_FALSE(knot->GetComponent<CycleB>()->IsInitialized());
    // The Tag on the same object still starts: the cycle leaves only its own members
    // uninitialised.
    EXPECT_TRUE(knot->GetComponent<Tag>()->IsInitialized());
    EXPECT_TRUE(scene->FindObject("After")->GetComponent<Tag>()->IsInitialized());
    // One report for the cycle, not one per component in it.
    EXPECT_EQ(DebugTrace(),
              "Trace debug initialized.\n\n"
              "(Engine\\SceneManagement) HandleLoadRequest : Either component dependencies were "
              "not met, or circular dependency occured!\n\n");
}

// Objects built while the loaded ones start are not the loader's to start: they arrive
// started, and must not upset the walk over the loaded objects.
TEST_F(SceneFileTest, ObjectsBuiltDuringInitialisationAreLeftAlone) {
    // Five Spawners, each of which builds one object when it starts.
    WriteFile("spawn.json", R"({"Scene Name": "S", "A": {"SceneFileTest::Spawner": {}},
        "B": {"SceneFileTest::Spawner": {}}, "C": {"SceneFileTest::Spawner": {}},
        "D": {"SceneFileTest::Spawner": {}}, "E": {"SceneFileTest::Spawner": {}}})");
    Load("spawn.json");
    Scene* scene = FindScene("S");
    ASSERT_NE(scene, nullptr);
    // Exactly five Spawned objects, after the loaded ones: each Spawner started once, and the
    // appended objects did not disturb the walk.
    EXPECT_EQ(ObjectNames(*scene),
              (std::vector<std::string>{"A", "B", "C", "D", "E", "Spawned", "Spawned ( 1)",
                                        "Spawned ( 2)", "Spawned ( 3)", "Spawned ( 4)"}));
    for (const char* name : {"A", "B", "C", "D", "E"}) {
        EXPECT_TRUE(scene->FindObject(name)->GetComponent<Spawner>()->IsInitialized()) << name;
    }
    // The last built object carries the Tag set in OnInitialize.
    EXPECT_EQ(TagOf(*scene, "Spawned ( 4)"), "spawned");
    EXPECT_EQ(DebugTrace(), "Trace debug initialized.\n\n");
}

// The sibling arrives started; the loader once counted it as a component that never
// started and reported a dependency cycle.
TEST_F(SceneFileTest, ComponentsAddedByAStartingComponentAreNotTakenForACycle) {
    WriteFile("builder.json",
              R"({"Scene Name": "S", "Block": {"SceneFileTest::Builder": {}, "Tag": {}}})");
    Load("builder.json");
    GameObject* block = FindScene("S")->FindObject("Block");
    ASSERT_NE(block->GetComponent<Unregistered>(), nullptr);
    // The added component reports itself initialised, though the loader never started it.
    EXPECT_TRUE(block->GetComponent<Unregistered>()->IsInitialized());
    EXPECT_TRUE(block->GetComponent<Tag>()->IsInitialized());
    // No cycle report in the trace.
    EXPECT_EQ(DebugTrace(), "Trace debug initialized.\n\n");
}

// Each file is broken in one place. A file that cannot be read as a scene creates none;
// otherwise the bad part is skipped with a report and the rest ("Good") still loads.
TEST_F(SceneFileTest, BadInputIsReportedAndNeverCrashes) {
    using Check = std::function<void(Scene&)>;
    // text null means no file is written; report is text the trace must contain; check null means
    // no scene may exist afterwards.
    struct Case {
        const char* name;
        const char* text;  // null: no file at all
        const char* report;
        Check check;  // null: no scene may be made
    };
    // goodKept confirms that "Good", placed after the fault, still loaded its Tag.
    const auto goodKept = [](Scene& scene) { EXPECT_EQ(TagOf(scene, "Good"), "kept"); };
    // tagDefault confirms that a tag of the wrong JSON type leaves the Tag at its default rather
    // than converting it.
    const auto tagDefault = [](Scene& scene) { EXPECT_EQ(TagOf(scene, "Good"), Tag::kDefaultTag); };
    const Case cases[] = {
        {"missing file", nullptr, "HandleLoadRequest : Failed to open file bad.json\n", nullptr},
        {"does not parse", R"({"Scene Name": "Bad", "Good": {)",
         "HandleLoadRequest : Scene file does not parse, no scene created: bad.json", nullptr},
        {"empty file", "", "Scene file does not parse", nullptr},
        {"root is an array", R"(["Scene Name", "Bad"])",
         "HandleLoadRequest : Scene file root is not an object, no scene created: bad.json",
         nullptr},
        {"root is a string", R"("Bad")", "Scene file root is not an object", nullptr},
        {"no scene name", R"({"Scene Name": {"Tag": {}}, "Good": {}})",
         "HandleLoadRequest : Scene file has no scene name and none was requested: bad.json",
         nullptr},
        {"empty root", "{}", "Scene file has no scene name", nullptr},
        {"object is a string",
         R"({"Scene Name": "Bad", "Broken": "x", "Good": {"Tag": {"tag": "kept"}}})",
         "HandleLoadRequest : Object value is not an object, object skipped!\n"
         "  Note: Object: Broken\n",
         [&](Scene& scene) {
             // Objects after the bad one still load.
             goodKept(scene);
             // The bad object is skipped outright, not made as an empty object.
             EXPECT_EQ(scene.FindObject("Broken"), nullptr);
         }},
        {"object is an array",
         R"({"Scene Name": "Bad", "Broken": [{}], "Good": {"Tag": {"tag": "kept"}}})",
         "Object value is not an object", goodKept},
        {"component is a string",
         R"({"Scene Name": "Bad", "Good": {"Tag": "x", "Components::Transform": {"rotation_": "5"}}})",
         "HandleLoadRequest : Component value is not an object, component skipped!\n"
         "  Note: Object: Good, component: Tag\n",
         [](Scene& scene) {
             // The Tag given as a string is skipped, so Good has no Tag at all.
             EXPECT_EQ(TagOf(scene, "Good"), kNotTagged);
             // The Transform beside the bad Tag is still read: rotation 5 from the file.
             EXPECT_EQ(scene.FindObject("Good")->GetTransform()->GetRotation(), 5.0f);
         }},
        {"leaf is a number", R"({"Scene Name": "Bad", "Good": {"Tag": {"tag": 5}}})",
         "(Engine\\RTTI) Deserialize : ", tagDefault},
        {"leaf is a boolean", R"({"Scene Name": "Bad", "Good": {"Tag": {"tag": true}}})",
         "(Engine\\RTTI) Deserialize : ", tagDefault},
        {"leaf is an array", R"({"Scene Name": "Bad", "Good": {"Tag": {"tag": ["kept"]}}})",
         "(Engine\\RTTI) Deserialize : ", tagDefault},
        {"leaf is null", R"({"Scene Name": "Bad", "Good": {"Tag": {"tag": null}}})",
         "(Engine\\RTTI) Deserialize : ", tagDefault},
        {"abc for an int",
         R"({"Scene Name": "Bad", "Good": {"SceneFileTest::Counter": {"count": "abc"},
                                           "Tag": {"tag": "kept"}}})",
         "(Engine\\RTTI) Deserialize : ",
         [&](Scene& scene) {
             goodKept(scene);
             // "abc" does not read as an int, so count keeps its marker default of 7.
             EXPECT_EQ(scene.FindObject("Good")->GetComponent<Counter>()->count, 7);
         }},
        {"text for a vector",
         R"({"Scene Name": "Bad", "Good": {"Components::Transform": {"scale_": "big",
                                                                     "rotation_": "5"}}})",
         "(Engine\\RTTI) Deserialize : Non-object type has no from-string func!",
         [](Scene& scene) {
             // scale_ is a vector given as plain text; the reading fails for that member only.
             auto* transform = scene.FindObject("Good")->GetComponent<Components::Transform>();
             // Scale keeps its default (1, 1), while rotation_ in the same component is still read
             // as 5.
             EXPECT_EQ(transform->scale_, glm::vec2(1.0f, 1.0f));
             EXPECT_EQ(transform->rotation_, 5.0f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::ScopedWorkingDirectory scratch;
        TraceDebug::Initialize(3);
        // For the missing-file case nothing is written, so the load finds no file.
        if (c.text) {
            WriteFile("bad.json", c.text);
        }
        Load("bad.json");
        Contains(DebugTrace(), c.report);
        // Every case that makes a scene names it "Bad", so one lookup serves all.
        Scene* scene = FindScene("Bad");
        if (c.check) {
            ASSERT_NE(scene, nullptr);
            c.check(*scene);
        } else {
            // A refused file leaves the scene map empty: no partly loaded scene.
            EXPECT_TRUE(SceneManagement::GetSceneMap().empty());
        }
        // Reset before the next case so its scene map starts empty.
        TestSupport::ResetEngineState();
    }
}

// Every fault below is also in the trace, which shipped builds leave out: standard output
// is all a designer sees. Each case says one line, naming the file, the object and the
// member, however often the file repeats the fault; a clean file says nothing.
TEST_F(SceneFileTest, FaultsInAFileAreSaidOnceNamingFileObjectAndMember) {
    // text is a std::string so the binary case can hold a zero byte; requestedName is passed to
    // Load as the scene name.
    struct Case {
        const char* name;
        std::string text;
        const char* requestedName;
        std::string said;   // empty: nothing may be said
        const char* trace;  // in the debug trace too; null for the clean file
    };
    // Shared prefix for file-level messages; box adds the object and component for member-level
    // ones.
    const std::string in = "Scene file \"bad.json\"";
    const std::string box = in + ": object \"Box\", component ";
    // The clean case holds values that must pass silently: fractional and negative numbers, an
    // in-range group and frame, non-ASCII tag text, named sounds, and an Animation with no
    // members.
    const Case cases[] = {
        {"clean", R"({"Scene Name": "Clean",
            "Box": {"Components::Transform": {"translation_": {"x": "1.5", "y": "-2"}},
                    "Components::Collider": {"group": "3"},
                    "Components::Animation": {"frameIndex_": "3", "frameCount_": "4"},
                    "Tag": {"tag": "Café ♫"}},
            "Music": {"SoundEmitter": {"SoundName": "QV_Music_FunkTheme"}},
            "Quiet": {"SoundEmitter": {"SoundName": "No_Sound"}},
            "Still": {"Components::Animation": {}}})",
         "", "", nullptr},
        {"an object where the name belongs", R"({"Player": {"Tag": {}}, "Box": {}})", "Named",
         in + " does not start with \"Scene Name\": its first member \"Player\" holds the scene "
              "name's place and was not loaded",
         "First member is not the scene name, it was not loaded!"},
        {"a name that is not text, under a requested name",
         R"({"Scene Name": {"Tag": {}}, "Box": {}})", "Named",
         in + " has a \"Scene Name\" that is not text but an object; it was ignored",
         "Scene name member is not a string, it was ignored!"},
        {"a name that is not text", R"({"Scene Name": 5, "Box": {}})", "",
         in + " has a \"Scene Name\" that is not text but a number; no scene was loaded from it",
         "Scene file has no scene name and none was requested: bad.json"},
        {"a second name", R"({"Scene Name": "A", "Box": {}, "Scene Name": "B", "Scene Name": "C"})",
         "",
         in + " has a \"Scene Name\" that is not its first member; only the first member names "
              "the scene, and this one was ignored",
         "Scene name member after the first member, not the name!"},
        {"binary junk",
         std::string("\0\x01\x7f"
                     "ELF\x02\x01",
                     8),
         "",
         in + " is not a scene file: it is not text (byte 0x00 at offset 0); no scene was loaded "
              "from it",
         "Scene file is not text, no scene created: bad.json"},
        {"a control byte after text", std::string("{\"Scene Name\": \"A\",\x1b[0m}"), "",
         in + " is not a scene file: it is not text (byte 0x1B at offset 19); no scene was "
              "loaded from it",
         "Note: byte 0x1B at offset 19"},
        {"unknown member, twice",
         R"({"Scene Name": "A", "Box": {"Tag": {"tag": "x", "colour": "red", "colour": "red"}}})",
         "", box + "\"Tag\", member \"colour\": no such member; it was skipped",
         "Member is not on type! member: colour"},
        {"NaN",
         R"({"Scene Name": "A", "Box": {"Components::Transform": {"translation_": {"x": "nan"}}}})",
         "",
         box + "\"Components::Transform\", member \"translation_.x\": \"nan\" is not a finite "
               "number; the default was kept",
         "Could not read member value, member keeps its value!"},
        {"too large for a float",
         R"({"Scene Name": "A", "Box": {"Components::Transform": {"rotation_": "1e39"}}})", "",
         box + "\"Components::Transform\", member \"rotation_\": \"1e39\" is not a finite "
               "number; the default was kept",
         "member: rotation_, text: 1e39"},
        {"collision group out of range",
         R"({"Scene Name": "A", "Box": {"Components::Collider": {"group": "99"}}})", "",
         box + "\"Components::Collider\", member \"group\": 99 is outside the collision groups 0 "
               "to 3; the collider collides with nothing",
         "Member value read but cannot work!\n  Note: member: group, 99 is outside"},
        {"no sound name", R"({"Scene Name": "A", "Box": {"SoundEmitter": {}}})", "",
         box + "\"SoundEmitter\", member \"SoundName\": names no sound; nothing will play",
         "member: SoundName, names no sound"},
        {"a sound the game does not have",
         R"({"Scene Name": "A", "Box": {"SoundEmitter": {"SoundName": "Theme"}}})", "",
         box + "\"SoundEmitter\", member \"SoundName\": \"Theme\" is not a sound of the game; "
               "nothing will play",
         "member: SoundName, \"Theme\" is not a sound"},
        {"animation frame out of range",
         R"({"Scene Name": "A", "Box": {"Components::Animation": {"frameIndex_": "4",
                                                                  "frameCount_": "4"}}})",
         "",
         box + "\"Components::Animation\", member \"frameIndex_\": frame 4 is not one of its 4 "
               "frames",
         "member: frameIndex_, frame 4"},
        {"invalid UTF-8 in a value",
         "{\"Scene Name\": \"A\", \"Box\": {\"Tag\": {\"tag\": \"Caf\xe9\"}}}", "",
         box + "\"Tag\", member \"tag\": not valid UTF-8 (byte 0xE9 at offset 3); it was read as "
               "it is",
         "Text is not valid UTF-8, member read as it is!"},
        {"invalid UTF-8 in an object's name", "{\"Scene Name\": \"A\", \"Bo\xffx\": {}}", "",
         in + ": object \"Bo\\xFFx\": its name is not valid UTF-8 (byte 0xFF at offset 2); it was "
              "read as it is",
         "Object name is not valid UTF-8, read as it is!"},
    };
    // Each case runs in its own folder with a fresh trace, so one case's output never leaks into
    // the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::ScopedWorkingDirectory scratch;
        TraceDebug::Initialize(3);
        WriteFile("bad.json", c.text);
        // Duplicate faults in a case, as with three "Scene Name" keys or "colour" twice, must
        // still give a single line.
        const std::string said = Said([&] { Load("bad.json", c.requestedName); });
        // Each said line ends in a newline; an empty expectation means nothing at all was printed.
        EXPECT_EQ(said, c.said.empty() ? c.said : c.said + "\n");
        // The clean case has no trace text to look for.
        if (c.trace) {
            Contains(DebugTrace(), c.trace);
        }
        TestSupport::ResetEngineState();
    }
}

}  // namespace

namespace {

// Files that cannot be a scene are refused before they are read whole, and the refusal is
// one line on standard output naming the file and the folder the game read from.
TEST_F(SceneFileTest, FilesThatCannotBeReadAreRefusedWithOneLine) {
    // prepare makes the unreadable situation; said is the reason in parentheses, after the file
    // and folder.
    struct Case {
        const char* name;
        std::function<void()> prepare;
        std::string said;  // after the file's name and the folder
    };
    const Case cases[] = {
        {"missing", [] {}, "(no such file)"},
        {"a folder", [] { ASSERT_EQ(mkdir("bad.json", 0755), 0); }, "(it is a folder, not a file)"},
        {"over 64 MB",
         [] {
             // Sparse: no disk space is used, but the size says 65 MB.
             WriteFile("bad.json", "{}");
             // Grows the file to 65 × 1024 × 1024 = 68,157,440 bytes, one MiB past 64 MiB, without
             // writing the data.
             ASSERT_EQ(truncate("bad.json", 65ll * 1024 * 1024), 0);
         },
         "(larger than 64 MB)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::ScopedWorkingDirectory scratch;
        TraceDebug::Initialize(3);
        c.prepare();
        // A requested name is given, so a missing name cannot be the reason for refusal.
        const std::string said = Said([] { Load("bad.json", "Bad"); });
        // One line: file name, the folder it was read from, the reason, and that no scene was
        // loaded.
        EXPECT_EQ(said, "Scene file \"bad.json\" cannot be read from " + Folder() + " " + c.said +
                            "; no scene was loaded from it\n");
        // All three refusals give the same trace line; only standard output tells them apart.
        Contains(DebugTrace(), "HandleLoadRequest : Failed to open file bad.json\n");
        EXPECT_TRUE(SceneManagement::GetSceneMap().empty());
        TestSupport::ResetEngineState();
    }

    // The text is 15 characters long and stops after the colon and space, so the parse fails at
    // offset 15, the end of the text.
    WriteFile("broken.json", R"({"Scene Name": )");
    const std::string said = Said([] { Load("broken.json"); });
    // Invalid JSON reports a parse message with an offset instead of the "cannot be read" line.
    Contains(said, "Scene file \"broken.json\" is not valid JSON: ");
    Contains(said, "(offset 15); no scene was loaded from it\n");
}

}  // namespace
