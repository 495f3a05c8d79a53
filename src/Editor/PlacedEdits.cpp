/*
 * Keeps a scene's record of placed objects in step with edits made to live objects. Each entry
 * point looks up the object's scene and then either its record list or the object's placed entry,
 * and returns without doing anything when there is none. A field edit parses the stored component
 * JSON along with the before and after snapshots, merges only the differing leaves into the stored
 * copy through CopyChanges, and writes it back as compact text. Object, component and
 * export-switch events add, copy, remove or update entries directly.
 */
#include "Editor/PlacedEdits.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>

#include "Engine/GameObject.h"
#include "Engine/SceneManagement.h"
#include "Engine/Trace.h"

namespace PlacedEdits {

namespace {
// Source name passed to the debug log.
constexpr const char* kFile = "Editor\\PlacedEdits";

using SceneManagement::PlacedObject;
using SceneManagement::PlacedObjects;
using Allocator = rapidjson::Document::AllocatorType;

PlacedObjects* RecordOf(GameObject& object) {
    SceneManagement::Scene* scene = object.GetScene();
    return scene ? scene->GetPlaced() : nullptr;
}

PlacedObject* PlacedOf(GameObject& object) {
    SceneManagement::Scene* scene = object.GetScene();
    return scene ? scene->FindPlaced(&object) : nullptr;
}

// Only a JSON object counts: an array or scalar fails just as a parse error does.
bool Parse(const std::string& text, rapidjson::Document& document) {
    document.Parse(text.c_str(), text.size());
    return !document.HasParseError() && document.IsObject();
}

// Copies into `placed` every leaf that differs between `before` and `after`, at the same
// place, and nothing else. A file may leave members out (they load as their defaults): a
// changed leaf under one is added alone, so its left-out siblings stay left out rather
// than take the values play has given them.
void CopyChanges(rapidjson::Value& placed, const rapidjson::Value& before,
                 const rapidjson::Value& after, Allocator& allocator) {
    // For example, with before {"a":{"x":1,"y":2}}, after {"a":{"x":5,"y":2}} and placed {}, "a"
    // differs and is an object on both sides, so placed gains an empty "a" and the recursion adds
    // only "x":5. Members in before but missing from after are never removed.
    for (auto member = after.MemberBegin(); member != after.MemberEnd(); ++member) {
        const auto old = before.FindMember(member->name);
        const bool known = old != before.MemberEnd();
        if (known && old->value == member->value) {
            continue;
        }
        // A member that is new in after, or whose type changed, is copied whole instead of being
        // recursed into.
        const bool nested = known && member->value.IsObject() && old->value.IsObject();
        auto target = placed.FindMember(member->name);
        if (target == placed.MemberEnd()) {
            rapidjson::Value value;
            if (nested) {
                value.SetObject();
            } else {
                value.CopyFrom(member->value, allocator);
            }
            placed.AddMember(rapidjson::Value(member->name, allocator), value, allocator);
            target = placed.FindMember(member->name);
        } else if (!(nested && target->value.IsObject())) {
            target->value.CopyFrom(member->value, allocator);
            continue;
        }
        if (nested) {
            CopyChanges(target->value, old->value, member->value, allocator);
        }
    }
}

// Compact output with no whitespace.
std::string Text(const rapidjson::Document& document) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    document.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}
}  // namespace

void FieldsEdited(GameObject& object, const std::string& typeName, const std::string& before,
                  const std::string& after) {
    PlacedObject* placed = PlacedOf(object);
    // Identical snapshots leave nothing to merge.
    if (!placed || before == after) {
        return;
    }
    const auto component = placed->components.find(typeName);
    if (component == placed->components.end()) {
        return;  // a component code added: not saved, so nothing to record
    }
    rapidjson::Document record;
    rapidjson::Document old;
    rapidjson::Document changed;
    // If any of the three fails to parse, the stored text stays untouched.
    if (!Parse(component->second, record) || !Parse(before, old) || !Parse(after, changed)) {
        TraceDebug::LogDebug(kFile, "FieldsEdited", "A record does not parse, edit not recorded!",
                             "Object: " + object.GetName() + ", component: " + typeName);
        return;
    }
    CopyChanges(record, old, changed, record.GetAllocator());
    component->second = Text(record);
}

void ObjectMade(GameObject& object) {
    if (PlacedObjects* record = RecordOf(object)) {
        record->push_back(SceneManagement::PlaceAsItIs(object));
    }
}

void ObjectCloned(GameObject& source, GameObject& clone) {
    PlacedObjects* record = RecordOf(clone);
    if (!record) {
        return;
    }
    // A source in another scene is not looked up in the clone's record, so the clone is recorded
    // as it is now.
    const PlacedObject* original =
        clone.GetScene() == source.GetScene() ? PlacedOf(source) : nullptr;
    // The source's entry is copied with its stored components, then the clone's name, object and
    // export flag replace the source's.
    PlacedObject copy = original ? *original : SceneManagement::PlaceAsItIs(clone);
    copy.name = clone.GetName();
    copy.object = &clone;
    copy.exportable = clone.exportable;
    record->push_back(std::move(copy));
}

void ObjectDeleted(GameObject& object) {
    PlacedObjects* record = RecordOf(object);
    if (!record) {
        return;
    }
    // Every entry pointing at the object is removed, duplicates included.
    record->erase(
        std::remove_if(record->begin(), record->end(),
                       [&](const PlacedObject& entry) { return entry.object == &object; }),
        record->end());
}

void ExportSwitched(GameObject& object) {
    if (PlacedObject* placed = PlacedOf(object)) {
        placed->exportable = object.exportable;
    } else if (object.exportable) {
        ObjectMade(object);
    }
}

void ComponentAdded(GameObject& object, Components::ComponentBase& component) {
    PlacedObject* placed = PlacedOf(object);
    std::string members = SceneManagement::PlacedMembers(component);
    // A component with empty members text is not recorded; a second one with the same type name
    // replaces the stored text.
    if (placed && !members.empty()) {
        placed->components[component.GetTypeName()] = std::move(members);
    }
}

void ComponentDeleted(GameObject& object, const std::string& typeName) {
    if (PlacedObject* placed = PlacedOf(object)) {
        placed->components.erase(typeName);
    }
}

}  // namespace PlacedEdits
