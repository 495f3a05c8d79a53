/*
 * Checks a scene file's JSON against the rules a playable level must keep and returns each broken
 * rule as one "file: problem" line. Check parses the text, KindOf sorts the scene into a level, a
 * screen or neither, and only a level is handed to LevelCheck. LevelCheck runs its checks in a
 * fixed order, each appending lines through Say to one list that Problems moves out at the end.
 * Where the file leaves a member out, the check judges the value a default-constructed component
 * would hold.
 */
#include "Game/LevelRules.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <set>
#include <utility>

#include "Engine/Transform.h"
#include "Game/SceneDocument.h"
#include "Gameplay/ButtonActions.h"
#include "Gameplay/ButtonUpdateComponent.h"
#include "Gameplay/Checkpoint.h"
#include "Gameplay/DeadlyToPlayers.h"
#include "Gameplay/DrummerPlayerController.h"
#include "Gameplay/FadeScript.h"
#include "Gameplay/FollowBehavior.h"
#include "Gameplay/GenericPlayerController.h"
#include "Gameplay/GuitaristPlayerController.h"
#include "Gameplay/Popup.h"
#include "Gameplay/ThrowAbility.h"
#include "Gameplay/WinOnCollide.h"
#include "Graphics/Sprite.h"
#include "Physics/Collider.h"
#include "Physics/GravityComponent.h"
#include "Physics/Physics.h"
#include "UI/ButtonHolder.h"
#include "UI/SplashSceneController.h"

namespace Game {

namespace {

using PlayerController::DrummerPlayerController;
using PlayerController::GenericPlayerController;
using PlayerController::GuitaristPlayerController;
using rapidjson::Value;
using SceneDocument::Flag;
using SceneDocument::ForEachObject;
using SceneDocument::HoldsComponent;
using SceneDocument::Integer;
using SceneDocument::Member;
using SceneDocument::Number;
using SceneDocument::Text;

// The object the win cheat looks for; every level's goal carries this name.
constexpr const char* kGoalName = "goal";
// The collision groups that tell an object of a player's touch (the group table's 2 and 3).
const std::set<long long> kTouchReportingGroups = {2, 3};

// Only a member whose value is a JSON object counts as an object of the scene; a name bound to a
// string or number reads as absent, so the checks report it as missing.
const Value* Object(const Value& scene, const char* name) {
    const Value* object = Member(&scene, name);
    return object && object->IsObject() ? object : nullptr;
}

// --- The rules of a level --------------------------------------------------------------------

class LevelCheck {
public:
    // Holds references only, not copies: CheckLevel builds the check and calls Problems in one
    // expression, so the file name, the document and the test outlive it.
    LevelCheck(const std::string& file, const Value& scene,
               const LevelRules::DataFileTest& isDataFile)
        : file(file), scene(scene), isDataFile(isDataFile) {}

    // Meant to be called once, since the list is moved out at the end. The order of the calls is
    // the order of the lines in the report.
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
        return std::move(problems);
    }

private:
    void Say(const std::string& problem) { problems.push_back(file + ": " + problem); }

    static std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

    // A missing player gives one line and nothing else; otherwise each of the six required
    // components that is absent gives its own line. The gravity values are checked only when a
    // GravityComponent is present.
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
        // An "enabled" left out of the file is judged by the component's default, so the default
        // decides whether an omission passes.
        if (!Flag(gravity, "enabled", defaults.enabled)) {
            Say("the gravity of " + who + " is switched off (GravityComponent enabled must be 1)");
        }
        // Zero counts as failing, as does any positive amount: only a strictly negative pull is
        // accepted.
        if (!(Number(gravity, "gravityAmount", defaults.gravityAmount) < 0.0f)) {
            Say("the gravity of " + who +
                " does not pull down (GravityComponent gravityAmount must be below 0)");
        }
    }

    // The collider check runs whether or not the WinOnCollide is there, so a goal lacking both
    // gets two lines.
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
            } else if (!isDataFile(next)) {
                Say("the goal's next level " + Quoted(next) + " is not a file in data/");
            }
        } else {
            Say("the goal has no WinOnCollide");
        }
        CheckTouchCollider(who, *goal);
    }

    // An object is checked once for each role it carries, so a hazard that is also a sign gets two
    // collider checks, each naming it differently.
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
            if (Member(&object, Checkpoint::kTypeName)) {
                CheckTouchCollider("the checkpoint " + Quoted(name), object);
            }
        });
    }

    // A goal or a hazard counts the touches of the objects it names, and of no others.
    void CheckPlayerNames(const std::string& who, const Value* component) {
        const std::string p1 = Text(component, "p1Name");
        const std::string p2 = Text(component, "p2Name");
        const std::set<std::string> players = {GenericPlayerController::kGuitaristObject,
                                               GenericPlayerController::kDrummerObject};
        // Comparing sets makes the order irrelevant: p1 "drummer", p2 "guitarist" passes either
        // way round. Two equal names give a one-element set and fail, as does any empty name.
        if (std::set<std::string>{p1, p2} != players) {
            Say("the player names of " + who + " (p1Name " + Quoted(p1) + ", p2Name " + Quoted(p2) +
                ") are not \"" + GenericPlayerController::kGuitaristObject + "\" and \"" +
                GenericPlayerController::kDrummerObject + "\"");
        }
    }

    // Goals, hazards, signs and checkpoints have no collision callback: they learn of a touch only
    // from the messages of a collider in a group that reports it.
    void CheckTouchCollider(const std::string& who, const Value& object) {
        const Value* collider = Member(&object, Components::Collider::kTypeName);
        if (!collider) {
            Say(who + " has no collider, so no player can touch it");
            return;
        }
        const Components::Collider defaults;
        // A collider with no "group" member is judged by the Collider's default group.
        const long long group = Integer(collider, "group", defaults.group);
        // Only groups 2 and 3 pass; any other number, including a negative one, is reported with
        // its value.
        if (!kTouchReportingGroups.count(group)) {
            Say("the collider of " + who + " is in group " + std::to_string(group) +
                ", which does not report a player's touch (use 2 or 3)");
        }
        // "active_" is the member name as it is stored in the scene file.
        if (!Flag(collider, "active_", defaults.active_)) {
            Say("the collider of " + who + " is not active (active_ must be 1)");
        }
    }

    // The throw indicator is required in every level; the two key prompts are required only when
    // some object holds a ButtonUpdateComponent.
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

    // Each entry pairs a component type with the member naming its partner; an object holding
    // several of these types is checked against each one.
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
                // An empty name fails only where the entry forbids it. For example, a
                // ChangeTextureButton with objectName1 "" and objectName2 "door" checks only
                // "door", which must name an object-valued member of the scene.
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
        // Only FadeScripts with fadeIn set count. Fade-outs are skipped entirely, and so are not
        // checked for their time or rate.
        const FadeScript defaults;
        bool found = false;
        ForEachObject(scene, [&](const std::string& name, const Value& object) {
            const Value* fade = Member(&object, FadeScript::kTypeName);
            if (!fade || !Flag(fade, "fadeIn", defaults.fadeIn)) {
                return;
            }
            found = true;
            const std::string who = "the fade-in " + Quoted(name);
            // maxFadeTime and fadeRate are checked separately, so a fade-in with both at zero gets
            // two lines.
            if (!(Number(fade, "maxFadeTime", defaults.maxFadeTime) > 0.0f)) {
                Say(who + " takes no time (FadeScript maxFadeTime must be above 0), so the " +
                    "players' controls never come back");
            }
            if (!(Number(fade, "fadeRate", defaults.fadeRate) > 0.0f)) {
                Say(who + " never ends (FadeScript fadeRate must be above 0), so the " +
                    "players' controls never come back");
            }
        });
        // The missing fade-in is reported once, after every object has been walked, not per
        // object.
        if (!found) {
            Say("there is no fade-in (an object with a FadeScript whose fadeIn is 1)");
        }
    }

    // References into the caller's data; see the constructor for why they stay valid.
    const std::string& file;
    const Value& scene;
    const LevelRules::DataFileTest& isDataFile;
    std::vector<std::string> problems;
};

}  // namespace

LevelRules::LevelRules(DataFileTest isDataFile) : isDataFile(std::move(isDataFile)) {}

// Evidence of a level wins over evidence of a screen: a scene with a "goal" object and also a
// ButtonHolder counts as a level. Named objects are looked for first, then components anywhere in
// the scene.
LevelRules::SceneKind LevelRules::KindOf(const Value& scene) {
    for (const char* name : {GenericPlayerController::kDrummerObject,
                             GenericPlayerController::kGuitaristObject, kGoalName}) {
        if (Object(scene, name)) {
            return SceneKind::kLevel;
        }
    }
    for (const char* type : {DrummerPlayerController::kTypeName,
                             GuitaristPlayerController::kTypeName, WinOnCollide::kTypeName}) {
        if (HoldsComponent(scene, type)) {
            return SceneKind::kLevel;
        }
    }
    for (const char* type : {ButtonHolder::kTypeName, SplashSceneController::kTypeName}) {
        if (HoldsComponent(scene, type)) {
            return SceneKind::kScreen;
        }
    }
    return SceneKind::kNeither;
}

// Assumes the scene is already known to be a level; every rule is applied without checking its
// kind.
std::vector<std::string> LevelRules::CheckLevel(const std::string& file, const Value& scene) const {
    return LevelCheck(file, scene, isDataFile).Problems();
}

// The Report pairs the kind with its lines. A level yields its broken rules, possibly none; a
// scene that is neither yields one line; a screen yields an empty list, because no rules are
// checked for screens.
LevelRules::Report LevelRules::Check(const std::string& file, const std::string& text) const {
    rapidjson::Document document;
    // Iterative parsing, as the loader's: a deeply nested file cannot exhaust the stack.
    document.Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
    if (document.HasParseError()) {
        // The offset is the parser's byte position in the text, so a designer can find where
        // reading stopped.
        return {SceneKind::kUnreadable,
                {file + ": cannot be read as JSON (" +
                 rapidjson::GetParseError_En(document.GetParseError()) + " at byte " +
                 std::to_string(document.GetErrorOffset()) + ")"}};
    }
    // JSON that parses but is an array, string or number is still unreadable as a scene, and gets
    // its own message.
    if (!document.IsObject()) {
        return {SceneKind::kUnreadable, {file + ": is not a scene (its JSON is not an object)"}};
    }
    const SceneKind kind = KindOf(document);
    switch (kind) {
        case SceneKind::kLevel:
            return {kind, CheckLevel(file, document)};
        case SceneKind::kNeither:
            return {kind,
                    {file + ": is neither a level (no \"player\", \"drummerPlayer\" or \"goal\", "
                            "no player controller or WinOnCollide) nor a screen (no "
                            "ButtonHolder or SplashSceneController)"}};
        case SceneKind::kScreen:
        case SceneKind::kUnreadable:
            // Screens and unreadable scenes fall through to the empty report; an unreadable scene
            // never reaches this switch, because it has already returned above.
            break;
    }
    return {kind, {}};
}

}  // namespace Game
