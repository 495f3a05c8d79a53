// Every level in data/ holds what the game looks up in it and what its pieces need to work,
// checked in the scene files themselves: a designer hears of a missing partner or a goal that
// leads nowhere here, not from a player stuck in front of it. The pieces say most of these
// faults themselves when a level starts, but only once somebody plays that far.
//
// A scene is a level when it holds a player, a goal, a player controller or a WinOnCollide,
// so a level that lost some of them is still checked. The menus, result screens and the
// splash hold buttons or the splash controller instead. A file that is neither is a fault as
// well: otherwise a level stripped of its players and goal would be skipped without a word.
//
// The files are read as JSON, the way the loader reads them (a missing member keeps the
// default of its component); the loader itself is tested with the engine.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Camera.h"
#include "Engine/Transform.h"
#include "Gameplay/ButtonActions.h"
#include "Gameplay/ButtonUpdateComponent.h"
#include "Gameplay/DeadlyToPlayers.h"
#include "Gameplay/DrummerPlayerController.h"
#include "Gameplay/EndOfGameVictory.h"
#include "Gameplay/FadeScript.h"
#include "Gameplay/FollowBehavior.h"
#include "Gameplay/GenericPlayerController.h"
#include "Gameplay/GuitaristPlayerController.h"
#include "Gameplay/Popup.h"
#include "Gameplay/ThrowAbility.h"
#include "Gameplay/WinOnCollide.h"
#include "Graphics/SimpleParticleGenerator.h"
#include "Graphics/Sprite.h"
#include "Physics/Collider.h"
#include "Physics/GravityComponent.h"
#include "Physics/Physics.h"
#include "TestSupport.h"
#include "UI/ButtonHolder.h"
#include "UI/SplashSceneController.h"

namespace {

using PlayerController::DrummerPlayerController;
using PlayerController::GenericPlayerController;
using PlayerController::GuitaristPlayerController;
using rapidjson::Value;

const std::string kData = LOUDMERE_DATA_DIR;
const std::string kJsonExtension = ".json";
constexpr const char* kSceneNameKey = "Scene Name";
// The object the win cheat looks for; every level's goal carries this name.
constexpr const char* kGoalName = "goal";
// The collision groups that tell an object of a player's touch (the group table's 2 and 3).
const std::set<long long> kTouchReportingGroups = {2, 3};

// --- Reading a scene document ----------------------------------------------------------------

const Value* Member(const Value* object, const char* key) {
    if (!object || !object->IsObject()) {
        return nullptr;
    }
    const auto found = object->FindMember(key);
    return found == object->MemberEnd() ? nullptr : &found->value;
}

std::string Text(const Value* component, const char* member) {
    const Value* leaf = Member(component, member);
    return leaf && leaf->IsString() ? std::string(leaf->GetString(), leaf->GetStringLength())
                                    : std::string();
}

// A leaf the loader could not read keeps its default, as a missing one does.
long long Integer(const Value* component, const char* member, long long fallback) {
    const std::string text = Text(component, member);
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    return text.empty() || *end ? fallback : value;
}

bool Flag(const Value* component, const char* member, bool fallback) {
    return Integer(component, member, fallback ? 1 : 0) != 0;
}

float Number(const Value* component, const char* member, float fallback) {
    const std::string text = Text(component, member);
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    return text.empty() || *end ? fallback : value;
}

using ObjectVisitor = std::function<void(const std::string& name, const Value& object)>;

void ForEachObject(const Value& scene, const ObjectVisitor& visit) {
    for (const auto& member : scene.GetObject()) {
        if (member.value.IsObject()) {
            visit(std::string(member.name.GetString(), member.name.GetStringLength()),
                  member.value);
        }
    }
}

const Value* Object(const Value& scene, const char* name) {
    const Value* object = Member(&scene, name);
    return object && object->IsObject() ? object : nullptr;
}

bool HoldsComponent(const Value& scene, const char* type) {
    bool held = false;
    ForEachObject(scene, [&](const std::string&, const Value& object) {
        held = held || Member(&object, type) != nullptr;
    });
    return held;
}

// --- Which scenes are levels -----------------------------------------------------------------

enum class SceneKind { Level, Screen, Neither, Unreadable };

SceneKind KindOf(const Value& scene) {
    for (const char* name : {GenericPlayerController::kDrummerObject,
                             GenericPlayerController::kGuitaristObject, kGoalName}) {
        if (Object(scene, name)) {
            return SceneKind::Level;
        }
    }
    for (const char* type : {DrummerPlayerController::kTypeName,
                             GuitaristPlayerController::kTypeName, WinOnCollide::kTypeName}) {
        if (HoldsComponent(scene, type)) {
            return SceneKind::Level;
        }
    }
    for (const char* type : {ButtonHolder::kTypeName, SplashSceneController::kTypeName}) {
        if (HoldsComponent(scene, type)) {
            return SceneKind::Screen;
        }
    }
    return SceneKind::Neither;
}

// --- The rules of a level --------------------------------------------------------------------

class LevelCheck {
public:
    // `dataFiles`: the names of the files beside the level, which a goal may lead to.
    LevelCheck(const std::string& file, const Value& scene, const std::set<std::string>& dataFiles)
        : file(file), scene(scene), dataFiles(dataFiles) {}

    std::vector<std::string> Problems() {
        CheckPlayer(GenericPlayerController::kDrummerObject, "drummer",
                    DrummerPlayerController::kTypeName);
        CheckPlayer(GenericPlayerController::kGuitaristObject, "guitarist",
                    GuitaristPlayerController::kTypeName);
        CheckGoal();
        CheckHazardsAndSigns();
        CheckObjectsFoundByName();
        CheckPartners();
        CheckFadeIn();
        return problems;
    }

private:
    void Say(const std::string& problem) { problems.push_back(file + ": " + problem); }

    static std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

    void CheckPlayer(const char* name, const std::string& role, const char* controller) {
        const Value* player = Object(scene, name);
        if (!player) {
            Say("there is no " + role + " (an object " + Quoted(name) + ")");
            return;
        }
        const std::string who = "the " + role + " " + Quoted(name);
        for (const char* type : {controller, Components::Transform::kTypeName,
                                 Components::Physics::kTypeName, Components::Collider::kTypeName,
                                 Components::Sprite::kTypeName, GravityComponent::kTypeName}) {
            if (!Member(player, type)) {
                Say(who + " has no " + type);
            }
        }
        const Value* gravity = Member(player, GravityComponent::kTypeName);
        if (!gravity) {
            return;
        }
        const GravityComponent defaults;
        if (!Flag(gravity, "enabled", defaults.enabled)) {
            Say("the gravity of " + who + " is switched off (GravityComponent enabled must be 1)");
        }
        if (!(Number(gravity, "gravityAmount", defaults.gravityAmount) < 0.0f)) {
            Say("the gravity of " + who +
                " does not pull down (GravityComponent gravityAmount must be below 0)");
        }
    }

    void CheckGoal() {
        const Value* goal = Object(scene, kGoalName);
        if (!goal) {
            Say("there is no goal (an object \"goal\" with a WinOnCollide)");
            return;
        }
        const std::string who = "the goal";
        if (const Value* win = Member(goal, WinOnCollide::kTypeName)) {
            CheckPlayerNames(who, win);
            const std::string next = Text(win, "NameOfNextLevel");
            if (next.empty()) {
                Say("the goal names no next level (WinOnCollide NameOfNextLevel)");
            } else if (!dataFiles.count(next)) {
                Say("the goal's next level " + Quoted(next) + " is not a file in data/");
            }
        } else {
            Say("the goal has no WinOnCollide");
        }
        CheckTouchCollider(who, *goal);
    }

    void CheckHazardsAndSigns() {
        ForEachObject(scene, [&](const std::string& name, const Value& object) {
            if (const Value* deadly = Member(&object, DeadlyToPlayers::kTypeName)) {
                const std::string who = "the hazard " + Quoted(name);
                CheckPlayerNames(who, deadly);
                CheckTouchCollider(who, object);
            }
            if (Member(&object, Popup::kTypeName)) {
                CheckTouchCollider("the sign " + Quoted(name), object);
            }
        });
    }

    // A goal or a hazard counts the touches of the objects it names, and of no others.
    void CheckPlayerNames(const std::string& who, const Value* component) {
        const std::string p1 = Text(component, "p1Name");
        const std::string p2 = Text(component, "p2Name");
        const std::set<std::string> players = {GenericPlayerController::kGuitaristObject,
                                               GenericPlayerController::kDrummerObject};
        if (std::set<std::string>{p1, p2} != players) {
            Say("the player names of " + who + " (p1Name " + Quoted(p1) + ", p2Name " + Quoted(p2) +
                ") are not \"" + GenericPlayerController::kGuitaristObject + "\" and \"" +
                GenericPlayerController::kDrummerObject + "\"");
        }
    }

    // Goals, hazards and signs have no collision callback: they learn of a touch only from
    // the messages of a collider in a group that reports it.
    void CheckTouchCollider(const std::string& who, const Value& object) {
        const Value* collider = Member(&object, Components::Collider::kTypeName);
        if (!collider) {
            Say(who + " has no collider, so no player can touch it");
            return;
        }
        const Components::Collider defaults;
        const long long group = Integer(collider, "group", defaults.group);
        if (!kTouchReportingGroups.count(group)) {
            Say("the collider of " + who + " is in group " + std::to_string(group) +
                ", which does not report a player's touch (use 2 or 3)");
        }
        if (!Flag(collider, "active_", defaults.active_)) {
            Say("the collider of " + who + " is not active (active_ must be 1)");
        }
    }

    void CheckObjectsFoundByName() {
        if (!Object(scene, ThrowAbility::kIndicatorName)) {
            Say(std::string("there is no ") + Quoted(ThrowAbility::kIndicatorName) +
                " (the drummer's throw hint)");
        }
        if (!HoldsComponent(scene, ButtonUpdateComponent::kTypeName)) {
            return;
        }
        for (const char* prompt :
             {ButtonUpdateComponent::kGuitaristPrompt, ButtonUpdateComponent::kDrummerPrompt}) {
            if (!Object(scene, prompt)) {
                Say("there is a floor button but no " + Quoted(prompt) +
                    " (the key hint the buttons show)");
            }
        }
    }

    // Members that name another object of the level. An empty texture pair of a
    // ChangeTextureButton is unused; every other name must be there.
    struct PartnerName {
        const char* type;
        const char* member;
        bool mayBeEmpty;
    };

    void CheckPartners() {
        static const PartnerName kPartnerNames[] = {
            {ActivateRailButton::kTypeName, "objectName", false},
            {ChangeTextureButton::kTypeName, "objectName1", true},
            {ChangeTextureButton::kTypeName, "objectName2", true},
            {DeactivateColliderButton::kTypeName, "objectName", false},
            {FollowBehavior::kTypeName, "objectToFollow", false},
            {DrummerPlayerController::kTypeName, "throwHintFrom", true},
        };
        ForEachObject(scene, [&](const std::string& name, const Value& object) {
            for (const PartnerName& partner : kPartnerNames) {
                const Value* component = Member(&object, partner.type);
                if (!component) {
                    continue;
                }
                const std::string target = Text(component, partner.member);
                const std::string whose =
                    std::string("the ") + partner.type + " of " + Quoted(name);
                if (target.empty() && !partner.mayBeEmpty) {
                    Say(whose + " names no object (" + partner.member + ")");
                } else if (!target.empty() && !Object(scene, target.c_str())) {
                    Say(whose + " names " + Quoted(target) + " (" + partner.member +
                        "), which is not an object of the level");
                }
            }
        });
    }

    // A fade-in takes the players' controls when the level starts and gives them back only
    // when it ends; one that never ends leaves them standing.
    void CheckFadeIn() {
        const FadeScript defaults;
        bool found = false;
        ForEachObject(scene, [&](const std::string& name, const Value& object) {
            const Value* fade = Member(&object, FadeScript::kTypeName);
            if (!fade || !Flag(fade, "fadeIn", defaults.fadeIn)) {
                return;
            }
            found = true;
            const std::string who = "the fade-in " + Quoted(name);
            if (!(Number(fade, "maxFadeTime", defaults.maxFadeTime) > 0.0f)) {
                Say(who + " takes no time (FadeScript maxFadeTime must be above 0), so the " +
                    "players' controls never come back");
            }
            if (!(Number(fade, "fadeRate", defaults.fadeRate) > 0.0f)) {
                Say(who + " never ends (FadeScript fadeRate must be above 0), so the " +
                    "players' controls never come back");
            }
        });
        if (!found) {
            Say("there is no fade-in (an object with a FadeScript whose fadeIn is 1)");
        }
    }

    const std::string& file;
    const Value& scene;
    const std::set<std::string>& dataFiles;
    std::vector<std::string> problems;
};

std::vector<std::string> CheckLevel(const std::string& file, const Value& scene,
                                    const std::set<std::string>& dataFiles) {
    return LevelCheck(file, scene, dataFiles).Problems();
}

struct SceneFileReport {
    SceneKind kind;
    std::vector<std::string> problems;
};

SceneFileReport CheckSceneFile(const std::string& file, const std::string& text,
                               const std::set<std::string>& dataFiles) {
    rapidjson::Document document;
    document.Parse(text.c_str(), text.size());
    if (document.HasParseError()) {
        return {SceneKind::Unreadable,
                {file + ": cannot be read as JSON (" +
                 rapidjson::GetParseError_En(document.GetParseError()) + " at byte " +
                 std::to_string(document.GetErrorOffset()) + ")"}};
    }
    if (!document.IsObject()) {
        return {SceneKind::Unreadable, {file + ": is not a scene (its JSON is not an object)"}};
    }
    const SceneKind kind = KindOf(document);
    switch (kind) {
        case SceneKind::Level:
            return {kind, CheckLevel(file, document, dataFiles)};
        case SceneKind::Neither:
            return {kind,
                    {file + ": is neither a level (no \"player\", \"drummerPlayer\" or \"goal\", "
                            "no player controller or WinOnCollide) nor a screen (no "
                            "ButtonHolder or SplashSceneController)"}};
        default:
            return {kind, {}};
    }
}

std::set<std::string> DataFiles() {
    const std::vector<std::string> names = TestSupport::ListFolder(kData);
    return std::set<std::string>(names.begin(), names.end());
}

bool IsSceneFileName(const std::string& name) {
    return name.size() > kJsonExtension.size() &&
           name.compare(name.size() - kJsonExtension.size(), kJsonExtension.size(),
                        kJsonExtension) == 0;
}

std::string Lines(const std::vector<std::string>& lines) {
    std::string joined;
    for (const std::string& line : lines) {
        joined += "\n  " + line;
    }
    return joined;
}

// --- The game's own levels -------------------------------------------------------------------

TEST(LevelFiles, EveryLevelInDataKeepsTheLevelRules) {
    const std::set<std::string> dataFiles = DataFiles();
    std::vector<std::string> levels;
    std::vector<std::string> problems;
    for (const std::string& name : dataFiles) {
        if (!IsSceneFileName(name)) {
            continue;
        }
        const SceneFileReport report =
            CheckSceneFile(name, TestSupport::ReadFile(kData + "/" + name), dataFiles);
        if (report.kind == SceneKind::Level) {
            levels.push_back(name);
        }
        problems.insert(problems.end(), report.problems.begin(), report.problems.end());
    }
    EXPECT_FALSE(levels.empty()) << "no level found in " << kData;
    EXPECT_TRUE(problems.empty()) << "levels checked:" << Lines(levels)
                                  << "\nproblems:" << Lines(problems);
}

// Every scene file in data/, read as JSON; a file that cannot be read is the level rules'
// problem, not these checks'.
std::vector<std::pair<std::string, rapidjson::Document>> SceneDocuments() {
    std::vector<std::pair<std::string, rapidjson::Document>> scenes;
    for (const std::string& name : DataFiles()) {
        if (!IsSceneFileName(name)) {
            continue;
        }
        const std::string text = TestSupport::ReadFile(kData + "/" + name);
        rapidjson::Document document;
        document.Parse(text.c_str(), text.size());
        if (!document.HasParseError() && document.IsObject()) {
            scenes.emplace_back(name, std::move(document));
        }
    }
    return scenes;
}

// A PNG's width and height, from its header; zeros when it is not there.
std::array<float, 2> PictureSize(const std::string& texture) {
    const std::string png = TestSupport::ReadFile(kData + "/Assets/" + texture + ".png");
    constexpr size_t kSizeAt = 16;
    if (png.size() < kSizeAt + 8) {
        return {0.0f, 0.0f};
    }
    const auto word = [&](size_t at) {
        uint32_t value = 0;
        for (size_t i = 0; i < 4; ++i) {
            value = value << 8 | static_cast<unsigned char>(png[at + i]);
        }
        return static_cast<float>(value);
    };
    return {word(kSizeAt), word(kSizeAt + 4)};
}

std::string Pixels(const std::array<float, 2>& size) {
    return std::to_string(std::lround(size[0])) + " x " + std::to_string(std::lround(size[1]));
}

// The club's pictures are painted for the screen a player sees them on: at 1920 x 1080 and
// the default view a unit is 96 pixels, and a picture stretched past one texel a pixel is
// blurred. The backdrops, big and always in view, are where that shows first.
TEST(LevelFiles, EveryBackdropIsDrawnNoLargerThanItsPixelsHold) {
    constexpr float kScreenWidth = 1920.0f;
    const float pixelsPerUnit = kScreenWidth / Camera::kDefaultWidth;
    const std::string prefix = "Bg_";
    std::vector<std::string> problems;
    int backdrops = 0;
    for (const auto& [file, scene] : SceneDocuments()) {
        ForEachObject(scene, [&](const std::string& name, const Value& object) {
            const Value* sprite = Member(&object, Components::Sprite::kTypeName);
            const std::string texture = Text(sprite, "texture");
            const Value* transform = Member(&object, Components::Transform::kTypeName);
            if (texture.compare(0, prefix.size(), prefix) != 0 || !transform) {
                return;
            }
            ++backdrops;
            const Value* scale = Member(transform, "scale_");
            const std::array<float, 2> drawn = {std::abs(Number(scale, "x", 1.0f)) * pixelsPerUnit,
                                                std::abs(Number(scale, "y", 1.0f)) * pixelsPerUnit};
            const std::array<float, 2> painted = PictureSize(texture);
            // A thousandth for the six decimals a scene file keeps.
            if (drawn[0] > painted[0] * 1.001f || drawn[1] > painted[1] * 1.001f) {
                problems.push_back(file + ": \"" + name + "\" draws " + texture + " (" +
                                   Pixels(painted) + " pixels) over " + Pixels(drawn));
            }
        });
    }
    EXPECT_GT(backdrops, 0);
    EXPECT_TRUE(problems.empty()) << Lines(problems);
}

// The end of the game throws confetti in the particles' layer; a button drawn under it
// would be hidden behind it.
TEST(LevelFiles, ConfettiFallsBehindEveryButtonOfItsScreen) {
    const int confetti = SimpleParticleGenerator::kDefaultLayer;
    int screens = 0;
    for (const auto& [file, scene] : SceneDocuments()) {
        if (!HoldsComponent(scene, SpecialVictory::kTypeName)) {
            continue;
        }
        ++screens;
        ForEachObject(scene, [&](const std::string& name, const Value& object) {
            const Value* sprite = Member(&object, Components::Sprite::kTypeName);
            if (Member(&object, ButtonHolder::kTypeName) && sprite) {
                EXPECT_GT(Integer(sprite, "layer", Components::Sprite::kDefaultLayer), confetti)
                    << file << ": the button \"" << name << "\"";
            }
        });
    }
    EXPECT_GT(screens, 0) << "no screen in data/ throws confetti";
}

// --- The checker on scenes made to show each rule -------------------------------------------

struct KindCase {
    const char* scene;
    SceneKind kind;
};

TEST(LevelFiles, ScenesAreLevelsByTheirPlayersGoalOrControllers) {
    const KindCase cases[] = {
        {R"({"Scene Name": "Menu", "Play": {"ButtonHolder": {}}})", SceneKind::Screen},
        {R"({"Scene Name": "Logo", "Logo": {"SplashSceneController": {}}})", SceneKind::Screen},
        {R"({"Scene Name": "L", "player": {}})", SceneKind::Level},
        {R"({"Scene Name": "L", "drummerPlayer": {}})", SceneKind::Level},
        {R"({"Scene Name": "L", "goal": {}})", SceneKind::Level},
        {R"({"Scene Name": "L", "Hero": {"PlayerController::GuitaristPlayerController": {}}})",
         SceneKind::Level},
        {R"({"Scene Name": "L", "Hero": {"PlayerController::DrummerPlayerController": {}}})",
         SceneKind::Level},
        {R"({"Scene Name": "L", "Exit": {"WinOnCollide": {}}})", SceneKind::Level},
        // A level with a button of the menus' kind is still a level.
        {R"({"Scene Name": "L", "Back": {"ButtonHolder": {}}, "goal": {}})", SceneKind::Level},
        {R"({"Scene Name": "Sky", "Sky": {"Components::Sprite": {}}})", SceneKind::Neither},
    };
    for (const KindCase& c : cases) {
        EXPECT_EQ(CheckSceneFile("Case.json", c.scene, {}).kind, c.kind) << c.scene;
    }
}

TEST(LevelFiles, AFileThatIsNeitherALevelNorAScreenIsAProblem) {
    using ::testing::ElementsAre;
    using ::testing::StartsWith;
    EXPECT_THAT(CheckSceneFile("Sky.json", R"({"Scene Name": "Sky", "Sky": {}})", {}).problems,
                ElementsAre("Sky.json: is neither a level (no \"player\", \"drummerPlayer\" or "
                            "\"goal\", no player controller or WinOnCollide) nor a screen (no "
                            "ButtonHolder or SplashSceneController)"));
    EXPECT_THAT(CheckSceneFile("Cut.json", R"({"Scene Name": "Cut", )", {}).problems,
                ElementsAre(StartsWith("Cut.json: cannot be read as JSON (")));
    EXPECT_THAT(CheckSceneFile("List.json", "[]", {}).problems,
                ElementsAre("List.json: is not a scene (its JSON is not an object)"));
}

// One change to the good minimal level: the member at `path` (an object, its component, a
// member) is given `value`, or removed when `value` is null. No path: the level as it is.
struct BrokenLevel {
    std::vector<const char*> path;
    const char* value;
    std::vector<std::string> problems;
};

bool Break(rapidjson::Document& level, const BrokenLevel& broken) {
    if (broken.path.empty()) {
        return true;
    }
    Value* parent = &level;
    for (size_t i = 0; i + 1 < broken.path.size(); ++i) {
        const auto found = parent->FindMember(broken.path[i]);
        if (found == parent->MemberEnd()) {
            return false;
        }
        parent = &found->value;
    }
    const auto found = parent->FindMember(broken.path.back());
    if (found == parent->MemberEnd()) {
        return false;
    }
    if (broken.value) {
        found->value.SetString(broken.value, level.GetAllocator());
    } else {
        parent->EraseMember(found);
    }
    return true;
}

TEST(LevelFiles, EachBrokenRuleIsSaidWithTheLevelsFileName) {
    const char* const kNameProblem =
        "(p1Name \"player\", p2Name \"\") are not \"player\" and "
        "\"drummerPlayer\"";
    const char* const kNoControls = "so the players' controls never come back";
    const BrokenLevel cases[] = {
        {{}, nullptr, {}},
        // The players.
        {{"drummerPlayer"},
         nullptr,
         {"there is no drummer (an object \"drummerPlayer\")",
          "the FollowBehavior of \"ThrowObject\" names \"drummerPlayer\" (objectToFollow), which "
          "is not an object of the level"}},
        {{"player"}, nullptr, {"there is no guitarist (an object \"player\")"}},
        {{"drummerPlayer", "PlayerController::DrummerPlayerController"},
         nullptr,
         {"the drummer \"drummerPlayer\" has no PlayerController::DrummerPlayerController"}},
        {{"player", "Components::Physics"},
         nullptr,
         {"the guitarist \"player\" has no Components::Physics"}},
        {{"drummerPlayer", "Components::Collider"},
         nullptr,
         {"the drummer \"drummerPlayer\" has no Components::Collider"}},
        {{"player", "Components::Sprite"},
         nullptr,
         {"the guitarist \"player\" has no Components::Sprite"}},
        {{"drummerPlayer", "Components::Transform"},
         nullptr,
         {"the drummer \"drummerPlayer\" has no Components::Transform"}},
        {{"player", "GravityComponent"},
         nullptr,
         {"the guitarist \"player\" has no GravityComponent"}},
        {{"drummerPlayer", "GravityComponent", "enabled"},
         "0",
         {"the gravity of the drummer \"drummerPlayer\" is switched off (GravityComponent "
          "enabled must be 1)"}},
        {{"player", "GravityComponent", "gravityAmount"},
         "25.000000",
         {"the gravity of the guitarist \"player\" does not pull down (GravityComponent "
          "gravityAmount must be below 0)"}},
        // The goal.
        {{"goal"}, nullptr, {"there is no goal (an object \"goal\" with a WinOnCollide)"}},
        {{"goal", "WinOnCollide"}, nullptr, {"the goal has no WinOnCollide"}},
        {{"goal", "WinOnCollide", "p2Name"},
         "",
         {std::string("the player names of the goal ") + kNameProblem}},
        {{"goal", "WinOnCollide", "p1Name"},
         "drummerPlayer",
         {"the player names of the goal (p1Name \"drummerPlayer\", p2Name \"drummerPlayer\") are "
          "not \"player\" and \"drummerPlayer\""}},
        {{"goal", "WinOnCollide", "NameOfNextLevel"},
         "Level2.json",
         {"the goal's next level \"Level2.json\" is not a file in data/"}},
        {{"goal", "WinOnCollide", "NameOfNextLevel"},
         "",
         {"the goal names no next level (WinOnCollide NameOfNextLevel)"}},
        {{"goal", "Components::Collider"},
         nullptr,
         {"the goal has no collider, so no player can touch it"}},
        {{"goal", "Components::Collider", "group"},
         "1",
         {"the collider of the goal is in group 1, which does not report a player's touch (use "
          "2 or 3)"}},
        {{"goal", "Components::Collider", "active_"},
         "0",
         {"the collider of the goal is not active (active_ must be 1)"}},
        // Hazards and signs.
        {{"Spikes", "DeadlyToPlayers", "p2Name"},
         "",
         {std::string("the player names of the hazard \"Spikes\" ") + kNameProblem}},
        {{"Spikes", "Components::Collider", "group"},
         "0",
         {"the collider of the hazard \"Spikes\" is in group 0, which does not report a player's "
          "touch (use 2 or 3)"}},
        {{"Sign", "Components::Collider", "active_"},
         "0",
         {"the collider of the sign \"Sign\" is not active (active_ must be 1)"}},
        {{"Sign", "Components::Collider"},
         nullptr,
         {"the sign \"Sign\" has no collider, so no player can touch it"}},
        // Objects the players and buttons find by name.
        {{"ThrowObject"}, nullptr, {"there is no \"ThrowObject\" (the drummer's throw hint)"}},
        {{"GuitaristButtonPrompt"},
         nullptr,
         {"there is a floor button but no \"GuitaristButtonPrompt\" (the key hint the buttons "
          "show)"}},
        {{"DrummerButtonPrompt"},
         nullptr,
         {"there is a floor button but no \"DrummerButtonPrompt\" (the key hint the buttons "
          "show)"}},
        // Named partners.
        {{"Button", "ActivateRailButton", "objectName"},
         "Rail2",
         {"the ActivateRailButton of \"Button\" names \"Rail2\" (objectName), which is not an "
          "object of the level"}},
        {{"Button", "ChangeTextureButton", "objectName2"},
         "Banner",
         {"the ChangeTextureButton of \"Button\" names \"Banner\" (objectName2), which is not an "
          "object of the level"}},
        {{"Button", "DeactivateColliderButton", "objectName"},
         "",
         {"the DeactivateColliderButton of \"Button\" names no object (objectName)"}},
        {{"Gate"},
         nullptr,
         {"the ChangeTextureButton of \"Button\" names \"Gate\" (objectName1), which is not an "
          "object of the level",
          "the DeactivateColliderButton of \"Button\" names \"Gate\" (objectName), which is not an "
          "object of the level"}},
        {{"ThrowObject", "FollowBehavior", "objectToFollow"},
         "drummer",
         {"the FollowBehavior of \"ThrowObject\" names \"drummer\" (objectToFollow), which is "
          "not an object of the level"}},
        {{"drummerPlayer", "PlayerController::DrummerPlayerController", "throwHintFrom"},
         "SignThrow",
         {"the PlayerController::DrummerPlayerController of \"drummerPlayer\" names "
          "\"SignThrow\" (throwHintFrom), which is not an object of the level"}},
        // The fade-in.
        {{"FadeIn"},
         nullptr,
         {"there is no fade-in (an object with a FadeScript whose fadeIn is 1)"}},
        {{"FadeIn", "FadeScript", "fadeIn"},
         "0",
         {"there is no fade-in (an object with a FadeScript whose fadeIn is 1)"}},
        {{"FadeIn", "FadeScript", "maxFadeTime"},
         "0.000000",
         {std::string("the fade-in \"FadeIn\" takes no time (FadeScript maxFadeTime must be "
                      "above 0), ") +
          kNoControls}},
        {{"FadeIn", "FadeScript", "fadeRate"},
         "-1.000000",
         {std::string("the fade-in \"FadeIn\" never ends (FadeScript fadeRate must be above 0), ") +
          kNoControls}},
    };
    const std::string kFile = "MinimalLevel.json";
    const std::string good = TestSupport::ReadFile(TestSupport::FixturePath("scenes/" + kFile));
    const std::set<std::string> dataFiles = DataFiles();
    for (const BrokenLevel& broken : cases) {
        std::string where;
        for (const char* key : broken.path) {
            where += std::string("/") + key;
        }
        SCOPED_TRACE(where.empty() ? "the good level" : where + " changed");
        rapidjson::Document level;
        level.Parse(good.c_str(), good.size());
        ASSERT_TRUE(level.IsObject()) << "the fixture " << kFile << " is not a scene";
        ASSERT_TRUE(Break(level, broken)) << "the fixture has no " << where;
        std::vector<std::string> expected;
        for (const std::string& problem : broken.problems) {
            expected.push_back(kFile + ": " + problem);
        }
        EXPECT_EQ(CheckLevel(kFile, level, dataFiles), expected);
    }
}

}  // namespace
