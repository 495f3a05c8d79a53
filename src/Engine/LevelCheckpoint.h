#pragma once
// The checkpoint of the level being played: the level's state at the moment its checkpoint
// lit, kept in memory as scene-file text (SceneManagement::KeepScene) and never written to
// disk. One level keeps one checkpoint, the last one lit.
//
// It belongs to the level's scene: once that scene is gone by any road that does not come
// back through Restore (the main menu, the next level, a restart from the file, a
// demonstration, the editor loading another scene), the checkpoint is forgotten. A scene
// restored from it is the same level, which keeps the checkpoint for the next loss.
//
// The two moments anything else that belongs to the level's try (its clock) must follow
// are sent as events on the global event manager, at once:
// - KeptEvent, when a checkpoint lit and its state was kept, during that frame's logic
//   update, in the level's own time of that moment;
// - RestoredEvent, when the level has just been built again from its checkpoint: its
//   components have started, it has not run a frame (it comes up with its fade-in).
// The engine also marks the restored scene itself (Scene::IsRestored).
#include <string>

#include "Engine/Events.h"

namespace SceneManagement {
class Scene;
}

namespace LevelCheckpoint {

class KeptEvent : public EventSystem::EventTemplate<KeptEvent> {
public:
    explicit KeptEvent(const std::string& levelName = {}) : levelName(levelName) {}
    std::string levelName;
};

class RestoredEvent : public EventSystem::EventTemplate<RestoredEvent> {
public:
    explicit RestoredEvent(SceneManagement::Scene* level = nullptr) : level(level) {}
    // The level as it has just been built again; never null when sent.
    SceneManagement::Scene* level;
};

// Keeps `level` as it stands now as its checkpoint, in place of any kept before (of this
// level or another), and sends KeptEvent.
void Keep(SceneManagement::Scene& level);
// Whether the scene named `levelName` is there and has a checkpoint kept.
bool IsKeptFor(const std::string& levelName);
// Whether any level has a checkpoint kept.
bool IsKept();
// Replaces the level named `levelName` with its checkpoint at the end of this frame (as a
// restart would replace it with its file), then sends RestoredEvent. False, with nothing
// done, when that level has no checkpoint.
bool Restore(const std::string& levelName);
// Forgets the checkpoint kept, if any.
void Forget();

}  // namespace LevelCheckpoint
