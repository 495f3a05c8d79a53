#include "Engine/System.h"

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "Editor/Editor.h"
#include "Engine/GameStateManager.h"
#include "Engine/InputSystem.h"
#include "Engine/SoundEngine.h"
#include "Engine/Trace.h"
#include "Engine/WindowManagement.h"
#include "Gameplay/CheatSystem.h"
#include "Graphics/DebugDraw.h"
#include "Graphics/Graphics.h"
#include "TestSupport.h"

namespace {

using SystemManagement::GetSystemByName;
using SystemManagement::System;
using SystemManagement::SystemList;

struct ListedSystem {
    const std::type_info& type;
    std::string name;
    std::string alias;
};

const std::vector<ListedSystem> kSystems = {
    {typeid(WindowSystem::WindowManagement), "Window", "Window"},
    {typeid(Editor), "Editor", "Edit"},
    {typeid(SoundSystem), "SoundSystem", "Sound"},
    {typeid(InputHandling::InputSystem), "Input", "InputHandling"},
    {typeid(GraphicsSystem::Graphics), "Graphics", "Graphics"},
    {typeid(GameStateManager::GameStateManager), "GameStateManager", "GSM"},
    {typeid(DebugDraw), "DebugDraw", "Debug Draw"},
    {typeid(CheatSystem), "Cheats", "CheatsSystem"},
};

// Systems are constructed and destroyed here but never initialised: the window system's
// Initialize opens a real window.
class SystemTest : public TestSupport::TracedTest {
protected:
    void SetUp() override {
        TracedTest::SetUp();
        ASSERT_TRUE(SystemList().empty());
    }
    void TearDown() override {
        SystemManagement::DestroySystems();
        SystemList().clear();
        TracedTest::TearDown();
    }
};

TEST_F(SystemTest, LookUpInAnEmptyListIsReported) {
    EXPECT_EQ(GetSystemByName<System>("Window"), nullptr);
    EXPECT_EQ(MaskedErrorTrace(),
              "Trace Error Initialized.\n\n"
              "(Engine\\System.h) GetSystemByName: System list is empty!\n"
              "  Note: System requested: Window\n"
              "  Line: #\n\n");
}

TEST_F(SystemTest, CreateSystemsListsTheEightSystemsInOrder) {
    SystemManagement::CreateSystems();
    const std::vector<System*>& list = SystemList();
    ASSERT_EQ(list.size(), kSystems.size());
    for (size_t i = 0; i < list.size(); ++i) {
        ASSERT_NE(list[i], nullptr) << i;
        EXPECT_EQ(typeid(*list[i]), kSystems[i].type) << i;
        EXPECT_EQ(list[i]->name, kSystems[i].name) << i;
        EXPECT_EQ(list[i]->alias, kSystems[i].alias) << i;
    }
}

TEST_F(SystemTest, SystemAddressesAscendInListOrder) {
    // The per-frame updates are listeners of one event type, called in ascending address
    // order; this is what makes the window poll before input and the game state manager
    // run after both.
    SystemManagement::CreateSystems();
    const std::vector<System*>& list = SystemList();
    for (size_t i = 1; i < list.size(); ++i) {
        EXPECT_LT(static_cast<void*>(list[i - 1]), static_cast<void*>(list[i]))
            << kSystems[i - 1].name << " and " << kSystems[i].name;
    }
}

TEST_F(SystemTest, LookUpFindsEachSystemByItsExactName) {
    SystemManagement::CreateSystems();
    for (size_t i = 0; i < kSystems.size(); ++i) {
        EXPECT_EQ(GetSystemByName<System>(kSystems[i].name), SystemList()[i]) << kSystems[i].name;
    }
    GameStateManager::GameStateManager* manager =
        GetSystemByName<GameStateManager::GameStateManager>("GameStateManager");
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->alias, "GSM");
    EXPECT_EQ(ErrorTrace(), "Trace Error Initialized.\n\n");
}

TEST_F(SystemTest, AliasesAndOtherCasesAreNotLookUpNames) {
    SystemManagement::CreateSystems();
    for (const std::string name : {"Sound", "window", "GSM", "gamestatemanager", ""}) {
        TraceDebug::Initialize(1);
        EXPECT_EQ(GetSystemByName<System>(name), nullptr) << name;
        EXPECT_EQ(MaskedErrorTrace(),
                  "Trace Error Initialized.\n\n"
                  "(Engine\\System.h) GetSystemByName: System not found!\n"
                  "  Note: System name: " +
                      name + "\n  Line: #\n\n")
            << name;
    }
}

TEST_F(SystemTest, DestroySystemsLeavesEightNullSlotsAndCanRunTwice) {
    SystemManagement::CreateSystems();
    SystemManagement::DestroySystems();
    ASSERT_EQ(SystemList().size(), kSystems.size());
    for (System* slot : SystemList()) {
        EXPECT_EQ(slot, nullptr);
    }
    SystemManagement::DestroySystems();
    EXPECT_EQ(SystemList().size(), kSystems.size());

    // The list is not empty, only its slots are: the look-up walks them and finds nothing.
    TraceDebug::Initialize(1);
    EXPECT_EQ(GetSystemByName<System>("Window"), nullptr);
    EXPECT_NE(ErrorTrace().find("System not found!"), std::string::npos);
}

}  // namespace
