// The editor over the running game, worked with the mouse and the keyboard as a level
// designer works it: F1, clicks on its windows' controls (found through the places the
// windows note while the tests record them), typed text and Enter. The game underneath is
// the fixture stage with both players, so every check of where the input goes is made on
// a player who would move.
#include <GL/glew.h>
#include <SDL.h>
#include <gtest/gtest.h>
#include <imgui.h>
#include <rapidjson/document.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <csignal>
#include <string>
#include <utility>

#include "Editor/Editor.h"
#include "Editor/EditorInterface.h"
#include "Editor/PlacedEdits.h"
#include "Editor/Places.h"
#include "Engine/Camera.h"
#include "Engine/Engine.h"
#include "Engine/EventManager.h"
#include "Engine/GameStateManager.h"
#include "Engine/InputSystem.h"
#include "Engine/SceneManagement.h"
#include "Engine/System.h"
#include "Engine/Transform.h"
#include "Engine/WindowManagement.h"
#include "Graphics/GraphicsResources.h"
#include "Graphics/Sprite.h"
#include "Graphics/Texture.h"
#include "Physics/Physics.h"
#include "Platform/Mouse.h"
#include "ReplayHarness.h"
#include "TestSupport.h"

namespace {
using namespace Replay;
using EditorGui::Places;
using SceneManagement::FindScene;

constexpr const char* kDrummer = "drummerPlayer";

// Every leaf where two scene files differ, as "path: was -> is" ("-" for missing), whatever
// the order of their members.
void Differences(const rapidjson::Value& was, const rapidjson::Value& is, const std::string& path,
                 std::vector<std::string>& found) {
    const auto text = [](const rapidjson::Value& value) -> std::string {
        return value.IsString() ? value.GetString() : "{...}";
    };
    if (!was.IsObject() || !is.IsObject()) {
        if (was != is) {
            found.push_back(path + ": " + text(was) + " -> " + text(is));
        }
        return;
    }
    for (auto member = was.MemberBegin(); member != was.MemberEnd(); ++member) {
        const std::string at = path + "/" + member->name.GetString();
        const auto other = is.FindMember(member->name);
        if (other == is.MemberEnd()) {
            found.push_back(at + ": " + text(member->value) + " -> -");
        } else {
            Differences(member->value, other->value, at, found);
        }
    }
    for (auto member = is.MemberBegin(); member != is.MemberEnd(); ++member) {
        if (!was.HasMember(member->name)) {
            found.push_back(path + "/" + member->name.GetString() + ": - -> " +
                            text(member->value));
        }
    }
}

std::vector<std::string> Differences(const std::string& was, const std::string& is) {
    rapidjson::Document before;
    rapidjson::Document after;
    before.Parse(was.c_str());
    after.Parse(is.c_str());
    if (!before.IsObject() || !after.IsObject()) {
        return {"not both scene files"};
    }
    std::vector<std::string> found;
    Differences(before, after, "", found);
    return found;
}

// The GL state the GUI changes to draw itself, as glGet reports it.
std::vector<int> GlState() {
    std::vector<int> state;
    const auto get = [&state](GLenum name, int count = 1) {
        std::array<GLint, 4> values{};
        glGetIntegerv(name, values.data());
        state.insert(state.end(), values.begin(), values.begin() + count);
    };
    get(GL_ACTIVE_TEXTURE);
    get(GL_CURRENT_PROGRAM);
    get(GL_TEXTURE_BINDING_2D);
    get(GL_SAMPLER_BINDING);
    get(GL_ARRAY_BUFFER_BINDING);
    get(GL_ELEMENT_ARRAY_BUFFER_BINDING);
    get(GL_VERTEX_ARRAY_BINDING);
    get(GL_POLYGON_MODE, 2);
    get(GL_VIEWPORT, 4);
    get(GL_SCISSOR_BOX, 4);
    for (GLenum blend : {GL_BLEND_SRC_RGB, GL_BLEND_DST_RGB, GL_BLEND_SRC_ALPHA, GL_BLEND_DST_ALPHA,
                         GL_BLEND_EQUATION_RGB, GL_BLEND_EQUATION_ALPHA}) {
        get(blend);
    }
    for (GLenum on : {GL_BLEND, GL_CULL_FACE, GL_DEPTH_TEST, GL_SCISSOR_TEST}) {
        state.push_back(glIsEnabled(on));
    }
    return state;
}

// Reads the GL state as the game's drawing leaves it and again after the GUI has drawn.
struct GlWatch {
    void Before(EventSystem::DebugGraphicsUpdateEvent* /*event*/) { before = GlState(); }
    void After(EventSystem::LateUpdateEvent* /*event*/) {
        after = GlState();
        guiDrew = ImGui::GetDrawData() && ImGui::GetDrawData()->CmdListsCount > 0;
    }
    std::vector<int> before;
    std::vector<int> after;
    bool guiDrew = false;
};

class EditorTest : public ReplayTest {
protected:
    void SetUp() override {
        ReplayTest::SetUp();
        // Copies, not links: an export from the editor must never reach the fixtures.
        for (const char* file : {"Stage.json", "OutcomeStage.json"}) {
            TestSupport::WriteFile(
                file,
                TestSupport::ReadFile(TestSupport::FixturePath(std::string("scenes/") + file)));
        }
        EditorGui::SetRecordingPlaces(true);
        editor = SystemManagement::GetSystemByName<Editor>("Editor");
        ASSERT_NE(editor, nullptr);
    }
    void TearDown() override {
        EditorGui::SetRecordingPlaces(false);
        SDL_SetModState(KMOD_NONE);
        Platform::ClearMouseOverride();
        ReplayTest::TearDown();
    }

    void PressF1() {
        SetKey(Editor::kToggleScancode, true);
        Frame();
        SetKey(Editor::kToggleScancode, false);
        Frame();
    }
    void Show() {
        if (!editor->IsShown()) {
            PressF1();
        }
        Frame();
    }
    bool Has(const std::string& place) const { return Places().count(place) != 0; }
    // The pointer over a control, `across` of the way into it from its left edge; one frame
    // lets the GUI see it there (and take the input).
    void MoveTo(const std::string& place, float across = 0.5f) {
        // A window a click has just opened shows a few frames later, and is laid out in
        // the frame after it first appears.
        if (!Has(place)) {
            RunUntil([&] { return Has(place); }, 5);
            Frame();
        }
        ASSERT_TRUE(Has(place)) << "no control drawn at " << place;
        const EditorGui::Place& p = Places().at(place);
        Platform::SetMouseOverride(static_cast<int>(p.x + p.width * across),
                                   static_cast<int>(p.y + p.height / 2.0f));
        Frame();
    }
    void MoveAway() {
        // The middle of the screen: no editor window lies there.
        Platform::SetMouseOverride(600, 420);
        Frame();
    }
    void Click(const std::string& place, float across = 0.5f,
               Platform::MouseButton button = Platform::MouseButton::kLeft) {
        MoveTo(place, across);
        Platform::PressMouseButton(button);
        Frame();
        Platform::ReleaseMouseButton(button);
        // The release shows one frame late; a window or menu it opens is laid out in the
        // frame after it appears.
        Run(3);
    }
    // A tree node opens on its arrow and its label, not on the rest of its row.
    void Open(const std::string& place) { Click(place, 0.03f); }
    // A click on the game, away from every window: closes an open menu.
    void Dismiss() {
        MoveAway();
        Platform::PressMouseButton(Platform::MouseButton::kLeft);
        Frame();
        Platform::ReleaseMouseButton(Platform::MouseButton::kLeft);
        Run(3);
    }
    void RightClick(const std::string& place) { Click(place, 0.3f, Platform::MouseButton::kRight); }
    // Queues the characters as the keyboard sends them, for the next frame to take.
    static void PushText(const std::string& text) {
        for (char c : text) {
            SDL_Event event{};
            event.type = SDL_TEXTINPUT;
            event.text.text[0] = c;
            SDL_PushEvent(&event);
        }
    }
    static void PushKeyEvent(SDL_Keycode key, bool down) {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.keysym.sym = key;
        SDL_PushEvent(&event);
    }
    // A whole word between two frames, as a fast typist at a low frame rate gives it.
    void Type(const std::string& text) {
        PushText(text);
        Frame();
    }
    void PressKey(SDL_Keycode key) {
        for (bool down : {true, false}) {
            PushKeyEvent(key, down);
            Frame();
        }
    }
    // Clicks into a text field and empties it.
    void Clear(const std::string& field, float across = 0.2f) {
        Click(field, across);
        SDL_SetModState(KMOD_LCTRL);
        PressKey(SDLK_a);
        SDL_SetModState(KMOD_NONE);
        PressKey(SDLK_BACKSPACE);
    }
    // Clicks into a text field, replaces its text and commits it with Enter.
    void Enter(const std::string& field, const std::string& text, float across = 0.2f) {
        Clear(field, across);
        Type(text);
        PressKey(SDLK_RETURN);
    }
    void Save() {
        Click("Main Menu/File");
        Click("Main Menu/File/Save");
    }
    void ShowInspectorOn(const std::string& sceneName) {
        Click("Main Menu/Windows");
        Click("Main Menu/Windows/Object Inspector");
        Click("Object Inspector/Select a Scene to Edit");
        Click("Object Inspector/Select a Scene to Edit/" + sceneName);
    }
    // A close request with a key press queued behind it; true when the game loop ends.
    bool Closes() {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
        PushKey(Keys::kD, true);
        for (int frame = 0; frame < 3; ++frame) {
            if (GameEngineUpdate()) {
                return true;
            }
        }
        return false;
    }
    std::string Message() const { return editor->Windows().Message(); }

    Editor* editor = nullptr;
};

TEST_F(EditorTest, F1ShowsAndHidesTheEditorWhileTheGuiFrameRunsEveryFrame) {
    Load("Stage.json");
    const int start = ImGui::GetFrameCount();
    Run(5);
    EXPECT_EQ(ImGui::GetFrameCount(), start + 5) << "the GUI frame runs while hidden";
    EXPECT_FALSE(editor->IsShown());
    EXPECT_TRUE(Places().empty()) << "no window is drawn while hidden";

    PressF1();
    EXPECT_TRUE(editor->IsShown());
    Frame();
    EXPECT_TRUE(Has("Scene Management/New Scene"));
    EXPECT_TRUE(Has("Scene Management/Stage")) << "the scene list shows the loaded level";

    // Held down, the key toggles once.
    SetKey(Editor::kToggleScancode, true);
    Run(10);
    EXPECT_FALSE(editor->IsShown());
    SetKey(Editor::kToggleScancode, false);
    Frame();
    EditorGui::SetRecordingPlaces(false);
    EditorGui::SetRecordingPlaces(true);
    const int hiddenFrom = ImGui::GetFrameCount();
    Run(3);
    EXPECT_EQ(ImGui::GetFrameCount(), hiddenFrom + 3);
    EXPECT_TRUE(Places().empty());
    EXPECT_FALSE(editor->HasCapturedInput());
}

// The game gets every key while the GUI wants none, and none while it wants them.
TEST_F(EditorTest, TheInputGoesToTheGuiOnlyWhileItWantsIt) {
    Load("Stage.json");
    Show();
    const auto walk = [&](int frames) {
        const float x = Position(kDrummer).x;
        Run(frames, Hold(Keys::kD, 0, frames));
        return Position(kDrummer).x - x;
    };

    MoveTo("Scene Management/Stage");
    EXPECT_TRUE(editor->HasCapturedInput());
    EXPECT_FLOAT_EQ(walk(20), 0.0f) << "the pointer rests on a window: the drummer stays";

    MoveAway();
    EXPECT_FALSE(editor->HasCapturedInput());
    EXPECT_GT(walk(20), 0.5f) << "away from the windows the drummer runs";

    // Typing a name: the letters land in the field, the drummer does not run on D.
    Click("Scene Management/New Scene");
    ASSERT_TRUE(Has("New Scene/New Scene Name: "));
    Click("New Scene/New Scene Name: ", 0.2f);
    MoveAway();
    EXPECT_TRUE(editor->HasCapturedInput()) << "a field being typed in keeps the keyboard";
    const float before = Position(kDrummer).x;
    SetKey(Keys::kD, true);
    Type("dd");
    EXPECT_FALSE(InputHandling::InputSystem::IsKeyDown(Keys::kD));
    EXPECT_FLOAT_EQ(Position(kDrummer).x, before);

    // F1 hides the editor even from inside the field; the game has the keys back at once.
    PressF1();
    EXPECT_FALSE(editor->IsShown());
    Run(20);
    EXPECT_FALSE(editor->HasCapturedInput());
    EXPECT_GT(Position(kDrummer).x, before + 0.5f);
}

// Every word the input system hears of who holds the input.
struct InputNews {
    void Heard(InputTargetEvent* /*event*/) { ++count; }
    int count = 0;
};

// A window in the background runs no frame of the game and its event queue waits for its
// return, however long that is: the editor adds nothing to the queue meanwhile. What
// changed while away (F1 hid the editor) reaches the input system once, on return.
TEST_F(EditorTest, APausedWindowQueuesNothingAndAChangeMadeMeanwhileArrivesOnceOnReturn) {
    Load("Stage.json");
    Show();
    MoveTo("Scene Management/Stage");
    auto* input = SystemManagement::GetSystemByName<InputHandling::InputSystem>("Input");
    auto* window = SystemManagement::GetSystemByName<WindowSystem::WindowManagement>("Window");
    ASSERT_TRUE(input && window);
    ASSERT_TRUE(editor->HasCapturedInput() && input->EditorHasInput());
    // Outlives the test, which may stop half-way: the engine's last frames still deliver.
    static InputNews news;
    news.count = 0;
    Connect(&news, &InputNews::Heard);

    // Another window takes the focus, as alt-tab would.
    SDL_Window* other = SDL_CreateWindow("Elsewhere", 0, 0, 64, 64, 0);
    ASSERT_NE(other, nullptr) << SDL_GetError();
    SDL_SetWindowInputFocus(other);
    ASSERT_TRUE(RunUntil([&] { return window->IsPaused(); }, 50));
    const size_t queued = GlobalEventManager().PendingEventCount();
    PressF1();
    Run(120);
    EXPECT_FALSE(editor->IsShown());
    EXPECT_EQ(GlobalEventManager().PendingEventCount(), queued) << "two seconds away";
    EXPECT_EQ(news.count, 0);

    SDL_SetWindowInputFocus(window->GetWindow());
    EXPECT_TRUE(RunUntil([&] { return !window->IsPaused(); }, 50));
    SDL_DestroyWindow(other);
    Run(2);
    EXPECT_EQ(news.count, 1);
    EXPECT_FALSE(input->EditorHasInput());
    SetKey(Keys::kD, true);
    Frame();
    EXPECT_TRUE(InputHandling::InputSystem::IsKeyDown(Keys::kD)) << "the game has the keys back";
    Disconnect(&news);
    Frame();
}

// Closing the window ends the game, whoever takes the window's events that frame.
TEST_F(EditorTest, ClosingTheWindowEndsTheGameWithOrWithoutTheGuiHoldingTheInput) {
    Load("Stage.json");
    Show();
    MoveTo("Scene Management/Stage");
    ASSERT_TRUE(editor->HasCapturedInput());
    EXPECT_TRUE(Closes()) << "the GUI holds the input";
}

TEST_F(EditorTest, ClosingTheWindowEndsTheGameWhileTheGameHasTheInput) {
    Load("Stage.json");
    ASSERT_FALSE(editor->HasCapturedInput());
    EXPECT_TRUE(Closes());
}

// The whole road of a new level: made, filled, exported, unloaded and loaded back from its
// file, all through the windows.
TEST_F(EditorTest, ASceneBuiltInTheWindowsExportsAndLoadsBackAsEdited) {
    Load("Stage.json");
    Show();
    Click("Scene Management/New Scene");
    Enter("New Scene/New Scene Name: ", "Workshop");
    Click("New Scene/Create Scene");
    ASSERT_NE(FindScene("Workshop"), nullptr);

    ShowInspectorOn("Workshop");
    Click("Object Inspector/New GameObject");
    Enter("Make New Object/Object Name:", "Crate");
    Click("Make New Object/CreateObject");
    Frame();
    GameObject* crate = FindScene("Workshop")->FindObject("Crate");
    ASSERT_NE(crate, nullptr);

    // The sprite needs the transform first: offered but not taken before it.
    RightClick("Object Inspector/Crate");
    Click("Object Inspector/Crate/Add Component");
    Click("Object Inspector/Crate/Add Component/Components::Sprite");
    EXPECT_EQ(crate->GetComponent<Components::Sprite>(), nullptr);
    for (const char* type : {"Components::Transform", "Components::Sprite"}) {
        RightClick("Object Inspector/Crate");
        Click("Object Inspector/Crate/Add Component");
        Click(std::string("Object Inspector/Crate/Add Component/") + type);
    }
    ASSERT_NE(crate->GetComponent<Components::Transform>(), nullptr);
    auto* sprite = crate->GetComponent<Components::Sprite>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(sprite->IsInitialized());

    // Its picture from the chooser, and a move through the transform's fields.
    Open("Object Inspector/Crate");
    Open("Object Inspector/Crate/Components::Sprite");
    Click("Object Inspector/Crate/Components::Sprite/Change my texture");
    // The first picture of the chooser: the textures are listed by name.
    const std::string chooser = "DisplayChangeTextureWindow/";
    const auto first = Places().lower_bound(chooser);
    ASSERT_TRUE(first != Places().end() && first->first.rfind(chooser, 0) == 0);
    const std::string picture = first->first.substr(chooser.size());
    Click(first->first);
    EXPECT_EQ(sprite->texture.name, picture);
    Open("Object Inspector/Crate/Components::Sprite");  // folded again: the list stays short
    Open("Object Inspector/Crate/Components::Transform");
    Open("Object Inspector/Crate/Components::Transform/translation_");
    Enter("Object Inspector/Crate/Components::Transform/translation_/x", "3.5");
    EXPECT_FLOAT_EQ(crate->GetComponent<Components::Transform>()->GetTranslation().x, 3.5f);

    // Exported, deleted, loaded back.
    RightClick("Scene Management/Workshop");
    Click("Scene Management/Workshop/- Export");
    Frame();
    ASSERT_TRUE(Has("Export Scene/Export Scene"));
    Click("Export Scene/Export Scene");
    const std::string written = TestSupport::ReadFile("Workshop.json");
    ASSERT_FALSE(written.empty()) << Message();
    EXPECT_NE(written.find("\"" + picture + "\""), std::string::npos);
    EXPECT_NE(written.find("\"3.500000\""), std::string::npos);

    RightClick("Scene Management/Workshop");
    Click("Scene Management/Workshop/- Delete");
    Frame();
    EXPECT_EQ(FindScene("Workshop"), nullptr);

    Click("Scene Management/Load Scene");
    Enter("Load Scene/Load To: ", "");
    Enter("Load Scene/Load From: ", "Workshop.json");
    Click("Load Scene/Load Scene");
    SceneManagement::Scene* loaded = FindScene("Workshop");
    ASSERT_NE(loaded, nullptr) << Message();
    EXPECT_FALSE(loaded->IsActive()) << "a scene loads paused in the editor";
    GameObject* again = loaded->FindObject("Crate");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetComponent<Components::Sprite>()->texture.name, picture);
    EXPECT_FLOAT_EQ(again->GetComponent<Components::Transform>()->GetTranslation().x, 3.5f);

    // Exported a second time, unchanged, the file is the same to the byte.
    RightClick("Scene Management/Workshop");
    Click("Scene Management/Workshop/- Export");
    Frame();
    Click("Export Scene/Export Scene");
    EXPECT_EQ(TestSupport::ReadFile("Workshop.json"), written);
}

TEST_F(EditorTest, TheSceneListRenamesPausesAndUnpauses) {
    Load("Stage.json");
    SceneManagement::CreateScene("Other");
    Show();
    // Refused names stay in the field with the reason shown; the scene keeps its name.
    for (const char* bad : {"a/b", "a.b", "a\"b", "", "Other"}) {
        SCOPED_TRACE(bad);
        RightClick("Scene Management/Stage");
        Click("Scene Management/Stage/- Rename");
        Enter("Scene Management/Stage", bad);
        Frame();
        EXPECT_NE(FindScene("Stage"), nullptr);
        EXPECT_FALSE(Message().empty());
        PressKey(SDLK_ESCAPE);
    }
    RightClick("Scene Management/Stage");
    Click("Scene Management/Stage/- Rename");
    Enter("Scene Management/Stage", "Arena");
    Frame();
    EXPECT_EQ(FindScene("Stage"), nullptr);
    SceneManagement::Scene* arena = FindScene("Arena");
    ASSERT_NE(arena, nullptr);

    RightClick("Scene Management/Arena");
    Click("Scene Management/Arena/- Pause/Deactivate");
    EXPECT_FALSE(arena->IsActive());
    MoveAway();
    const float x = Position(kDrummer).x;
    Run(20, Hold(Keys::kD, 0, 20));
    EXPECT_FLOAT_EQ(Position(kDrummer).x, x) << "a paused scene stands still";
    RightClick("Scene Management/Arena");
    Click("Scene Management/Arena/- Unpause/Activate");
    EXPECT_TRUE(arena->IsActive());
}

// What a designer may type wrong: said in the window, and nothing is created, loaded or
// written anywhere.
TEST_F(EditorTest, BadNamesAndBrokenFilesAreSaidAndChangeNothing) {
    Load("Stage.json");
    // A folder of its own for the names that lead out of the data folder to reach.
    ASSERT_EQ(mkdir("sub", 0755), 0);
    const auto filesBefore = TestSupport::ListFolder(".");
    const size_t scenesBefore = SceneNames().size();
    Show();
    Save();
    EXPECT_NE(Message().find("Choose a scene"), std::string::npos) << Message();

    Click("Scene Management/New Scene");
    for (const char* bad : {"../Up", "a/b", "a.b", "a\\b", "\"q\"", "", "   ", "Stage"}) {
        SCOPED_TRACE(bad);
        Enter("New Scene/New Scene Name: ", bad);
        Click("New Scene/Create Scene");
        EXPECT_FALSE(Message().empty());
        EXPECT_EQ(SceneNames().size(), scenesBefore);
    }
    Click("New Scene/Cancel");

    RightClick("Scene Management/Stage");
    Click("Scene Management/Stage/- Export");
    for (const char* bad :
         {"../Up.json", "sub/S.json", "S.txt", "S", ".json", "\"S\".json", "a.b.json"}) {
        SCOPED_TRACE(bad);
        Enter("Export Scene/Export to:", bad);
        Click("Export Scene/Export Scene");
        EXPECT_FALSE(Message().empty());
    }
    Click("Export Scene/Cancel");

    TestSupport::WriteFile("Broken.json", "{ \"Scene Name\": \"Broken\", ");
    Click("Scene Management/Load Scene");
    const std::pair<const char*, const char*> loads[] = {
        {"Missing.json", "no scene file"},
        {"Broken.json", "not valid JSON"},
        {"../Stage.json", "slash"},
        {"Stage", ".json"},
    };
    for (const auto& [bad, said] : loads) {
        SCOPED_TRACE(bad);
        Enter("Load Scene/Load From: ", bad);
        Click("Load Scene/Load Scene");
        EXPECT_NE(Message().find(said), std::string::npos) << Message();
        EXPECT_EQ(SceneNames().size(), scenesBefore);
    }
    auto filesAfter = TestSupport::ListFolder(".");
    filesAfter.erase(std::remove(filesAfter.begin(), filesAfter.end(), "Broken.json"),
                     filesAfter.end());
    EXPECT_EQ(filesAfter, filesBefore);
    EXPECT_TRUE(TestSupport::ListFolder("sub").empty());
}

// Another scene's file is replaced only when asked twice; a write the disk refuses is said,
// and the file there stays as it was.
TEST_F(EditorTest, ExportingOverAnotherFileAsksTwiceAndAFailedWriteKeepsTheOldFile) {
    Load("Stage.json");
    // Begun and filled as the editor's New Scene and New GameObject do it.
    SceneManagement::Scene* workshop = SceneManagement::CreateScene("Workshop");
    workshop->KeepPlaced();
    PlacedEdits::ObjectMade(*new GameObject("Bench", workshop));
    TestSupport::WriteFile("Other.json", "kept");
    Show();
    RightClick("Scene Management/Workshop");
    Click("Scene Management/Workshop/- Export");
    Enter("Export Scene/Export to:", "Other.json");
    Click("Export Scene/Export Scene");
    EXPECT_EQ(TestSupport::ReadFile("Other.json"), "kept");
    EXPECT_NE(Message().find("already exists"), std::string::npos) << Message();
    Click("Export Scene/Export Scene");
    const std::string exported = TestSupport::ReadFile("Other.json");
    EXPECT_NE(exported.find("\"Bench\""), std::string::npos);

    PlacedEdits::ObjectMade(*new GameObject("Lathe", workshop));
    RightClick("Scene Management/Workshop");
    Click("Scene Management/Workshop/- Export");
    ASSERT_TRUE(Has("Export Scene/Export Scene"));
    MoveTo("Export Scene/Export Scene");
    // No file may grow past nothing: every write is refused, as on a full or locked disk.
    struct rlimit saved {};
    getrlimit(RLIMIT_FSIZE, &saved);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit none = saved;
    none.rlim_cur = 0;
    setrlimit(RLIMIT_FSIZE, &none);
    Platform::PressMouseButton(Platform::MouseButton::kLeft);
    Frame();
    Platform::ReleaseMouseButton(Platform::MouseButton::kLeft);
    Run(3);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_NE(Message().find("Could not export"), std::string::npos) << Message();
    EXPECT_TRUE(Has("Export Scene/Export Scene")) << "the dialog stays open";
    EXPECT_EQ(TestSupport::ReadFile("Other.json"), exported);
    EXPECT_EQ(workshop->GetFileName(), "Other.json");
}

// Clones, the export switch, components added and deleted, and objects deleted, on the
// level being played, with the players running through all of it.
TEST_F(EditorTest, TheInspectorChangesALiveLevelSafely) {
    Load("Stage.json");
    Show();
    ShowInspectorOn("Stage");
    for (const char* original : {"Crate", "Crate"}) {
        RightClick(std::string("Object Inspector/") + original);
        Click(std::string("Object Inspector/") + original + "/Clone");
    }
    ASSERT_NE(scene->FindObject("Crate ( 1)"), nullptr);
    // A scene the game loads ahead of it in the list leaves the inspector on its scene.
    SceneManagement::CreateScene("Aardvark");
    Run(2);
    EXPECT_EQ(editor->inspectedScene, scene);
    ASSERT_NE(scene->FindObject("Crate ( 2)"), nullptr);
    RightClick("Object Inspector/Crate ( 1)");
    Click("Object Inspector/Crate ( 1)/Disable Exporting This Object");
    EXPECT_FALSE(scene->FindObject("Crate ( 1)")->exportable);

    // A component the object already has is not offered again.
    RightClick("Object Inspector/Crate");
    Click("Object Inspector/Crate/Add Component");
    const size_t components = scene->FindObject("Crate")->ComponentCount();
    Click("Object Inspector/Crate/Add Component/Components::Transform");
    EXPECT_EQ(scene->FindObject("Crate")->ComponentCount(), components);
    Dismiss();

    // The drummer loses his body, then the guitarist goes, while both keep their keys held.
    Open("Object Inspector/drummerPlayer");
    RightClick("Object Inspector/drummerPlayer/Components::Physics");
    Click("Object Inspector/drummerPlayer/Components::Physics/Delete Component");
    MoveAway();
    Run(20, Hold(Keys::kD, 0, 20) + Hold(Keys::kPad6, 0, 20) + Tap(Keys::kW, 5));
    EXPECT_EQ(Get<Components::Physics>(kDrummer), nullptr);
    for (const char* part : {"Components::Transform", "Components::Sprite"}) {
        RightClick(std::string("Object Inspector/drummerPlayer/") + part);
        Click(std::string("Object Inspector/drummerPlayer/") + part + "/Delete Component");
    }
    MoveAway();
    Run(20, Hold(Keys::kD, 0, 20) + Tap(Keys::kW, 2) + Tap(Keys::kLeftShift, 6) +
                Tap(Keys::kF, 10) + Tap(Keys::kE, 14));
    EXPECT_EQ(Get<Components::Transform>(kDrummer), nullptr);
    RightClick("Object Inspector/player");
    Click("Object Inspector/player/Delete Object");
    Run(20, Hold(Keys::kD, 0, 20) + Tap(Keys::kPad8, 3) + Tap(Keys::kF, 8));
    EXPECT_EQ(scene->FindObject("player"), nullptr);

    // The inspected scene itself goes: the inspector lets go of it.
    RightClick("Scene Management/Stage");
    Click("Scene Management/Stage/- Delete");
    Run(3);
    EXPECT_EQ(FindScene("Stage"), nullptr);
    EXPECT_EQ(editor->inspectedScene, nullptr);
}

TEST_F(EditorTest, TheCameraDialogZoomsAndTheAssetViewerShowsEveryLoadedTexture) {
    Load("Stage.json");
    Camera& camera = SceneManagement::CreateScene("Empty")->GetCamera();
    const float width = camera.GetWidth();
    Show();
    RightClick("Scene Management/Empty");
    Click("Scene Management/Empty/- Manage Camera");
    Enter("Edit Scene Camera/Zoom", "2");
    Click("Edit Scene Camera/Zoom Camera");
    EXPECT_FLOAT_EQ(camera.GetWidth(), 2.0f * width);
    Enter("Edit Scene Camera/Zoom", "0");
    Click("Edit Scene Camera/Zoom Camera");
    EXPECT_FLOAT_EQ(camera.GetWidth(), 2.0f * width) << "a zoom of 0 is refused";
    Click("Edit Scene Camera/Close");

    Click("Main Menu/Windows");
    Click("Main Menu/Windows/Asset Viewer");
    std::vector<std::string> names;
    GraphicsResources::ListTextureNames(names);
    int loaded = 0;
    for (const std::string& name : names) {
        const GraphicsSystem::Texture* texture = GraphicsResources::FindTexture(name);
        if (texture && texture->glName != 0) {
            ++loaded;
            EXPECT_TRUE(Has("Asset Viewer/" + name)) << name;
        }
    }
    EXPECT_GT(loaded, 50);
}

// A door builds its key hint when the level starts: exported from the editor, the level
// holds the door and not the hint.
TEST_F(EditorTest, ObjectsCodeBuildsAreNotExported) {
    Load("OutcomeStage.json");
    ASSERT_NE(scene->FindObject("Door Button"), nullptr);
    Show();
    RightClick("Scene Management/OutcomeStage");
    Click("Scene Management/OutcomeStage/- Export");
    Enter("Export Scene/Export to:", "Copy.json");
    Click("Export Scene/Export Scene");
    const std::string written = TestSupport::ReadFile("Copy.json");
    EXPECT_NE(written.find("\"Door\""), std::string::npos);
    EXPECT_EQ(written.find("Door Button"), std::string::npos);
}

// A level saved after it has been played holds what its designer placed, not where play
// (the players' run, the backdrops' drift, the fade-in) has left everything; a field the
// designer changes meanwhile is saved, and nothing else with it.
TEST_F(EditorTest, APlayedLevelSavesWhatWasPlacedAndTheDesignersChangeOnly) {
    // A copy: the saves below must not reach the game's own level.
    const std::string placed = TestSupport::ReadFile(LOUDMERE_DATA_DIR "/Tutorial.json");
    TestSupport::WriteFile("Tutorial.json", placed);
    Load("Tutorial.json");
    const glm::vec2 start = Position(kDrummer);
    constexpr int kPlayFrames = 200;
    Run(kPlayFrames, Hold(Keys::kD, 0, kPlayFrames) + Hold(Keys::kPad6, 0, kPlayFrames) +
                         Tap(Keys::kW, 40) + Tap(Keys::kPad8, 90));
    ASSERT_GT(std::abs(Position(kDrummer).x - start.x), 1.0f) << "the drummer did not run";

    Show();
    ShowInspectorOn("Tutorial");
    Save();
    EXPECT_EQ(Differences(placed, TestSupport::ReadFile("Tutorial.json")),
              std::vector<std::string>{})
        << Message();

    Open("Object Inspector/Backdrop_0");
    Open("Object Inspector/Backdrop_0/Components::Sprite");
    Enter("Object Inspector/Backdrop_0/Components::Sprite/paralaxRate", "0.5");
    RightClick("Scene Management/Tutorial");
    Click("Scene Management/Tutorial/- Export");
    Click("Export Scene/Export Scene");
    EXPECT_EQ(Differences(placed, TestSupport::ReadFile("Tutorial.json")),
              std::vector<std::string>{
                  "/Backdrop_0/Components::Sprite/paralaxRate: 0.900000 -> 0.500000"})
        << Message();
}

// What the inspector adds, clones and deletes reaches the file; a clone is placed where its
// original was placed, not where play has taken the original.
TEST_F(EditorTest, ClonesAndDeletionsReachTheFileAsPlaced) {
    Load("Stage.json");
    const std::string placed = TestSupport::ReadFile("Stage.json");
    Run(40, Hold(Keys::kD, 0, 40) + Hold(Keys::kPad4, 0, 40));
    Show();
    ShowInspectorOn("Stage");
    RightClick("Object Inspector/drummerPlayer");
    Click("Object Inspector/drummerPlayer/Clone");
    RightClick("Object Inspector/Crate");
    Click("Object Inspector/Crate/Disable Exporting This Object");
    RightClick("Object Inspector/player");
    Click("Object Inspector/player/Delete Object");
    Open("Object Inspector/drummerPlayer");
    RightClick("Object Inspector/drummerPlayer/Components::Physics");
    Click("Object Inspector/drummerPlayer/Components::Physics/Delete Component");
    Save();

    const std::string saved = TestSupport::ReadFile("Stage.json");
    std::vector<std::string> found = Differences(placed, saved);
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<std::string>{
                         "/Crate: {...} -> -",
                         "/drummerPlayer ( 1): - -> {...}",
                         "/drummerPlayer/Components::Physics: {...} -> -",
                         "/player: {...} -> -",
                     }))
        << Message();
    rapidjson::Document before;
    rapidjson::Document after;
    before.Parse(placed.c_str());
    after.Parse(saved.c_str());
    ASSERT_TRUE(after.IsObject() && after.HasMember("drummerPlayer ( 1)"));
    EXPECT_TRUE(after["drummerPlayer ( 1)"] == before["drummerPlayer"]);
}

// A scene that code built keeps no record of what was placed in it. Once it has run, an
// export says so instead of saving where play has left it: the scene can be loaded again
// from its file, or saved as it is with a second press.
TEST_F(EditorTest, AScenePlayedWithoutARecordIsSavedOnlyWhenTheDesignerSaysSo) {
    Load("Stage.json");
    const std::string yardFile = R"({"Scene Name": "Yard", "Post": {}})";
    TestSupport::WriteFile("Yard.json", yardFile);
    SceneManagement::Scene* yard = SceneManagement::CreateScene("Yard");
    yard->SetFileName("Yard.json");
    new GameObject("Shed", yard);
    new GameObject("Rope", SceneManagement::CreateScene("Loose"));
    Run(2);
    Show();
    ShowInspectorOn("Yard");
    Save();
    EXPECT_NE(Message().find("nothing recorded"), std::string::npos) << Message();
    EXPECT_EQ(TestSupport::ReadFile("Yard.json"), yardFile);
    Click("Main Menu/Reload From File");
    Run(2);
    ASSERT_NE(FindScene("Yard"), nullptr);
    EXPECT_NE(FindScene("Yard")->FindObject("Post"), nullptr) << "loaded again from its file";
    Save();
    const std::string saved = TestSupport::ReadFile("Yard.json");
    EXPECT_NE(saved.find("\"Post\""), std::string::npos) << Message();
    EXPECT_EQ(saved.find("Shed"), std::string::npos);

    Click("Object Inspector/Select a Scene to Edit");
    Click("Object Inspector/Select a Scene to Edit/Loose");
    EditorGui::SetRecordingPlaces(false);
    EditorGui::SetRecordingPlaces(true);
    Save();
    EXPECT_NE(Message().find("nothing recorded"), std::string::npos) << Message();
    EXPECT_FALSE(Has("Main Menu/Reload From File")) << "it has no file to come back from";
    EXPECT_FALSE(TestSupport::FileExists("Loose.json"));
    Save();
    EXPECT_NE(TestSupport::ReadFile("Loose.json").find("\"Rope\""), std::string::npos) << Message();
}

// File -> Check level runs the game's level rules on the inspected scene as an export would
// write it now: what the designer has changed and not saved is what gets checked.
TEST_F(EditorTest, CheckLevelListsTheProblemsOfTheSceneAsEdited) {
    UseSceneFile("WinScreen.json");  // where the level's goal leads
    Load("MinimalLevel.json");
    Show();
    ShowInspectorOn("MinimalLevel");
    Click("Main Menu/File");
    Click("Main Menu/File/Check level");
    EXPECT_TRUE(Has(std::string("Check level/") + EditorGui::kNoLevelProblems)) << Message();

    Open("Object Inspector/Sign");
    RightClick("Object Inspector/Sign/Components::Collider");
    Click("Object Inspector/Sign/Components::Collider/Delete Component");
    RightClick("Object Inspector/FadeIn");
    Click("Object Inspector/FadeIn/Delete Object");
    Click("Check level/Check Again");
    // Only what the window shows from here on.
    EditorGui::SetRecordingPlaces(false);
    EditorGui::SetRecordingPlaces(true);
    Run(2);
    for (const char* problem :
         {"the sign \"Sign\" has no collider, so no player can touch it",
          "there is no fade-in (an object with a FadeScript whose fadeIn is 1)"}) {
        EXPECT_TRUE(Has(std::string("Check level/MinimalLevel.json: ") + problem)) << problem;
    }
    EXPECT_FALSE(Has(std::string("Check level/") + EditorGui::kNoLevelProblems));
}

// However low the frame rate, everything typed between two frames arrives: six letters,
// and a key pressed and let go before the next frame.
TEST_F(EditorTest, EverythingTypedBetweenTwoFramesArrives) {
    Load("Stage.json");
    Show();
    Click("Scene Management/New Scene");
    Clear("New Scene/New Scene Name: ");
    PushText("MyRooms");
    PushKeyEvent(SDLK_BACKSPACE, true);
    PushKeyEvent(SDLK_BACKSPACE, false);
    Run(3);
    Click("New Scene/Create Scene");
    EXPECT_NE(FindScene("MyRoom"), nullptr) << Message();
}

// Whatever the GUI sets to draw itself it puts back: the game's drawing finds the state it
// left, and the frame after the editor drew is the same picture, pixel for pixel.
TEST_F(EditorTest, TheGuiPutsBackEveryGlStateItTouches) {
    Load("Stage.json");
    SceneManagement::RequestDeactivate(scene);  // nothing moves between the two pictures
    GlWatch watch;
    Connect(&watch, &GlWatch::Before);
    Connect(&watch, &GlWatch::After);
    GraphicsTestSupport::FrameProbe probe;
    probe.width = backBuffer[0];
    probe.height = backBuffer[1];
    probe.ConnectAll();
    Platform::SetMouseOverride(600, 420);
    Run(3);
    const std::vector<unsigned char> hidden = probe.pixels;
    EXPECT_FALSE(watch.guiDrew);

    Show();
    Frame();
    ASSERT_TRUE(watch.guiDrew);
    EXPECT_EQ(watch.after, watch.before);
    Frame();
    ASSERT_EQ(probe.pixels.size(), hidden.size());
    size_t differing = 0;
    for (size_t i = 0; i < hidden.size(); ++i) {
        differing += probe.pixels[i] != hidden[i] ? 1 : 0;
    }
    EXPECT_EQ(differing, 0u);
    Disconnect(&watch);
    Disconnect(&probe);
    Settle();
}

}  // namespace
