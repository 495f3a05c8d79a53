#pragma once
// Scenes and the passes that change them.
//
// A scene is a named set of objects loaded, paused and destroyed as a unit. Each scene
// owns its camera, time manager and event manager; it listens for the global phase events
// and forwards them to its own manager while it is active (graphics always, so paused
// scenes are still drawn). Active scenes also hand the window's pause down.
//
// Every structural change (load, reload, rename, activation, destruction of scenes,
// objects and components) is queued and carried out by the passes the frame loop runs
// after the late update, in a fixed order, so that no list changes while it is walked.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "Engine/Camera.h"
#include "Engine/EventManager.h"
#include "Engine/GameObject.h"
#include "Engine/ObjectNameIndex.h"
#include "Engine/TimeManagement.h"

namespace SceneManagement {

class Scene;

struct ObjectEntry {
    std::unique_ptr<GameObject> object;
    // The name the object had before the scene made it unique.
    std::string baseName;
};

// What a designer placed of one object: its name, its export switch and the members of
// each component a scene file saves, as the file holds them.
struct PlacedObject {
    std::string name;
    // The object it was placed as; null once that object is gone (the scene's clean-up pass
    // clears it, so it never dangles).
    GameObject* object = nullptr;
    bool exportable = true;
    // Type name -> the component's members, as the text of the JSON object a scene file
    // holds under the type's name.
    std::map<std::string, std::string> components;
};
using PlacedObjects = std::vector<PlacedObject>;

// The members `component` saves, as the text of the JSON object a scene file holds under
// its type's name; empty for a type scene files do not know.
std::string PlacedMembers(Components::ComponentBase& component);
// `object` as its scene file would hold it now.
PlacedObject PlaceAsItIs(GameObject& object);

// A scene's state at one moment, kept in memory as the text of a scene file (never written
// to one): every object an export writes, each component with its members as they stood
// then rather than as they were placed. Objects that code builds as a scene starts (a
// door's key hint, the closing fade) are left out, as an export leaves them out, and are
// built again when the state is loaded.
struct KeptScene {
    std::string sceneName;
    // The file the scene came from: a restart of the restored scene still reads it.
    std::string fileName;
    std::string text;
    // What the scene's designer placed, with no object linked; null for a scene code built.
    std::shared_ptr<const PlacedObjects> placed;
    // Where the scene's camera stood when its pictures that drift with it (parallax) were
    // last moved: they are kept where they had drifted to, and the restored camera starts
    // here, so its first move carries them on from there.
    glm::vec2 cameraCenter{0.0f, 0.0f};
};

// The state of `scene` as it stands now.
KeptScene KeepScene(Scene& scene);

// Called with the scene a load built, once its components have started.
using LoadedCallback = std::function<void(Scene& scene)>;

struct LoadRequest {
    LoadRequest(std::string sceneName, std::string fileName, bool activate = true,
                std::shared_ptr<const KeptScene> kept = nullptr, LoadedCallback loaded = nullptr)
        : sceneName(std::move(sceneName)),
          fileName(std::move(fileName)),
          activate(activate),
          kept(std::move(kept)),
          loaded(std::move(loaded)) {}

    std::string sceneName;  // empty: the file's "Scene Name" names the scene
    std::string fileName;
    bool activate = true;
    // Null: the file is read. Otherwise the scene is built from this state instead, under
    // the kept name and file, and is restored (Scene::IsRestored).
    std::shared_ptr<const KeptScene> kept;
    LoadedCallback loaded;
};

struct NameChangeRequest {
    std::string oldName;
    std::string newName;
};

class ObjectListRequest : public EventSystem::MessageTemplate<ObjectListRequest> {
public:
    using MessageTemplate::MessageTemplate;
};

class ObjectListReply : public EventSystem::MessageTemplate<ObjectListReply> {
public:
    ObjectListReply(void* source, void* target, std::vector<ObjectEntry>& objects)
        : MessageTemplate(source, target), objects(objects) {}
    std::vector<ObjectEntry>& objects;
};

class Scene : public EventSystem::Listener {
public:
    explicit Scene(const std::string& name);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    // Called by GameObject's constructor: makes the name unique and takes ownership.
    void AddObject(GameObject* object);
    // Room for `count` more objects. A load that knows its size says so first: growing the
    // list and its name table step by step, every step touching all that came before,
    // cost a level of thousands of objects more than reading its file.
    void ReserveObjects(size_t count);
    // The object earliest in the list that has the name (destroyed or not, until the
    // clean-up pass removes it); null when none has.
    GameObject* FindObject(const std::string& objectName) const;
    // Called by GameObject::SetName, so lookups follow the object to its new name.
    void OnObjectRenamed(GameObject& object, const std::string& oldName);
    // Walk it and change the objects it holds freely; which objects it holds and in what
    // order is the scene's own business (its name index follows them): objects arrive
    // through GameObject's constructor and leave through MarkForDestruction.
    std::vector<ObjectEntry>& GetObjects() { return objects; }
    const std::string& GetName() const { return name; }
    void SetName(const std::string& newName) { name = newName; }
    const std::string& GetFileName() const { return fileName; }
    void SetFileName(const std::string& newFileName) { fileName = newFileName; }
    Camera& GetCamera() { return camera; }
    TimeManagement::TimeManager& GetTimeManager() { return timeManager; }
    EventManager& GetEventManager() { return eventManager; }
    bool IsActive() const { return active; }
    void SetActive(bool isActive) { active = isActive; }
    bool IsUnloading() const { return unloading; }
    void SetUnloading() { unloading = true; }
    void QueueComponentDestruction(Components::ComponentBase* component);

    // What its designer placed, in file order: kept for a scene loaded from a file (and for
    // one the editor begins), so that an export writes the level as designed wherever play
    // has moved its objects since. Null for a scene that code built.
    PlacedObjects* GetPlaced() { return placed.get(); }
    // Starts an empty record if the scene has none.
    void KeepPlaced();
    // The record of `object`; null when it was not placed.
    PlacedObject* FindPlaced(const GameObject* object);
    // Whether the scene has run a frame since it was made (a paused scene does not run).
    bool HasRun() const { return hasRun; }
    // Whether the scene was built from a kept state (RestoreScene) rather than read from its
    // file. A component that puts itself back in its starting state when it starts (a
    // pressed button, a rail switched on, a lit checkpoint) keeps the state the kept text
    // gives it instead: the scene carries on from where it was kept.
    bool IsRestored() const { return restored; }
    void SetRestored() { restored = true; }

    // The clean-up passes for this scene's own lists.
    void ClearDestroyedObjects();
    void ClearDestroyedComponents();

    void OnEarlyUpdate(EventSystem::EarlyUpdateEvent* event);
    void OnPhysicsUpdate(EventSystem::PhysicsUpdateEvent* event);
    void OnLogicUpdate(EventSystem::LogicUpdateEvent* event);
    void OnGraphicsUpdate(EventSystem::GraphicsUpdateEvent* event);
    void OnLateUpdate(EventSystem::LateUpdateEvent* event);
    void OnDebugGraphicsUpdate(EventSystem::DebugGraphicsUpdateEvent* event);
    void OnWindowPause(EventSystem::WindowPauseEvent* event);
    void OnObjectListRequest(ObjectListRequest* request);

private:
    void Forward(EventSystem::EventBase* event, const std::string& reason);

    std::string fileName;
    Camera camera;
    TimeManagement::TimeManager timeManager;
    bool unloading = false;
    bool active = true;
    EventManager eventManager;
    std::vector<ObjectEntry> objects;
    ObjectNameIndex nameIndex;
    std::vector<ObjectEntry> objectsToDestroy;
    std::vector<Components::ComponentBase*> componentsToDestroy;
    std::string name;
    std::unique_ptr<PlacedObjects> placed;
    bool hasRun = false;
    bool restored = false;
};

// Pairs the colliders of one scene. Collision is the physics library's work, which the
// engine does not know: the composition root installs the pass, and an active scene runs
// it in its physics update, right after its bodies have moved.
using CollisionPass = void (*)(Scene& scene);
void SetCollisionPass(CollisionPass pass);

// A load that was to take the place of the scenes on screen (a menu's Play, a restart, the
// next level) fails, and no scene is left or coming: the player would face the clear colour
// with no way out. The composition root decides what to show instead and how to say why;
// the scene loads the fallback asks for with LoadScene are carried out at once, in the same
// pass. `problem` follows the file's name in a sentence ("is not valid JSON: ...").
using LoadFailureFallback = void (*)(const std::string& fileName, const std::string& problem);
void SetLoadFailureFallback(LoadFailureFallback fallback);

// Scenes by name. The map does not own them. A scene replaced under its name by a newer
// load or CreateScene is unloaded: it is deleted by the same frame's removal pass.
using SceneMap = std::map<std::string, Scene*>;

extern const char* const kSceneFile;

// The scene under `name`, or null; an unknown name leaves an empty entry behind, which
// every per-scene pass then reports.
Scene* GetSceneByName(const std::string& name);
// The scene under `name`, or null, leaving nothing behind.
Scene* FindScene(const std::string& name);
SceneMap& GetSceneMap();
Scene* CreateScene(const std::string& name);
// Takes ownership of `scene` and registers it under its name; a different scene registered
// there before is unloaded.
void RegisterScene(Scene* scene);

void LoadScene(const std::string& fileName, const std::string& sceneName);
// Whether a scene file of that name is there to load (not whether it parses).
bool SceneFileExists(const std::string& fileName);
void LoadScenePaused(const std::string& fileName, const std::string& sceneName);
void ReloadScene(const std::string& name);
// Replaces the scene named in `kept` (if one is there) with one built from the kept state,
// at the end of the frame, as a reload is; `restored` is called with it once its
// components have started, before its first frame. It keeps the file name and the record
// of what was placed that `kept` holds, so a restart or an export reads and writes the
// scene as its designer placed it.
void RestoreScene(std::shared_ptr<const KeptScene> kept, LoadedCallback restored = nullptr);
void UnloadScene(Scene* scene);
// Every scene of the map, menus included: the way back to the main menu or on to the end.
void UnloadAllScenes();
void RequestRename(Scene* scene, const std::string& newName);
void RequestActivate(Scene* scene);
void RequestDeactivate(Scene* scene);
// Writes the scene to its file at once: what its designer placed when the scene keeps a
// record of it, else its live objects. False (said on standard output too, and given in
// `problem` when it is not null) when it did not, with any old file left as it was.
bool ExportScene(const std::string& name, std::string* problem = nullptr);
// The text ExportScene would write for `scene` now, without writing it or changing the
// scene: for a check of the level as edited, unsaved changes included.
std::string SceneFileText(Scene& scene);
// The scene as it stands now, as a scene file would hold it: its live objects that an
// export writes, with their members as they are, whatever was placed.
std::string SceneStateText(Scene& scene);
// Scene files are a few kilobytes; anything near this is not one, and is not read whole.
constexpr uint64_t kMaxSceneFileBytes = 64ull * 1024 * 1024;
// The ending every scene file's name has.
constexpr const char* kSceneFileExtension = ".json";
// Why `name` cannot name a scene (empty, or holding a slash, backslash, dot, quote or
// control character); empty when it can.
std::string SceneNameProblem(const std::string& name);
// Why `fileName` cannot name a scene file in the game's folder: it must be a scene name
// followed by ".json", so nothing named by a user or a file reaches another folder. Empty
// when it can.
std::string SceneFileNameProblem(const std::string& fileName);
// Why the scene file cannot be loaded (unreadable, not JSON, not an object), in words that
// follow the file's name; empty when it can.
std::string SceneFileProblem(const std::string& fileName);
void HandleLoadRequest(const LoadRequest& request);

// The frame's passes, in the order the frame loop calls them.
void ResolveLocalCallbacks();
void ResolveSceneActivations();
void ResolveSceneDeactivations();
void HandleLoadRequests();
void ResolveSceneLocalConnections();
void ClearDestroyedComponentsFromObjects();
void ClearDestroyedObjectsFromScenes();
void ResolveSceneLocalDisconnections();
void RemoveUnloadedScenes();
void HandleReloadRequests();
void ResolveNameChanges();

// Deletes every scene, registered or replaced, and drops every pending request. The
// callers (shutdown, tests) resolve the global event manager's disconnections afterwards.
void DestroyAllScenes();

}  // namespace SceneManagement
