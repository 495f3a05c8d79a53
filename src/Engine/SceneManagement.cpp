#include "Engine/SceneManagement.h"

#include <algorithm>

#include "Engine/TimeManagement.h"
#include "Engine/Trace.h"

namespace SceneManagement {

const char* const kSceneFile = "Engine\\SceneManagement";

namespace {
// Strings, not literals: the forwards run many times a frame and must not allocate.
const std::string kSource = "SceneManagement";
const std::string kForwardReason = "Propagating event downwards";
const std::string kGraphicsReason = "Graphics draw event received";
const std::string kDebugGraphicsReason = "DebugDraw-ing event received";
const std::string kWindowPauseReason = "Window paused";

struct SceneTables {
    std::vector<std::unique_ptr<Scene>> owned;
    SceneMap map;
    std::vector<LoadRequest> loadRequests;
    std::vector<LoadRequest> reloadRequests;
    std::vector<std::string> activationRequests;
    std::vector<std::string> deactivationRequests;
    std::vector<NameChangeRequest> nameChangeRequests;
    std::vector<Scene*> destructionList;
    CollisionPass collisionPass = nullptr;
    LoadFailureFallback loadFailureFallback = nullptr;
};

SceneTables& Tables() {
    static SceneTables* tables = new SceneTables();
    return *tables;
}

void Report(const std::string& function, const std::string& message,
            const std::string& note = TraceDebug::kNotAvailable) {
    TraceDebug::LogDebug(kSceneFile, function, message, note);
}

// Runs `pass` on every registered scene in name order, reporting empty entries.
template <typename Pass>
void ForEachScene(const char* function, Pass pass) {
    for (auto& [name, scene] : Tables().map) {
        if (!scene) {
            Report(function, "Null scene in list, name: " + name);
            continue;
        }
        pass(*scene);
    }
}

void QueueLoad(const std::string& fileName, const std::string& sceneName, bool activate) {
    Tables().loadRequests.push_back(LoadRequest{sceneName, fileName, activate});
}
}  // namespace

void SetCollisionPass(CollisionPass pass) {
    Tables().collisionPass = pass;
}

void SetLoadFailureFallback(LoadFailureFallback fallback) {
    Tables().loadFailureFallback = fallback;
}

Scene::Scene(const std::string& name) : name(name) {
    camera.BindToScene(this);
    Connect(this, &Scene::OnEarlyUpdate);
    Connect(this, &Scene::OnPhysicsUpdate);
    Connect(this, &Scene::OnLogicUpdate);
    Connect(this, &Scene::OnGraphicsUpdate);
    Connect(this, &Scene::OnLateUpdate);
    Connect(this, &Scene::OnDebugGraphicsUpdate);
    Connect(this, &Scene::OnWindowPause);
    ConnectMessage(this, this, &Scene::OnObjectListRequest);
}

// Last to first, each out of the index before it dies: a component's destructor that looks
// up another object finds what a walk of the remaining list would.
Scene::~Scene() {
    while (!objects.empty()) {
        if (const GameObject* last = objects.back().object.get()) {
            nameIndex.Remove(last->GetName(), last);
        }
        objects.pop_back();
    }
}

// The object is named before it is listed, so its rename here moves nothing in the index.
void Scene::AddObject(GameObject* object) {
    const std::string baseName = object->GetName();
    const std::string listedName = nameIndex.Admit(baseName, object, objects.size());
    if (listedName != baseName) {
        object->SetName(listedName);
    }
    objects.push_back(ObjectEntry{std::unique_ptr<GameObject>(object), baseName});
}

void Scene::ReserveObjects(size_t count) {
    const size_t total = objects.size() + count;
    objects.reserve(total);
    nameIndex.Reserve(total);
}

GameObject* Scene::FindObject(const std::string& objectName) const {
    return nameIndex.Find(objectName);
}

// An object not found under its old name is not listed (yet, or any more): there is
// nothing to move.
void Scene::OnObjectRenamed(GameObject& object, const std::string& oldName) {
    const size_t slot = nameIndex.Remove(oldName, &object);
    if (slot != ObjectNameIndex::kNotListed) {
        nameIndex.Add(object.GetName(), &object, slot);
    }
}

void Scene::QueueComponentDestruction(Components::ComponentBase* component) {
    componentsToDestroy.push_back(component);
}

void Scene::KeepPlaced() {
    if (!placed) {
        placed = std::make_unique<PlacedObjects>();
    }
}

PlacedObject* Scene::FindPlaced(const GameObject* object) {
    if (!placed || !object) {
        return nullptr;
    }
    for (PlacedObject& entry : *placed) {
        if (entry.object == object) {
            return &entry;
        }
    }
    return nullptr;
}

void Scene::ClearDestroyedObjects() {
    // The last entry fills each gap, so removal does not keep the order of the rest. The
    // index follows every step, so the destructors below find only what stays listed.
    size_t i = 0;
    while (i < objects.size()) {
        GameObject* object = objects[i].object.get();
        if (object && object->IsDestroyed()) {
            nameIndex.Remove(object->GetName(), object);
            objectsToDestroy.push_back(std::move(objects[i]));
            if (i + 1 != objects.size()) {
                objects[i] = std::move(objects.back());
                if (const GameObject* moved = objects[i].object.get()) {
                    nameIndex.Move(moved->GetName(), moved, i);
                }
            }
            objects.pop_back();
        } else {
            ++i;
        }
    }
    for (ObjectEntry& entry : objectsToDestroy) {
        // What was placed stays in the record when play removes the object.
        if (PlacedObject* record = FindPlaced(entry.object.get())) {
            record->object = nullptr;
        }
        entry.object.reset();
        nameIndex.Departed(entry.baseName);
    }
    objectsToDestroy.clear();
}

void Scene::ClearDestroyedComponents() {
    for (Components::ComponentBase* component : componentsToDestroy) {
        GameObject* owner = component->GetOwner();
        GameObject::ComponentMap& map = owner->GetComponents();
        for (auto entry = map.begin(); entry != map.end(); ++entry) {
            if (entry->second.get() == component) {
                // Out of the map before it dies, so its destructor sees a consistent owner.
                std::unique_ptr<Components::ComponentBase> doomed = std::move(entry->second);
                map.erase(entry);
                break;
            }
        }
    }
    componentsToDestroy.clear();
}

void Scene::Forward(EventSystem::EventBase* event, const std::string& reason) {
    eventManager.SendEventNOW(event, kSource, reason);
}

void Scene::OnEarlyUpdate(EventSystem::EarlyUpdateEvent* event) {
    if (active) {
        hasRun = true;
        Forward(event, kForwardReason);
    }
}

// The bodies move first, so every pair is tested where its objects are after this
// frame's step.
void Scene::OnPhysicsUpdate(EventSystem::PhysicsUpdateEvent* event) {
    if (active) {
        Forward(event, kForwardReason);
        if (Tables().collisionPass) {
            Tables().collisionPass(*this);
        }
    }
}

void Scene::OnLogicUpdate(EventSystem::LogicUpdateEvent* event) {
    if (active) {
        Forward(event, kForwardReason);
    }
}

void Scene::OnGraphicsUpdate(EventSystem::GraphicsUpdateEvent* event) {
    Forward(event, kGraphicsReason);
}

void Scene::OnLateUpdate(EventSystem::LateUpdateEvent* event) {
    if (active) {
        Forward(event, kForwardReason);
    }
}

void Scene::OnDebugGraphicsUpdate(EventSystem::DebugGraphicsUpdateEvent* event) {
    Forward(event, kDebugGraphicsReason);
}

// Gameplay listens for the pause on its scene's own manager, like every other event it
// reacts to; a paused scene's objects have nothing to stop.
void Scene::OnWindowPause(EventSystem::WindowPauseEvent* event) {
    if (active) {
        Forward(event, kWindowPauseReason);
    }
}

void Scene::OnObjectListRequest(ObjectListRequest* request) {
    ObjectListReply reply(this, request, objects);
    EMSendMessageNOW(&reply, "Scene (scene name = \"" + name + "\"", "Object list was requested");
}

Scene* GetSceneByName(const std::string& name) {
    return Tables().map[name];
}

Scene* FindScene(const std::string& name) {
    const SceneMap& map = Tables().map;
    auto found = map.find(name);
    return found == map.end() ? nullptr : found->second;
}

SceneMap& GetSceneMap() {
    return Tables().map;
}

void RegisterScene(Scene* scene) {
    SceneTables& tables = Tables();
    tables.owned.emplace_back(scene);
    Scene*& entry = tables.map[scene->GetName()];
    // A scene nobody can reach by name any more would go on running (and queueing its
    // collision messages) until the game ends: it goes the way of an unloaded scene.
    if (entry && entry != scene && !entry->IsUnloading()) {
        UnloadScene(entry);
    }
    entry = scene;
}

Scene* CreateScene(const std::string& name) {
    Scene* scene = new Scene(name);
    RegisterScene(scene);
    return scene;
}

void LoadScene(const std::string& fileName, const std::string& sceneName) {
    QueueLoad(fileName, sceneName, true);
}

void LoadScenePaused(const std::string& fileName, const std::string& sceneName) {
    QueueLoad(fileName, sceneName, false);
}

void ReloadScene(const std::string& name) {
    Scene* scene = GetSceneByName(name);
    if (!scene) {
        Report("ReloadScene", "could not find scene! scene name: " + name);
        return;
    }
    UnloadScene(scene);
    Tables().reloadRequests.push_back(LoadRequest{name, scene->GetFileName(), true});
}

void RestoreScene(std::shared_ptr<const KeptScene> kept, LoadedCallback restored) {
    if (!kept) {
        Report("RestoreScene", "No kept state given, nothing queued!");
        return;
    }
    if (Scene* scene = FindScene(kept->sceneName)) {
        UnloadScene(scene);
    }
    const std::string name = kept->sceneName;
    const std::string file = kept->fileName;
    Tables().reloadRequests.push_back(
        LoadRequest{name, file, true, std::move(kept), std::move(restored)});
}

void UnloadAllScenes() {
    for (auto& [name, scene] : GetSceneMap()) {
        if (scene) {
            UnloadScene(scene);
        }
    }
}

void UnloadScene(Scene* scene) {
    if (!scene) {
        return;
    }
    Tables().destructionList.push_back(scene);
    scene->SetUnloading();
    scene->GetCamera().Unbind();
}

void RequestRename(Scene* scene, const std::string& newName) {
    if (!scene) {
        Report("RequestRename", "No scene given, nothing queued!");
        return;
    }
    Tables().nameChangeRequests.push_back(NameChangeRequest{scene->GetName(), newName});
}

void RequestActivate(Scene* scene) {
    if (!scene) {
        Report("RequestActivate", "No scene given, nothing queued!");
        return;
    }
    Tables().activationRequests.push_back(scene->GetName());
}

void RequestDeactivate(Scene* scene) {
    if (!scene) {
        Report("RequestDeactivate", "No scene given, nothing queued!");
        return;
    }
    Tables().deactivationRequests.push_back(scene->GetName());
}

void ResolveLocalCallbacks() {
    ForEachScene("ResolveLocalCallbacks",
                 [](Scene& scene) { scene.GetEventManager().ResolveCallbacks(); });
}

void ResolveSceneLocalConnections() {
    ForEachScene("ResolveSceneLocalConnections",
                 [](Scene& scene) { scene.GetEventManager().ResolveConnects(); });
}

void ResolveSceneLocalDisconnections() {
    ForEachScene("ResolveSceneLocalDisconnections",
                 [](Scene& scene) { scene.GetEventManager().ResolveDisconnects(); });
}

void ClearDestroyedComponentsFromObjects() {
    ForEachScene("ClearDestroyedComponentsFromObjects",
                 [](Scene& scene) { scene.ClearDestroyedComponents(); });
}

void ClearDestroyedObjectsFromScenes() {
    ForEachScene("ClearDestroyedObjectsFromScenes",
                 [](Scene& scene) { scene.ClearDestroyedObjects(); });
}

namespace {
void ApplyActivation(std::vector<std::string>& requests, bool active) {
    for (const std::string& name : requests) {
        if (Scene* scene = FindScene(name)) {
            scene->SetActive(active);
        }
    }
    requests.clear();
}

// Whether any registered scene is going at the end of this frame (`going`), or staying.
bool AnySceneThat(bool going) {
    for (const auto& [name, scene] : Tables().map) {
        if (scene && scene->IsUnloading() == going) {
            return true;
        }
    }
    return false;
}

// Called after a failed load of `fileName`. A load with nothing on screen to replace (the
// first scene of the game) is left as it is: its failure is said, and there is no screen to
// go back to yet. The fallback's own loads are not watched again, so a fallback that fails
// too cannot go round in circles.
void FallBackIfNothingShows(const std::string& fileName, bool replacing) {
    SceneTables& tables = Tables();
    if (!tables.loadFailureFallback || !replacing || AnySceneThat(false) ||
        !tables.loadRequests.empty() || !tables.reloadRequests.empty()) {
        return;
    }
    std::string problem = SceneFileProblem(fileName);
    if (problem.empty()) {
        problem = "holds no scene the game can load";
    }
    tables.loadFailureFallback(fileName, problem);
    std::vector<LoadRequest> instead;
    instead.swap(tables.loadRequests);
    for (const LoadRequest& request : instead) {
        HandleLoadRequest(request);
    }
}

// `replacing`: the requests take the place of scenes on screen (a reload always does).
void HandleRequests(std::vector<LoadRequest>& requests, bool replacing) {
    // Swapped out first: a load that queues another load leaves it for the next pass.
    std::vector<LoadRequest> batch;
    batch.swap(requests);
    if (!batch.empty()) {
        // However long the files take to read, the new scene starts on an ordinary step.
        TimeManagement::SkipElapsedTime();
    }
    std::string failed;
    for (const LoadRequest& request : batch) {
        const size_t scenes = Tables().owned.size();
        HandleLoadRequest(request);
        if (Tables().owned.size() == scenes) {
            failed = request.fileName;  // a load that succeeds always registers a scene
        }
    }
    if (!failed.empty()) {
        FallBackIfNothingShows(failed, replacing);
    }
}
}  // namespace

void ResolveSceneActivations() {
    ApplyActivation(Tables().activationRequests, true);
}

void ResolveSceneDeactivations() {
    ApplyActivation(Tables().deactivationRequests, false);
}

void HandleLoadRequests() {
    HandleRequests(Tables().loadRequests, AnySceneThat(true));
}

void HandleReloadRequests() {
    HandleRequests(Tables().reloadRequests, true);
}

void RemoveUnloadedScenes() {
    SceneTables& tables = Tables();
    for (Scene* scene : tables.destructionList) {
        // Only the scene's own entry goes: a newer scene registered under the same name
        // stays reachable.
        auto entry = tables.map.find(scene->GetName());
        if (entry != tables.map.end() && entry->second == scene) {
            tables.map.erase(entry);
        }
    }
    for (auto queued = tables.destructionList.rbegin(); queued != tables.destructionList.rend();
         ++queued) {
        auto owned =
            std::find_if(tables.owned.begin(), tables.owned.end(),
                         [&](const std::unique_ptr<Scene>& s) { return s.get() == *queued; });
        if (owned != tables.owned.end()) {
            tables.owned.erase(owned);
        }
    }
    tables.destructionList.clear();
}

void ResolveNameChanges() {
    SceneTables& tables = Tables();
    for (const NameChangeRequest& request : tables.nameChangeRequests) {
        if (FindScene(request.newName)) {
            Report("ResolveNameChanges",
                   "Requested scene name change would result in overwrite! old name: " +
                       request.oldName,
                   "new name: " + request.newName);
            continue;
        }
        auto entry = tables.map.find(request.oldName);
        if (entry == tables.map.end() || !entry->second) {
            continue;
        }
        Scene* scene = entry->second;
        tables.map.erase(entry);
        tables.map[request.newName] = scene;
        scene->SetName(request.newName);
    }
    tables.nameChangeRequests.clear();
}

void DestroyAllScenes() {
    SceneTables& tables = Tables();
    tables.map.clear();
    tables.loadRequests.clear();
    tables.reloadRequests.clear();
    tables.activationRequests.clear();
    tables.deactivationRequests.clear();
    tables.nameChangeRequests.clear();
    tables.destructionList.clear();
    while (!tables.owned.empty()) {
        tables.owned.pop_back();
    }
}

}  // namespace SceneManagement
