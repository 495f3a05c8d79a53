// Every level in data/ keeps the level rules (Game::LevelRules), and the rules say each
// fault with the level's file name: checked here on the scene files themselves, and on a
// good minimal level broken one member at a time. Two checks of the pictures and layers
// the scene files name cover every scene file, levels or not.
//
// The files are read as JSON, the way the loader reads them (a missing member keeps the
// default of its component); the loader itself is tested with the engine.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Camera.h"
#include "Engine/Transform.h"
#include "Game/LevelRules.h"
#include "Game/SceneDocument.h"
#include "Gameplay/EndOfGameVictory.h"
#include "Graphics/SimpleParticleGenerator.h"
#include "Graphics/Sprite.h"
#include "TestSupport.h"
#include "UI/ButtonHolder.h"

namespace {

using Game::LevelRules;
using SceneKind = LevelRules::SceneKind;
using Game::SceneDocument::ForEachObject;
using Game::SceneDocument::HoldsComponent;
using Game::SceneDocument::Integer;
using Game::SceneDocument::Member;
using Game::SceneDocument::Number;
using Game::SceneDocument::Text;
using rapidjson::Value;

// The data folder every check reads from; scene files sit directly in it and the pictures they
// name sit under its Assets folder.
const std::string kData = LOUDMERE_DATA_DIR;
const std::string kJsonExtension = ".json";

// The set keeps names sorted and free of duplicates, and it serves twice: as the files to check
// and as the files a goal's next level may name.
std::set<std::string> DataFiles() {
    const std::vector<std::string> names = TestSupport::ListFolder(kData);
    return std::set<std::string>(names.begin(), names.end());
}

// The rules with `dataFiles` as the files a goal may lead to.
LevelRules RulesOver(const std::set<std::string>& dataFiles) {
    // The lambda captures the set by value, so the rules keep their own copy. A next level counts
    // as a file only when its name matches an entry exactly.
    return LevelRules([dataFiles](const std::string& name) { return dataFiles.count(name) != 0; });
}

// The name must be strictly longer than ".json", so a file called just ".json" is not a scene. The
// comparison is case-sensitive: "Level1.json" (11 characters) matches on its last 5, but
// "Level1.JSON" does not.
bool IsSceneFileName(const std::string& name) {
    return name.size() > kJsonExtension.size() &&
           name.compare(name.size() - kJsonExtension.size(), kJsonExtension.size(),
                        kJsonExtension) == 0;
}

// Each line gets a newline and two spaces in front, so a list starts on its own line after its
// caption. An empty list gives an empty string.
std::string Lines(const std::vector<std::string>& lines) {
    std::string joined;
    for (const std::string& line : lines) {
        joined += "\n  " + line;
    }
    return joined;
}

// --- The game's own levels -------------------------------------------------------------------

TEST(LevelFiles, EveryLevelInDataKeepsTheLevelRules) {
    // The rules are built over the same set, so a NameOfNextLevel is judged against the files
    // really present in data/.
    const std::set<std::string> dataFiles = DataFiles();
    const LevelRules rules = RulesOver(dataFiles);
    std::vector<std::string> levels;
    std::vector<std::string> problems;
    // Every scene file is checked, screens included, and the problems of every kind are gathered
    // into one list.
    for (const std::string& name : dataFiles) {
        if (!IsSceneFileName(name)) {
            continue;
        }
        const LevelRules::Report report =
            rules.Check(name, TestSupport::ReadFile(kData + "/" + name));
        // Only levels are listed, so a failure message shows which files were checked as levels.
        if (report.kind == SceneKind::kLevel) {
            levels.push_back(name);
        }
        problems.insert(problems.end(), report.problems.begin(), report.problems.end());
    }
    // This guards the problem check: with no file recognised as a level, an empty problem list
    // would pass without testing anything.
    EXPECT_FALSE(levels.empty()) << "no level found in " << kData;
    EXPECT_TRUE(problems.empty()) << "levels checked:" << Lines(levels)
                                  << "\nproblems:" << Lines(problems);
}

// Every scene file in data/, read as JSON; a file that cannot be read is the level rules'
// problem, not these checks'.
std::vector<std::pair<std::string, rapidjson::Document>> SceneDocuments() {
    // The scenes are kept with their file names, so that each problem can say where it was found.
    std::vector<std::pair<std::string, rapidjson::Document>> scenes;
    for (const std::string& name : DataFiles()) {
        if (!IsSceneFileName(name)) {
            continue;
        }
        const std::string text = TestSupport::ReadFile(kData + "/" + name);
        rapidjson::Document document;
        document.Parse(text.c_str(), text.size());
        // A file that fails to parse, or whose root is not an object, is dropped here without a
        // word; the level-rules test above reports it.
        if (!document.HasParseError() && document.IsObject()) {
            scenes.emplace_back(name, std::move(document));
        }
    }
    return scenes;
}

// A PNG's width and height, from its header; zeros when it is not there.
std::array<float, 2> PictureSize(const std::string& texture) {
    // A texture name maps to data/Assets/<texture>.png; an empty string comes back from the read
    // when the file is missing.
    const std::string png = TestSupport::ReadFile(kData + "/Assets/" + texture + ".png");
    // In a PNG the 8-byte signature is followed by the IHDR chunk's 4-byte length and 4-byte type.
    // Width is a big-endian word at byte 16 and height at byte 20, so the header needs 24 bytes.
    constexpr size_t kSizeAt = 16;
    // A missing or short file gives 0 x 0. A backdrop drawn on it then always fails, since any
    // drawn size above 0 exceeds 0 * 1.001, and the message shows "0 x 0 pixels".
    if (png.size() < kSizeAt + 8) {
        return {0.0f, 0.0f};
    }
    // Four bytes are read big-endian: 00 00 07 80 becomes 1920.
    const auto word = [&](size_t at) {
        uint32_t value = 0;
        for (size_t i = 0; i < 4; ++i) {
            value = value << 8 | static_cast<unsigned char>(png[at + i]);
        }
        return static_cast<float>(value);
    };
    return {word(kSizeAt), word(kSizeAt + 4)};
}

// Sizes are rounded to the nearest whole pixel for the message, so 1919.6 reads as 1920.
std::string Pixels(const std::array<float, 2>& size) {
    return std::to_string(std::lround(size[0])) + " x " + std::to_string(std::lround(size[1]));
}

// The club's pictures are painted for the screen a player sees them on: at 1920 x 1080 and
// the default view a unit is 96 pixels, and a picture stretched past one texel a pixel is
// blurred. The backdrops, big and always in view, are where that shows first.
TEST(LevelFiles, EveryBackdropIsDrawnNoLargerThanItsPixelsHold) {
    constexpr float kScreenWidth = 1920.0f;
    // Only the width sets the scale. At the 96 pixels a unit the comment above gives, a scale of
    // 20 is drawn over 1920 pixels.
    const float pixelsPerUnit = kScreenWidth / Camera::kDefaultWidth;
    // Backdrops are found by their texture name alone; the match is case-sensitive.
    const std::string prefix = "Bg_";
    std::vector<std::string> problems;
    int backdrops = 0;
    // Every readable scene file is searched, whether it is a level or a screen.
    for (const auto& [file, scene] : SceneDocuments()) {
        ForEachObject(scene, [&](const std::string& name, const Value& object) {
            const Value* sprite = Member(&object, Components::Sprite::kTypeName);
            const std::string texture = Text(sprite, "texture");
            const Value* transform = Member(&object, Components::Transform::kTypeName);
            // compare(0, size, prefix) also works on a texture shorter than the prefix, which
            // simply fails to match. An object is skipped unless it has both a "Bg_" texture and a
            // transform.
            if (texture.compare(0, prefix.size(), prefix) != 0 || !transform) {
                return;
            }
            ++backdrops;
            // A missing scale member, or a missing x or y inside it, counts as 1.0, the default
            // passed to Number. The sign is dropped, so a negative scale counts by its size.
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
    // At least one backdrop must be found, or an empty problem list would mean nothing.
    EXPECT_GT(backdrops, 0);
    EXPECT_TRUE(problems.empty()) << Lines(problems);
}

// The end of the game throws confetti in the particles' layer; a button drawn under it
// would be hidden behind it.
TEST(LevelFiles, ConfettiFallsBehindEveryButtonOfItsScreen) {
    // Confetti is taken to sit at the generator's default layer; a layer set on a generator in a
    // scene file is not consulted.
    const int confetti = SimpleParticleGenerator::kDefaultLayer;
    int screens = 0;
    for (const auto& [file, scene] : SceneDocuments()) {
        // Only scenes holding the SpecialVictory component count as the confetti screen.
        if (!HoldsComponent(scene, SpecialVictory::kTypeName)) {
            continue;
        }
        ++screens;
        ForEachObject(scene, [&](const std::string& name, const Value& object) {
            const Value* sprite = Member(&object, Components::Sprite::kTypeName);
            // Only objects with both a ButtonHolder and a sprite are checked; a button without a
            // sprite is never compared.
            if (Member(&object, ButtonHolder::kTypeName) && sprite) {
                // A sprite with no "layer" falls back to the sprite default, so that default must
                // itself lie above the confetti's layer. An equal layer fails, since the test is
                // strictly greater.
                EXPECT_GT(Integer(sprite, "layer", Components::Sprite::kDefaultLayer), confetti)
                    << file << ": the button \"" << name << "\"";
            }
        });
    }
    // At least one confetti screen must exist, or the per-button checks would never run.
    EXPECT_GT(screens, 0) << "no screen in data/ throws confetti";
}

// --- The checker on scenes made to show each rule -------------------------------------------

struct KindCase {
    // Inline scene JSON, paired with the kind the rules must give it.
    const char* scene;
    SceneKind kind;
};

TEST(LevelFiles, ScenesAreLevelsByTheirPlayersGoalOrControllers) {
    const KindCase cases[] = {
        {R"({"Scene Name": "Menu", "Play": {"ButtonHolder": {}}})", SceneKind::kScreen},
        {R"({"Scene Name": "Logo", "Logo": {"SplashSceneController": {}}})", SceneKind::kScreen},
        {R"({"Scene Name": "L", "player": {}})", SceneKind::kLevel},
        {R"({"Scene Name": "L", "drummerPlayer": {}})", SceneKind::kLevel},
        {R"({"Scene Name": "L", "goal": {}})", SceneKind::kLevel},
        {R"({"Scene Name": "L", "Hero": {"PlayerController::GuitaristPlayerController": {}}})",
         SceneKind::kLevel},
        {R"({"Scene Name": "L", "Hero": {"PlayerController::DrummerPlayerController": {}}})",
         SceneKind::kLevel},
        {R"({"Scene Name": "L", "Exit": {"WinOnCollide": {}}})", SceneKind::kLevel},
        // A level with a button of the menus' kind is still a level.
        {R"({"Scene Name": "L", "Back": {"ButtonHolder": {}}, "goal": {}})", SceneKind::kLevel},
        {R"({"Scene Name": "Sky", "Sky": {"Components::Sprite": {}}})", SceneKind::kNeither},
    };
    // The file set is empty because the kind never depends on next-level files; no case here names
    // one.
    const LevelRules rules = RulesOver({});
    for (const KindCase& c : cases) {
        // Every case uses the same file name, since only the kind is compared.
        EXPECT_EQ(rules.Check("Case.json", c.scene).kind, c.kind) << c.scene;
    }
}

// Three ways a file fails before any level rule applies: it holds no marker of either kind, its
// JSON is cut off, or its root is not an object.
TEST(LevelFiles, AFileThatIsNeitherALevelNorAScreenIsAProblem) {
    using ::testing::ElementsAre;
    using ::testing::StartsWith;
    const LevelRules rules = RulesOver({});
    EXPECT_THAT(rules.Check("Sky.json", R"({"Scene Name": "Sky", "Sky": {}})").problems,
                ElementsAre("Sky.json: is neither a level (no \"player\", \"drummerPlayer\" or "
                            "\"goal\", no player controller or WinOnCollide) nor a screen (no "
                            "ButtonHolder or SplashSceneController)"));
    // Only the start is fixed; the text inside the parenthesis comes from the parse error.
    EXPECT_THAT(rules.Check("Cut.json", R"({"Scene Name": "Cut", )").problems,
                ElementsAre(StartsWith("Cut.json: cannot be read as JSON (")));
    EXPECT_THAT(rules.Check("List.json", "[]").problems,
                ElementsAre("List.json: is not a scene (its JSON is not an object)"));
}

// One change to the good minimal level: the member at `path` (an object, its component, a
// member) is given `value`, or removed when `value` is null. No path: the level as it is.
struct BrokenLevel {
    // Keys from the root down: object, component, member. A single key names a whole object.
    std::vector<const char*> path;
    // The value is written as a JSON string, so "0" and "25.000000" reach the rules as text. A
    // null pointer means the member is erased.
    const char* value;
    // Problems without the file-name prefix; the test adds "MinimalLevel.json: " to each.
    std::vector<std::string> problems;
};

// A false return means the fixture lacks a key on the path. The caller asserts on it, so a
// mistyped path fails loudly instead of checking the unchanged level.
bool Break(rapidjson::Document& level, const BrokenLevel& broken) {
    if (broken.path.empty()) {
        return true;
    }
    Value* parent = &level;
    // The loop walks every key but the last, and "i + 1 <" keeps the bound from underflowing. The
    // empty path has already returned above.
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
        // SetString with the document's allocator copies the characters into the document.
        found->value.SetString(broken.value, level.GetAllocator());
    } else {
        // Erasing by iterator removes the member together with its value; for a one-key path that
        // is a whole object.
        parent->EraseMember(found);
    }
    return true;
}

TEST(LevelFiles, EachBrokenRuleIsSaidWithTheLevelsFileName) {
    // Shared by the goal and hazard cases that empty p2Name, while p1Name stays "player".
    const char* const kNameProblem =
        "(p1Name \"player\", p2Name \"\") are not \"player\" and "
        "\"drummerPlayer\"";
    // Appended to both fade-in timing problems, which leave the players without control.
    const char* const kNoControls = "so the players' controls never come back";
    // The first case, with an empty path, expects no problems. It proves the fixture is clean, so
    // every other list holds exactly the effects of its one change.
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
        // Hazards, signs and checkpoints.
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
        {{"Checkpoint", "Components::Collider", "group"},
         "1",
         {"the collider of the checkpoint \"Checkpoint\" is in group 1, which does not report "
          "a player's touch (use 2 or 3)"}},
        {{"Checkpoint", "Components::Collider"},
         nullptr,
         {"the checkpoint \"Checkpoint\" has no collider, so no player can touch it"}},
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
    // The fixture name is passed to CheckLevel and also prefixes every expected problem.
    const std::string kFile = "MinimalLevel.json";
    const std::string good = TestSupport::ReadFile(TestSupport::FixturePath("scenes/" + kFile));
    // The rules use the real data files, so the fixture's own next level must exist in data/. The
    // "Level2.json" case relies on no such file being there.
    const LevelRules rules = RulesOver(DataFiles());
    for (const BrokenLevel& broken : cases) {
        std::string where;
        for (const char* key : broken.path) {
            where += std::string("/") + key;
        }
        // The trace names the changed path, so a failure shows which case it came from.
        SCOPED_TRACE(where.empty() ? "the good level" : where + " changed");
        rapidjson::Document level;
        // The good level is parsed again for every case, so changes never pile up from one case to
        // the next.
        level.Parse(good.c_str(), good.size());
        ASSERT_TRUE(level.IsObject()) << "the fixture " << kFile << " is not a scene";
        ASSERT_TRUE(Break(level, broken)) << "the fixture has no " << where;
        std::vector<std::string> expected;
        for (const std::string& problem : broken.problems) {
            expected.push_back(kFile + ": " + problem);
        }
        // CheckLevel takes the parsed document, and the whole vector is compared, so both the
        // wording and the order of the problems matter.
        EXPECT_EQ(rules.CheckLevel(kFile, level), expected);
    }
}

}  // namespace
