/*
 * Tests the registry that describes types by name: TypeRegistrar objects record each member's key,
 * offset and type name, FindType looks a description up, Deserialize reads a JSON object whose
 * leaf values are strings into memory, and Serialize writes them back. The registrars at namespace
 * scope run during static initialisation, in declaration order, so a member can name a type that
 * is not registered yet. It then points at a placeholder that the later registration completes in
 * place. Problems go to the debug trace and, when a callback is given, to the caller as a member
 * path and a phrase. The fixture remembers how long the trace was, so each check sees only its own
 * reports.
 */
#include "Engine/RTTI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "LeafValues.h"
#include "TestSupport.h"

namespace {

// One member of every leaf type, so a single JSON object reaches each conversion.
using Leaves = LeafValues;

// Registered after Early, so until then Early's "late" member points at a placeholder description.
struct Late {
    glm::vec2 position{0.0f, 0.0f};
    int count = 0;
};

// Holds a Late by value, so reading the key "late" recurses into Late's own members.
struct Early {
    Late late;
    float scale = 1.0f;
};

// Each Member call pairs a JSON key with a member pointer and the name of the type that converts
// it; the chain returns the registrar, so the calls can follow one another.
const RTTI::TypeRegistrar<Leaves> leavesType("RttiTest::Leaves",
                                             [](RTTI::TypeRegistrar<Leaves>& r) {
                                                 r.Member("i", &Leaves::i, "int")
                                                     .Member("s", &Leaves::s, "short")
                                                     .Member("u", &Leaves::u, "unsigned")
                                                     .Member("l", &Leaves::l, "long")
                                                     .Member("f", &Leaves::f, "float")
                                                     .Member("d", &Leaves::d, "double")
                                                     .Member("b", &Leaves::b, "bool")
                                                     .Member("c", &Leaves::c, "char")
                                                     .Member("str", &Leaves::str, "std::string");
                                             });

// Early is registered first: its member "late" names a type nobody has described yet.
const RTTI::TypeRegistrar<Early> earlyType("RttiTest::Early", [](RTTI::TypeRegistrar<Early>& r) {
    // "RttiTest::Late" has no registration yet when this runs, so the member's type is taken from
    // whatever FindType gives back for that name.
    r.Member("late", &Early::late, "RttiTest::Late").Member("scale", &Early::scale, "float");
});
// Captured between the two registrations, to show what a name that a member mentions resolves to
// before its own registrar has run.
const RTTI::TypeData* const lateBeforeItsRegistration = RTTI::FindType("RttiTest::Late");
// The name is copied now because the later registration overwrites it in the same object; the copy
// is empty if nothing was found.
const std::string lateNameBeforeItsRegistration =
    lateBeforeItsRegistration ? lateBeforeItsRegistration->name : "";
// Fills in the object that Early's member already points at, instead of creating a new one.
const RTTI::TypeRegistrar<Late> lateType("RttiTest::Late", [](RTTI::TypeRegistrar<Late>& r) {
    r.Member("position", &Late::position, "glm::vec2").Member("count", &Late::count, "int");
});

// A value only its type can judge: a span whose end comes before its start.
struct Span {
    int first = 0;
    int last = 0;
};

// Nests a Span, so a problem Span's check finds reaches the caller as "span.last" rather than
// "last".
struct Timeline {
    Span span;
    float speed = 1.0f;
};

const RTTI::TypeRegistrar<Span> spanType("RttiTest::Span", [](RTTI::TypeRegistrar<Span>& r) {
    r.Member("first", &Span::first, "int")
        .Member("last", &Span::last, "int")
        .Check([](const Span& span, const RTTI::ProblemSink& problems) {
            // Only a strictly earlier end is a problem: first 4 and last 4 pass, first 5 and last
            // 4 are reported.
            if (span.last < span.first) {
                problems("last", "ends before it starts");
            }
        });
});
const RTTI::TypeRegistrar<Timeline> timelineType(
    "RttiTest::Timeline", [](RTTI::TypeRegistrar<Timeline>& r) {
        r.Member("span", &Timeline::span, "RttiTest::Span")
            .Member("speed", &Timeline::speed, "float");
    });

class RttiTest : public TestSupport::TracedTest {
protected:
    void SetUp() override {
        TracedTest::SetUp();
        // The trace may already hold lines from static registration or earlier tests; starting
        // from its current length keeps those out of NewReports.
        seen = DebugTrace().size();
    }

    // One document is reused, so the returned reference is only good until the next call; each
    // result has to be used before Json parses again.
    const rapidjson::Value& Json(const std::string& text) {
        document.Parse(text.c_str());
        EXPECT_FALSE(document.HasParseError()) << text;
        return document;
    }

    // The members of `value` as export writes them, inside an enclosing object.
    static std::string Write(const std::string& typeName, const void* value) {
        // Serialize writes the members without their own braces, so they are wrapped in an object
        // to give JSON that Json can parse back.
        rapidjson::StringBuffer buffer;
        RTTI::JsonWriter writer(buffer);
        writer.StartObject();
        RTTI::Serialize(writer, typeName, value);
        writer.EndObject();
        return buffer.GetString();
    }

    // What Deserialize added to the debug trace since the last call.
    std::string NewReports() {
        const std::string trace = DebugTrace();
        // substr throws when its start is past the end, so min keeps this working if the trace has
        // become shorter than the recorded length.
        std::string added = trace.substr(std::min(seen, trace.size()));
        seen = trace.size();
        return added;
    }

    rapidjson::Document document;
    size_t seen = 0;
};

// The expected sizes are the registry's fixed widths, not the compiler's: "long" is expected at 4
// bytes.
TEST_F(RttiTest, LeafTypesHaveTheirFixedWidths) {
    struct Case {
        const char* name;
        int size;
    };
    for (const Case& c : {Case{"int", 4}, Case{"short", 2}, Case{"unsigned", 4}, Case{"long", 4},
                          Case{"float", 4}, Case{"double", 8}, Case{"bool", 1}, Case{"char", 1}}) {
        const RTTI::TypeData* type = RTTI::FindType(c.name);
        ASSERT_NE(type, nullptr) << c.name;
        EXPECT_EQ(type->size, c.size) << c.name;
        // A leaf converts to and from text itself instead of through members, and the built-in
        // ones count as registered.
        EXPECT_TRUE(type->IsLeaf()) << c.name;
        EXPECT_TRUE(type->registered) << c.name;
    }
}

// Each case reads one member from JSON text and writes the whole value back. A text that
// cannot be read is reported and leaves the member at its default.
TEST_F(RttiTest, LeafValuesTravelAsTextBothWays) {
    struct Case {
        const char* member;
        const char* json;
        const char* written;
        bool reported;
    };
    // Worked cases: "2147483648" is one past the int maximum, so it is refused; "70000" fits an
    // int and is narrowed to a short as 70000 - 65536 = 4464; for "u", "-1" lies in the signed
    // range and is stored as 4294967295, "-2147483648" as 2147483648, and "4294967296" is past
    // both ranges. "1e300" is finite as a double but not as a float. Floats are written with six
    // decimals, so "0.1234567" comes back as 0.123457. Any nonzero number is a true bool, while
    // the word "true" is refused.
    const Case cases[] = {
        {"i", R"("42")", "42", false},
        {"i", R"("-2147483648")", "-2147483648", false},
        {"i", R"("2147483648")", "0", true},
        {"i", R"("abc")", "0", true},
        {"i", R"("12abc")", "0", true},
        {"i", R"("")", "0", true},
        {"s", R"("-123")", "-123", false},
        {"s", R"("70000")", "4464", false},  // read as an int, then narrowed
        // Written as unsigned decimal, read as a signed 64-bit number in the 32-bit ranges.
        {"u", R"("4294967295")", "4294967295", false},
        {"u", R"("-1")", "4294967295", false},
        {"u", R"("-2147483648")", "2147483648", false},
        {"u", R"("4294967296")", "0", true},
        {"u", R"("-2147483649")", "0", true},
        {"l", R"("-7")", "-7", false},
        {"l", R"("2147483648")", "0", true},
        {"f", R"("0.5")", "0.500000", false},
        {"f", R"("5e-1")", "0.500000", false},
        {"f", R"("0.500000")", "0.500000", false},
        {"f", R"("-1.25")", "-1.250000", false},
        {"f", R"("0.1234567")", "0.123457", false},
        {"f", R"("nan")", "0.000000", true},
        {"f", R"("inf")", "0.000000", true},
        {"f", R"("-inf")", "0.000000", true},
        {"f", R"("1e300")", "0.000000", true},  // finite as a double, not as a float
        {"f", R"("")", "0.000000", true},
        {"f", R"("abc")", "0.000000", true},
        {"d", R"("0.25")", "0.250000", false},
        {"d", R"("1e20")", "100000000000000000000.000000", false},
        {"d", R"("inf")", "0.000000", true},
        {"b", R"("1")", "1", false},
        {"b", R"("0")", "0", false},
        {"b", R"("2")", "1", false},
        {"b", R"("-3")", "1", false},
        {"b", R"("true")", "0", true},
        {"b", R"("")", "0", true},
        {"c", R"("65")", "65", false},
        {"c", R"("abc")", "0", true},
        {"str", R"("hello world")", "hello world", false},
        {"str", R"("")", "", false},
        {"str", R"("tab\tquote\"")", "tab\tquote\"", false},
        // Hand-written JSON values that are not strings are refused like bad text.
        {"i", "5", "0", true},
        {"b", "true", "0", true},
        {"f", "0.5", "0.000000", true},
        {"str", "null", "", true},
        {"i", "[1]", "0", true},
    };
    // A fresh Leaves for each case, so a value read by one case cannot show up in the next case's
    // written text.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.member) + " <- " + c.json);
        Leaves value;
        RTTI::Deserialize(Json(std::string("{\"") + c.member + "\": " + c.json + "}"), &value,
                          "RttiTest::Leaves");
        const std::string reports = NewReports();
        if (c.reported) {
            // A refused text leaves a report that names the member; the backslash is doubled
            // because it is part of the trace's prefix.
            EXPECT_NE(reports.find("(Engine\\RTTI) Deserialize : "), std::string::npos) << reports;
            EXPECT_NE(reports.find(std::string("member: ") + c.member), std::string::npos)
                << reports;
        } else {
            EXPECT_EQ(reports, "");
        }
        // The whole value is written and parsed again, and only the member under test is compared,
        // which also shows that a refused text left the default.
        const rapidjson::Value& written = Json(Write("RttiTest::Leaves", &value));
        // Every leaf, numbers and bools included, is written as a JSON string.
        ASSERT_TRUE(written[c.member].IsString());
        EXPECT_EQ(std::string(written[c.member].GetString(), written[c.member].GetStringLength()),
                  c.written);
    }
}

TEST_F(RttiTest, Vec4IsWrittenWithItsKeysInByteOrder) {
    const glm::vec4 value(1.0f, 2.0f, 3.0f, 4.0f);
    // The keys come out sorted byte by byte, so "w" comes before "x" although it is the last
    // component in memory.
    EXPECT_EQ(Write("glm::vec4", &value),
              "{\n"
              "    \"w\": \"4.000000\",\n"
              "    \"x\": \"1.000000\",\n"
              "    \"y\": \"2.000000\",\n"
              "    \"z\": \"3.000000\"\n"
              "}");

    glm::vec4 read(0.0f, 0.0f, 0.0f, 0.0f);
    // The input's key order does not matter, and "y" is absent, so it keeps the 0 it was set to.
    RTTI::Deserialize(Json(R"({"z": "3", "w": "4", "x": "1"})"), &read, "glm::vec4");
    EXPECT_EQ(read, glm::vec4(1.0f, 0.0f, 3.0f, 4.0f));
}

// The earlier lookup gave a non-null object named "PLACEHOLDER"; once Late is registered the same
// object carries the full description, so Early's member sees Late's size and both of its members.
TEST_F(RttiTest, MemberRegisteredBeforeItsTypePointsAtTheCompleteDescription) {
    ASSERT_NE(lateBeforeItsRegistration, nullptr);
    EXPECT_EQ(lateNameBeforeItsRegistration, "PLACEHOLDER");

    const RTTI::TypeData* late = RTTI::FindType("RttiTest::Late");
    EXPECT_EQ(late, lateBeforeItsRegistration);
    EXPECT_EQ(RTTI::FindType("RttiTest::Early")->members.at("late").type, late);
    EXPECT_EQ(late->name, "RttiTest::Late");
    EXPECT_EQ(late->size, static_cast<int>(sizeof(Late)));
    EXPECT_TRUE(late->registered);
    EXPECT_EQ(late->members.size(), 2u);

    Early value;
    // A nested object may give only some keys: "position" gives only "y", so "x" keeps 0.0.
    RTTI::Deserialize(Json(R"({"late": {"position": {"y": "2.5"}, "count": "3"}, "scale": "2"})"),
                      &value, "RttiTest::Early");
    EXPECT_EQ(value.late.count, 3);
    EXPECT_EQ(value.late.position, glm::vec2(0.0f, 2.5f));
    EXPECT_EQ(value.scale, 2.0f);
    // Nested values are indented four more spaces per level, and "count" is written before
    // "position" because keys are sorted.
    EXPECT_EQ(Write("RttiTest::Early", &value),
              "{\n"
              "    \"late\": {\n"
              "        \"count\": \"3\",\n"
              "        \"position\": {\n"
              "            \"x\": \"0.000000\",\n"
              "            \"y\": \"2.500000\"\n"
              "        }\n"
              "    },\n"
              "    \"scale\": \"2.000000\"\n"
              "}");
    EXPECT_EQ(NewReports(), "");
}

// An unknown key is reported with the type it was looked up in, at any depth, and the other keys
// are still read.
TEST_F(RttiTest, UnknownMembersAreReportedAndTheOthersStillRead) {
    Early value;
    RTTI::Deserialize(
        Json(R"({"bogus": "1", "scale": "4", "late": {"nope": {"x": "1"}, "count": "9"}})"), &value,
        "RttiTest::Early");
    EXPECT_EQ(value.scale, 4.0f);
    EXPECT_EQ(value.late.count, 9);
    // Each report is a header line, a "Note" line and a blank line.
    EXPECT_EQ(NewReports(),
              "(Engine\\RTTI) Deserialize : Member is not on type! member: bogus\n"
              "  Note: Typename: RttiTest::Early\n\n"
              "(Engine\\RTTI) Deserialize : Member is not on type! member: nope\n"
              "  Note: Typename: RttiTest::Late\n\n");

    // A type nobody registered is not read, and not worth a report.
    RTTI::Deserialize(Json(R"({"scale": "8"})"), &value, "RttiTest::NotRegistered");
    // A type name that is not in the registry reads nothing and leaves no report.
    EXPECT_EQ(value.scale, 4.0f);
    EXPECT_EQ(NewReports(), "");
}

// Text given for a member that has members of its own is reported with the text quoted, and the
// member keeps the value it already had.
TEST_F(RttiTest, TextForAValueWithMembersIsReportedAndIgnored) {
    Early value;
    value.late.count = 5;
    RTTI::Deserialize(Json(R"({"late": "text", "scale": "3"})"), &value, "RttiTest::Early");
    EXPECT_EQ(value.late.count, 5);
    EXPECT_EQ(value.scale, 3.0f);
    EXPECT_EQ(NewReports(),
              "(Engine\\RTTI) Deserialize : Non-object type has no from-string func! Typename "
              "included in extra section.\n"
              "  Note: text\n\n");
}

// A member whose type cannot be written leaves out its key as well, so the text stays
// valid JSON.
TEST_F(RttiTest, SerializeReportsAndSkipsMembersItCannotWrite) {
    // Built by hand rather than through a registrar, so that SerializeRecursive meets a member
    // with no type and a member of a type that is never registered.
    RTTI::TypeData broken;
    broken.name = "RttiTest::Broken";
    // Inserted straight into the map, which bypasses AddMember and leaves the member's type null.
    broken.members["typeless"] = RTTI::MemberData{"typeless", nullptr, 0};
    // Naming a type that is not registered creates a placeholder in the registry, as the lookup
    // below shows.
    RTTI::AddMember(broken, "unknown", 0, "RttiTest::NeverRegistered", sizeof(int));
    RTTI::AddMember(broken, "valid", 0, "int", sizeof(int));

    const RTTI::TypeData* placeholder = RTTI::FindType("RttiTest::NeverRegistered");
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->name, "PLACEHOLDER");
    EXPECT_EQ(placeholder->size, 0);
    EXPECT_FALSE(placeholder->registered);

    // All three members sit at offset 0, so the one member that can be written reads this int.
    const int storage = 7;
    rapidjson::StringBuffer buffer;
    RTTI::JsonWriter writer(buffer);
    RTTI::SerializeRecursive(writer, broken, &storage);
    // Only "valid" is written; the other two are skipped together with their keys, which keeps the
    // text valid JSON.
    EXPECT_EQ(std::string(buffer.GetString()), "{\n    \"valid\": \"7\"\n}");
    // The unregistered member is reported under the placeholder's name, not under the name that
    // AddMember was given.
    EXPECT_EQ(NewReports(),
              "(Engine\\RTTI) SerializeRecursive : Serializing registered member: mem has no "
              "type!\n"
              "  Note: memname: typeless\n\n"
              "(Engine\\RTTI) SerializeRecursive : type that can be converted to string has "
              "members, name: PLACEHOLDER\n\n");
}

// Each problem reaches the caller once, with the member's path from the value read and a
// phrase a designer can act on; the trace keeps its own line for it.
TEST_F(RttiTest, ProblemsAreToldWithTheMembersPath) {
    using Told = std::vector<std::pair<std::string, std::string>>;
    struct Case {
        const char* json;
        Told told;
    };
    // Paths join the nesting with dots, such as "span.middle"; a JSON number where text was
    // expected, and text where members were expected, are told with their own phrases.
    const Case cases[] = {
        {R"({"span": {"first": "1", "last": "4"}, "speed": "2"})", {}},
        {R"({"span": {"first": "5", "last": "4"}})", {{"span.last", "ends before it starts"}}},
        {R"({"span": {"middle": "2"}})", {{"span.middle", "no such member; it was skipped"}}},
        {R"({"speed": "-inf"})",
         {{"speed", "\"-inf\" is not a finite number; the default was kept"}}},
        {R"({"speed": "fast"})",
         {{"speed", "\"fast\" is not a value of type float; the default was kept"}}},
        {R"({"speed": 2})", {{"speed", "a number where text was expected; the default was kept"}}},
        {R"({"span": "1 to 4"})",
         {{"span", "text \"1 to 4\" where its members were expected; the default was kept"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        Timeline value;
        Told told;
        // The callback collects each told member and problem in order, so a duplicate report would
        // show up as an extra pair.
        RTTI::Deserialize(Json(c.json), &value, "RttiTest::Timeline",
                          [&told](const std::string& member, const std::string& problem) {
                              told.emplace_back(member, problem);
                          });
        EXPECT_EQ(told, c.told);
        // The trace gains lines exactly when the callback was told something.
        EXPECT_EQ(NewReports().empty(), c.told.empty());
    }
}

// Read or written through a type of another size, a member would spill into the bytes
// beside it. Such a member is refused where it is registered, or, when its type name is
// registered only later, then; members whose type fits are kept either way.
TEST_F(RttiTest, AMemberRegisteredUnderATypeNameOfAnotherSizeIsRefused) {
    // Local types that are registered during this test only and erased from the registry at its
    // end.
    struct Pair {
        int first = 0;
        int second = 0;
    };
    struct Single {
        int only = 0;
    };
    struct Mixed {
        double wide = 0.0;
        float narrow = 0.0f;
        Pair pair;
        Pair pairAsSingle;
    };
    constexpr const char* kMixed = "RttiTest::Mixed";
    constexpr const char* kLaterPair = "RttiTest::LaterPair";
    constexpr const char* kLaterSingle = "RttiTest::LaterSingle";
    const auto memberNames = [&] {
        std::vector<std::string> names;
        for (const auto& entry : RTTI::FindType(kMixed)->members) {
            names.push_back(entry.first);
        }
        return names;
    };

    // Registration happens when the registrar is constructed. "wide" is 8 bytes and is named as a
    // 4-byte float, so it is refused at once; the two later type names cannot be judged yet, so
    // their members are kept for now.
    const RTTI::TypeRegistrar<Mixed> mixed(kMixed, [](RTTI::TypeRegistrar<Mixed>& r) {
        r.Member("wide", &Mixed::wide, "float")
            .Member("narrow", &Mixed::narrow, "float")
            .Member("pair", &Mixed::pair, kLaterPair)
            .Member("pairAsSingle", &Mixed::pairAsSingle, kLaterSingle);
    });
    // The names come back sorted, because the members are kept keyed by name.
    EXPECT_EQ(memberNames(), (std::vector<std::string>{"narrow", "pair", "pairAsSingle"}))
        << "a float is not 8 bytes; the types still to come cannot be judged yet";

    const RTTI::TypeRegistrar<Pair> pair(kLaterPair, [](RTTI::TypeRegistrar<Pair>& r) {
        r.Member("first", &Pair::first, "int").Member("second", &Pair::second, "int");
    });
    // Registering a 4-byte type under the name that pairAsSingle gave drops that 8-byte member
    // now; "pair" matches its 8-byte type and stays.
    const RTTI::TypeRegistrar<Single> single(kLaterSingle, [](RTTI::TypeRegistrar<Single>& r) {
        r.Member("only", &Single::only, "int");
    });
    EXPECT_EQ(memberNames(), (std::vector<std::string>{"narrow", "pair"}));

    // The error trace gives both sizes for each refused member.
    const std::string trace = ErrorTrace();
    EXPECT_NE(trace.find("member: wide (8 bytes), type name: float (4 bytes)"), std::string::npos)
        << trace;
    EXPECT_NE(trace.find("member: pairAsSingle (8 bytes), type name: RttiTest::LaterSingle (4 "
                         "bytes)"),
              std::string::npos)
        << trace;

    // The refused member is an unknown key in a file: it keeps its value, and so do the
    // bytes beside it.
    Mixed value;
    // "wide" is now an unknown key, so the double keeps its 0.0 and nothing next to it is
    // overwritten.
    RTTI::Deserialize(Json(R"({"wide": "1.5", "narrow": "2", "pair": {"second": "7"}})"), &value,
                      kMixed);
    EXPECT_EQ(value.wide, 0.0);
    EXPECT_EQ(value.narrow, 2.0f);
    EXPECT_EQ(value.pair.first, 0);
    EXPECT_EQ(value.pair.second, 7);
    // The registry outlives this test, so its three names are removed by hand once the test is
    // done with them.
    for (const char* name : {kMixed, kLaterPair, kLaterSingle}) {
        RTTI::GetRegistry().erase(name);
    }
}

// Scene text is UTF-8; each way bytes can fail to be is found at its first byte, and a
// message shows such bytes, and control characters, escaped.
TEST_F(RttiTest, TextOutsideUtf8IsFoundAtItsFirstByte) {
    struct Case {
        const char* name;
        std::string text;
        std::string problem;
    };
    // The offset is that of the first byte of the sequence that fails: in "ok\xe2\x82" the
    // sequence is cut short, and the lead byte at offset 2 is reported.
    const Case cases[] = {
        {"ASCII", "plain", ""},
        {"two, three and four bytes", "\xc3\xa9\xe2\x82\xac\xf0\x9d\x84\x9e", ""},
        {"the highest code point", "\xf4\x8f\xbf\xbf", ""},
        {"Latin-1", "Caf\xe9", "byte 0xE9 at offset 3"},
        {"a lone continuation byte", "a\x80", "byte 0x80 at offset 1"},
        {"cut short at the end", "ok\xe2\x82", "byte 0xE2 at offset 2"},
        {"overlong two bytes", "\xc0\xaf", "byte 0xC0 at offset 0"},
        {"overlong three bytes", "\xe0\x80\xaf", "byte 0xE0 at offset 0"},
        {"a UTF-16 surrogate", "x\xed\xa0\x80", "byte 0xED at offset 1"},
        {"past U+10FFFF", "\xf4\x90\x80\x80", "byte 0xF4 at offset 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RTTI::Utf8Problem(c.text),
                  c.problem.empty() ? "" : "not valid UTF-8 (" + c.problem + ")");
    }
    // Control characters and bytes outside UTF-8 become upper-case \xHH escapes, while a valid
    // two-byte character is kept as it is.
    EXPECT_EQ(RTTI::Printable("tab\there, Caf\xe9 \xc3\xa9"), "tab\\x09here, Caf\\xE9 \xc3\xa9");
}

}  // namespace
