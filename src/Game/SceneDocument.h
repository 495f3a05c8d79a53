#pragma once
// Reading a scene file's JSON the way the loader reads it, for the tools that look at a
// level without loading it (the level rules, the tests over every level in data/): every
// leaf is a string, and a leaf that is missing or that the loader could not read keeps the
// default of its component.
#include <functional>
#include <string>

#include <rapidjson/fwd.h>

namespace Game::SceneDocument {

// The member `key` of `object`, or null when either is missing or `object` is no object.
const rapidjson::Value* Member(const rapidjson::Value* object, const char* key);
// A component's member as text; empty when it is missing or not a string.
std::string Text(const rapidjson::Value* component, const char* member);
long long Integer(const rapidjson::Value* component, const char* member, long long fallback);
bool Flag(const rapidjson::Value* component, const char* member, bool fallback);
float Number(const rapidjson::Value* component, const char* member, float fallback);

using ObjectVisitor = std::function<void(const std::string& name, const rapidjson::Value& object)>;
// Every object of `scene` (a scene file's JSON object), in file order.
void ForEachObject(const rapidjson::Value& scene, const ObjectVisitor& visit);
// Whether any object of `scene` holds a component of `type`.
bool HoldsComponent(const rapidjson::Value& scene, const char* type);

}  // namespace Game::SceneDocument
