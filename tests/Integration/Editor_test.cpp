// The editor over the running game, worked with the mouse and the keyboard as a level
// designer works it: F1, clicks on its windows' controls (found through the places the
// windows note while the tests record them), typed text and Enter. The game underneath is
// the fixture stage with both players, so every check of where the input goes is made on
// a player who would move.
#include <SDL.h>
#include <gtest/gtest.h>
#include <imgui.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "Editor/Editor.h"
#include "Editor/EditorInterface.h"
#include "Editor/Places.h"
#include "Engine/Engine.h"
#include "Engine/GameStateManager.h"
#include "Engine/InputSystem.h"
#include "Engine/SceneManagement.h"
#include "Engine/System.h"
#include "Engine/Transform.h"
#include "Graphics/Sprite.h"
#include "Platform/Mouse.h"
#include "ReplayHarness.h"
#include "TestSupport.h"

namespace {
using namespace Replay;
using EditorGui::Places;
using SceneManagement::FindScene;

constexpr const char* kDrummer = "drummerPlayer";

class EditorTest : public ReplayTest {
protected:
    void SetUp() override {
        ReplayTest::SetUp();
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
    void RightClick(const std::string& place) { Click(place, 0.3f, Platform::MouseButton::kRight); }
    // Typed characters arrive one event a frame, as the GUI takes them.
    void Type(const std::string& text) {
        for (char c : text) {
            SDL_Event event{};
            event.type = SDL_TEXTINPUT;
            event.text.text[0] = c;
            SDL_PushEvent(&event);
            Frame();
        }
    }
    void PressKey(SDL_Keycode key) {
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event event{};
            event.type = type;
            event.key.keysym.sym = key;
            SDL_PushEvent(&event);
            Frame();
        }
    }
    // Clicks into a text field, replaces its text and commits it with Enter.
    void Enter(const std::string& field, const std::string& text, float across = 0.2f) {
        Click(field, across);
        SDL_SetModState(KMOD_LCTRL);
        PressKey(SDLK_a);
        SDL_SetModState(KMOD_NONE);
        PressKey(SDLK_BACKSPACE);
        Type(text);
        PressKey(SDLK_RETURN);
    }
    void ShowInspectorOn(const std::string& sceneName) {
        Click("Main Menu/Windows");
        Click("Main Menu/Windows/Object Inspector");
        Click("Object Inspector/Select a Scene to Edit");
        Click("Object Inspector/Select a Scene to Edit/" + sceneName);
    }
    bool Quitting() const {
        return SystemManagement::GetSystemByName<GameStateManager::GameStateManager>(
                   "GameStateManager")
            ->IsQuitting();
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

TEST_F(EditorTest, ClosingTheWindowEndsTheGameWhileTheGuiHasTheInput) {
    Load("Stage.json");
    Show();
    MoveTo("Scene Management/Stage");
    ASSERT_TRUE(editor->HasCapturedInput());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    PushKey(Keys::kD, true);
    // The frame that carries out the shutdown ends the loop.
    bool ended = false;
    for (int frame = 0; frame < 3 && !ended; ++frame) {
        ended = GameEngineUpdate();
    }
    EXPECT_TRUE(ended);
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
    Click("Object Inspector/Crate");
    Click("Object Inspector/Crate/Components::Sprite");
    Click("Object Inspector/Crate/Components::Sprite/Change my texture");
    // The first picture of the chooser: the textures are listed by name.
    const std::string chooser = "DisplayChangeTextureWindow/";
    const auto first = Places().lower_bound(chooser);
    ASSERT_TRUE(first != Places().end() && first->first.rfind(chooser, 0) == 0);
    const std::string picture = first->first.substr(chooser.size());
    Click(first->first);
    EXPECT_EQ(sprite->texture.name, picture);
    Click("Object Inspector/Crate/Components::Sprite");  // folded again: the list stays short
    Click("Object Inspector/Crate/Components::Transform");
    Click("Object Inspector/Crate/Components::Transform/translation_");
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

}  // namespace
