// The text component without a GL context: its scene-file members, its layout following its
// members, the report of glyphs the atlas lacks, and code filling keyed texts. A text only
// reaches OpenGL once its atlas picture is loaded, which needs a context; here the picture
// is never loaded, so a pass that reaches a visible text says so instead of drawing. Drawing
// itself is checked on real pixels in tests/Integration/Text_test.cpp.
#include "Graphics/Text.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "Engine/EventManager.h"
#include "Engine/GameObject.h"
#include "Engine/RTTI.h"
#include "Engine/SceneManagement.h"
#include "Engine/Transform.h"
#include "Graphics/GlyphAtlas.h"
#include "Graphics/GraphicsResources.h"
#include "TestSupport.h"

namespace {

using Components::Text;
using Components::Transform;
using GraphicsSystem::GlyphAtlas;
using SceneManagement::Scene;

// An absolute tolerance for the scaled pen positions below, which are all under 3 units.
constexpr float kTolerance = 1e-5f;

// 'A' advances 5 and 'B' 4 of the 10 pixels from descent to ascent; the box advances 7.
const char* const kMetrics =
    "picture TextTestGlyphs 100 50\n"
    "size 10 8 -2\n"
    "glyph 32 0 0 0 0 0 0 3\n"
    "glyph 65 10 20 6 8 1 7 5\n"
    "glyph 66 20 20 4 10 0 8 4\n"
    "box 30 20 5 6 1 6 7\n";

// GraphicsResources::SetGlyphAtlas takes a std::unique_ptr, so the atlas is built on the heap to
// be handed over.
std::unique_ptr<GlyphAtlas> Atlas(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> problems;
    auto atlas = std::make_unique<GlyphAtlas>(GlyphAtlas::Read(in, problems));
    EXPECT_TRUE(problems.empty());
    return atlas;
}

class TextTest : public TestSupport::TracedTest {
protected:
    // Each test starts with this atlas and an empty scene named "Level". The texts' layouts read
    // their atlas from GraphicsResources.
    void SetUp() override {
        TracedTest::SetUp();
        GraphicsResources::SetGlyphAtlas(Atlas(kMetrics));
        scene = SceneManagement::CreateScene("Level");
    }

    void TearDown() override {
        TracedTest::TearDown();
        // Releasing all graphics resources clears this test's atlas, so the next SetUp starts
        // fresh.
        GraphicsResources::ReleaseAll();
    }

    Text* NewText(const std::string& name, const std::string& words, Scene* in = nullptr) {
        auto* object = new GameObject(name, in ? in : scene);
        // The Transform is added before the Text. The tests read a text's placement through
        // GetTransform and move it through SetTranslation.
        object->AddComponent<Transform>();
        return object->AddComponent<Text>(words);
    }

    Scene* scene = nullptr;
};

TEST_F(TextTest, SceneFilesKeepEveryMemberAndTheAlignmentByItsWord) {
    Text* text = NewText("BestTime", "Best 1:02.50");
    text->height = 0.75f;
    text->colour = glm::vec4(1.0f, 0.7f, 0.0f, 0.5f);
    text->alignment = Text::Alignment::kCentre;
    text->layer = 12;
    text->key = "best";
    ASSERT_TRUE(SceneManagement::ExportScene("Level"));

    rapidjson::Document file;
    file.Parse(TestSupport::ReadFile("Level.json").c_str());
    ASSERT_TRUE(file.IsObject());
    // In the exported file, objects are keyed by name and their components by type name.
    const rapidjson::Value& saved = file["BestTime"][Text::kTypeName];
    std::set<std::string> keys;
    for (auto member = saved.MemberBegin(); member != saved.MemberEnd(); ++member) {
        keys.insert(member->name.GetString());
    }
    // Exactly these six members are written, no more and no fewer.
    EXPECT_EQ(keys,
              (std::set<std::string>{"alignment", "colour", "height", "key", "layer", "text"}));
    // The alignment is saved as its word, not as a number.
    EXPECT_STREQ(saved["alignment"].GetString(), "centre");
    EXPECT_STREQ(saved["text"].GetString(), "Best 1:02.50");

    // The file is loaded as a second scene under another name, so the objects read are new ones,
    // not the originals.
    SceneManagement::HandleLoadRequest({"Loaded", "Level.json", true});
    Scene* loaded = SceneManagement::FindScene("Loaded");
    ASSERT_NE(loaded, nullptr);
    GameObject* object = loaded->FindObject("BestTime");
    ASSERT_NE(object, nullptr);
    auto* read = object->GetComponent<Text>();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->text, "Best 1:02.50");
    EXPECT_EQ(read->height, 0.75f);
    EXPECT_EQ(read->colour, glm::vec4(1.0f, 0.7f, 0.0f, 0.5f));
    EXPECT_EQ(read->alignment, Text::Alignment::kCentre);
    EXPECT_EQ(read->layer, 12);
    EXPECT_EQ(read->key, "best");
    // Comparing the members that would be written out shows the loaded component would export the
    // same text it was read from.
    EXPECT_EQ(SceneManagement::PlacedMembers(*read), SceneManagement::PlacedMembers(*text))
        << "what was read writes out as the same text";
    EXPECT_EQ(read->GetTransform(), object->GetTransform());
}

TEST_F(TextTest, AlignmentsReadByTheirWordsAndNothingElse) {
    const RTTI::TypeData* type = RTTI::FindType(Text::kAlignmentTypeName);
    ASSERT_NE(type, nullptr);
    struct Case {
        const char* word;
        bool reads;
        Text::Alignment alignment;
    };
    const Case cases[] = {
        {"left", true, Text::Alignment::kLeft},     {"centre", true, Text::Alignment::kCentre},
        {"right", true, Text::Alignment::kRight},   {"center", false, Text::Alignment::kRight},
        {"Centre", false, Text::Alignment::kRight}, {"1", false, Text::Alignment::kRight},
        {"", false, Text::Alignment::kRight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        // A word that does not read leaves the value as it was.
        Text::Alignment value = Text::Alignment::kRight;
        EXPECT_EQ(type->fromString(&value, c.word), c.reads);
        EXPECT_EQ(value, c.alignment);
        if (c.reads) {
            EXPECT_EQ(type->toString(&value), c.word);
        }
    }
}

TEST_F(TextTest, AFileWithAnUnknownAlignmentOrNoHeightSaysSo) {
    // The file gives an alignment word that does not exist and a height of "0". The load must
    // report both and still create the Text.
    TestSupport::WriteFile("Bad.json", R"({
    "Scene Name": "Bad",
    "Label": {
        "Components::Text": {
            "alignment": "middle",
            "height": "0",
            "text": "AB"
        },
        "Components::Transform": {}
    }
})");
    testing::internal::CaptureStdout();
    SceneManagement::HandleLoadRequest({"Bad", "Bad.json", true});
    const std::string said = testing::internal::GetCapturedStdout();
    EXPECT_NE(said.find("member \"alignment\": \"middle\""), std::string::npos) << said;
    EXPECT_NE(said.find("member \"height\": a height that is not positive draws nothing"),
              std::string::npos)
        << said;
    Scene* loaded = SceneManagement::FindScene("Bad");
    ASSERT_NE(loaded, nullptr);
    auto* read = loaded->FindObject("Label")->GetComponent<Text>();
    ASSERT_NE(read, nullptr);
    // The alignment that failed to read is left at kLeft, and the zero height lays out no quads.
    EXPECT_EQ(read->alignment, Text::Alignment::kLeft);
    EXPECT_EQ(read->Layout().QuadCount(), 0u);
}

TEST_F(TextTest, TheLayoutFollowsTheTextHeightAlignmentAndAtlas) {
    Text* text = NewText("Label", "A");
    text->height = 1.0f;
    // With the pixel height of 10, a height of 1 gives 0.1 units per atlas pixel. "AB" advances 5
    // + 4 = 9 pixels, so the pen ends at 0.9, and at 1.8 once the height is 2.
    EXPECT_EQ(text->Layout().QuadCount(), 1u);

    text->text = "AB";
    EXPECT_EQ(text->Layout().QuadCount(), 2u);
    EXPECT_NEAR(text->Layout().penEnd, 0.9f, kTolerance);

    text->height = 2.0f;
    EXPECT_NEAR(text->Layout().penEnd, 1.8f, kTolerance);

    text->alignment = Text::Alignment::kRight;
    EXPECT_NEAR(text->Layout().penStart, -1.8f, kTolerance);
    EXPECT_NEAR(text->Layout().penEnd, 0.0f, kTolerance);

    // A new atlas (its 'A' twice as wide) takes effect without any member changing.
    std::string wider = kMetrics;
    // The 24 characters replaced are the whole original 'A' line. The new line changes only the
    // advance from 5 to 10, so "AB" spans (10 + 4) × 0.2 = 2.8 and, right-aligned, starts at -2.8.
    wider.replace(wider.find("glyph 65 10 20 6 8 1 7 5"), 24, "glyph 65 10 20 6 8 1 7 10");
    GraphicsResources::SetGlyphAtlas(Atlas(wider));
    EXPECT_NEAR(text->Layout().penStart, -2.8f, kTolerance);

    // Without an atlas, the layout is empty rather than failing.
    GraphicsResources::SetGlyphAtlas(nullptr);
    EXPECT_EQ(text->Layout().QuadCount(), 0u);
}

TEST_F(TextTest, ACharacterWithoutAGlyphIsSaidOncePerText) {
    Text* first = NewText("Title", "A\xC3\xA9?\xC3\xA9");
    Text* second = NewText("Score", "B~");
    Text* complete = NewText("Fine", "AB BA");
    testing::internal::CaptureStdout();
    // Three rounds of layout still print one line per text that lacks glyphs. "AB BA" has them all
    // and prints nothing.
    for (int pass = 0; pass < 3; ++pass) {
        first->Layout();
        second->Layout();
        complete->Layout();
    }
    // Other missing characters later are not said again: one line per text is enough to
    // find it.
    first->text = "#";
    first->Layout();
    second->height = 2.0f;
    second->Layout();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Text \"A\xC3\xA9?\xC3\xA9\" of object \"Title\" has no glyph for \"\xC3\xA9?\": "
              "drawn as a box\n"
              "Text \"B~\" of object \"Score\" has no glyph for \"~\": drawn as a box\n");
    const std::string trace = DebugTrace();
    size_t entries = 0;
    // The debug trace gets one entry per reporting text as well, two in all.
    for (size_t at = trace.find("No glyph for a character"); at != std::string::npos;
         at = trace.find("No glyph for a character", at + 1)) {
        ++entries;
    }
    EXPECT_EQ(entries, 2u) << trace;
    EXPECT_EQ(first->Layout().QuadCount(), 1u) << "the box stands for '#'";
}

TEST_F(TextTest, CodeFillsEveryTextOfTheSceneWithTheKey) {
    Text* best = NewText("Best", "--:--");
    best->key = "best";
    Text* bestAgain = NewText("BestShadow", "--:--");
    bestAgain->key = "best";
    Text* other = NewText("Level", "Backstage");
    other->key = "level";
    Text* fixed = NewText("Heading", "Best time");
    Scene* elsewhere = SceneManagement::CreateScene("Elsewhere");
    Text* away = NewText("Best", "--:--", elsewhere);
    away->key = "best";

    struct Case {
        std::string key;
        std::string words;
        int set;
    };
    // Keys match exactly: "Best" matches nothing. The empty key sets no text, though "Heading" has
    // no key of its own. "time" belongs to no text.
    const Case cases[] = {
        {"best", "1:02.50", 2}, {"level", "Rooftop", 1},
        {"", "cleared", 0},  // the key of texts that stay as placed
        {"Best", "9:99.99", 0}, {"time", "0:00.00", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // The count covers only texts in the given scene. The "Best" object in "Elsewhere" has the
        // same key and is not changed.
        EXPECT_EQ(Text::SetTextByKey(*scene, c.key, c.words), c.set);
    }
    EXPECT_EQ(best->text, "1:02.50");
    EXPECT_EQ(bestAgain->text, "1:02.50");
    EXPECT_EQ(other->text, "Rooftop");
    EXPECT_EQ(fixed->text, "Best time");
    EXPECT_EQ(away->text, "--:--") << "another scene's texts are its own";
    // "1:02.50" has seven characters, none with a glyph, so it lays out seven box quads. Its
    // missing-glyph line is captured here only so it does not reach the output.
    testing::internal::CaptureStdout();
    EXPECT_EQ(best->Layout().QuadCount(), 7u) << "the new text is laid out";
    testing::internal::GetCapturedStdout();
}

// A text asks for its picture in its own layer's pass only, once it is in view; without a
// loaded picture that is said once for the run.
TEST_F(TextTest, AVisibleTextWantsItsPictureInItsOwnLayerOnly) {
    // Layer 4 holds a text in place, layer 5 a text moved 100 units along x, and layer 6 an empty
    // text.
    Text* shown = NewText("Shown", "AB");
    shown->layer = 4;
    Text* away = NewText("Away", "AB");
    away->layer = 5;
    away->GetTransform()->SetTranslation(100.0f, 0.0f);
    Text* empty = NewText("Empty", "");
    empty->layer = 6;
    // Both connect steps run before any pass, so the texts are hooked up to the graphics update
    // events when those are sent.
    ResolveConnects();
    SceneManagement::ResolveSceneLocalConnections();

    struct Case {
        int layer;
        std::string said;
    };
    // Layers 3, 5 and 6 print nothing: no text, a text moved away, and a text with nothing to
    // draw. The first pass on layer 4 reports the unloaded picture by its atlas name, and the
    // second pass on layer 4 stays silent.
    const Case cases[] = {
        {3, ""}, {5, ""},
        {6, ""}, {4, "Texture \"TextTestGlyphs\" is not loaded: text is not drawn\n"},
        {4, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layer);
        testing::internal::CaptureStdout();
        EventSystem::GraphicsUpdateEvent pass(c.layer);
        SendEventNOW(&pass, "Test", "Layer pass");
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.said);
    }
}

}  // namespace
