/*
 * Looks up members of a parsed scene JSON and turns their string leaves into text, integers, flags
 * and floats, falling back to the caller's default when a leaf is missing, is not a string, or
 * does not parse in full. Member guards against a null or non-object parent, so lookups can be
 * chained without checks; Text builds on Member, and the number readers build on Text.
 * ForEachObject walks the scene's top-level members, and HoldsComponent uses it to search every
 * object.
 */
#include "Game/SceneDocument.h"

#include <rapidjson/document.h>

#include <cstdlib>

namespace Game::SceneDocument {

using rapidjson::Value;

const Value* Member(const Value* object, const char* key) {
    if (!object || !object->IsObject()) {
        return nullptr;
    }
    const auto found = object->FindMember(key);
    return found == object->MemberEnd() ? nullptr : &found->value;
}

std::string Text(const Value* component, const char* member) {
    const Value* leaf = Member(component, member);
    return leaf && leaf->IsString() ? std::string(leaf->GetString(), leaf->GetStringLength())
                                    : std::string();
}

// The whole text must parse: "12" gives 12, while "12a" leaves end on 'a' and "" parses nothing,
// so both give the fallback.
long long Integer(const Value* component, const char* member, long long fallback) {
    const std::string text = Text(component, member);
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    return text.empty() || *end ? fallback : value;
}

// Any integer but zero is true: "2" gives true, "0" false, and "yes" the fallback.
bool Flag(const Value* component, const char* member, bool fallback) {
    return Integer(component, member, fallback ? 1 : 0) != 0;
}

float Number(const Value* component, const char* member, float fallback) {
    const std::string text = Text(component, member);
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    return text.empty() || *end ? fallback : value;
}

void ForEachObject(const Value& scene, const ObjectVisitor& visit) {
    // The scene must be a JSON object; members whose value is not an object, such as plain
    // strings, are skipped.
    for (const auto& member : scene.GetObject()) {
        if (member.value.IsObject()) {
            visit(std::string(member.name.GetString(), member.name.GetStringLength()),
                  member.value);
        }
    }
}

bool HoldsComponent(const Value& scene, const char* type) {
    bool held = false;
    // Every object is visited even after a match; once set, held stays true.
    ForEachObject(scene, [&](const std::string&, const Value& object) {
        held = held || Member(&object, type) != nullptr;
    });
    return held;
}

}  // namespace Game::SceneDocument
