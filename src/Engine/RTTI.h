#pragma once
// The reflection registry: run-time descriptions of the types whose values appear in
// scene files and the editor's inspector.
//
// One registrar per type fills the registry during static initialisation. A member may
// name a type whose registrar has not run yet: it then points at a placeholder entry that
// the type's own registrar completes later, so the order of static initialisation never
// matters. A member whose type name stands for a type of another size is refused, when it
// is registered or when that type is: read or written through the wrong type, a member
// would spill into the bytes beside it. Leaf values travel as text through
// toString/fromString; types with members become nested JSON objects with their members in
// byte-wise key order.
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

namespace Components {
class ComponentBase;
}

namespace RTTI {

using JsonWriter = rapidjson::PrettyWriter<rapidjson::StringBuffer>;

struct TypeData;

// Told of each problem Deserialize finds in a value, whatever the trace level: the member's
// path from the value being read ("translation_.x") and a phrase saying what is wrong and
// what became of the member.
using ProblemSink = std::function<void(const std::string& member, const std::string& problem)>;

struct MemberData {
    std::string name;
    TypeData* type = nullptr;
    size_t offset = 0;
    // The member's own size in bytes; 0 when unknown, and then never checked.
    size_t size = 0;
};

struct TypeData {
    // Transparent, so a loader looks a member up by the file's key without copying it.
    std::map<std::string, MemberData, std::less<>> members;
    std::vector<std::string> dependencies;
    std::string name;
    int size = 0;
    std::string (*toString)(const void* value) = nullptr;
    // False when the text does not parse; the value is then left as it was.
    bool (*fromString)(void* value, const std::string& text) = nullptr;
    void (*editField)(void* value, const std::string& label) = nullptr;
    void (*construct)(void* storage) = nullptr;
    // Components only: a new component without an owner.
    Components::ComponentBase* (*create)() = nullptr;
    // Optional: tells of what no single member's text shows is wrong with a value just read
    // (a frame past the last, a sound the game does not have).
    std::function<void(const void* value, const ProblemSink& problems)> check;
    bool registered = false;
    bool isComponent = false;

    bool IsLeaf() const { return toString && members.empty(); }
};

// Transparent, so a loader finds a type by the file's key without copying it.
using Registry = std::map<std::string, std::unique_ptr<TypeData>, std::less<>>;
Registry& GetRegistry();

// The registered type, or null. An unknown name leaves an empty entry behind.
TypeData* GetType(const std::string& name);
// The registered type, or null, without leaving anything behind.
const TypeData* FindType(std::string_view name);

// Finds or creates the entry for `name` and sets its name and size. Members registered
// earlier under `name` whose size differs are taken off their types, with a report.
TypeData& BeginType(const std::string& name, int size);
// Adds the member of `size` bytes at `offset`, of the type named `typeName`; false, with a
// report, when that type is known and its size differs (the member is then left out).
bool AddMember(TypeData& owner, const std::string& memberName, size_t offset,
               const std::string& typeName, size_t size);
void AddDependency(TypeData& owner, const std::string& componentTypeName);

// Writes the members of `value` (of type `typeName`) as keys and values into the object
// the caller has opened.
void Serialize(JsonWriter& writer, const std::string& typeName, const void* value);
void SerializeRecursive(JsonWriter& writer, const TypeData& type, const void* value);
// Fills `value` from a JSON object; unknown keys, unparsable leaves, text that is not UTF-8
// and what the types' checks find are reported in the trace and to `problems`, and the
// members concerned keep what they held (text that is not UTF-8 is kept as it is).
void Deserialize(const rapidjson::Value& object, void* value, const std::string& typeName,
                 const ProblemSink& problems = {});
// The same for a caller that has already found the type.
void Deserialize(const rapidjson::Value& object, void* value, const TypeData& type,
                 const ProblemSink& problems = {});

// Empty when `text` is well-formed UTF-8; otherwise where it is not, as a phrase ("not valid
// UTF-8 (byte 0xE9 at offset 3)").
std::string Utf8Problem(const std::string& text);
// `text` fit for a message: bytes outside well-formed UTF-8, and control characters, are
// written as \xNN, so a line about a damaged file stays readable text itself.
std::string Printable(const std::string& text);

// Registers T under `name`; `body` adds members and dependencies, or leaf functions.
template <typename T>
class TypeRegistrar {
public:
    TypeRegistrar(const std::string& name, void (*body)(TypeRegistrar<T>&))
        : type(BeginType(name, static_cast<int>(sizeof(T)))) {
        type.construct = [](void* storage) { new (storage) T(); };
        body(*this);
        type.registered = true;
    }

    // Records `member` of T as a member of type `typeName`, refused when that type's size is
    // not the member's (see AddMember). The member may be declared in a base class of T
    // (then C is that base); its offset is still taken from the start of a whole T, because
    // that is the address the loader and the exporter hand over.
    template <typename M, typename C>
    TypeRegistrar& Member(const std::string& memberName, M C::*member,
                          const std::string& typeName) {
        static_assert(std::is_base_of<C, T>::value || std::is_same<C, T>::value,
                      "a registered member must belong to the registered type");
        // A real instance gives the offset without offsetof on a non-standard-layout class.
        T sample{};
        const auto* base = reinterpret_cast<const unsigned char*>(&sample);
        const auto* field = reinterpret_cast<const unsigned char*>(&(sample.*member));
        AddMember(type, memberName, static_cast<size_t>(field - base), typeName, sizeof(M));
        return *this;
    }

    TypeRegistrar& Dependency(const std::string& componentTypeName) {
        AddDependency(type, componentTypeName);
        return *this;
    }

    // `check` looks over a T once its members have been read from a file, for values that
    // read well but cannot work (see TypeData::check).
    TypeRegistrar& Check(void (*check)(const T& value, const ProblemSink& problems)) {
        type.check = [check](const void* value, const ProblemSink& problems) {
            check(*static_cast<const T*>(value), problems);
        };
        return *this;
    }

    // Marks T as a component the loader and the editor can create.
    TypeRegistrar& Component() {
        type.isComponent = true;
        type.create = []() -> Components::ComponentBase* { return new T(); };
        return *this;
    }

    TypeData& type;
};

}  // namespace RTTI
