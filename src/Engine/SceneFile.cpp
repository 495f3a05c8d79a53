// Scene files: loading (HandleLoadRequest) and export (ExportScene, SceneFileText), and a
// scene's state kept as the same text (KeepScene, SceneStateText) and built again from it.
//
// A scene file is one JSON object: first the scene-name member, then one member per
// object, each holding one member per component, each holding the registered members of
// its type. Every leaf is a JSON string. Export replaces the file in one step (see
// Platform::ReplaceFile), so an interrupted export never leaves a truncated scene where a
// good one stood.
//
// A scene loaded from a file keeps a record of what its designer placed: each object's
// components as the file gives them, word for word (a member the file leaves out stays
// out, a number keeps its digits), for every component the loader attached. Export writes
// that record, so a level saved while it is being played (or after its components started,
// which moves things too) holds what was placed; the editor applies its own changes to the
// record as well.
//
// A wrong scene file otherwise shows as an empty or half-built screen, so every failure
// to load or export, a file that does not start with its scene name or names itself twice,
// every unknown component type, and every member value the reader refuses or the member's
// type says cannot work are also said on standard output, naming the file, the object and
// the member, whatever the trace level. A file can repeat a fault (a member given twice,
// two objects of one name): each line is said once per load.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <set>
#include <string_view>
#include <unordered_map>

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "Engine/RTTI.h"
#include "Engine/SceneManagement.h"
#include "Engine/Trace.h"
#include "Platform/Files.h"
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

void Say(const std::string& line) {
    std::cout << line << std::endl;
}

// What one load says on standard output, each line once.
class LoadNotes {
public:
    explicit LoadNotes(const std::string& fileName) : fileName(fileName) {}

    void Say(const std::string& line) {
        if (said.insert(line).second) {
            SceneManagement::Say(line);
        }
    }

    // A line about the file as a whole: `what` follows its name.
    void AboutFile(const std::string& what) { Say("Scene file \"" + fileName + "\" " + what); }

    // A line about one object: `what` follows the object's name.
    void AboutObject(const GameObject& object, const std::string& what) {
        Say("Scene file \"" + fileName + "\": object \"" + RTTI::Printable(object.GetName()) +
            "\"" + what);
    }

    // Deserialize's findings for one component, handed to AboutObject.
    void AboutMember(const GameObject& object, const std::string& typeName,
                     const std::string& member, const std::string& problem) {
        AboutObject(object, ", component \"" + RTTI::Printable(typeName) + "\", member \"" +
                                RTTI::Printable(member) + "\": " + problem);
    }

private:
    const std::string& fileName;
    std::set<std::string> said;
};

// A failed load, in the trace as always and on standard output.
void ReportLoadFailure(const std::string& traceMessage, const std::string& fileName,
                       const std::string& problem,
                       const std::string& note = TraceDebug::kNotAvailable) {
    Report("HandleLoadRequest", traceMessage, note);
    Say("Scene file \"" + fileName + "\" " + problem + "; no scene was loaded from it");
}

// A JSON value's kind, for lines about values that are not what a scene file holds there.
const char* Kind(const rapidjson::Value& value) {
    switch (value.GetType()) {
        case rapidjson::kNullType:
            return "null";
        case rapidjson::kFalseType:
        case rapidjson::kTrueType:
            return "a boolean";
        case rapidjson::kObjectType:
            return "an object";
        case rapidjson::kArrayType:
            return "an array";
        case rapidjson::kStringType:
            return "text";
        case rapidjson::kNumberType:
            return "a number";
    }
    return "a value";
}

// For a "Scene Name" member whose value is not a string: what follows the file's name.
std::string NameIsNotText(const rapidjson::Value& value) {
    return "has a \"" + std::string(kSceneNameKey) + "\" that is not text but " + Kind(value);
}

// Decides the new scene's name; false when the file gives none that can be used.
bool ChooseSceneName(const LoadRequest& request, const rapidjson::Value& root, std::string* name) {
    if (!request.sceneName.empty()) {
        *name = request.sceneName;
        return true;
    }
    if (root.MemberCount() == 0 || !root.MemberBegin()->value.IsString()) {
        const bool named = root.MemberCount() > 0 && Key(root.MemberBegin()->name) == kSceneNameKey;
        ReportLoadFailure(
            "Scene file has no scene name and none was requested: " + request.fileName,
            request.fileName,
            named ? NameIsNotText(root.MemberBegin()->value)
                  : "does not start with its \"" + std::string(kSceneNameKey) + "\"");
        return false;
    }
    *name = Key(root.MemberBegin()->value);
    return true;
}

// A level names a handful of types thousands of times: the load asks the registry for each
// once.
class LoadedTypes {
public:
    const RTTI::TypeData* Find(std::string_view name) {
        auto found = types.find(name);
        if (found != types.end()) {
            return found->second;
        }
        const RTTI::TypeData* type = RTTI::FindType(name);
        if (type) {
            // The key views the registry's own copy of the name, which outlives the load.
            types.emplace(type->name, type);
        }
        return type;
    }

private:
    std::unordered_map<std::string_view, const RTTI::TypeData*> types;
};

// The component's type when the component was attached, else null.
const RTTI::TypeData* LoadComponent(LoadNotes& notes, LoadedTypes& types,
                                    const std::string& fileName, GameObject* object,
                                    const rapidjson::Value& key, const rapidjson::Value& json) {
    const RTTI::TypeData* type =
        types.Find(std::string_view(key.GetString(), key.GetStringLength()));
    if (!type || !type->create) {
        // Usually a typo: skipped, but said, or the object silently loses a behaviour.
        const std::string typeName = Key(key);
        const std::string where = "file: " + fileName + ", object: " + object->GetName();
        Report("HandleLoadRequest", "Unknown component type skipped: " + typeName, where);
        notes.AboutObject(*object, " has a component of unknown type \"" +
                                       RTTI::Printable(typeName) + "\"; it was skipped");
        return nullptr;
    }
    if (!json.IsObject()) {
        Report("HandleLoadRequest", "Component value is not an object, component skipped!",
               "Object: " + object->GetName() + ", component: " + type->name);
        return nullptr;
    }
    Components::ComponentBase* component = type->create();
    // The sink captures one pointer, which std::function holds without the heap: a level
    // makes one for each of its thousands of components.
    struct Where {
        LoadNotes& notes;
        const GameObject& object;
        const std::string& typeName;
    } where{notes, *object, type->name};
    RTTI::Deserialize(json, dynamic_cast<void*>(component), *type,
                      [at = &where](const std::string& member, const std::string& problem) {
                          at->notes.AboutMember(at->object, at->typeName, member, problem);
                      });
    // Every component type answers the name it is registered under.
    object->AttachNamed(component, type->name);
    if (!object->Holds(component)) {
        delete component;  // a second component of the same type: reported by AttachNamed
        return nullptr;
    }
    return type;
}

// Writes JSON values as text, as rapidjson's writer lays them out. A level's record holds a
// text for each of its thousands of components, and the writer's byte-by-byte escaping was
// a sixth of a load: a component as scene files hold it (objects and strings with nothing
// to escape) is copied out directly, anything else goes through the writer, which is kept
// between values.
class JsonTexts {
public:
    std::string Of(const rapidjson::Value& value) {
        plain.clear();
        if (AppendPlain(value, &plain)) {
            return plain;
        }
        buffer.Clear();
        writer.Reset(buffer);
        value.Accept(writer);
        return std::string(buffer.GetString(), buffer.GetSize());
    }

private:
    // False, with `text` left part-written, for a value that needs the writer.
    static bool AppendPlain(const rapidjson::Value& value, std::string* text) {
        if (value.IsString()) {
            return AppendPlainString(value, text);
        }
        if (!value.IsObject()) {
            return false;
        }
        text->push_back('{');
        for (auto member = value.MemberBegin(); member != value.MemberEnd(); ++member) {
            if (member != value.MemberBegin()) {
                text->push_back(',');
            }
            if (!AppendPlainString(member->name, text)) {
                return false;
            }
            text->push_back(':');
            if (!AppendPlain(member->value, text)) {
                return false;
            }
        }
        text->push_back('}');
        return true;
    }

    // The characters the writer escapes: control characters, the quote and the backslash.
    static bool AppendPlainString(const rapidjson::Value& string, std::string* text) {
        const char* const characters = string.GetString();
        const size_t length = string.GetStringLength();
        for (size_t at = 0; at < length; ++at) {
            const auto byte = static_cast<unsigned char>(characters[at]);
            if (byte < 0x20 || byte == '"' || byte == '\\') {
                return false;
            }
        }
        text->push_back('"');
        text->append(characters, length);
        text->push_back('"');
        return true;
    }

    // Grown once and kept, so each text is allocated once, at its size.
    std::string plain;
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer{buffer};
};

// The first member is the scene name whatever its key (a scene-name member under another
// key loses nothing, and is not complained about). Said: any other first member, which is
// lost, and a "Scene Name" that is not text or not UTF-8, which leaves a file that cannot be
// loaded under its own name or whose name cannot be shown.
void CheckSceneNameMember(LoadNotes& notes, const std::string& fileName,
                          const rapidjson::Value& root) {
    const auto& first = *root.MemberBegin();
    const std::string key = Key(first.name);
    if (first.value.IsString()) {
        const std::string utf8 = RTTI::Utf8Problem(Key(first.value));
        if (!utf8.empty()) {
            Report("HandleLoadRequest", "Scene name is not valid UTF-8, read as it is!",
                   "file: " + fileName + ", " + utf8);
            notes.AboutFile("has a \"" + RTTI::Printable(key) + "\" that is " + utf8 +
                            "; it was read as it is");
        }
        return;
    }
    if (key == kSceneNameKey) {
        Report("HandleLoadRequest", "Scene name member is not a string, it was ignored!",
               "file: " + fileName);
        notes.AboutFile(NameIsNotText(first.value) + "; it was ignored");
        return;
    }
    Report("HandleLoadRequest", "First member is not the scene name, it was not loaded!",
           "file: " + fileName + ", member: " + key);
    notes.AboutFile("does not start with \"" + std::string(kSceneNameKey) +
                    "\": its first member \"" + RTTI::Printable(key) +
                    "\" holds the scene name's place and was not loaded");
}

// Only the first member names the scene. A later "Scene Name" (a second one, or the only
// one put after an object) holding text is skipped as every member that is not an object
// is; one holding an object is loaded as an object of that name.
void SayLateSceneName(LoadNotes& notes, const std::string& fileName,
                      const rapidjson::Value& value) {
    Report("HandleLoadRequest", "Scene name member after the first member, not the name!",
           "file: " + fileName);
    notes.AboutFile("has a \"" + std::string(kSceneNameKey) +
                    "\" that is not its first member; only the first member names the scene, "
                    "and this one " +
                    (value.IsObject() ? "was loaded as an object of that name" : "was ignored"));
}

void LoadObjects(LoadNotes& notes, LoadedTypes& types, Scene* scene, const rapidjson::Value& root,
                 PlacedObjects& placed) {
    const std::string& fileName = scene->GetFileName();
    CheckSceneNameMember(notes, fileName, root);
    placed.reserve(placed.size() + root.MemberCount());
    scene->ReserveObjects(root.MemberCount());
    JsonTexts texts;
    for (auto member = root.MemberBegin() + 1; member != root.MemberEnd(); ++member) {
        const std::string objectName = Key(member->name);
        if (objectName == kSceneNameKey) {
            SayLateSceneName(notes, fileName, member->value);
        }
        if (!member->value.IsObject()) {
            Report("HandleLoadRequest", "Object value is not an object, object skipped!",
                   "Object: " + objectName);
            continue;
        }
        auto* object = new GameObject(objectName, scene);
        const std::string utf8 = RTTI::Utf8Problem(objectName);
        if (!utf8.empty()) {
            Report("HandleLoadRequest", "Object name is not valid UTF-8, read as it is!",
                   "file: " + fileName + ", " + utf8);
            notes.AboutObject(*object, ": its name is " + utf8 + "; it was read as it is");
        }
        PlacedObject record{object->GetName(), object, object->exportable, {}};
        for (auto component = member->value.MemberBegin(); component != member->value.MemberEnd();
             ++component) {
            if (const RTTI::TypeData* type = LoadComponent(notes, types, fileName, object,
                                                           component->name, component->value)) {
                record.components.try_emplace(type->name, texts.Of(component->value));
            }
        }
        placed.push_back(std::move(record));
    }
}

bool AllInitialized(const GameObject::ComponentMap& components) {
    for (const auto& [key, component] : components) {
        if (component && !component->IsInitialized()) {
            return false;
        }
    }
    return true;
}

// Initialises one object's components, each after the components it depends on. A
// missing dependency is reported and does not hold its component back; a pass without
// progress (a cycle) ends the procedure with the rest left uninitialised. A component may
// add siblings as it starts (a pushed block its dust generator): they arrive started, so
// the walk asks each component whether it is started rather than counting what it did.
void InitializeComponents(GameObject* object, LoadedTypes& types) {
    GameObject::ComponentMap& components = object->GetComponents();
    while (!AllInitialized(components)) {
        bool progress = false;
        for (auto& [key, component] : components) {
            if (!component || component->IsInitialized()) {
                continue;
            }
            // A component the file gave sits under its type's name; one a sibling built as it
            // started arrives started and is passed over above.
            const std::string& typeName = key;
            const RTTI::TypeData* type = types.Find(typeName);
            static const std::vector<std::string> kNoDependencies;
            bool ready = true;
            for (const std::string& dependency : type ? type->dependencies : kNoDependencies) {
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

namespace {
// The first byte that no text file holds (a control character other than a tab or a line
// break: a zero byte above all), or npos.
size_t FirstBinaryByte(const std::string& text) {
    for (size_t at = 0; at < text.size(); ++at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r') {
            return at;
        }
    }
    return std::string::npos;
}

std::string HexByte(char byte) {
    char text[8];
    std::snprintf(text, sizeof(text), "0x%02X", static_cast<unsigned char>(byte));
    return text;
}

// A parsed scene file. Its values are kept in blocks sized to the file, not rapidjson's
// 64 KiB ones: a level is megabytes, and every small block costs the heap a sweep of its
// freed small pieces when it is taken and again when it is given back.
constexpr size_t kSmallestDocumentBlock = 64 * 1024;

struct SceneDocument {
    std::unique_ptr<rapidjson::MemoryPoolAllocator<>> pool;
    rapidjson::Document document;
};

// Parses a scene file's text. False with the problem (what follows the file's name in a
// sentence) and the trace's message when it cannot be used.
bool ParseSceneDocument(const std::string& fileName, const std::string& text, SceneDocument* scene,
                        std::string* problem, std::string* traceMessage, std::string* note) {
    // The parsed values and their strings take about the file's size again.
    const size_t blockSize =
        std::max<size_t>(kSmallestDocumentBlock, text.size() + text.size() / 2);
    scene->pool = std::make_unique<rapidjson::MemoryPoolAllocator<>>(blockSize);
    scene->document = rapidjson::Document(scene->pool.get());
    rapidjson::Document* document = &scene->document;
    // Iterative parsing: a deeply nested file cannot exhaust the stack.
    document->Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
    const size_t binary = document->HasParseError() ? FirstBinaryByte(text) : std::string::npos;
    if (binary != std::string::npos) {
        // The parser's own words ("The document is empty." for a leading zero byte) would
        // send the designer looking for a JSON mistake in a file that is no text at all.
        *note = "byte " + HexByte(text[binary]) + " at offset " + std::to_string(binary);
        *traceMessage = "Scene file is not text, no scene created: " + fileName;
        *problem = "is not a scene file: it is not text (" + *note + ")";
        return false;
    }
    if (document->HasParseError()) {
        *note = std::string(rapidjson::GetParseError_En(document->GetParseError())) + " (offset " +
                std::to_string(document->GetErrorOffset()) + ")";
        *traceMessage = "Scene file does not parse, no scene created: " + fileName;
        *problem = "is not valid JSON: " + *note;
        return false;
    }
    if (!document->IsObject()) {
        *traceMessage = "Scene file root is not an object, no scene created: " + fileName;
        *problem = "does not hold a JSON object";
        return false;
    }
    return true;
}

// Reads and parses a scene file, as ParseSceneDocument says.
bool ReadSceneDocument(const std::string& fileName, SceneDocument* scene, std::string* problem,
                       std::string* traceMessage, std::string* note) {
    const std::string path = Platform::ResolvePath(fileName);
    std::string text;
    std::string readProblem;
    if (!Platform::ReadTextFile(path, kMaxSceneFileBytes, &text, &readProblem)) {
        *traceMessage = "Failed to open file " + fileName;
        *problem = "cannot be read from " + Platform::FolderOf(path) + " (" + readProblem + ")";
        return false;
    }
    return ParseSceneDocument(fileName, text, scene, problem, traceMessage, note);
}

// The record of what was placed that a restored scene keeps: the kept one, each entry linked
// to the object now under its name.
void TakeKeptPlaced(Scene& scene, const PlacedObjects& kept) {
    PlacedObjects& placed = *scene.GetPlaced();
    placed = kept;
    for (PlacedObject& record : placed) {
        record.object = scene.FindObject(record.name);
    }
}
}  // namespace

std::string SceneNameProblem(const std::string& name) {
    if (name.empty() || name.find_first_not_of(' ') == std::string::npos) {
        return "A scene needs a name.";
    }
    for (char c : name) {
        if (c == '/' || c == '\\' || c == '.' || c == '"' || static_cast<unsigned char>(c) < 0x20) {
            return "A name cannot hold a slash, a backslash, a dot, a quote or a control "
                   "character.";
        }
    }
    return {};
}

std::string SceneFileNameProblem(const std::string& fileName) {
    const size_t extension = std::strlen(kSceneFileExtension);
    if (fileName.size() < extension ||
        fileName.compare(fileName.size() - extension, extension, kSceneFileExtension) != 0) {
        return "A scene file's name ends in .json.";
    }
    const std::string problem = SceneNameProblem(fileName.substr(0, fileName.size() - extension));
    return problem.empty() ? problem : "Before .json: " + problem;
}

std::string SceneFileProblem(const std::string& fileName) {
    SceneDocument scene;
    std::string problem;
    std::string traceMessage;
    std::string note;
    if (!ReadSceneDocument(fileName, &scene, &problem, &traceMessage, &note)) {
        return problem;
    }
    return {};
}

void HandleLoadRequest(const LoadRequest& request) {
    SceneDocument file;
    std::string problem;
    std::string traceMessage;
    std::string note = TraceDebug::kNotAvailable;
    const bool read =
        request.kept ? ParseSceneDocument(request.fileName, request.kept->text, &file, &problem,
                                          &traceMessage, &note)
                     : ReadSceneDocument(request.fileName, &file, &problem, &traceMessage, &note);
    if (!read) {
        ReportLoadFailure(traceMessage, request.fileName, problem, note);
        return;
    }
    const rapidjson::Document& document = file.document;
    std::string sceneName;
    if (!ChooseSceneName(request, document, &sceneName)) {
        return;
    }

    auto* scene = new Scene(sceneName);
    scene->SetFileName(request.fileName);
    scene->KeepPlaced();
    LoadedTypes types;
    if (document.MemberCount() > 0) {
        LoadNotes notes(request.fileName);
        LoadObjects(notes, types, scene, document, *scene->GetPlaced());
    }
    if (request.kept) {
        scene->SetRestored();
        if (request.kept->placed) {
            TakeKeptPlaced(*scene, *request.kept->placed);
        }
        Camera& camera = scene->GetCamera();
        camera.SetCenterX(request.kept->cameraCenter.x);
        camera.SetCenterY(request.kept->cameraCenter.y);
        camera.SetPreviousCenter(camera.GetCenter());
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
        InitializeComponents(scene->GetObjects()[i].object.get(), types);
    }
    if (request.loaded) {
        request.loaded(*scene);
    }
}

std::string PlacedMembers(Components::ComponentBase& component) {
    const std::string typeName = component.GetTypeName();
    if (!RTTI::FindType(typeName)) {
        return {};  // unregistered types are not part of scene files
    }
    rapidjson::StringBuffer buffer;
    RTTI::JsonWriter writer(buffer);
    writer.SetIndent(' ', 0);
    writer.StartObject();
    RTTI::Serialize(writer, typeName, dynamic_cast<const void*>(&component));
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

PlacedObject PlaceAsItIs(GameObject& object) {
    PlacedObject placed{object.GetName(), &object, object.exportable, {}};
    for (auto& [key, component] : object.GetComponents()) {
        if (!component) {
            continue;
        }
        std::string members = PlacedMembers(*component);
        if (!members.empty()) {
            placed.components[component->GetTypeName()] = std::move(members);
        }
    }
    return placed;
}

namespace {
void WriteKey(RTTI::JsonWriter& writer, const std::string& key) {
    writer.Key(key.c_str(), static_cast<rapidjson::SizeType>(key.size()));
}

void WriteObject(RTTI::JsonWriter& writer, GameObject& object) {
    WriteKey(writer, object.GetName());
    writer.StartObject();
    for (auto& [key, component] : object.GetComponents()) {
        if (!component) {
            continue;
        }
        const std::string typeName = component->GetTypeName();
        if (!RTTI::FindType(typeName)) {
            continue;  // unregistered types are not part of scene files
        }
        WriteKey(writer, typeName);
        writer.StartObject();
        RTTI::Serialize(writer, typeName, dynamic_cast<const void*>(component.get()));
        writer.EndObject();
    }
    writer.EndObject();
}

// Each component goes out as its record has it (the file's own words, or the editor's);
// the writer lays it out as it lays out a live one.
void WritePlaced(RTTI::JsonWriter& writer, const PlacedObject& placed) {
    WriteKey(writer, placed.name);
    writer.StartObject();
    for (const auto& [typeName, members] : placed.components) {
        rapidjson::Document document;
        document.Parse(members.c_str(), members.size());
        if (document.HasParseError() || !document.IsObject()) {
            Report("ExportScene", "A placed component's record does not parse, left out!",
                   "Object: " + placed.name + ", component: " + typeName);
            continue;
        }
        WriteKey(writer, typeName);
        document.Accept(writer);
    }
    writer.EndObject();
}

void WriteLiveObjects(RTTI::JsonWriter& writer, Scene& scene) {
    for (ObjectEntry& entry : scene.GetObjects()) {
        if (!entry.object) {
            Report("ExportScene", "Null object in scene list!");
            continue;
        }
        if (entry.object->exportable) {
            WriteObject(writer, *entry.object);
        }
    }
}
}  // namespace

bool SceneFileExists(const std::string& fileName) {
    return !fileName.empty() && Platform::IsRegularFile(Platform::ResolvePath(fileName));
}

namespace {
void StartSceneText(RTTI::JsonWriter& writer, const Scene& scene) {
    writer.SetIndent(' ', 4);
    writer.StartObject();
    writer.Key(kSceneNameKey);
    writer.String(scene.GetName().c_str(),
                  static_cast<rapidjson::SizeType>(scene.GetName().size()));
}
}  // namespace

std::string SceneStateText(Scene& scene) {
    rapidjson::StringBuffer buffer;
    RTTI::JsonWriter writer(buffer);
    StartSceneText(writer, scene);
    WriteLiveObjects(writer, scene);
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

KeptScene KeepScene(Scene& scene) {
    // The pictures drift in the layer passes, by the camera's move since the frame began.
    const glm::vec2 drifted(scene.GetCamera().GetPreviousCenter());
    KeptScene kept{scene.GetName(), scene.GetFileName(), SceneStateText(scene), nullptr, drifted};
    if (const PlacedObjects* placed = scene.GetPlaced()) {
        auto unlinked = std::make_shared<PlacedObjects>(*placed);
        for (PlacedObject& record : *unlinked) {
            record.object = nullptr;
        }
        kept.placed = std::move(unlinked);
    }
    return kept;
}

std::string SceneFileText(Scene& scene) {
    rapidjson::StringBuffer buffer;
    RTTI::JsonWriter writer(buffer);
    StartSceneText(writer, scene);
    if (const PlacedObjects* placed = scene.GetPlaced()) {
        for (const PlacedObject& object : *placed) {
            if (object.exportable) {
                WritePlaced(writer, object);
            }
        }
    } else {
        WriteLiveObjects(writer, scene);
    }
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

bool ExportScene(const std::string& name, std::string* problemOut) {
    Scene* scene = GetSceneByName(name);
    if (!scene) {
        Report("ExportScene", "Could not find scene!", "Scene name: " + name);
        Say("Scene \"" + name + "\" was not exported: there is no scene of that name");
        if (problemOut) {
            *problemOut = "there is no scene of that name";
        }
        return false;
    }
    if (scene->GetFileName().empty()) {
        scene->SetFileName(name + kFileExtension);
    }
    const std::string path = Platform::ResolvePath(scene->GetFileName());
    std::string problem;
    if (!Platform::ReplaceFile(path, SceneFileText(*scene), &problem)) {
        Report("ExportScene", "Could not write the scene file, the old file is untouched!",
               "File name: " + scene->GetFileName() + ", reason: " + problem);
        Say("Scene \"" + name + "\" was not exported to \"" + scene->GetFileName() + "\" in " +
            Platform::FolderOf(path) + " (" + problem + "); the old file is untouched");
        if (problemOut) {
            *problemOut = problem;
        }
        return false;
    }
    return true;
}

}  // namespace SceneManagement
