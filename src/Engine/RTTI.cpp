/*
 * Keeps a registry of types by name, each TypeData either a leaf with text conversions or a set of
 * members at byte offsets. The built-in leaves and the glm vectors register themselves through
 * static TypeRegistrars. Serialize walks the members, writing leaves as JSON strings and nested
 * types as objects. Deserialize reads such objects back: every bad value keeps the member's
 * current value and is reported, with its dotted path, to a ProblemSink. A member may name its
 * type before that type exists: AddMember creates a placeholder entry, and BeginType later
 * completes it in place and refuses any member whose recorded size disagrees.
 */
#include "Engine/RTTI.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "Engine/Trace.h"

namespace RTTI {

namespace {
constexpr const char* kCategory = "Engine\\RTTI";
constexpr const char* kPlaceholderName = "PLACEHOLDER";

// Every debug report here goes under this file's category; the note defaults to the trace's
// not-available text.
void Report(const std::string& function, const std::string& message,
            const std::string& note = TraceDebug::kNotAvailable) {
    TraceDebug::LogDebug(kCategory, function, message, note);
}

// A type with neither text nor members (a placeholder never registered) has no value to write.
bool Writable(const TypeData& type) {
    return type.toString || !type.members.empty();
}

void ReportUnwritable(const TypeData& type) {
    Report("SerializeRecursive",
           "type that can be converted to string has members, name: " + type.name);
}

// Members are written in the order type.members iterates. A member with no type, or with an
// unwritable type, is left out with a report; on reading, such a member keeps whatever value it
// had.
void SerializeMembers(JsonWriter& writer, const TypeData& type, const void* value,
                      const char* function) {
    const auto* bytes = static_cast<const unsigned char*>(value);
    for (const auto& [memberName, member] : type.members) {
        if (!member.type) {
            Report(function, "Serializing registered member: mem has no type!",
                   "memname: " + memberName);
            continue;
        }
        // Checked before the key goes out: a key without a value would break the file.
        if (!Writable(*member.type)) {
            ReportUnwritable(*member.type);
            continue;
        }
        // The key length is passed explicitly, so the writer does not have to measure the name
        // again.
        writer.Key(memberName.c_str(), static_cast<rapidjson::SizeType>(memberName.size()));
        SerializeRecursive(writer, *member.type, bytes + member.offset);
    }
}

// Whole-text integer parsing: "12abc", "", " " and out-of-range numbers all fail.
bool ParseInteger(const std::string& text, long long min, long long max, long long* out) {
    if (text.empty()) {
        return false;
    }
    // errno is cleared first, so an ERANGE left over from an earlier call is not read as this
    // call's.
    errno = 0;
    char* end = nullptr;
    const long long parsed = std::strtoll(text.c_str(), &end, 10);
    // For example, "12abc" stops at 'a', so *end is not the terminator; "3000000000" for int
    // passes strtoll but exceeds 2147483647. strtoll skips leading spaces, so " 7" reads as 7,
    // while "7 " fails on its trailing space.
    if (errno == ERANGE || end == text.c_str() || *end != '\0' || parsed < min || parsed > max) {
        return false;
    }
    *out = parsed;
    return true;
}

// Infinities and NaN are refused: no scene value means them, and they would poison
// every position they touch. A level holds thousands of plain decimal numbers, which
// from_chars reads to the same double several times faster than strtod; any text it does
// not take whole (a '+', spaces, hex, a number out of range) is read by strtod as before.
bool ParseDouble(const std::string& text, double* out) {
    if (text.empty()) {
        return false;
    }
    double parsed = 0.0;
    const char* const last = text.data() + text.size();
    const std::from_chars_result plain = std::from_chars(text.data(), last, parsed);
    if (plain.ec != std::errc() || plain.ptr != last) {
        char* end = nullptr;
        parsed = std::strtod(text.c_str(), &end);
        // strtod also skips leading spaces, and it reads "inf", "nan" and overflowing text such as
        // "1e999"; those are refused by the finiteness check below.
        if (end == text.c_str() || *end != '\0') {
            return false;
        }
    }
    if (!std::isfinite(parsed)) {
        return false;
    }
    *out = parsed;
    return true;
}

// Fixed notation with six decimals, e.g. 1.5 gives "1.500000". A double as large as DBL_MAX prints
// about 317 characters in %f, which still fits in the 512-byte buffer.
std::string FormatFloat(double value) {
    char buffer[512];
    std::snprintf(buffer, sizeof(buffer), "%f", value);
    return buffer;
}

// Min and Max bound the parsed text, and the value is then cast to T. Writing uses std::to_string
// of the stored value.
template <typename T, long long Min, long long Max>
void RegisterInteger(TypeRegistrar<T>& r) {
    r.type.toString = [](const void* value) {
        return std::to_string(*static_cast<const T*>(value));
    };
    r.type.fromString = [](void* value, const std::string& text) {
        long long parsed = 0;
        if (!ParseInteger(text, Min, Max, &parsed)) {
            return false;
        }
        *static_cast<T*>(value) = static_cast<T>(parsed);
        return true;
    };
}

TypeRegistrar<int> intType("int", RegisterInteger<int, INT32_MIN, INT32_MAX>);
// Read as an int, then narrowed.
TypeRegistrar<short> shortType("short", RegisterInteger<short, INT32_MIN, INT32_MAX>);
// Written as unsigned decimal, so the whole unsigned range must read back; negative
// numbers wrap as they always have.
TypeRegistrar<unsigned> unsignedType("unsigned", RegisterInteger<unsigned, INT32_MIN, UINT32_MAX>);
// Registered under the name "long" but stored as a 32-bit int32_t with the int range.
TypeRegistrar<int32_t> longType("long", RegisterInteger<int32_t, INT32_MIN, INT32_MAX>);
// A char is written as its integer value, e.g. 'A' gives "65", and is read back as any int32 value
// cast to char.
TypeRegistrar<char> charType("char", [](TypeRegistrar<char>& r) {
    RegisterInteger<char, INT32_MIN, INT32_MAX>(r);
    r.type.toString = [](const void* value) {
        return std::to_string(static_cast<int>(*static_cast<const char*>(value)));
    };
});
// Written as "1" or "0". Reading takes any integer, and any nonzero value is true, so "2" reads as
// true while "true" fails.
TypeRegistrar<bool> boolType("bool", [](TypeRegistrar<bool>& r) {
    r.type.toString = [](const void* value) {
        return std::string(*static_cast<const bool*>(value) ? "1" : "0");
    };
    r.type.fromString = [](void* value, const std::string& text) {
        long long parsed = 0;
        if (!ParseInteger(text, LLONG_MIN, LLONG_MAX, &parsed)) {
            return false;
        }
        *static_cast<bool*>(value) = parsed != 0;
        return true;
    };
});
TypeRegistrar<float> floatType("float", [](TypeRegistrar<float>& r) {
    r.type.toString = [](const void* value) {
        return FormatFloat(*static_cast<const float*>(value));
    };
    // Parsed as a double, then refused if it overflows a float: "1e39" is a finite double but an
    // infinite float.
    r.type.fromString = [](void* value, const std::string& text) {
        double parsed = 0.0;
        if (!ParseDouble(text, &parsed) || !std::isfinite(static_cast<float>(parsed))) {
            return false;
        }
        *static_cast<float*>(value) = static_cast<float>(parsed);
        return true;
    };
});
TypeRegistrar<double> doubleType("double", [](TypeRegistrar<double>& r) {
    r.type.toString = [](const void* value) {
        return FormatFloat(*static_cast<const double*>(value));
    };
    r.type.fromString = [](void* value, const std::string& text) {
        return ParseDouble(text, static_cast<double*>(value));
    };
});
// Text is stored and written as it is, and reading never fails.
TypeRegistrar<std::string> stringType("std::string", [](TypeRegistrar<std::string>& r) {
    r.type.toString = [](const void* value) { return *static_cast<const std::string*>(value); };
    r.type.fromString = [](void* value, const std::string& text) {
        *static_cast<std::string*>(value) = text;
        return true;
    };
});
// The vectors have members and no text conversion, so a vec2 is written as an object such as
// {"x":"1.000000","y":"2.000000"}.
TypeRegistrar<glm::vec2> vec2Type("glm::vec2", [](TypeRegistrar<glm::vec2>& r) {
    r.Member("x", &glm::vec2::x, "float").Member("y", &glm::vec2::y, "float");
});
TypeRegistrar<glm::vec3> vec3Type("glm::vec3", [](TypeRegistrar<glm::vec3>& r) {
    r.Member("x", &glm::vec3::x, "float")
        .Member("y", &glm::vec3::y, "float")
        .Member("z", &glm::vec3::z, "float");
});
TypeRegistrar<glm::vec4> vec4Type("glm::vec4", [](TypeRegistrar<glm::vec4>& r) {
    r.Member("x", &glm::vec4::x, "float")
        .Member("y", &glm::vec4::y, "float")
        .Member("z", &glm::vec4::z, "float")
        .Member("w", &glm::vec4::w, "float");
});
}  // namespace

// Built on first use and never destroyed, so TypeRegistrars in any file can register during static
// initialisation, and after main returns the registry is still there.
Registry& GetRegistry() {
    static Registry* registry = new Registry();
    return *registry;
}

// operator[] inserts an empty entry for an unknown name, so this can return null and still add the
// name as a key. FindType only looks.
TypeData* GetType(const std::string& name) {
    std::unique_ptr<TypeData>& entry = GetRegistry()[name];
    return entry.get();
}

const TypeData* FindType(std::string_view name) {
    const Registry& registry = GetRegistry();
    auto found = registry.find(name);
    return found == registry.end() ? nullptr : found->second.get();
}

namespace {
// A size of zero on either side counts as unknown and never mismatches.
bool SizesDiffer(const MemberData& member, const TypeData& type) {
    return member.size != 0 && type.size != 0 && member.size != static_cast<size_t>(type.size);
}

void ReportMismatch(const std::string& owner, const MemberData& member, const TypeData& type) {
    TraceDebug::ExceptionData(
        kCategory, "AddMember", "Member is not of its type name's size, member refused!",
        "type: " + owner + ", member: " + member.name + " (" + std::to_string(member.size) +
            " bytes), type name: " + type.name + " (" + std::to_string(type.size) + " bytes)",
        TRACE_LINE);
}

// A member registered while its type was a placeholder is checked when the type arrives.
void RefuseMismatchedMembers(const TypeData& type) {
    // Each BeginType scans the members of every registered owner for ones that point at this type.
    for (auto& [ownerName, owner] : GetRegistry()) {
        if (!owner) {
            continue;
        }
        for (auto member = owner->members.begin(); member != owner->members.end();) {
            if (member->second.type == &type && SizesDiffer(member->second, type)) {
                ReportMismatch(ownerName, member->second, type);
                // erase returns the member after the one removed, so the loop goes on without
                // skipping any.
                member = owner->members.erase(member);
            } else {
                ++member;
            }
        }
    }
}
}  // namespace

// A placeholder made by AddMember is completed in place, so members already pointing at it now see
// the real name and size; a type begun twice keeps its members and takes the later size.
TypeData& BeginType(const std::string& name, int size) {
    std::unique_ptr<TypeData>& entry = GetRegistry()[name];
    if (!entry) {
        entry = std::make_unique<TypeData>();
    }
    entry->name = name;
    entry->size = size;
    RefuseMismatchedMembers(*entry);
    return *entry;
}

bool AddMember(TypeData& owner, const std::string& memberName, size_t offset,
               const std::string& typeName, size_t size) {
    std::unique_ptr<TypeData>& entry = GetRegistry()[typeName];
    if (!entry) {
        entry = std::make_unique<TypeData>();
        // Until BeginType gives it its real name, a type only named by members is reported as this
        // placeholder.
        entry->name = kPlaceholderName;
    }
    const MemberData member{memberName, entry.get(), offset, size};
    // A member whose type is begun later is compared again then, through RefuseMismatchedMembers.
    if (SizesDiffer(member, *entry)) {
        ReportMismatch(owner.name, member, *entry);
        return false;
    }
    // A second member with the same name replaces the first.
    owner.members[memberName] = member;
    return true;
}

void AddDependency(TypeData& owner, const std::string& componentTypeName) {
    owner.dependencies.push_back(componentTypeName);
}

// Only key and value pairs are written, with no StartObject or EndObject, so the caller must
// already have opened the JSON object. An unknown type name writes nothing.
void Serialize(JsonWriter& writer, const std::string& typeName, const void* value) {
    const TypeData* type = FindType(typeName);
    if (!type) {
        return;
    }
    SerializeMembers(writer, *type, value, "Serialize");
}

void SerializeRecursive(JsonWriter& writer, const TypeData& type, const void* value) {
    // A leaf is always a single JSON string, whatever its C++ type, and nested types become
    // objects, so a position of (1, 2) becomes {"x":"1.000000","y":"2.000000"}.
    if (type.IsLeaf()) {
        const std::string text = type.toString(value);
        writer.String(text.c_str(), static_cast<rapidjson::SizeType>(text.size()));
    } else if (!type.members.empty()) {
        writer.StartObject();
        SerializeMembers(writer, type, value, "SerializeRecursive");
        writer.EndObject();
    } else {
        ReportUnwritable(type);
    }
}

namespace {
// A short text for JSON values that are not strings, for reports.
std::string Describe(const rapidjson::Value& value) {
    // A string's own text is returned unquoted for the debug reports; Shown quotes it for the
    // designer.
    switch (value.GetType()) {
        case rapidjson::kNullType:
            return "null";
        case rapidjson::kFalseType:
            return "false";
        case rapidjson::kTrueType:
            return "true";
        case rapidjson::kArrayType:
            return "an array";
        case rapidjson::kNumberType:
            return "a number";
        case rapidjson::kStringType:
            return value.GetString();
        case rapidjson::kObjectType:
            return "an object";
    }
    return "unknown";
}
}  // namespace

namespace {
constexpr const char* kDefaultKept = "; the default was kept";

// For example, 0xC3 gives "0xC3"; Printable keeps only the two hex digits.
std::string Hex(unsigned char byte) {
    char text[8];
    std::snprintf(text, sizeof(text), "0x%02X", byte);
    return text;
}

// The longest value quoted whole in a report; a damaged file can hold a huge one.
constexpr size_t kLongestQuote = 40;

// The cut is at 40 bytes, so it may split a UTF-8 sequence; Printable then shows the stray bytes
// as \x escapes.
std::string Quote(const std::string& text) {
    if (text.size() <= kLongestQuote) {
        return "\"" + Printable(text) + "\"";
    }
    return "\"" + Printable(text.substr(0, kLongestQuote)) + "...\"";
}

// A JSON value in a phrase for the designer: text quoted, anything else named.
std::string Shown(const rapidjson::Value& value) {
    if (value.IsString()) {
        return "text " + Quote(std::string(value.GetString(), value.GetStringLength()));
    }
    return Describe(value);
}

// Why a leaf's text was refused, as a phrase for the designer.
std::string Refusal(const TypeData& type, const std::string& text) {
    // The text is parsed again with strtod only to pick the wording. "1e39" for a float, or "inf",
    // gets the finite-number message; "abc", or "12.5" for an int, gets the type message.
    double number = 0.0;
    char* end = nullptr;
    if (!text.empty()) {
        number = std::strtod(text.c_str(), &end);
    }
    // end stays null for empty text, so empty text is never taken as a number.
    const bool isNumber = end && end != text.c_str() && *end == '\0';
    const bool tooBigForFloat =
        type.name == "float" && std::isfinite(number) && !std::isfinite(static_cast<float>(number));
    if (isNumber && (!std::isfinite(number) || tooBigForFloat)) {
        return Quote(text) + " is not a finite number" + kDefaultKept;
    }
    return Quote(text) + " is not a value of type " + type.name + kDefaultKept;
}

// Reads one leaf member from its JSON value. A level has thousands of leaves, nearly all
// fine: the member's path is only spelled out for a problem.
void DeserializeLeaf(const rapidjson::Value& json, void* value, const TypeData& type,
                     std::string_view key, const std::string& prefix, const ProblemSink& problems) {
    // Every leaf must be a JSON string: a bare 5 or true is refused even for an int or bool
    // member.
    if (!json.IsString()) {
        Report("Deserialize", "Leaf value is not a string, member keeps its value!",
               "member: " + std::string(key) + ", value: " + Describe(json));
        problems(prefix + std::string(key),
                 Shown(json) + " where text was expected" + kDefaultKept);
        return;
    }
    const std::string text(json.GetString(), json.GetStringLength());
    // On failure, the member keeps its value only because each fromString shown writes only after
    // its parse has succeeded.
    if (!type.fromString(value, text)) {
        Report("Deserialize", "Could not read member value, member keeps its value!",
               "member: " + std::string(key) + ", text: " + text);
        problems(prefix + std::string(key), Refusal(type, text));
        return;
    }
    // The UTF-8 check runs after a successful read, on every leaf type, and a problem is only
    // reported; the value read is kept.
    const std::string utf8 = Utf8Problem(text);
    if (!utf8.empty()) {
        Report("Deserialize", "Text is not valid UTF-8, member read as it is!",
               "member: " + std::string(key) + ", " + utf8);
        problems(prefix + std::string(key), utf8 + "; it was read as it is");
    }
}

void DeserializeType(const rapidjson::Value& object, void* value, const TypeData& type,
                     const std::string& prefix, const ProblemSink& problems) {
    auto* bytes = static_cast<unsigned char*>(value);
    // Files are written in the members' own order, so the member after the last one read
    // is nearly always the next one asked for: it is tried before a search.
    auto next = type.members.begin();
    // JSON keys with no matching member are reported and skipped, and members absent from the JSON
    // are left untouched.
    for (auto it = object.MemberBegin(); it != object.MemberEnd(); ++it) {
        const std::string_view key(it->name.GetString(), it->name.GetStringLength());
        // With members a, b, c and a file holding a, b, c in that order, every key is found
        // through next, and no search is made.
        auto found =
            next != type.members.end() && next->first == key ? next : type.members.find(key);
        if (found == type.members.end()) {
            Report("Deserialize", "Member is not on type! member: " + std::string(key),
                   "Typename: " + type.name);
            problems(prefix + std::string(key), "no such member; it was skipped");
            continue;
        }
        next = std::next(found);
        const MemberData& member = found->second;
        const rapidjson::Value& json = it->value;
        // Nested objects recurse with the key added to the path, so a problem deep inside is
        // reported as e.g. "transform.position.x".
        if (json.IsObject()) {
            if (member.type) {
                DeserializeType(json, bytes + member.offset, *member.type,
                                prefix + std::string(key) + ".", problems);
            }
        } else if (member.type && member.type->fromString) {
            DeserializeLeaf(json, bytes + member.offset, *member.type, key, prefix, problems);
        } else {
            Report("Deserialize",
                   "Non-object type has no from-string func! Typename included in extra section.",
                   Describe(json));
            problems(prefix + std::string(key),
                     Shown(json) + " where its members were expected" + kDefaultKept);
        }
    }
    // The type's check runs after all present keys are read, even when some were refused, and its
    // problems are reported under this object's path.
    if (type.check) {
        type.check(value, [&](const std::string& member, const std::string& problem) {
            Report("Deserialize", "Member value read but cannot work!",
                   "member: " + prefix + member + ", " + problem);
            problems(prefix + member, problem);
        });
    }
}
}  // namespace

void Deserialize(const rapidjson::Value& object, void* value, const std::string& typeName,
                 const ProblemSink& problems) {
    const TypeData* type = FindType(typeName);
    if (type) {
        Deserialize(object, value, *type, problems);
    }
}

void Deserialize(const rapidjson::Value& object, void* value, const TypeData& type,
                 const ProblemSink& problems) {
    // A value that is not an object is ignored without a report.
    if (!object.IsObject()) {
        return;
    }
    // A null sink is swapped for a no-op, so the reading code can call problems without checking
    // it.
    static const ProblemSink ignore = [](const std::string&, const std::string&) {};
    DeserializeType(object, value, type, "", problems ? problems : ignore);
}

namespace {
// The length of the well-formed UTF-8 sequence at `at`, or 0 when there is none.
size_t Utf8SequenceAt(const std::string& text, size_t at) {
    // For example, E0 80 80 is refused because after E0 the second byte must be A0 to BF, and ED
    // A0 80 is refused because after ED it must be 80 to 9F. The lead bytes C0, C1 and F5 to FF,
    // and any stray continuation byte, return 0 from the last branch.
    const auto lead = static_cast<unsigned char>(text[at]);
    size_t length = 0;
    // The range the second byte must fall in rules out overlong forms, the UTF-16
    // surrogates and code points past U+10FFFF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead < 0x80) {
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text counts as malformed.
    if (at + length > text.size()) {
        return 0;
    }
    for (size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF)) {
            return 0;
        }
    }
    return length;
}
}  // namespace

std::string Utf8Problem(const std::string& text) {
    // Only the first bad byte is named: "caf\xE9" gives byte 0xE9 at offset 3, since E9 needs two
    // continuation bytes and none follow.
    for (size_t at = 0; at < text.size();) {
        const size_t length = Utf8SequenceAt(text, at);
        if (length == 0) {
            return "not valid UTF-8 (byte " + Hex(static_cast<unsigned char>(text[at])) +
                   " at offset " + std::to_string(at) + ")";
        }
        at += length;
    }
    return {};
}

std::string Printable(const std::string& text) {
    std::string printable;
    // Bad bytes and C0 controls or DEL are escaped one byte at a time, while each well-formed
    // multibyte sequence is copied whole; "a\tb" becomes "a\x09b".
    for (size_t at = 0; at < text.size();) {
        const size_t length = Utf8SequenceAt(text, at);
        const auto byte = static_cast<unsigned char>(text[at]);
        if (length == 0 || byte < 0x20 || byte == 0x7F) {
            printable += "\\x" + Hex(byte).substr(2);
            ++at;
        } else {
            printable.append(text, at, length);
            at += length;
        }
    }
    return printable;
}

}  // namespace RTTI
