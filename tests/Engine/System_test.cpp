/*
 * Tests the engine's global system list: CreateSystems fills it through the installed system
 * factory, GetSystemByName finds a system by its exact name and writes a report to the error trace
 * when it finds none, and DestroySystems empties each slot but keeps the list's size. SetUp
 * asserts that the list starts empty, and TearDown destroys the systems and clears the list so
 * that the next test starts empty too. Only the recording systems are initialised, so only they
 * receive the per-frame update event.
 */
#include "Engine/System.h"

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "Audio/SoundEngine.h"
#include "Editor/Editor.h"
#include "Engine/EventManager.h"
#include "Engine/GameStateManager.h"
#include "Engine/InputSystem.h"
#include "Engine/Trace.h"
#include "Engine/WindowManagement.h"
#include "Game/Demonstration.h"
#include "Game/Game.h"
#include "Gameplay/CheatSystem.h"
#include "Graphics/DebugDraw.h"
#include "Graphics/Graphics.h"
#include "TestSupport.h"

namespace {

using SystemManagement::GetSystemByName;
using SystemManagement::System;
using SystemManagement::SystemList;

// One expected entry of the system list. The type is held by reference because std::type_info
// cannot be copied, and typeid yields an object that lives for the whole program.
struct ListedSystem {
    const std::type_info& type;
    std::string name;
    std::string alias;
};

// The order here is the order CreateSystems must produce, and the list's size must equal this
// table's size.
const std::vector<ListedSystem> kSystems = {
    {typeid(WindowSystem::WindowManagement), "Window", "Window"},
    {typeid(Game::Demonstration), "Demonstration", "Demo"},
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
        // DestroySystems leaves null slots behind, so the clear is what lets the next SetUp find
        // the list empty.
        SystemManagement::DestroySystems();
        SystemList().clear();
        TracedTest::TearDown();
    }
};

// An empty list gives its own report, separate from "System not found!". The expected text shows
// the line number as #.
TEST_F(SystemTest, LookUpInAnEmptyListIsReported) {
    EXPECT_EQ(GetSystemByName<System>("Window"), nullptr);
    EXPECT_EQ(MaskedErrorTrace(),
              "Trace Error Initialized.\n\n"
              "(Engine\\System.h) GetSystemByName: System list is empty!\n"
              "  Note: System requested: Window\n"
              "  Line: #\n\n");
}

TEST_F(SystemTest, CreateSystemsListsTheNineSystemsInOrder) {
    SystemManagement::CreateSystems();
    const std::vector<System*>& list = SystemList();
    ASSERT_EQ(list.size(), kSystems.size());
    for (size_t i = 0; i < list.size(); ++i) {
        ASSERT_NE(list[i], nullptr) << i;
        // System is polymorphic, so typeid of the dereferenced pointer gives the concrete class
        // that the factory built.
        EXPECT_EQ(typeid(*list[i]), kSystems[i].type) << i;
        EXPECT_EQ(list[i]->name, kSystems[i].name) << i;
        EXPECT_EQ(list[i]->alias, kSystems[i].alias) << i;
    }
}

// A system that records when it receives its per-frame update.
class RecordingSystem : public System {
public:
    RecordingSystem(const std::string& name, std::vector<std::string>* log)
        : System(name, name), log(log) {}
    // Drops the connection made in Initialize, so the event manager is not left holding a pointer
    // to a destroyed system.
    ~RecordingSystem() override { Disconnect(this); }
    // Connects only on Initialize, so this system hears the update only after InitializeSystems
    // and ResolveConnects have both run.
    void Initialize() override { Connect(this, &RecordingSystem::Update); }
    void Update(SystemManagement::UpdateSystemsEvent*) { log->push_back(name); }

    std::vector<std::string>* log;
};

// Global because the factory is a plain function pointer and cannot carry a log of its own.
std::vector<std::string> updateLog;

// Built back to front in one block, so each system sits below the one before it.
void CreateSystemsWithDescendingAddresses(std::vector<System*>& list) {
    constexpr int kCount = 4;
    static_assert(sizeof(RecordingSystem) % alignof(RecordingSystem) == 0);
    // All four systems share this one raw allocation and are built in it with placement new.
    auto* block = static_cast<RecordingSystem*>(::operator new(sizeof(RecordingSystem) * kCount));
    for (int i = 0; i < kCount; ++i) {
        // Index i goes to slot kCount-1-i: System 0 lands at block+3 and System 3 at block+0, so
        // list order runs against address order.
        list.push_back(new (block + (kCount - 1 - i))
                           RecordingSystem("System " + std::to_string(i), &updateLog));
    }
}

TEST_F(SystemTest, SystemsAreUpdatedInListOrderWhereverTheyLiveInMemory) {
    SystemManagement::SetSystemFactory(&CreateSystemsWithDescendingAddresses);
    SystemManagement::CreateSystems();
    // Confirms the addresses really descend, so an update order taken from memory would fail the
    // log check below.
    ASSERT_GT(SystemList()[0], SystemList()[1]);
    SystemManagement::InitializeSystems();
    ResolveConnects();
    updateLog.clear();
    SystemManagement::UpdateSystemsEvent frame;
    SendEventNOW(&frame, "Test", "One frame's system update");
    EXPECT_EQ(updateLog,
              (std::vector<std::string>{"System 0", "System 1", "System 2", "System 3"}));

    // The block came from one allocation, so the systems are ended by hand.
    System* first = SystemList()[SystemList().size() - 1];
    // Destroys each system through a System pointer and nulls its slot, so the DestroySystems call
    // in TearDown finds only null slots.
    for (System*& slot : SystemList()) {
        slot->~System();
        slot = nullptr;
    }
    ::operator delete(first);
    // Applies the disconnects that the destructors queued.
    ResolveDisconnects();
    Game::Install();
}

TEST_F(SystemTest, WithoutAFactoryNoSystemIsCreatedAndThatIsReported) {
    // With no factory, CreateSystems builds nothing and writes a report instead.
    SystemManagement::SetSystemFactory(nullptr);
    SystemManagement::CreateSystems();
    Game::Install();
    EXPECT_TRUE(SystemList().empty());
    EXPECT_EQ(MaskedErrorTrace(),
              "Trace Error Initialized.\n\n"
              "(Engine\\System.h) CreateSystems: No system factory installed!\n"
              "  Line: #\n\n");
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
    // The unmasked trace holds only its header, so a successful look-up writes nothing.
    EXPECT_EQ(ErrorTrace(), "Trace Error Initialized.\n\n");
}

TEST_F(SystemTest, AliasesAndOtherCasesAreNotLookUpNames) {
    SystemManagement::CreateSystems();
    // Covers two aliases, two miscased names and the empty string; none of them may match.
    for (const std::string name : {"Sound", "window", "GSM", "gamestatemanager", ""}) {
        // Restarts the error trace on each pass, so each expected text holds exactly one report.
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

TEST_F(SystemTest, DestroySystemsLeavesNineNullSlotsAndCanRunTwice) {
    SystemManagement::CreateSystems();
    SystemManagement::DestroySystems();
    ASSERT_EQ(SystemList().size(), kSystems.size());
    for (System* slot : SystemList()) {
        EXPECT_EQ(slot, nullptr);
    }
    // A second call over null slots must not crash and must not shrink the list.
    SystemManagement::DestroySystems();
    EXPECT_EQ(SystemList().size(), kSystems.size());

    // The list is not empty, only its slots are: the look-up walks them and finds nothing.
    TraceDebug::Initialize(1);
    EXPECT_EQ(GetSystemByName<System>("Window"), nullptr);
    EXPECT_NE(ErrorTrace().find("System not found!"), std::string::npos);
}

}  // namespace
