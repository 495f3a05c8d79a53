#include "Engine/InputSystem.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Camera.h"
#include "Engine/EventManager.h"
#include "Engine/WindowManagement.h"
#include "Platform/Keyboard.h"
#include "Platform/Mouse.h"
#include "TestSupport.h"

using InputHandling::InputCommand;
using InputHandling::InputSystem;

namespace {

// Commands are plain function pointers, so what they did goes to a shared log.
std::vector<std::string> calls;
void Press() {
    calls.push_back("press");
}
void Release() {
    calls.push_back("release");
}

constexpr SDL_Scancode kBound = SDL_SCANCODE_F1;
constexpr SDL_Scancode kUnbound = SDL_SCANCODE_F5;
constexpr int kKey = SDL_SCANCODE_A;

SDL_Event KeyEvent(Uint32 type, int scancode, bool repeat = false) {
    SDL_Event event{};
    event.key.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.scancode = static_cast<SDL_Scancode>(scancode);
    return event;
}

SDL_Event ButtonEvent(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event event{};
    event.button.type = type;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event MotionEvent(int x, int y) {
    SDL_Event event{};
    event.motion.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

SDL_Event PlainEvent(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    return event;
}

void Push(std::initializer_list<SDL_Event> events) {
    for (SDL_Event event : events) {
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
}

int QueuedEvents() {
    return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
}

class InputSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
        Platform::SetKeyboardOverride(keys.data());
        calls.clear();
        input = std::make_unique<InputSystem>("InputHandling", "Input");
    }

    void TearDown() override {
        input.reset();
        InputSystem::ResetState();
        Platform::SetKeyboardOverride(nullptr);
        Platform::ClearMouseOverride();
        TestSupport::ResetEngineState();
        SDL_Quit();
    }

    void Start() {
        input->Initialize();
        ResolveConnects();
    }

    // One frame of input, as the frame loop reaches the system.
    void Frame() {
        SystemManagement::UpdateSystemsEvent event;
        SendEventNOW(&event, "Test", "Input frame");
    }

    // The key queries read nothing until an event has been polled.
    void PollOnce() {
        Push({PlainEvent(SDL_USEREVENT)});
        Frame();
    }

    std::array<uint8_t, Platform::kKeyboardStateSize> keys{};
    std::unique_ptr<InputSystem> input;
};

// The first key of a run must count, though no event has gone through the input loop yet:
// the splash used to need a second press.
TEST_F(InputSystemTest, KeyQueriesReadTheKeyboardFromTheFirstFrameWithoutAnyEvent) {
    Start();
    keys[kKey] = 1;
    Frame();
    EXPECT_TRUE(InputSystem::IsKeyDown(kKey));
    EXPECT_FALSE(InputSystem::IsKeyDown(SDL_SCANCODE_B));
    EXPECT_TRUE(InputSystem::AnyKeyTriggered());
    EXPECT_TRUE(InputSystem::IsKeyTriggered(kKey));
}

// A press and release between two frames never shows in the keyboard's state: its
// key-down event alone says it happened, and it is one press of the next frame, taken once.
// Repeats are no presses; nor is anything while the editor holds the input, or while keys
// come from a recording.
TEST_F(InputSystemTest, ATapBetweenTwoFramesIsOnePressOfTheNextFrame) {
    Start();
    Platform::SetKeyboardOverride(nullptr);  // the keyboard as the player has it
    Frame();
    Push({KeyEvent(SDL_KEYDOWN, kKey), KeyEvent(SDL_KEYUP, kKey)});
    Frame();
    EXPECT_FALSE(InputSystem::IsKeyDown(kKey));
    EXPECT_TRUE(InputSystem::AnyKeyTriggered());
    EXPECT_TRUE(InputSystem::IsKeyTriggered(kKey));
    EXPECT_FALSE(InputSystem::IsKeyTriggered(kKey)) << "taken once";
    Frame();
    EXPECT_FALSE(InputSystem::AnyKeyTriggered()) << "the release brings no second press";
    EXPECT_FALSE(InputSystem::IsKeyTriggered(kKey));

    Push({KeyEvent(SDL_KEYDOWN, kKey, true)});
    Frame();
    EXPECT_FALSE(InputSystem::AnyKeyTriggered()) << "a repeat";

    InputTargetEvent captured(true);
    SendEventNOW(&captured, "Editor", "Editor window focused");
    Push({KeyEvent(SDL_KEYDOWN, kKey), KeyEvent(SDL_KEYUP, kKey)});
    Frame();
    EXPECT_FALSE(InputSystem::AnyKeyTriggered()) << "typed into the editor";
    InputTargetEvent released(false);
    SendEventNOW(&released, "Editor", "Editor window left");
    Frame();
    EXPECT_FALSE(InputSystem::AnyKeyTriggered()) << "and not handed on afterwards";

    Platform::SetKeyboardOverride(keys.data());
    Push({KeyEvent(SDL_KEYDOWN, kKey), KeyEvent(SDL_KEYUP, kKey)});
    Frame();
    EXPECT_FALSE(InputSystem::AnyKeyTriggered()) << "a recording's keys are the only keys";
}

TEST_F(InputSystemTest, AHeldKeyTriggersOncePerPressForTheFirstCallerOnly) {
    Start();
    PollOnce();
    EXPECT_FALSE(InputSystem::IsKeyTriggered(kKey));

    keys[kKey] = 1;
    std::vector<int> triggeredFrames;
    for (int frame = 0; frame < 30; ++frame) {
        Frame();
        if (InputSystem::IsKeyTriggered(kKey)) {
            triggeredFrames.push_back(frame);
        }
    }
    EXPECT_EQ(triggeredFrames, std::vector<int>{0});

    keys[kKey] = 0;
    Frame();
    EXPECT_FALSE(InputSystem::IsKeyTriggered(kKey));
    keys[kKey] = 1;
    Frame();
    EXPECT_TRUE(InputSystem::IsKeyTriggered(kKey)) << "first caller of a new press";
    EXPECT_FALSE(InputSystem::IsKeyTriggered(kKey)) << "second caller in the same frame";
}

// A press belongs to its frame: asked about only later (a jump key held through a fade),
// it does not fire then.
TEST_F(InputSystemTest, APressNobodyTookInItsFrameIsNotHandedToALaterOne) {
    Start();
    PollOnce();
    keys[kKey] = 1;
    Frame();
    Frame();
    EXPECT_FALSE(InputSystem::IsKeyTriggered(kKey));
    EXPECT_TRUE(InputSystem::IsKeyDown(kKey));
}

TEST_F(InputSystemTest, AKeyHeldSinceStartUpTriggersOnlyAfterItsRelease) {
    keys[kKey] = 1;
    Start();
    PollOnce();
    for (int frame = 0; frame < 30; ++frame) {
        Frame();
        EXPECT_FALSE(InputSystem::IsKeyTriggered(kKey)) << frame;
    }
    keys[kKey] = 0;
    Frame();
    EXPECT_FALSE(InputSystem::IsKeyTriggered(kKey));
    keys[kKey] = 1;
    Frame();
    EXPECT_TRUE(InputSystem::IsKeyTriggered(kKey));
}

// The splash asks whether any key went down; the game's own key queries must still get
// that press.
TEST_F(InputSystemTest, AnyKeyTriggeredAnswersForThePressFrameAndTakesNoPressAway) {
    Start();
    keys[kKey] = 1;
    Frame();
    EXPECT_TRUE(InputSystem::AnyKeyTriggered()) << "the first key of a run";
    PollOnce();
    EXPECT_FALSE(InputSystem::AnyKeyTriggered()) << "a key held from before is no new press";
    keys[kKey] = 0;
    Frame();
    EXPECT_FALSE(InputSystem::AnyKeyTriggered()) << "a release is no press";

    keys[kKey] = 1;
    Frame();
    EXPECT_TRUE(InputSystem::AnyKeyTriggered());
    EXPECT_TRUE(InputSystem::IsKeyTriggered(kKey)) << "the press is still there for its caller";
    EXPECT_TRUE(InputSystem::AnyKeyTriggered()) << "and still a press of this frame once taken";
    Frame();
    EXPECT_FALSE(InputSystem::AnyKeyTriggered()) << "a held key is one press";
    keys[SDL_SCANCODE_B] = 1;
    Frame();
    EXPECT_TRUE(InputSystem::AnyKeyTriggered()) << "a second key while the first is held";

    InputTargetEvent take(true);
    SendEventNOW(&take, "Editor", "Editor window focused");
    keys[SDL_SCANCODE_C] = 1;
    Frame();
    EXPECT_FALSE(InputSystem::AnyKeyTriggered()) << "keys typed into the editor";
}

TEST_F(InputSystemTest, BoundCommandsRunOnTheirEdgeAndAgainOnKeyRepeat) {
    Start();
    InputCommand press(&Press, true);
    InputSystem::RegisterCommand(press, kBound);
    press.action = &Release;  // the table holds its own copy
    InputSystem::RegisterCommand(InputCommand(&Release, false), SDL_SCANCODE_F2);
    InputSystem::RegisterCommand(InputCommand(nullptr, true), SDL_SCANCODE_F3);

    Push({KeyEvent(SDL_KEYDOWN, kBound), KeyEvent(SDL_KEYDOWN, kBound, true),
          KeyEvent(SDL_KEYUP, kBound), KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_F2),
          KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_F3), KeyEvent(SDL_KEYUP, SDL_SCANCODE_F2)});
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"press", "press", "release"}));
    EXPECT_EQ(QueuedEvents(), 0) << "a command without an action does not stop the polling";

    calls.clear();
    InputSystem::RegisterCommand(InputCommand(&Release, false), kBound);
    Push({KeyEvent(SDL_KEYDOWN, kBound), KeyEvent(SDL_KEYUP, kBound)});
    Frame();
    EXPECT_EQ(calls, std::vector<std::string>{"release"}) << "a new binding replaces the old";
}

TEST_F(InputSystemTest, InitializeNullsTheLettersDigitsAndEditingKeysOnly) {
    // Bindings made before Initialize, as the cheat system makes its own.
    for (unsigned code = 1; code <= 45; ++code) {
        InputSystem::RegisterCommand(InputCommand(&Press, true), code);
    }
    InputSystem::RegisterCommand(InputCommand(&Press, true), kBound);
    Start();

    std::vector<int> nulled = {1, 3};
    for (int code = 4; code <= 44; ++code) {
        nulled.push_back(code);
    }
    for (int code : nulled) {
        Push({KeyEvent(SDL_KEYDOWN, code), KeyEvent(SDL_KEYDOWN, kBound)});
        Frame();
        EXPECT_TRUE(calls.empty()) << code;
        EXPECT_EQ(QueuedEvents(), 1) << code << " ends the polling";
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        calls.clear();
    }
    for (int code : {2, 45, static_cast<int>(kBound)}) {
        Push({KeyEvent(SDL_KEYDOWN, code)});
        Frame();
        EXPECT_EQ(calls, std::vector<std::string>{"press"}) << code << " keeps its binding";
        calls.clear();
    }
}

TEST_F(InputSystemTest, AnUnboundOrNullKeyLeavesTheRestOfTheQueueForTheNextFrame) {
    Start();
    InputSystem::RegisterCommand(InputCommand(&Press, true), kBound);
    for (SDL_Scancode stop : {kUnbound, SDL_SCANCODE_SPACE}) {
        // A quit request is consumed (with no game state manager here, it asks nobody).
        Push({PlainEvent(SDL_QUIT), KeyEvent(SDL_KEYDOWN, kBound), KeyEvent(SDL_KEYDOWN, stop),
              KeyEvent(SDL_KEYDOWN, kBound)});
        Frame();
        EXPECT_EQ(calls.size(), 1u) << stop;
        EXPECT_EQ(QueuedEvents(), 1) << stop;
        // A press made before the next frame is handled in it too, behind the one left over.
        Push({KeyEvent(SDL_KEYDOWN, kBound)});
        Frame();
        EXPECT_EQ(calls.size(), 3u) << stop;
        EXPECT_EQ(QueuedEvents(), 0) << stop;
        calls.clear();
    }
}

TEST_F(InputSystemTest, MouseFlagsDescribeOnlyTheLastPolledEvent) {
    Start();
    struct Case {
        const char* name;
        std::vector<SDL_Event> events;
        bool click;
        bool released;
        int x, y;  // the last button event's position
    };
    const std::vector<Case> cases = {
        {"left down",
         {ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20)},
         true,
         false,
         10,
         20},
        {"left down, motion",
         {ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20), MotionEvent(50, 60)},
         false,
         false,
         10,
         20},
        {"left down, key",
         {ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20),
          KeyEvent(SDL_KEYDOWN, kUnbound)},
         false,
         false,
         10,
         20},
        {"right down",
         {ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 5, 6)},
         false,
         false,
         5,
         6},
        {"left up", {ButtonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 30, 40)}, false, true, 30, 40},
        {"left up, left down",
         {ButtonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 30, 40),
          ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 31, 41)},
         true,
         false,
         31,
         41},
    };
    for (const Case& c : cases) {
        InputSystem::ResetMouseState();
        for (const SDL_Event& event : c.events) {
            Push({event});
        }
        Frame();
        int x = -1;
        int y = -1;
        EXPECT_EQ(InputSystem::GetMouseClick(&x, &y), c.click) << c.name;
        EXPECT_EQ(InputSystem::IsMouseReleased(), c.released) << c.name;
        EXPECT_EQ(x, c.x) << c.name;
        EXPECT_EQ(y, c.y) << c.name;
    }

    // A frame that polls nothing keeps the flags until a consumer resets them.
    Frame();
    EXPECT_TRUE(InputSystem::GetMouseClick(nullptr, nullptr));
    InputSystem::ResetMouseState();
    EXPECT_FALSE(InputSystem::GetMouseClick(nullptr, nullptr));
    EXPECT_FALSE(InputSystem::IsMouseReleased());
}

TEST_F(InputSystemTest, MouseToWorldSeesThroughTheCamera) {
    // Without a window the size is the one it is created with.
    ASSERT_EQ(WindowSystem::GetWindowWidth(), 1200);
    ASSERT_EQ(WindowSystem::GetWindowHeight(), 675);
    const float w = 16.0f;
    const float h = 9.0f;
    const glm::vec4 center(3.0f, -2.0f, 0.0f, 1.0f);
    // 675 is odd: the centre row is 337, so the top row lies 337 of the 337.5 pixels of a
    // half height above it.
    const float top = h / 2.0f * (337.0f * 2.0f / 675.0f);
    struct Case {
        const char* name;
        glm::vec4 up, right;
        glm::vec2 topLeft;
    };
    const Case cases[] = {
        {"upright", {0, 1, 0, 0}, {1, 0, 0, 0}, {3.0f - w / 2.0f, -2.0f + top}},
        {"quarter turn", {-1, 0, 0, 0}, {0, 1, 0, 0}, {3.0f - top, -2.0f - w / 2.0f}},
    };
    for (const Case& c : cases) {
        const Camera camera(center, c.up, c.right, w, h);
        float x = 0.0f;
        float y = 0.0f;
        Platform::SetMouseOverride(600, 337);
        InputSystem::MouseToWorld(camera, &x, &y);
        EXPECT_FLOAT_EQ(x, 3.0f) << c.name;
        EXPECT_FLOAT_EQ(y, -2.0f) << c.name;
        Platform::SetMouseOverride(0, 0);
        InputSystem::MouseToWorld(camera, &x, &y);
        EXPECT_FLOAT_EQ(x, c.topLeft.x) << c.name;
        EXPECT_FLOAT_EQ(y, c.topLeft.y) << c.name;
    }
}

// A collapsed window has no pixels: mapping through it divided by zero and every menu
// hit test then compared against NaN.
TEST_F(InputSystemTest, MouseToWorldKeepsTheLastPositionWhileTheWindowHasNoSize) {
    const Camera camera(glm::vec4(3.0f, -2.0f, 0.0f, 1.0f), glm::vec4(0, 1, 0, 0),
                        glm::vec4(1, 0, 0, 0), 16.0f, 9.0f);
    float x = -1.0f;
    float y = -1.0f;
    Platform::SetMouseOverride(0, 0);
    InputSystem::MouseToWorld(camera, 0, 0, &x, &y);
    EXPECT_EQ(x, 3.0f) << "before any good position: the camera's centre";
    EXPECT_EQ(y, -2.0f);

    InputSystem::MouseToWorld(camera, 1600, 900, &x, &y);
    EXPECT_FLOAT_EQ(x, 3.0f - 8.0f);
    EXPECT_FLOAT_EQ(y, -2.0f + 4.5f);
    for (const std::array<int, 2>& collapsed : {std::array<int, 2>{0, 900}, {1600, 0}, {0, 0}}) {
        Platform::SetMouseOverride(800, 450);
        float keptX = 0.0f;
        float keptY = 0.0f;
        InputSystem::MouseToWorld(camera, collapsed[0], collapsed[1], &keptX, &keptY);
        EXPECT_FLOAT_EQ(keptX, 3.0f - 8.0f);
        EXPECT_FLOAT_EQ(keptY, -2.0f + 4.5f);
    }
}

// Tests press buttons the way a player does: the events reach the input system's poll,
// and the held state answers the editor's queries.
TEST_F(InputSystemTest, TheMouseButtonSeamClicksLikeAPlayer) {
    using Platform::MouseButton;
    Start();
    Platform::SetMouseOverride(120, 80);
    EXPECT_FALSE(Platform::IsMouseButtonDown(MouseButton::kLeft));

    Platform::PressMouseButton(MouseButton::kLeft);
    EXPECT_TRUE(Platform::IsMouseButtonDown(MouseButton::kLeft));
    EXPECT_FALSE(Platform::IsMouseButtonDown(MouseButton::kRight));
    Frame();
    int x = -1;
    int y = -1;
    EXPECT_TRUE(InputSystem::GetMouseClick(&x, &y));
    EXPECT_EQ(x, 120);
    EXPECT_EQ(y, 80);

    Platform::SetMouseOverride(130, 90);
    Platform::ReleaseMouseButton(MouseButton::kLeft);
    EXPECT_FALSE(Platform::IsMouseButtonDown(MouseButton::kLeft));
    Frame();
    EXPECT_FALSE(InputSystem::GetMouseClick(&x, &y));
    EXPECT_TRUE(InputSystem::IsMouseReleased());
    EXPECT_EQ(x, 130);

    // A right click sets only its own flag.
    Platform::PressMouseButton(MouseButton::kRight);
    Frame();
    EXPECT_FALSE(InputSystem::GetMouseClick(nullptr, nullptr));
    EXPECT_TRUE(Platform::IsMouseButtonDown(MouseButton::kRight));
    Platform::ClearMouseOverride();
    EXPECT_FALSE(Platform::IsMouseButtonDown(MouseButton::kRight)) << "SDL's own state again";
}

// Stands in for the editor: counts the frames it was handed the input.
struct CountingTaker : InputHandling::InputTaker {
    void ProcessInput() override { ++frames; }
    int frames = 0;
};

TEST_F(InputSystemTest, TheEditorTakesAndGivesBackTheInput) {
    Start();
    CountingTaker taker;
    input->SetInputTaker(&taker);
    InputSystem::RegisterCommand(InputCommand(&Press, true), kBound);
    Frame();
    EXPECT_EQ(taker.frames, 0) << "the taker gets nothing until it holds the input";

    InputTargetEvent take(true);
    SendEventNOW(&take, "Editor", "Editor window focused");
    EXPECT_TRUE(input->EditorHasInput());

    Push({KeyEvent(SDL_KEYDOWN, kBound)});
    Frame();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(taker.frames, 1);
    EXPECT_EQ(QueuedEvents(), 1) << "the input system polls nothing for the editor";

    InputTargetEvent giveBack(false);
    SendEventNOW(&giveBack, "Editor", "Editor window unfocused");
    EXPECT_FALSE(input->EditorHasInput());
    Frame();
    EXPECT_EQ(calls, std::vector<std::string>{"press"});
    EXPECT_EQ(taker.frames, 1);
}

}  // namespace

// While the editor holds the input the game reads no key and no button, whatever the
// keyboard and the mouse still do; a click polled just before is not left held down.
TEST_F(InputSystemTest, WhileTheEditorHoldsTheInputTheGameSeesNoKeyAndNoButton) {
    Start();
    PollOnce();
    keys[kKey] = 1;
    Platform::SetMouseOverride(10, 20);
    Platform::PressMouseButton(Platform::MouseButton::kLeft);
    Frame();
    ASSERT_TRUE(InputSystem::IsKeyDown(kKey));
    ASSERT_TRUE(InputSystem::IsMouseButtonHeld(InputHandling::kLeftButton));
    int x = 0;
    int y = 0;
    ASSERT_TRUE(InputSystem::GetMouseClick(&x, &y));

    InputTargetEvent taken(true);
    input->OnInputTarget(&taken);
    Frame();
    EXPECT_FALSE(InputSystem::IsKeyDown(kKey));
    EXPECT_FALSE(InputSystem::IsKeyTriggered(kKey));
    EXPECT_FALSE(InputSystem::IsMouseButtonHeld(InputHandling::kLeftButton));
    EXPECT_FALSE(InputSystem::GetMouseClick(&x, &y));

    InputTargetEvent given(false);
    input->OnInputTarget(&given);
    Frame();
    EXPECT_TRUE(InputSystem::IsKeyDown(kKey));
    EXPECT_TRUE(InputSystem::IsMouseButtonHeld(InputHandling::kLeftButton));
}
