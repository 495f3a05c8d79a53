// Scene files: loading (HandleLoadRequest) and export (ExportScene).
//
// A scene file is one JSON object: first the scene-name member, then one member per
// object, each holding one member per component, each holding the registered members of
// its type. Every leaf is a JSON string. Export writes the whole text to a temporary file
// beside the target and renames it over the target, so an interrupted export never leaves
// a truncated scene where a good one stood.
#include <cstdio>
#include <fstream>

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include "Engine/RTTI.h"
#include "Engine/SceneManagement.h"
#include "Engine/Trace.h"
#include "Platform/Paths.h"

namespace SceneManagement {

namespace {
constexpr const char* kSceneNameKey = "Scene Name";
constexpr const char* kFileExtension = ".json";

void Report(const std::string& function, const std::string& message,
            const std::string& note = TraceDebug::kNotAvailable) {
    TraceDebug::LogDebug(kSceneFile, function, message, note);
}

std::string Key(const rapidjson::Value& name) {
    return std::string(name.GetString(), name.GetStringLength());
}

bool ReadFile(const std::string& fileName, std::string* text) {
    std::ifstream file(Platform::ResolvePath(fileName), std::ios::in | std::ios::binary);
    if (!file) {
        return false;
    }
    // One sized read: a stream iterator would read a character at a time.
    file.seekg(0, std::ios::end);
    const std::streamoff size = file.tellg();
    if (size < 0) {
        return false;
    }
    file.seekg(0, std::ios::beg);
    text->resize(static_cast<size_t>(size));
    file.read(text->data(), size);
    return static_cast<bool>(file);
}

// Decides the new scene's name; false when the file gives none that can be used.
bool ChooseSceneName(const LoadRequest& request, const rapidjson::Value& root, std::string* name) {
    if (!request.sceneName.empty()) {
        *name = request.sceneName;
        return true;
    }
    if (root.MemberCount() == 0 || !root.MemberBegin()->value.IsString()) {
        Report("HandleLoadRequest",
               "Scene file has no scene name and none was requested: " + request.fileName);
        return false;
    }
    *name = Key(root.MemberBegin()->value);
    return true;
}

void LoadComponent(GameObject* object, const std::string& typeName, const rapidjson::Value& json) {
    const RTTI::TypeData* type = RTTI::FindType(typeName);
    if (!type || !type->create) {
        return;  // not a component type the game knows: skipped without a report
    }
    if (!json.IsObject()) {
        Report("HandleLoadRequest", "Component value is not an object, component skipped!",
               "Object: " + object->GetName() + ", component: " + typeName);
        return;
    }
    Components::ComponentBase* component = type->create();
    RTTI::Deserialize(json, dynamic_cast<void*>(component), typeName);
    object->AttachNamed(component, component->GetTypeName());
    if (!object->Holds(component)) {
        delete component;  // a second component of the same type: reported by AttachNamed
    }
}

void LoadObjects(Scene* scene, const rapidjson::Value& root) {
    for (auto member = root.MemberBegin() + 1; member != root.MemberEnd(); ++member) {
        const std::string objectName = Key(member->name);
        if (!member->value.IsObject()) {
            Report("HandleLoadRequest", "Object value is not an object, object skipped!",
                   "Object: " + objectName);
            continue;
        }
        auto* object = new GameObject(objectName, scene);
        for (auto component = member->value.MemberBegin(); component != member->value.MemberEnd();
             ++component) {
            LoadComponent(object, Key(component->name), component->value);
        }
    }
}

// Initialises one object's components, each after the components it depends on. A
// missing dependency is reported and does not hold its component back; a pass without
// progress (a cycle) ends the procedure with the rest left uninitialised.
void InitializeComponents(GameObject* object) {
    GameObject::ComponentMap& components = object->GetComponents();
    size_t initialized = 0;
    while (initialized < components.size()) {
        bool progress = false;
        for (auto& [key, component] : components) {
            if (!component || component->IsInitialized()) {
                continue;
            }
            const std::string typeName = component->GetTypeName();
            const RTTI::TypeData* type = RTTI::FindType(typeName);
            bool ready = true;
            for (const std::string& dependency :
                 type ? type->dependencies : std::vector<std::string>{}) {
                Components::ComponentBase* needed = object->GetComponent(dependency);
                if (!needed) {
                    Report("HandleLoadRequest",
                           "Error in deserialization: component dependencies not found! "
                           "Component name: " +
                               typeName,
                           "Dependency not found: " + dependency);
                    break;
                }
                if (!needed->IsInitialized()) {
                    ready = false;
                    break;
                }
            }
            if (ready) {
                component->Initialize(object);
                ++initialized;
                progress = true;
            }
        }
        if (!progress) {
            Report("HandleLoadRequest",
                   "Either component dependencies were not met, or circular dependency occured!");
            return;
        }
    }
}
}  // namespace

void HandleLoadRequest(const LoadRequest& request) {
    std::string text;
    if (!ReadFile(request.fileName, &text)) {
        Report("HandleLoadRequest", "Failed to open file " + request.fileName);
        return;
    }
    rapidjson::Document document;
    // Iterative parsing: a deeply nested file cannot exhaust the stack.
    document.Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
    if (document.HasParseError()) {
        Report("HandleLoadRequest",
               "Scene file does not parse, no scene created: " + request.fileName,
               std::string(rapidjson::GetParseError_En(document.GetParseError())) + " (offset " +
                   std::to_string(document.GetErrorOffset()) + ")");
        return;
    }
    if (!document.IsObject()) {
        Report("HandleLoadRequest",
               "Scene file root is not an object, no scene created: " + request.fileName);
        return;
    }
    std::string sceneName;
    if (!ChooseSceneName(request, document, &sceneName)) {
        return;
    }

    auto* scene = new Scene(sceneName);
    scene->SetFileName(request.fileName);
    if (document.MemberCount() > 0) {
        LoadObjects(scene, document);
    }
    RegisterScene(scene);
    if (request.activate) {
        RequestActivate(scene);
    } else {
        RequestDeactivate(scene);
    }
    // By index, and only over the loaded objects: a component may build objects of its
    // own when it starts (a door its key prompt), which grows the list being walked. Those
    // arrive with their components started.
    const size_t loadedCount = scene->GetObjects().size();
    for (size_t i = 0; i < loadedCount; ++i) {
        InitializeComponents(scene->GetObjects()[i].object.get());
    }
}

namespace {
void WriteObject(RTTI::JsonWriter& writer, GameObject& object) {
    writer.Key(object.GetName().c_str(), static_cast<rapidjson::SizeType>(object.GetName().size()));
    writer.StartObject();
    for (auto& [key, component] : object.GetComponents()) {
        if (!component) {
            continue;
        }
        const std::string typeName = component->GetTypeName();
        if (!RTTI::FindType(typeName)) {
            continue;  // unregistered types are not part of scene files
        }
        writer.Key(typeName.c_str(), static_cast<rapidjson::SizeType>(typeName.size()));
        writer.StartObject();
        RTTI::Serialize(writer, typeName, dynamic_cast<const void*>(component.get()));
        writer.EndObject();
    }
    writer.EndObject();
}

// Writes `text` to a temporary file beside `path` and renames it over `path`.
bool WriteFileAtomically(const std::string& path, const std::string& text) {
    const std::string temporary = path + ".tmp";
    {
        std::ofstream file(temporary, std::ios::out | std::ios::trunc | std::ios::binary);
        if (!file) {
            return false;
        }
        file << text;
        file.flush();
        if (!file) {
            file.close();
            std::remove(temporary.c_str());
            return false;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}
}  // namespace

void ExportScene(const std::string& name) {
    Scene* scene = GetSceneByName(name);
    if (!scene) {
        Report("ExportScene", "Could not find scene!", "Scene name: " + name);
        return;
    }
    if (scene->GetFileName().empty()) {
        scene->SetFileName(name + kFileExtension);
    }
    rapidjson::StringBuffer buffer;
    RTTI::JsonWriter writer(buffer);
    writer.SetIndent(' ', 4);
    writer.StartObject();
    writer.Key(kSceneNameKey);
    writer.String(scene->GetName().c_str(),
                  static_cast<rapidjson::SizeType>(scene->GetName().size()));
    for (ObjectEntry& entry : scene->GetObjects()) {
        if (!entry.object) {
            Report("ExportScene", "Null object in scene list!");
            continue;
        }
        if (entry.object->exportable) {
            WriteObject(writer, *entry.object);
        }
    }
    writer.EndObject();
    const std::string path = Platform::ResolvePath(scene->GetFileName());
    if (!WriteFileAtomically(path, std::string(buffer.GetString(), buffer.GetSize()))) {
        Report("ExportScene", "Could not write the scene file, the old file is untouched!",
               "File name: " + scene->GetFileName());
    }
}

}  // namespace SceneManagement
