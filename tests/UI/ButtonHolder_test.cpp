// Menu buttons without a window: what they read from a scene file, where the pointer counts
// as over them, how they look under it, that one release runs one action, the
// confirmation dialogs, the broadcasts that fill their parameters, and the mistakes a
// designer can make that must not bring the game down.
#include "UI/ButtonHolder.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/EventManager.h"
#include "Engine/GameObject.h"
#include "Engine/InputSystem.h"
#include "Engine/RTTI.h"
#include "Engine/SceneManagement.h"
#include "Engine/Transform.h"
#include "Graphics/Sprite.h"
#include "Platform/Mouse.h"
#include "TestSupport.h"
#include "UI/MenuTestSupport.h"

namespace {

using InputHandling::InputSystem;
using MenuTestSupport::MenuFrame;
using SceneManagement::FindScene;
using SceneManagement::Scene;
using Corners = ButtonHolder::ButtonCorners;

// Counts the scenes loaded with it: how often a button's load really ran.
class LoadCounter : public Components::ComponentTemplate<LoadCounter> {
public:
    // This name is the key Counted.json uses to give its object a LoadCounter.
    static constexpr const char* kTypeName = "MenuTestLoadCounter";
    LoadCounter() = default;
    explicit LoadCounter(GameObject* owner) : ComponentTemplate(owner) {}
    ComponentBase* Clone(GameObject* newOwner) override { return new LoadCounter(newOwner); }
    // Counts every initialized copy in a static that SetUp sets back to 0.
    void OnInitialize() override { ++loads; }
    static int loads;
};
int LoadCounter::loads = 0;
// Registered at static initialization as a component, so a scene file can name the type.
RTTI::TypeRegistrar<LoadCounter> counterType(LoadCounter::kTypeName,
                                             [](RTTI::TypeRegistrar<LoadCounter>& r) {
                                                 r.Component();
                                             });

constexpr const char* kCountedFile = "Counted.json";
constexpr const char* kCountedScene = "Counted";

class ButtonHolderTest : public TestSupport::TracedTest {
protected:
    void SetUp() override {
        TracedTest::SetUp();
        // Only SDL's event subsystem starts; no window is opened.
        ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
        input = std::make_unique<InputSystem>("InputHandling", "Input");
        input->Initialize();
        // pendingAffirmation is the global question the buttons check. It is cleared before and
        // after each test, so a dialog left open by one test does not silence the next test's
        // buttons.
        pendingAffirmation.clear();
        menu = SceneManagement::CreateScene("Menu");
        LoadCounter::loads = 0;
        // Written into the scratch folder that TracedTest made current. Each load of this file
        // makes scene "Counted" with one LoadCounter, so loads counts how many times the file was
        // loaded.
        TestSupport::WriteFile(kCountedFile, std::string(R"({"Scene Name": ")") + kCountedScene +
                                                 R"(", "Counter": {"MenuTestLoadCounter": {}}})");
    }

    void TearDown() override {
        // The input system goes before its static state is reset and before the engine reset;
        // SDL_Quit comes last.
        input.reset();
        InputSystem::ResetState();
        // Drops the pointer position PointAt set, so the next test starts without it.
        Platform::ClearMouseOverride();
        TracedTest::TearDown();
        pendingAffirmation.clear();
        SDL_Quit();
    }

    // A button as a menu scene has it: a Transform of `size` at `at`, a Sprite, the holder.
    ButtonHolder* AddButton(const std::string& name, const std::string& type, glm::vec2 at,
                            Scene* scene = nullptr, glm::vec2 size = {4.0f, 2.0f}) {
        // The object belongs to the scene, menu by default. The default size {4, 2} at (0, 0)
        // covers x from -2 to 2 and y from -1 to 1.
        auto* object = new GameObject(name, scene ? scene : menu);
        auto* transform = object->AddComponent<Components::Transform>();
        transform->SetTranslation(at);
        transform->SetScale(size);
        object->AddComponent<Components::Sprite>();
        auto* button = object->AddComponent<ButtonHolder>();
        button->ButtonType = type;
        return button;
    }

    // Coordinates are in the world, turned into a pointer position through the menu's camera.
    void PointAt(float x, float y) const { MenuTestSupport::PointAt(menu->GetCamera(), x, y); }

    // Pressed and let go where the pointer is, one frame each.
    void Click() {
        MenuTestSupport::Press();
        // One frame with the button down and one with it up, so each change is seen in its own
        // frame.
        MenuFrame();
        MenuTestSupport::Release();
        MenuFrame();
    }

    // The Transform's rotation in degrees, as the tests compare it with 15.
    static float Tilt(ButtonHolder* button) {
        return button->GetOwner()->GetComponent<Components::Transform>()->GetRotation();
    }
    // The Sprite's shaderColors, where the darkening shows.
    static glm::vec4 Colour(ButtonHolder* button) {
        return button->GetOwner()->GetComponent<Components::Sprite>()->shaderColors;
    }

    std::unique_ptr<InputSystem> input;
    Scene* menu = nullptr;
};

// ---------------------------------------------------------------------------------------
// Scene files

TEST_F(ButtonHolderTest, TheButtonAndItsNestedCornersAreRegisteredForSceneFiles) {
    // The expected member lists are in byte order, capitals before "myButton", which is the order
    // they come out of type->members.
    struct Expected {
        const char* type;
        std::vector<std::string> members;
    };
    for (const Expected& e : {
             Expected{"ButtonHolder",
                      {"ButtonType", "CustomButtonCorners", "DisabledDuringAffirmativeAction",
                       "Parameter1", "Parameter2", "myButton"}},
             Expected{"ButtonHolder::Button", {"corners"}},
             Expected{"ButtonHolder::ButtonCorners", {"bottomRight", "topLeft"}},
             Expected{"ButtonHolder::ButtonCorners::Corner", {"x", "y"}},
         }) {
        const RTTI::TypeData* type = RTTI::FindType(e.type);
        ASSERT_NE(type, nullptr) << e.type;
        std::vector<std::string> members;
        for (const auto& [name, member] : type->members) {
            members.push_back(name);
        }
        EXPECT_EQ(members, e.members) << e.type;
        // Only ButtonHolder itself is a component; the nested types are plain data.
        EXPECT_EQ(type->isComponent, std::string(e.type) == "ButtonHolder") << e.type;
    }
    EXPECT_EQ(RTTI::FindType("ButtonHolder")->members.at("myButton").type->name,
              "ButtonHolder::Button");
    // No required components: the last-but-one test runs a button without Transform or Sprite.
    EXPECT_TRUE(RTTI::FindType("ButtonHolder")->dependencies.empty());
}

// Corners from the file are kept only when the file says they are custom; otherwise they
// are the rectangle the Transform draws: (x - w/2, y + h/2) to (x + w/2, y - h/2).
TEST_F(ButtonHolderTest, ASceneFileGivesEitherItsOwnCornersOrTheTransformsRectangle) {
    // Translation (1, 2) and scale (4, 2) give the fitted corners (1 - 2, 2 + 1) = (-1, 3) and (1
    // + 2, 2 - 1) = (3, 1).
    const std::string transform =
        R"("Components::Transform": {"translation_": {"x": "1", "y": "2"},
                                     "scale_": {"x": "4", "y": "2"}})";
    const std::string corners =
        R"("myButton": {"corners": {"topLeft": {"x": "-5", "y": "5"},
                                    "bottomRight": {"x": "-3", "y": "4"}}})";
    // Both objects carry the same corners; only "Custom" sets CustomButtonCorners to "1".
    TestSupport::WriteFile("Buttons.json", R"({"Scene Name": "Buttons",
        "Custom": {"ButtonHolder": {"ButtonType": "Quit", "CustomButtonCorners": "1", )" +
                                               corners + "}, " + transform + R"(},
        "Fitted": {"ButtonHolder": {"ButtonType": "Quit", )" +
                                               corners + "}, " + transform + "}}");
    SceneManagement::HandleLoadRequest({"", "Buttons.json", true});
    Scene* scene = FindScene("Buttons");
    ASSERT_NE(scene, nullptr);
    auto* custom = scene->FindObject("Custom")->GetComponent<ButtonHolder>();
    auto* fitted = scene->FindObject("Fitted")->GetComponent<ButtonHolder>();

    EXPECT_FLOAT_EQ(custom->myButton.corners.topLeft.x, -5.0f);
    EXPECT_FLOAT_EQ(custom->myButton.corners.topLeft.y, 5.0f);
    EXPECT_FLOAT_EQ(custom->myButton.corners.bottomRight.x, -3.0f);
    EXPECT_FLOAT_EQ(custom->myButton.corners.bottomRight.y, 4.0f);
    EXPECT_FLOAT_EQ(fitted->myButton.corners.topLeft.x, -1.0f);
    EXPECT_FLOAT_EQ(fitted->myButton.corners.topLeft.y, 3.0f);
    EXPECT_FLOAT_EQ(fitted->myButton.corners.bottomRight.x, 3.0f);
    EXPECT_FLOAT_EQ(fitted->myButton.corners.bottomRight.y, 1.0f);
    EXPECT_TRUE(fitted->DisabledDuringAffirmativeAction) << "the default";
    EXPECT_EQ(fitted->Parameter1, "");
    // An unknown member would have been reported in the debug trace, after its opening line.
    EXPECT_EQ(DebugTrace(), "Trace debug initialized.\n\n") << "every member was known";
}

// ---------------------------------------------------------------------------------------
// Pointer

TEST_F(ButtonHolderTest, ThePointerIsOverAButtonOnlyStrictlyInsideIt) {
    // Centre (0, 0) and size (4, 2) give x from -2 to 2 and y from -1 to 1.
    const Corners corners = Corners::Around({0.0f, 0.0f}, {4.0f, 2.0f});
    struct Case {
        float x, y;
        bool over;
    };
    // Points on any edge, such as (2, 0) and (0, -1), count as outside.
    for (const Case& c :
         {Case{1.9f, 0.9f, true}, Case{-1.9f, -0.9f, true}, Case{0.0f, 0.0f, true},
          Case{2.0f, 0.0f, false}, Case{-2.0f, 0.0f, false}, Case{0.0f, 1.0f, false},
          Case{0.0f, -1.0f, false}, Case{2.1f, 0.5f, false}, Case{0.5f, 1.1f, false}}) {
        EXPECT_EQ(corners.Contains(c.x, c.y), c.over) << "(" << c.x << ", " << c.y << ")";
    }
}

TEST_F(ButtonHolderTest, UnderThePointerAButtonTiltsAndItDarkensWhileTheButtonIsHeld) {
    // The named scene does not exist, so a release here destroys nothing, and only the button's
    // look is tested.
    ButtonHolder* button = AddButton("Play", ButtonHolder::kDestroyScene, {0.0f, 0.0f});
    button->Parameter1 = "Elsewhere";
    PointAt(1.5f, 0.5f);
    MenuFrame();
    EXPECT_FLOAT_EQ(Tilt(button), ButtonHolder::kHoverTilt);
    EXPECT_EQ(Colour(button), glm::vec4(1.0f));

    MenuTestSupport::Press();
    MenuFrame();
    EXPECT_FLOAT_EQ(Tilt(button), 15.0f);
    // Held and over the button: each colour channel of the rest colour is halved, and alpha is
    // kept.
    EXPECT_EQ(Colour(button), glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));

    PointAt(2.5f, 0.0f);
    MenuFrame();
    // Held while the pointer is off the button: both the tilt and the colour go back to rest.
    EXPECT_FLOAT_EQ(Tilt(button), 0.0f) << "held, but not over it";
    EXPECT_EQ(Colour(button), glm::vec4(1.0f));

    PointAt(-1.5f, -0.5f);
    MenuFrame();
    // Back over the button with it still held, it darkens again.
    EXPECT_EQ(Colour(button), glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
    MenuTestSupport::Release();
    MenuFrame();
    // After the release, with the pointer still over it, the tilt stays and the colour comes back.
    EXPECT_FLOAT_EQ(Tilt(button), 15.0f);
    EXPECT_EQ(Colour(button), glm::vec4(1.0f));
}

TEST_F(ButtonHolderTest, ATintedButtonKeepsItsColourAtRestAndDarkensThatColourWhileHeld) {
    ButtonHolder* button = AddButton("Levels", ButtonHolder::kDestroyScene, {0.0f, 0.0f});
    button->Parameter1 = "Elsewhere";
    const glm::vec4 purple(0.4f, 0.3f, 1.0f, 1.0f);
    button->GetOwner()->GetComponent<Components::Sprite>()->shaderColors = purple;
    PointAt(5.0f, 5.0f);
    MenuFrame();
    EXPECT_EQ(Colour(button), purple);
    PointAt(0.5f, 0.0f);
    MenuTestSupport::Press();
    MenuFrame();
    // Purple halved: (0.4, 0.3, 1.0) becomes (0.2, 0.15, 0.5), and alpha stays 1.
    EXPECT_EQ(Colour(button), glm::vec4(0.2f, 0.15f, 0.5f, 1.0f));
    PointAt(5.0f, 5.0f);
    MenuFrame();
    // Leaving the button while it is held restores the tint; releasing it there runs no action.
    EXPECT_EQ(Colour(button), purple) << "held, but no longer over it";
    MenuTestSupport::Release();
}

// The button that acts clears the mouse state, so a button under it, and the same button
// in the frames after, see no release: the flags would otherwise stay set until the next
// mouse event.
TEST_F(ButtonHolderTest, OneReleaseRunsOneActionAndAReleaseElsewhereRunsNone) {
    // Two buttons in the same place load the same file, so one click that ran both would make
    // loads 2.
    for (const char* name : {"Lower", "Upper"}) {
        ButtonHolder* button = AddButton(name, ButtonHolder::kLoadScene, {0.0f, 0.0f});
        button->Parameter1 = kCountedFile;
        button->Parameter2 = kCountedScene;
    }
    PointAt(0.5f, 0.5f);
    Click();
    // Two more frames, so a release flag left set would show up as a second load.
    MenuFrame();
    MenuFrame();
    EXPECT_EQ(LoadCounter::loads, 1);
    EXPECT_NE(FindScene(kCountedScene), nullptr);

    MenuTestSupport::Press();
    MenuFrame();
    // Pressed inside the button and released outside it, at (5, 4): no load.
    PointAt(5.0f, 4.0f);
    MenuTestSupport::Release();
    MenuFrame();
    MenuFrame();
    EXPECT_EQ(LoadCounter::loads, 1);
}

TEST_F(ButtonHolderTest, AButtonWhoseTypeIsNotAnActionDoesNothingAtAll) {
    // Unknown and empty names both map to no action.
    EXPECT_EQ(ButtonHolder::FindAction("Explode"), nullptr);
    EXPECT_EQ(ButtonHolder::FindAction(""), nullptr);
    ButtonHolder* button = AddButton("Odd", "Explode", {0.0f, 0.0f});
    button->Parameter1 = kCountedFile;
    button->Parameter2 = kCountedScene;
    PointAt(0.5f, 0.5f);
    MenuTestSupport::Press();
    MenuFrame();
    // No hover tilt and no darkening for a type that names no action.
    EXPECT_FLOAT_EQ(Tilt(button), 0.0f);
    EXPECT_EQ(Colour(button), glm::vec4(1.0f));
    MenuTestSupport::Release();
    MenuFrame();
    EXPECT_EQ(LoadCounter::loads, 0);
    EXPECT_EQ(button->myButton.action, nullptr);

    // The name is looked up every frame: set right, the button lives.
    button->ButtonType = ButtonHolder::kLoadScene;
    // The same button, now with a known type, loads on the next click.
    Click();
    EXPECT_EQ(LoadCounter::loads, 1);
}

// ---------------------------------------------------------------------------------------
// Confirmation dialogs

TEST_F(ButtonHolderTest, WhileADialogIsOpenOnlyButtonsThatMayWorkThenDo) {
    // "Behind" would destroy scene Behind, and "Answer" would destroy Answered; only the answer
    // may act while the dialog is open.
    SceneManagement::CreateScene("Behind");
    SceneManagement::CreateScene("Answered");
    ButtonHolder* behind = AddButton("Behind", ButtonHolder::kDestroyScene, {0.0f, 0.0f});
    behind->Parameter1 = "Behind";
    ButtonHolder* answer = AddButton("Answer", ButtonHolder::kDestroyScene, {0.0f, 0.0f});
    answer->Parameter1 = "Answered";
    answer->DisabledDuringAffirmativeAction = false;
    PointAt(0.5f, 0.5f);
    MenuFrame();
    // Checked before the question is set, so the change at the next check is real.
    ASSERT_FLOAT_EQ(Tilt(behind), 15.0f);

    // Setting the global question is what opens the dialog as far as the buttons can tell.
    pendingAffirmation = ButtonHolder::kQuitGameAffirmScene;
    MenuTestSupport::Press();
    MenuFrame();
    EXPECT_FLOAT_EQ(Tilt(behind), 0.0f) << "at rest, not left tilted";
    EXPECT_EQ(Colour(behind), glm::vec4(1.0f));
    EXPECT_FLOAT_EQ(Tilt(answer), 15.0f);
    EXPECT_EQ(Colour(answer), glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
    MenuTestSupport::Release();
    MenuFrame();
    // Only the button allowed during the dialog acted.
    EXPECT_EQ(FindScene("Answered"), nullptr);
    EXPECT_NE(FindScene("Behind"), nullptr);
}

// The dialog's answer closes it; so does anything else that destroys its "no" button with
// its scene, or the buttons behind would stay deaf for the rest of the game.
TEST_F(ButtonHolderTest, ADialogsCancelButtonClearsTheQuestionWhenClickedAndWhenDestroyed) {
    Scene* dialog = SceneManagement::CreateScene("Dialog");
    // The cancel button lives in its own scene, which the click removes together with the
    // question.
    ButtonHolder* no = AddButton("No", ButtonHolder::kCancelAction, {0.0f, 0.0f}, dialog);
    no->DisabledDuringAffirmativeAction = false;
    pendingAffirmation = ButtonHolder::kQuitGameAffirmScene;
    PointAt(0.5f, 0.5f);
    Click();
    EXPECT_EQ(pendingAffirmation, "");
    EXPECT_EQ(FindScene("Dialog"), nullptr);

    struct Case {
        const char* type;
        bool clears;
    };
    // A cancel button destroyed with its scene clears the question; a quit button destroyed the
    // same way leaves it set.
    for (const Case& c :
         {Case{ButtonHolder::kCancelAction, true}, Case{ButtonHolder::kQuit, false}}) {
        Scene* other = SceneManagement::CreateScene("Other dialog");
        AddButton("Answer", c.type, {6.0f, 3.0f}, other);
        // One frame first, so the button is set up before its scene goes.
        MenuFrame();
        pendingAffirmation = ButtonHolder::kQuitToMenuScene;
        SceneManagement::UnloadScene(other);
        MenuFrame();
        EXPECT_EQ(pendingAffirmation.empty(), c.clears) << c.type;
    }
}

// ---------------------------------------------------------------------------------------
// Broadcasts

TEST_F(ButtonHolderTest, TheLevelsNameAndTheNextLevelFillTheParametersOfTheButtonsThatUseThem) {
    struct Case {
        const char* type;
        const char* parameter1;
        const char* parameter2;
    };
    // The five types that use the level's name take "Level 3" in Parameter1. Only kNextLevel takes
    // "Level4.json" in Parameter2. Every other type, including an unknown one, keeps "kept" in
    // both.
    const std::vector<Case> cases = {
        {ButtonHolder::kUnpauseGame, "Level 3", "kept"},
        {ButtonHolder::kRestartLevel, "Level 3", "kept"},
        {ButtonHolder::kFromCheckpoint, "Level 3", "kept"},
        {ButtonHolder::kNextLevel, "Level 3", "Level4.json"},
        {ButtonHolder::kToMainMenu, "Level 3", "kept"},
        {ButtonHolder::kTransition, "kept", "kept"},
        {ButtonHolder::kLoadScene, "kept", "kept"},
        {ButtonHolder::kDestroyScene, "kept", "kept"},
        {ButtonHolder::kQuitAffirm, "kept", "kept"},
        {"Explode", "kept", "kept"},
    };
    std::vector<ButtonHolder*> buttons;
    for (const Case& c : cases) {
        // Each button is named after its type and placed at (0, 8), out of the pointer's way.
        buttons.push_back(AddButton(c.type, c.type, {0.0f, 8.0f}));
        buttons.back()->Parameter1 = buttons.back()->Parameter2 = "kept";
    }
    MenuFrame();
    // Sent after a frame, because the buttons connect to the broadcasts during a frame, as the
    // copy test shows.
    PlayerController::BroadcastCurrentScene current("Level 3");
    SendEventNOW(&current, "Test", "The paused level");
    BroadcastNextLevelEvent next("Level4.json");
    SendEventNOW(&next, "Test", "The level after it");
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(buttons[i]->Parameter1, cases[i].parameter1) << cases[i].type;
        EXPECT_EQ(buttons[i]->Parameter2, cases[i].parameter2) << cases[i].type;
    }
}

// ---------------------------------------------------------------------------------------
// Copies and mistakes

TEST_F(ButtonHolderTest, ACopyStartsBlankWithTheSourcesActionAndListens) {
    ButtonHolder* source = AddButton("Play", ButtonHolder::kQuit, {0.0f, 0.0f});
    source->Parameter1 = "one";
    source->Parameter2 = "two";
    source->CustomButtonCorners = true;
    source->DisabledDuringAffirmativeAction = false;
    MenuFrame();
    ASSERT_NE(source->myButton.action, nullptr);

    // The copy shares only the source's action; every serialized field starts from its default.
    GameObject* copyObject = source->GetOwner()->Clone(menu);
    auto* copy = copyObject->GetComponent<ButtonHolder>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->ButtonType, "");
    EXPECT_EQ(copy->Parameter1, "");
    EXPECT_EQ(copy->Parameter2, "");
    EXPECT_FALSE(copy->CustomButtonCorners);
    EXPECT_TRUE(copy->DisabledDuringAffirmativeAction);
    EXPECT_EQ(copy->myButton.action, source->myButton.action);

    // After a frame the copy is connected to both events. Its empty type, looked up again, leaves
    // it with no action.
    MenuFrame();
    EXPECT_TRUE(menu->GetEventManager().IsConnected(copy, EventSystem::LogicUpdateEvent::id));
    EXPECT_TRUE(GlobalEventManager().IsConnected(
        copy, EventSystem::EventTemplate<PlayerController::BroadcastCurrentScene>::id));
    EXPECT_EQ(copy->myButton.action, nullptr) << "an empty type names no action";
}

TEST_F(ButtonHolderTest, AButtonWithoutTransformOrSpriteStillWorksAndSaysWhatIsMissingOnce) {
    SceneManagement::CreateScene("Target");
    auto* object = new GameObject("Bare", menu);
    auto* button = object->AddComponent<ButtonHolder>();
    button->ButtonType = ButtonHolder::kDestroyScene;
    button->Parameter1 = "Target";
    // Corners set by hand, since there is no Transform to derive them from.
    button->CustomButtonCorners = true;
    button->myButton.corners = Corners::Around({0.0f, 0.0f}, {4.0f, 2.0f});

    // Stdout is captured over several frames, so a report printed every frame would show up more
    // than once.
    testing::internal::CaptureStdout();
    PointAt(0.5f, 0.5f);
    MenuFrame();
    Click();
    MenuFrame();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Menu button \"Bare\" has no Transform: it keeps the corners it has and does not "
              "tilt\n"
              "Menu button \"Bare\" has no Sprite: it does not darken while it is pressed\n");
    // The action still runs without a Transform or Sprite.
    EXPECT_EQ(FindScene("Target"), nullptr);
}

// Buttons of menus whose level has gone name scenes that no longer exist: they do nothing
// beyond their sound, and leave no empty name in the scene map for every pass to report.
// Loads hand the file to scene management, which says when it is missing.
TEST_F(ButtonHolderTest, ActionsNamingScenesThatDoNotExistDoNothing) {
    struct Case {
        const char* type;
        const char* parameter1;
        const char* parameter2;
        bool menuStays;
        const char* printed;
    };
    for (const Case& c : {
             // Only the two loading types print, and each names the missing file. kTransition
             // removes its own menu even though its file is missing.
             Case{ButtonHolder::kUnpauseGame, "Gone", "", true, ""},
             Case{ButtonHolder::kNextLevel, "Gone", "Gone.json", true, ""},
             Case{ButtonHolder::kRestartLevel, "Gone", "", true, ""},
             Case{ButtonHolder::kFromCheckpoint, "Gone", "", true, ""},
             Case{ButtonHolder::kDestroyScene, "Gone", "", true, ""},
             Case{ButtonHolder::kLoadScene, "Gone.json", "Gone", true, "Gone.json"},
             Case{ButtonHolder::kTransition, "Gone.json", "Gone", false, "Gone.json"},
         }) {
        SCOPED_TRACE(c.type);
        Scene* scene = SceneManagement::CreateScene(std::string("Menu ") + c.type);
        ButtonHolder* button = AddButton("Button", c.type, {0.0f, 0.0f}, scene);
        button->Parameter1 = c.parameter1;
        button->Parameter2 = c.parameter2;
        MenuFrame();
        testing::internal::CaptureStdout();
        PointAt(0.5f, 0.5f);
        Click();
        MenuFrame();
        const std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_EQ(FindScene(std::string("Menu ") + c.type) != nullptr, c.menuStays);
        // A lookup must not leave a "Gone" entry in the scene map.
        EXPECT_EQ(SceneManagement::GetSceneMap().count("Gone"), 0u);
        if (*c.printed) {
            EXPECT_NE(printed.find(c.printed), std::string::npos) << printed;
        } else {
            EXPECT_EQ(printed, "");
        }
        // Every case's button sits at the same place, so a leftover menu would also answer the
        // next case's click.
        if (Scene* left = FindScene(std::string("Menu ") + c.type)) {
            SceneManagement::UnloadScene(left);
        }
        // A frame that lets the unload take effect before the next case.
        MenuFrame();
    }
}

}  // namespace
