#include "Engine/LevelCheckpoint.h"

#include <memory>

#include "Engine/EventManager.h"
#include "Engine/SceneManagement.h"

namespace LevelCheckpoint {

namespace {
const std::string kSource = "LevelCheckpoint";
const std::string kKeptReason = "A checkpoint lit: the level's state was kept";
const std::string kRestoredReason = "The level was built again from its checkpoint";

struct Checkpoint {
    std::shared_ptr<const SceneManagement::KeptScene> kept;
    // The level the checkpoint belongs to; reads null once that scene is gone.
    EventSystem::ListenerRef<SceneManagement::Scene> level;
    // Between a restore's request and its load the level has no scene, and is not left.
    bool restoring = false;
};

Checkpoint& Current() {
    static Checkpoint checkpoint;
    return checkpoint;
}

// The checkpoint, once its level is known to be gone, is forgotten before anything reads it.
Checkpoint& Live() {
    Checkpoint& checkpoint = Current();
    if (checkpoint.kept && !checkpoint.restoring && !checkpoint.level.Get()) {
        checkpoint = Checkpoint{};
    }
    return checkpoint;
}

void Restored(SceneManagement::Scene& level) {
    Checkpoint& checkpoint = Current();
    checkpoint.level = &level;
    checkpoint.restoring = false;
    RestoredEvent event(&level);
    SendEventNOW(&event, kSource, kRestoredReason);
}
}  // namespace

void Keep(SceneManagement::Scene& level) {
    Checkpoint& checkpoint = Current();
    checkpoint.kept =
        std::make_shared<const SceneManagement::KeptScene>(SceneManagement::KeepScene(level));
    checkpoint.level = &level;
    checkpoint.restoring = false;
    KeptEvent event(level.GetName());
    SendEventNOW(&event, kSource, kKeptReason);
}

bool IsKeptFor(const std::string& levelName) {
    const Checkpoint& checkpoint = Live();
    const SceneManagement::Scene* level = checkpoint.level.Get();
    return checkpoint.kept && level && !level->IsUnloading() && level->GetName() == levelName;
}

bool IsKept() {
    return Live().kept != nullptr;
}

bool Restore(const std::string& levelName) {
    if (!IsKeptFor(levelName)) {
        return false;
    }
    Checkpoint& checkpoint = Current();
    checkpoint.restoring = true;
    SceneManagement::RestoreScene(checkpoint.kept, &Restored);
    return true;
}

void Forget() {
    Current() = Checkpoint{};
}

}  // namespace LevelCheckpoint
