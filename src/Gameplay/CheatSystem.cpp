#include "Gameplay/CheatSystem.h"

#include "Audio/SoundEngine.h"
#include "Engine/GameObject.h"
#include "Engine/PlayerSettings.h"
#include "Engine/SceneManagement.h"
#include "Engine/Transform.h"
#include "Engine/WindowManagement.h"
#include "Gameplay/ClosingFade.h"
#include "Gameplay/GenericPlayerController.h"
#include "Gameplay/LevelOutcome.h"
#include "Graphics/DebugDraw.h"

bool cheatsEnabled = false;
bool cheatsRegistered = false;
bool musicMuted = false;
bool cheatsUsed = false;

namespace {
constexpr bool kOnPress = true;
constexpr const char* kWindowSystem = "Window";
constexpr const char* kGoal = "goal";
using Players = PlayerController::GenericPlayerController;
constexpr const char* kGuitarist = Players::kGuitaristObject;
constexpr const char* kDrummer = Players::kDrummerObject;
constexpr float kMutedVolume = 0.0f;
constexpr float kFullVolume = 1.0f;
// Longer than a real loss's fade: the tester sees the level darken before the menu.
constexpr float kLoseFadeSeconds = 3.0f;
constexpr float kScreamVolume = 0.25f;

WindowSystem::WindowManagement* Window() {
    return SystemManagement::GetSystemByName<WindowSystem::WindowManagement>(kWindowSystem);
}

void EnableCheats() {
    cheatsEnabled = !cheatsEnabled;
    CheatSystem::RegisterCheats();
}

void SwitchFullscreen() {
    WindowSystem::WindowManagement* window = Window();
    if (!window) {
        return;
    }
    if (window->IsFullscreen()) {
        window->SetWindowed();
    } else {
        window->SetFullscreen();
    }
    PlayerSettings::SetFullscreen(window->IsFullscreen());
}

void MoveOnto(SceneManagement::Scene& scene, const char* objectName, const glm::vec2& to) {
    GameObject* object = scene.FindObject(objectName);
    if (object && object->GetTransform()) {
        object->GetTransform()->SetTranslation(to);
    }
}

// Each scene with a goal sends its own players there; a menu open over the level has no
// goal and is passed by.
void MovePlayersOntoGoal() {
    for (auto& [name, scene] : SceneManagement::GetSceneMap()) {
        if (!scene) {
            continue;
        }
        GameObject* goal = scene->FindObject(kGoal);
        if (!goal || !goal->GetTransform()) {
            continue;
        }
        const glm::vec2 to = goal->GetTransform()->GetTranslation();
        MoveOnto(*scene, kGuitarist, to);
        MoveOnto(*scene, kDrummer, to);
    }
}

// Unloading the end screen too would only load it again, and a held key would do that
// every frame.
void JumpToEndOfGame() {
    if (SceneManagement::FindScene(CheatSystem::kEndOfGameScene)) {
        return;
    }
    SceneManagement::UnloadAllScenes();
    SceneManagement::LoadScene(CheatSystem::kEndOfGameFile, CheatSystem::kEndOfGameScene);
}

// Unmuting gives the music its full volume back, not the player's chosen one: the key is
// for testers, who want to hear it.
void SwitchMusicMute() {
    if (SoundSystem* sound = FindSoundSystem()) {
        sound->SetGroupVolume(SoundSystem::kMusicGroup, musicMuted ? kFullVolume : kMutedVolume);
    }
    musicMuted = !musicMuted;
}

void SwitchOutlines() {
    debugDrawEnabled = !debugDrawEnabled;
}

void SwitchCursor() {
    if (WindowSystem::WindowManagement* window = Window()) {
        window->ToggleCursor();
    }
}

// The loss starts even where no level is found, as a deadly touch's would; the next level
// to start clears it.
void LoseLevel() {
    if (!LevelOutcome::Current().Lose()) {
        return;  // the level is already ending: one result screen
    }
    SceneManagement::Scene* level = nullptr;
    for (auto& [name, scene] : SceneManagement::GetSceneMap()) {
        if (scene && scene->FindObject(kGuitarist)) {
            level = scene;
            break;
        }
    }
    if (!level || !CreateClosingFade(*level, Players::kLoseScreenFile, kLoseFadeSeconds)) {
        return;
    }
    LevelOutcome::Scream(kScreamVolume);
}

// Every cheat key goes through here, so none can act without being counted.
template <void (*Cheat)()>
void Counted() {
    cheatsUsed = true;
    Cheat();
}
}  // namespace

CheatSystem::EnableCheatCodes::EnableCheatCodes() : InputCommand(&EnableCheats, kOnPress) {}

CheatSystem::CheatSystem(const std::string& alias, const std::string& name) : System(alias, name) {
    InputHandling::InputSystem::RegisterCommand(EnableCheatCodes(), EnableCheatCodes::kScancode);
}

CheatSystem::~CheatSystem() = default;

void CheatSystem::Initialize() {
    if (cheatsEnabled) {
        RegisterCheats();
    }
}

void CheatSystem::RegisterCheats() {
    using InputHandling::InputSystem;
    using namespace CheatHandles;
    if (!cheatsEnabled || cheatsRegistered) {
        return;
    }
    InputSystem::RegisterCommand(ToggleFullscreen(), ToggleFullscreen::kScancode);
    InputSystem::RegisterCommand(SkipToNextLevel(), SkipToNextLevel::kScancode);
    InputSystem::RegisterCommand(SkipToEndOfGame(), SkipToEndOfGame::kScancode);
    InputSystem::RegisterCommand(MuteMusic(), MuteMusic::kScancode);
    InputSystem::RegisterCommand(ToggleDebugDraw(), ToggleDebugDraw::kScancode);
    InputSystem::RegisterCommand(ToggleMouseCursor(), ToggleMouseCursor::kScancode);
    InputSystem::RegisterCommand(LoseButton(), LoseButton::kScancode);
    cheatsRegistered = true;
}

void CheatSystem::ResetState() {
    cheatsEnabled = false;
    cheatsRegistered = false;
    musicMuted = false;
    cheatsUsed = false;
}

namespace CheatHandles {

ToggleFullscreen::ToggleFullscreen() : InputCommand(&Counted<&SwitchFullscreen>, kOnPress) {}
SkipToNextLevel::SkipToNextLevel() : InputCommand(&Counted<&MovePlayersOntoGoal>, kOnPress) {}
SkipToEndOfGame::SkipToEndOfGame() : InputCommand(&Counted<&JumpToEndOfGame>, kOnPress) {}
MuteMusic::MuteMusic() : InputCommand(&Counted<&SwitchMusicMute>, kOnPress) {}
ToggleDebugDraw::ToggleDebugDraw() : InputCommand(&Counted<&SwitchOutlines>, kOnPress) {}
ToggleMouseCursor::ToggleMouseCursor() : InputCommand(&Counted<&SwitchCursor>, kOnPress) {}
LoseButton::LoseButton() : InputCommand(&Counted<&LoseLevel>, kOnPress) {}

}  // namespace CheatHandles
