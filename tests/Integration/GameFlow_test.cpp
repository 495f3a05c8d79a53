// The game as a player meets it: the real program (Game::Run, with its data folder, its
// splash, loading, menus and the first level, the tutorial) in a process of its own, played by a
// script of mouse clicks and keys through the same seams the game reads. Quitting through the
// menu's dialog must end that process with exit code 0 through the normal shutdown.
//
// The script runs between frames: the frame pacing asks the tick source to wait out the
// rest of each frame, and the scripted clock takes that moment to move 16 ms on and play
// the next step whose condition holds. Every step is written to the child's output as it
// happens, so a stuck run says where it stuck.
//
// A level file that cannot be loaded must not strand the player: Play on an empty
// Tutorial.json leads back to the main menu, which says why and still works.
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "Editor/Editor.h"
#include "Editor/Notice.h"
#include "Engine/Camera.h"
#include "Engine/GameObject.h"
#include "Engine/SceneManagement.h"
#include "Engine/System.h"
#include "Engine/TimeManagement.h"
#include "Engine/Transform.h"
#include "Engine/WindowManagement.h"
#include "Game/Game.h"
#include "Platform/Keyboard.h"
#include "Platform/Mouse.h"
#include "Platform/Ticks.h"
#include "TestSupport.h"
#include "UI/MenuTestSupport.h"

namespace {

constexpr const char* kFlowVariable = "LOUDMERE_GAME_FLOW";
constexpr const char* kBrokenLevelVariable = "LOUDMERE_BROKEN_LEVEL_FLOW";
constexpr const char* kDone = "every step played";
constexpr uint32_t kFrameMs = 16;
// Splash, loading every real asset and the menus take a few hundred frames; far more means
// the game is stuck.
constexpr int kMaxFramesPerStep = 1500;

// Where Play leads.
constexpr const char* kFirstLevel = "Tutorial";

constexpr int kEscape = 41;
constexpr int kD = 7;

SceneManagement::Scene* Scene(const char* name) {
    return SceneManagement::FindScene(name);
}

glm::vec2 Where(const char* scene, const char* object) {
    SceneManagement::Scene* found = Scene(scene);
    GameObject* thing = found ? found->FindObject(object) : nullptr;
    if (!thing || !thing->GetTransform()) {
        return {};
    }
    return thing->GetTransform()->GetTranslation();
}

struct Step {
    std::string what;
    std::function<bool()> ready;
    std::function<void()> act;
};

class ScriptedPlayer : public Platform::TickSource {
public:
    explicit ScriptedPlayer(std::vector<Step> script) : steps(std::move(script)) {
        for (size_t i = 0; i < steps.size(); ++i) {
            if (!steps[i].what.empty()) {
                lastNamed = i;
            }
        }
        keys.fill(0);
        Platform::SetKeyboardOverride(keys.data());
    }

    uint32_t GetTicks() override { return now; }

    void Wait(uint32_t milliseconds) override {
        now += milliseconds;
        ++frame;
        ++framesInStep;
        if (next == steps.size()) {
            return;
        }
        Step& step = steps[next];
        if (step.ready()) {
            if (!step.what.empty()) {
                std::printf("frame %d: %s\n", frame, step.what.c_str());
            }
            step.act();
            // The pauses after the last thing done may be cut short by the game's end.
            if (next == lastNamed) {
                std::printf("%s\n", kDone);
            }
            std::fflush(stdout);
            ++next;
            framesInStep = 0;
        } else if (framesInStep > kMaxFramesPerStep) {
            std::printf("stuck at frame %d waiting for: %s\n", frame, step.what.c_str());
            std::fflush(stdout);
            std::_Exit(2);
        }
    }

    int FramesInStep() const { return framesInStep; }
    std::array<uint8_t, Platform::kKeyboardStateSize> keys;

private:
    std::vector<Step> steps;
    size_t lastNamed = 0;
    size_t next = 0;
    uint32_t now = 1000;
    int frame = 0;
    int framesInStep = 0;
};

// The script's vocabulary: each call appends the steps of one thing a player does.
class Script {
public:
    std::vector<Step> steps;
    ScriptedPlayer* player = nullptr;

    // Waits for the condition, then lets a few frames pass, as a player takes a moment to
    // look before reacting.
    void WaitFor(const std::string& what, std::function<bool()> condition) {
        steps.push_back({what, condition, [] {}});
        Pause(10);
    }
    void Pause(int frames) {
        steps.push_back({"", [this, frames] { return player->FramesInStep() >= frames; }, [] {}});
    }
    void Check(const std::string& what, std::function<bool()> holds) {
        steps.push_back({what, [] { return true; },
                         [what, holds] {
                             if (!holds()) {
                                 std::printf("check failed: %s\n", what.c_str());
                                 std::fflush(stdout);
                                 std::_Exit(3);
                             }
                         }});
    }
    // Anywhere in the middle of the window.
    void ClickAnywhere() {
        ClickWhen(
            "press", [] { return true; },
            [] {
                Platform::SetMouseOverride(WindowSystem::GetWindowWidth() / 2,
                                           WindowSystem::GetWindowHeight() / 2);
            });
    }
    void Click(const char* scene, const char* object) {
        ClickWhen(
            std::string("press on ") + object + " in " + scene,
            [scene, object] { return Scene(scene) && Scene(scene)->FindObject(object); },
            [scene, object] {
                const glm::vec2 where = Where(scene, object);
                MenuTestSupport::PointAt(Scene(scene)->GetCamera(), where.x, where.y);
            });
    }
    void Hold(int key, int frames) {
        steps.push_back(
            {"hold a key", [] { return true; }, [this, key] { player->keys[key] = 1; }});
        Pause(frames);
        steps.push_back({"let go", [] { return true; }, [this, key] { player->keys[key] = 0; }});
        Pause(2);
    }

private:
    // Points once `ready` holds, presses, and lets go three frames later.
    void ClickWhen(const std::string& what, std::function<bool()> ready,
                   std::function<void()> point) {
        steps.push_back({what, ready, [point] {
                             point();
                             MenuTestSupport::Press();
                         }});
        Pause(3);
        steps.push_back({"release", [] { return true; }, [] { MenuTestSupport::Release(); }});
        Pause(3);
    }
};

bool LevelPaused(bool paused) {
    SceneManagement::Scene* level = Scene(kFirstLevel);
    return level && level->GetTimeManager().IsPaused() == paused;
}

float DrummerX() {
    return Where(kFirstLevel, "drummerPlayer").x;
}

const EditorGui::Notice* Notice() {
    auto* editor = SystemManagement::GetSystemByName<Editor>("Editor");
    return editor ? &editor->GetNotice() : nullptr;
}

bool NoticeSays(const std::string& words) {
    const EditorGui::Notice* notice = Notice();
    return notice && notice->Showing() && notice->Text().find(words) != std::string::npos;
}

// Asked between frames, after the GUI has drawn its frame.
bool NoticeDrawn() {
    const ImGuiWindow* window = ImGui::FindWindowByName(EditorGui::Notice::kWindowName);
    return window && window->Active;
}

void QuitThroughTheDialog(Script& s) {
    s.Click("MainMenu", "QuitButton");
    s.WaitFor("the dialog", [] { return Scene("QuitGameAffirm") != nullptr; });
    s.Click("QuitGameAffirm", "YesButton");
}

// Plays the script in the game; ends the process with the game's exit code.
[[noreturn]] void PlayInTheGame(Script& s) {
    ScriptedPlayer player(s.steps);
    s.player = &player;
    Platform::SetTickSource(&player);
    const int code = Game::Run();
    std::printf("the game returned %d\n", code);
    std::fflush(stdout);
    std::_Exit(code);
}

TEST(GameFlowChild, PlaysTheMenusAndQuits) {
    if (!std::getenv(kFlowVariable)) {
        GTEST_SKIP() << "runs only as a child of the game flow test";
    }
    Script s;
    s.WaitFor("the splash", [] { return Scene("LogoScene") != nullptr; });
    // A click skips the splash straight to loading.
    s.ClickAnywhere();
    s.WaitFor("the main menu", [] { return Scene("MainMenu") && !Scene("LogoScene"); });
    s.Click("MainMenu", "PlayButton");
    s.WaitFor("the first level", [] { return Scene(kFirstLevel) && !Scene("MainMenu"); });
    static float start = 0.0f;
    s.Check("the drummer at his start", [] {
        start = DrummerX();
        return true;
    });
    s.Pause(60);  // the level's fade-in gives the controls after 0.75 s
    s.Hold(kD, 40);
    s.Check("the drummer ran", [] { return DrummerX() > start + 1.0f; });

    s.Hold(kEscape, 2);
    s.WaitFor("the pause menu", [] { return Scene("PauseMenu") && LevelPaused(true); });
    s.Click("PauseMenu", "ResumeButton");
    s.WaitFor("the level again", [] { return !Scene("PauseMenu") && LevelPaused(false); });

    s.Hold(kEscape, 2);
    s.WaitFor("the pause menu", [] { return Scene("PauseMenu") != nullptr; });
    s.Click("PauseMenu", "RestartButton");
    s.WaitFor("the level from its start",
              [] { return !Scene("PauseMenu") && LevelPaused(false) && DrummerX() == start; });
    s.Pause(60);  // the fade-in again

    s.Hold(kEscape, 2);
    s.WaitFor("the pause menu", [] { return Scene("PauseMenu") != nullptr; });
    s.Click("PauseMenu", "MainMenuButton");
    s.WaitFor("the dialog", [] { return Scene("QuitToMenuConfirmation") != nullptr; });
    s.Click("QuitToMenuConfirmation", "YesButton");
    s.WaitFor("the main menu", [] {
        return Scene("MainMenu") && !Scene(kFirstLevel) && !Scene("PauseMenu") &&
               !Scene("QuitToMenuConfirmation");
    });

    QuitThroughTheDialog(s);
    PlayInTheGame(s);
}

TEST(BrokenLevelChild, PlayGoesBackToTheMainMenuAndSaysWhy) {
    if (!std::getenv(kBrokenLevelVariable)) {
        GTEST_SKIP() << "runs only as a child of the broken level test";
    }
    Script s;
    s.WaitFor("the splash", [] { return Scene("LogoScene") != nullptr; });
    s.ClickAnywhere();
    s.WaitFor("the main menu", [] { return Scene("MainMenu") && !Scene("LogoScene"); });
    s.Click("MainMenu", "PlayButton");
    s.WaitFor("the notice", [] { return NoticeSays("Could not load Tutorial.json"); });
    s.Check("the main menu, and no level", [] { return Scene("MainMenu") && !Scene(kFirstLevel); });
    s.Check("the notice gives the reason", [] { return NoticeSays("is not valid JSON"); });
    s.Check("the notice is on screen", [] { return NoticeDrawn(); });
    QuitThroughTheDialog(s);
    PlayInTheGame(s);
}

TEST(GameFlow, SplashMenusLevelPauseRestartAndQuitThroughTheRealScreens) {
    TestSupport::ScopedWorkingDirectory folder;
    const std::string log = folder.Path() + "/flow.log";
    const bool exitedWithZero = TestSupport::RunThisProgram(
        "--gtest_filter=GameFlowChild.*", {std::string(kFlowVariable) + "=1"}, log);
    const std::string output = TestSupport::ReadFile(log);
    EXPECT_TRUE(exitedWithZero) << output;
    EXPECT_NE(output.find(kDone), std::string::npos) << output;
    EXPECT_NE(output.find("the game returned 0"), std::string::npos) << output;
}

TEST(GameFlow, PlayOnAnEmptyLevelFileGoesBackToTheMainMenuAndSaysWhy) {
    TestSupport::ScopedWorkingDirectory folder;
    // The game's data with an empty first level in its place.
    for (const std::string& entry : TestSupport::ListFolder(LOUDMERE_DATA_DIR)) {
        if (entry != "Tutorial.json") {
            const std::string target = std::string(LOUDMERE_DATA_DIR "/") + entry;
            ASSERT_EQ(symlink(target.c_str(), entry.c_str()), 0) << entry;
        }
    }
    TestSupport::WriteFile("Tutorial.json", "");
    const std::string log = folder.Path() + "/flow.log";
    const bool exitedWithZero = TestSupport::RunThisProgram(
        "--gtest_filter=BrokenLevelChild.*", {std::string(kBrokenLevelVariable) + "=1"}, log);
    const std::string output = TestSupport::ReadFile(log);
    EXPECT_TRUE(exitedWithZero) << output;
    EXPECT_NE(output.find(kDone), std::string::npos) << output;
    EXPECT_NE(output.find("Scene file \"Tutorial.json\" is not valid JSON"), std::string::npos)
        << "the console line stays: " << output;
    EXPECT_NE(output.find("Back to the main menu: Tutorial.json could not be loaded"),
              std::string::npos)
        << output;
}

}  // namespace
