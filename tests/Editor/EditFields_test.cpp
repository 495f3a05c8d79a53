// The inspector's fields on a GUI without a window or GL: which types have fields, what
// typing, stepping and clicking do to the live values (and what merely showing them must
// not do), the member trees of real components, and the texture field's button.
//
// Tests find a field on screen by the value it edits: the installed fields are wrapped so
// that each one, once drawn, notes where it was drawn.
#include "Editor/EditFields.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "Editor/HeadlessGui.h"
#include "Engine/RTTI.h"
#include "Engine/Transform.h"
#include "Graphics/GraphicsResources.h"
#include "Graphics/Sprite.h"
#include "Graphics/Texture.h"
#include "LeafValues.h"
#include "UI/ButtonHolder.h"

namespace {

using Components::Sprite;
using Components::Transform;
using EditorTestSupport::HeadlessGui;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

// The label every single-field test draws under; the texture preview test looks for it in the
// captured text.
constexpr const char* kLabel = "value";
// The registered name of the sprite's texture wrapper, one of the leaf types: the registry walk
// must reach it through the sprite's members, and the texture tests draw fields of this type
// directly.
constexpr const char* kTextureWrapperType = "Components::Sprite::TextureWrapper";
// How far inside a field's left edge a click lands: on its text box, check box or button.
constexpr float kClickInset = 4.0f;

using Field = void (*)(void* value, const std::string& label);

// The screen rectangle of the last item a wrapped field submitted, as ImGui reports it right after
// the real field returns.
struct Rect {
    ImVec2 min;
    ImVec2 max;
};

const char* const kLeafTypes[] = {
    "int",    "short", "unsigned", "long",        "float",
    "double", "bool",  "char",     "std::string", kTextureWrapperType};
// Sizes installed[] and the index sequence that stamps out one RecordingField per leaf type.
constexpr size_t kLeafTypeCount = std::size(kLeafTypes);

// Where each leaf field was last drawn, by the address of the value it edits.
std::map<const void*, Rect> drawnAt;
// The real field each wrapper forwards to, by the same index as kLeafTypes. Wrap fills it after
// InstallEditFields. An entry stays null when its type is unregistered or has no field, and then
// no wrapper is installed for it, so the null is never called.
Field installed[kLeafTypeCount] = {};

// There is one instantiation per index because a Field is a plain function pointer with no room
// for state; the template index picks the real field. The real field draws first, so the item
// rectangle read next belongs to what it just drew. Keying by value address means each frame
// overwrites the entry, and Click or Press frames keep it current.
template <size_t I>
void RecordingField(void* value, const std::string& label) {
    installed[I](value, label);
    drawnAt[value] = Rect{ImGui::GetItemRectMin(), ImGui::GetItemRectMax()};
}

// Types that are not in the registry are skipped before GetType is reached, which leaves their
// installed[] entry null.
void Wrap(size_t index, Field wrapper) {
    if (!RTTI::FindType(kLeafTypes[index])) {
        return;
    }
    RTTI::TypeData* type = RTTI::GetType(kLeafTypes[index]);
    // A type left without a field stays without one, so the registry walk still sees it.
    if (type->editField) {
        installed[index] = type->editField;
        type->editField = wrapper;
    }
}

// The fold calls Wrap once per index, in order, handing each leaf type its own RecordingField
// instantiation.
template <size_t... I>
void WrapInstalledFields(std::index_sequence<I...>) {
    (Wrap(I, RecordingField<I>), ...);
}

using Leaves = LeafValues;

// The registry's text form of a value, which the tests compare. A float reads "2.500000" and a
// char reads as its code. The type must be registered, since FindType's result is used unchecked.
std::string Text(const std::string& typeName, void* value) {
    return RTTI::FindType(typeName)->toString(value);
}

// A failed parse records a fatal failure, but the assertion only returns from this helper, so the
// calling test keeps running.
void SetText(const std::string& typeName, void* value, const std::string& text) {
    ASSERT_TRUE(RTTI::FindType(typeName)->fromString(value, text)) << typeName << " " << text;
}

// A char as the registry writes it.
std::string Code(char c) {
    // 'a' becomes "97". This is the same decimal code form the registry's toString gives for a
    // char.
    return std::to_string(static_cast<int>(c));
}

// Each opening: the sprite and whether its top-row texture is the one to choose.
std::vector<std::pair<Sprite*, bool>> openedFor;
// The chooser opener the tests install. It stores the sprite's address and the top-row flag, and
// the list is later compared whole against the one expected opening.
void RecordOpening(Sprite& sprite, bool topRow) {
    openedFor.emplace_back(&sprite, topRow);
}

// The fixture changes the registry's fields, which outlive each test, and puts them back in
// TearDown. Globals are cleared on both sides so that no drawn rectangle or opening leaks between
// tests.
class EditFieldsTest : public testing::Test {
protected:
    // The current field of every type is saved before InstallEditFields and the wrappers overwrite
    // them; TearDown restores each one, including the ones that were null.
    void SetUp() override {
        for (const auto& entry : RTTI::GetRegistry()) {
            if (entry.second) {
                savedFields.emplace_back(entry.second.get(), entry.second->editField);
            }
        }
        EditFields::InstallEditFields();
        // Wrapping must follow InstallEditFields, so that installed[] captures the fields just
        // installed and not a previous test's wrappers.
        WrapInstalledFields(std::make_index_sequence<kLeafTypeCount>());
        drawnAt.clear();
        openedFor.clear();
        // The GUI is created last, so its context is the current one for every draw in the test.
        gui = std::make_unique<HeadlessGui>();
    }

    void TearDown() override {
        // Destroying the GUI first makes the previous ImGui context current again before the
        // registry is restored.
        gui.reset();
        // Clearing the opener keeps one test's opener from answering a click in the next test.
        EditFields::SetTextureChooserOpener(nullptr);
        for (const auto& [type, field] : savedFields) {
            type->editField = field;
        }
        drawnAt.clear();
        openedFor.clear();
    }

    // Shows one field of `typeName` for `value`, as a member labelled kLabel.
    void ShowField(const std::string& typeName, void* value) {
        // Show keeps redrawing this lambda on every Click and Press frame, so it captures the type
        // name and the pointer by copy. itemWidth is read inside the frame because CalcItemWidth
        // depends on the current window.
        gui->Show([this, typeName, value] {
            itemWidth = ImGui::CalcItemWidth();
            EditFields::DrawValue(typeName, value, kLabel);
        });
    }

    // A value that was never drawn records a failure but still returns an empty rectangle.
    // ClickField then clicks at (4, 0), outside the window placed at (10, 10), so the click does
    // nothing instead of crashing.
    static Rect DrawnAt(const void* value) {
        const auto found = drawnAt.find(value);
        if (found == drawnAt.end()) {
            ADD_FAILURE() << "no field was drawn for that value";
            return Rect{};
        }
        return found->second;
    }

    void ClickField(const void* value) {
        const Rect rect = DrawnAt(value);
        // This aims kClickInset to the right of the field's left edge, halfway down its height.
        gui->Click(ImVec2(rect.min.x + kClickInset, (rect.min.y + rect.max.y) / 2.0f));
    }

    // An integer field's step buttons sit at the right end of its width, "-" then "+".
    void ClickStep(const void* value, char button, bool ctrl) {
        const Rect rect = DrawnAt(value);
        // The step buttons are squares with a side equal to the frame height. The "+" button's
        // centre is half a side left of min.x + itemWidth, and "-" sits one side plus the inner
        // spacing further left. With a frame height of 19 and a spacing of 4, "+" is hit 9.5 left
        // of the end and "-" is hit 32.5 left of it.
        const float side = ImGui::GetFrameHeight();
        float x = rect.min.x + itemWidth - side / 2.0f;
        if (button == '-') {
            x -= side + ImGui::GetStyle().ItemInnerSpacing.x;
        }
        // Holding Ctrl selects the fast step, which the cases show to be 100: 7 - 100 = -93 and 7
        // + 100 = 107.
        gui->Click(ImVec2(x, rect.min.y + side / 2.0f), ctrl);
    }

    std::unique_ptr<HeadlessGui> gui;
    // This is set on every frame by ShowField's lambda; ClickStep reads it to find the right end
    // of an integer field.
    float itemWidth = 0.0f;
    // Each registered type paired with the field it had before SetUp; the null fields are kept
    // too, so TearDown can restore them.
    std::vector<std::pair<RTTI::TypeData*, Field>> savedFields;
};

// This walks member types depth first from every registered component, using pending as a stack.
// Components seed seen, so they are not walked twice, and a type reached by two paths is visited
// once.
TEST_F(EditFieldsTest, EveryLeafAComponentReachesHasAField) {
    std::vector<const RTTI::TypeData*> pending;
    for (const auto& entry : RTTI::GetRegistry()) {
        if (entry.second && entry.second->registered && entry.second->isComponent) {
            pending.push_back(entry.second.get());
        }
    }
    ASSERT_FALSE(pending.empty());
    std::set<const RTTI::TypeData*> seen(pending.begin(), pending.end());
    std::set<std::string> leaves;
    std::set<std::string> withoutField;
    while (!pending.empty()) {
        const RTTI::TypeData* type = pending.back();
        pending.pop_back();
        for (const auto& entry : type->members) {
            const RTTI::TypeData* member = entry.second.type;
            // A member without a registered type is skipped. When insert reports the type already
            // present, the type was visited before, which also stops cycles.
            if (!member || !seen.insert(member).second) {
                continue;
            }
            if (member->IsLeaf()) {
                leaves.insert(member->name);
                if (!member->editField) {
                    withoutField.insert(member->name);
                }
            }
            // Leaves are pushed as well as structs, so nested values such as the sprite's texture
            // wrapper have their own members walked too.
            pending.push_back(member);
        }
    }
    EXPECT_THAT(withoutField, IsEmpty());
    // The walk went through the nested values as well as the components' own members.
    EXPECT_EQ(leaves.count(kTextureWrapperType), 1u);
    EXPECT_EQ(leaves.count("float"), 1u);
}

// waitsForEnter separates fields that write the value only on Enter from those that write on each
// keystroke. committed is the registry text expected once Enter is pressed.
struct Entry {
    const char* typeName;
    std::string initial;
    std::string typed;
    bool waitsForEnter;
    std::string committed;
};

TEST_F(EditFieldsTest, TypedTextReachesTheValueAsEachFieldCommitsIt) {
    // The cases show the clamping and truncation rules. For short, 40000 becomes 32767 and -40000
    // becomes -32768. For unsigned, -5 becomes 0. A char keeps only the first character typed, and
    // an empty entry keeps the old one. A string of 40 characters is cut to 31.
    const Entry entries[] = {
        {"int", "7", "123", true, "123"},
        {"int", "7", "-45", true, "-45"},
        {"short", "7", "-1234", true, "-1234"},
        {"short", "7", "40000", true, "32767"},
        {"short", "7", "-40000", true, "-32768"},
        {"unsigned", "7", "-5", true, "0"},
        {"unsigned", "7", "4000000000", true, "4000000000"},
        {"long", "7", "-2000000000", true, "-2000000000"},
        {"float", "1", "2.5", false, "2.500000"},
        {"double", "1", "0.25", true, "0.250000"},
        {"char", Code('a'), "xy", true, Code('x')},
        {"char", Code('a'), "", true, Code('a')},
        {"std::string", "old", "new text", false, "new text"},
        {"std::string", "", std::string(40, 'w'), false, std::string(31, 'w')},
    };
    for (const Entry& entry : entries) {
        SCOPED_TRACE(std::string(entry.typeName) + " typed \"" + entry.typed + "\"");
        Leaves values;
        void* value = values.Slot(entry.typeName);
        // The initial value goes in through the registry, so that before is in the same text form
        // that Text returns.
        SetText(entry.typeName, value, entry.initial);
        const std::string before = Text(entry.typeName, value);
        ShowField(entry.typeName, value);
        // The click focuses the field's text box. Retype then selects everything with Ctrl+A,
        // deletes it and types, without pressing Enter.
        ClickField(value);
        gui->Retype(entry.typed);
        // Until Enter is pressed, a field that waits for it must leave the live value exactly as
        // it was.
        if (entry.waitsForEnter) {
            EXPECT_EQ(Text(entry.typeName, value), before);
        } else {
            EXPECT_EQ(Text(entry.typeName, value), entry.committed);
        }
        // Enter commits the text. For a field that writes as you type, it must leave the value as
        // typed.
        gui->Press(HeadlessGui::kEnter);
        EXPECT_EQ(Text(entry.typeName, value), entry.committed);
    }
}

// A click on a step button changes the value at once, with no Enter, and stays inside the type's
// range. 32767 + 1 stays 32767, -32700 - 100 clamps to -32768, and an unsigned 0 - 1 stays 0.
TEST_F(EditFieldsTest, StepButtonsActAtOnceWithinTheTypesRange) {
    struct Step {
        const char* typeName;
        std::string initial;
        char button;
        bool fast;
        std::string stepped;
    };
    const Step steps[] = {
        {"int", "7", '+', false, "8"},
        {"int", "7", '-', true, "-93"},
        {"long", "7", '+', true, "107"},
        {"short", "32767", '+', false, "32767"},
        {"short", "-32700", '-', true, "-32768"},
        {"unsigned", "0", '-', false, "0"},
        {"unsigned", "0", '+', true, "100"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.typeName) + " " + step.initial + " " + step.button +
                     (step.fast ? " fast" : ""));
        Leaves values;
        void* value = values.Slot(step.typeName);
        SetText(step.typeName, value, step.initial);
        ShowField(step.typeName, value);
        // This is a single click, with Ctrl held for the fast step.
        ClickStep(value, step.button, step.fast);
        EXPECT_EQ(Text(step.typeName, value), step.stepped);
    }
}

TEST_F(EditFieldsTest, CheckBoxTogglesOnEachClick) {
    bool flag = false;
    ShowField("bool", &flag);
    // Each click is a press frame followed by a release frame, and the flag must flip exactly once
    // per click.
    ClickField(&flag);
    EXPECT_TRUE(flag);
    ClickField(&flag);
    EXPECT_FALSE(flag);
}

// The awkward values: the ends of ranges, a double no float holds, a string longer than a
// field takes, an empty string and a null char.
TEST_F(EditFieldsTest, ShowingOrEnteringAFieldWithoutTypingChangesNothing) {
    Leaves awkward;
    awkward.i = INT_MIN;
    awkward.s = SHRT_MIN;
    // This value is past the range of int, so an unsigned field that went through int would change
    // it.
    awkward.u = 4000000000u;
    awkward.l = INT32_MAX;
    awkward.f = 0.1f;
    // 0.1 has no exact float, so a double field that rounded through float would change this
    // value.
    awkward.d = 0.1;
    awkward.c = 'q';
    // 52 characters, longer than the 31 a text field takes, so showing it must not cut the stored
    // string.
    awkward.str = std::string(40, 'x') + " and the end";
    // This copy keeps LeafValues' defaults, including the empty string and the null char.
    Leaves blank;
    const Leaves awkwardBefore = awkward;
    const Leaves blankBefore = blank;
    const std::vector<std::string> types = {"int",   "short",  "unsigned", "long",
                                            "float", "double", "char",     "std::string"};
    // Each type is drawn twice under different labels, because ImGui tells widgets apart by label
    // within a window.
    gui->Show([&] {
        for (const std::string& type : types) {
            EditFields::DrawValue(type, awkward.Slot(type), type);
            EditFields::DrawValue(type, blank.Slot(type), type + " blank");
        }
    });
    // The field shows the long string cut to 31 characters: 31 x's appear but 32 do not.
    EXPECT_THAT(gui->Shown(), HasSubstr(std::string(31, 'x')));
    EXPECT_THAT(gui->Shown(), Not(HasSubstr(std::string(32, 'x'))));
    // Each field is entered and committed with Enter without typing; afterwards every member of
    // both sets must compare equal to its copy.
    for (Leaves* values : {&awkward, &blank}) {
        for (const std::string& type : types) {
            ClickField(values->Slot(type));
            gui->Press(HeadlessGui::kEnter);
        }
    }
    EXPECT_EQ(awkward.Tie(), awkwardBefore.Tie());
    EXPECT_EQ(blank.Tie(), blankBefore.Tie());
}

TEST_F(EditFieldsTest, MemberTreesReachNestedMembersAndEditsLandInTheLiveComponent) {
    ButtonHolder holder;
    Transform transform;
    gui->Show([&] {
        // dynamic_cast to void* yields the address of the whole object, which is what
        // DrawComponent is handed as the component.
        EditFields::DrawComponent(ButtonHolder::kTypeName, dynamic_cast<void*>(&holder));
        EditFields::DrawComponent(Transform::kTypeName, dynamic_cast<void*>(&transform));
    });
    // A member's label reads its type name, three spaces, then the member name, and the logging
    // opens every nested tree node, so deep members show without a click.
    for (const char* label :
         {"ButtonHolder", "ButtonHolder::Button   myButton",
          "ButtonHolder::ButtonCorners   corners", "ButtonHolder::ButtonCorners::Corner   topLeft",
          "Components::Transform", "glm::vec2   translation_"}) {
        EXPECT_THAT(gui->Shown(), HasSubstr(label));
    }
    // Members in key order: byte-wise, capitals first.
    size_t last = 0;
    for (const char* member :
         {"ButtonType", "CustomButtonCorners", "DisabledDuringAffirmativeAction", "Parameter1",
          "Parameter2", "myButton"}) {
        // Each name must be found after the one before it in the captured text; the first must
        // also not start the text.
        const size_t at = gui->Shown().find(member);
        ASSERT_NE(at, std::string::npos) << member;
        EXPECT_GT(at, last) << member;
        last = at;
    }

    // The float is found by its own address, so the edit targets exactly corners.topLeft.y.
    ClickField(&holder.myButton.corners.topLeft.y);
    gui->Retype("2.5");
    gui->Press(HeadlessGui::kEnter);
    ClickField(&transform.translation_.x);
    gui->Retype("-3");
    gui->Press(HeadlessGui::kEnter);

    // Only the edited members change; their neighbours and Transform's other members keep their
    // defaults.
    EXPECT_EQ(holder.myButton.corners.topLeft.y, 2.5f);
    EXPECT_EQ(holder.myButton.corners.topLeft.x, 0.0f);
    EXPECT_EQ(holder.myButton.corners.bottomRight.y, 0.0f);
    EXPECT_EQ(transform.translation_, glm::vec2(-3.0f, 0.0f));
    EXPECT_EQ(transform.scale_, glm::vec2(1.0f, 1.0f));
    EXPECT_EQ(transform.rotation_, 0.0f);
}

// Both components draw the same labels, yet the click must edit only the second one's member,
// found by its address.
TEST_F(EditFieldsTest, MembersOfTheSameNameInTwoComponentsAreEditedApart) {
    Transform first;
    Transform second;
    gui->Show([&] {
        EditFields::DrawComponent(Transform::kTypeName, dynamic_cast<void*>(&first));
        EditFields::DrawComponent(Transform::kTypeName, dynamic_cast<void*>(&second));
    });
    ClickField(&second.translation_.x);
    gui->Retype("4");
    gui->Press(HeadlessGui::kEnter);
    EXPECT_EQ(second.translation_.x, 4.0f);
    EXPECT_EQ(first.translation_.x, 0.0f);
}

TEST_F(EditFieldsTest, UnknownAndPlaceholderTypesDrawNothing) {
    constexpr const char* kUnknown = "EditFieldsTest::Unknown";
    constexpr const char* kPlaceholder = "EditFieldsTest::NeverRegistered";
    // A member that names a type nobody registers leaves a placeholder under that name.
    RTTI::TypeData owner;
    // AddMember on a local owner puts a placeholder under kPlaceholder into the global registry;
    // entries is counted after this, so drawing must add nothing.
    RTTI::AddMember(owner, "ghost", 0, kPlaceholder, sizeof(int));
    const size_t entries = RTTI::GetRegistry().size();
    int value = 0;
    gui->Show([&] {
        for (const char* name : {kUnknown, kPlaceholder}) {
            EditFields::DrawComponent(name, &value);
            EditFields::DrawValue(name, &value, kLabel);
        }
    });
    // Neither an unknown name nor a placeholder produces any captured text, whether drawn as a
    // component or as a value.
    EXPECT_EQ(gui->Shown(), "");
    EXPECT_EQ(RTTI::GetRegistry().size(), entries);
    EXPECT_EQ(RTTI::FindType(kUnknown), nullptr);
    // The placeholder is removed so that later tests and the registry walk never meet it.
    RTTI::GetRegistry().erase(kPlaceholder);
}

TEST_F(EditFieldsTest, ChangeTextureButtonOpensTheChooserForItsOwnSprite) {
    struct Case {
        const char* name;
        bool withOpener;
        bool withSprite;
        bool topRow;
    };
    const Case cases[] = {
        {"opener and sprite", true, true, false},
        {"the top row's texture", true, true, true},
        {"no opener", false, true, false},
        {"no sprite", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openedFor.clear();
        EditFields::SetTextureChooserOpener(c.withOpener ? RecordOpening : nullptr);
        // Another sprite is drawn first with identical buttons, so a click must open the chooser
        // only for the sprite it belongs to.
        Sprite other;
        Sprite sprite;
        // topRow picks which of the sprite's two texture fields is clicked.
        Sprite::TextureWrapper& field = c.topRow ? sprite.topTexture : sprite.texture;
        if (!c.withSprite) {
            // Without its sprite pointer, the field has no sprite to open the chooser for.
            field.sprite = nullptr;
        }
        gui->Show([&] {
            EditFields::DrawComponent(Sprite::kTypeName, dynamic_cast<void*>(&other));
            EditFields::DrawComponent(Sprite::kTypeName, dynamic_cast<void*>(&sprite));
        });
        // An unset texture is shown with the sprite's no-texture text.
        EXPECT_THAT(gui->Shown(), HasSubstr(Sprite::kNoTexture));
        ClickField(&field);
        using Opened = std::vector<std::pair<Sprite*, bool>>;
        // There is exactly one opening, for this sprite and row, only when both an opener and a
        // sprite are present; otherwise there is none.
        const Opened expected =
            c.withOpener && c.withSprite ? Opened{{&sprite, c.topRow}} : Opened{};
        EXPECT_EQ(openedFor, expected);
    }
}

// A texture registered without GL: its file is missing, so it holds no picture (glName 0)
// until the test gives it a made-up name, which nothing but the draw list ever reads.
class EditFieldsTextureTest : public EditFieldsTest {
protected:
    // Loading a missing file prints a message, which is captured and discarded; the texture is
    // still registered under kTextureName.
    void SetUp() override {
        EditFieldsTest::SetUp();
        testing::internal::CaptureStdout();
        texture = GraphicsResources::LoadTexture("EditFieldsMissing.png", 1, 1, kTextureName);
        testing::internal::GetCapturedStdout();
    }

    void TearDown() override {
        // The made-up name goes back to 0 before ReleaseAll, so the release sees the name the
        // texture was loaded with.
        if (texture) {
            texture->glName = 0;
        }
        GraphicsResources::ReleaseAll();
        EditFieldsTest::TearDown();
    }

    // Every texture the last frame drew with.
    static std::set<ImTextureID> DrawnTextures() {
        std::set<ImTextureID> textures;
        const ImDrawData* data = ImGui::GetDrawData();
        for (int list = 0; list < data->CmdListsCount; ++list) {
            for (const ImDrawCmd& command : data->CmdLists[list]->CmdBuffer) {
                if (command.ElemCount > 0) {
                    textures.insert(command.TextureId);
                }
            }
        }
        return textures;
    }

    // The corners of the image drawn with `id` in the last frame: top left, bottom right.
    static std::vector<ImDrawVert> ImageCorners(ImTextureID id) {
        const ImDrawData* data = ImGui::GetDrawData();
        for (int list = 0; list < data->CmdListsCount; ++list) {
            const ImDrawList* drawList = data->CmdLists[list];
            for (const ImDrawCmd& command : drawList->CmdBuffer) {
                if (command.TextureId == id && command.ElemCount >= 6) {
                    const auto corner = [&](unsigned index) {
                        return drawList->VtxBuffer[command.VtxOffset +
                                                   drawList->IdxBuffer[command.IdxOffset + index]];
                    };
                    // A rectangle's six indices run a, c, b / a, b, d from its top left.
                    return {corner(0), corner(2)};
                }
            }
        }
        return {};
    }

    // The name the sprite's field refers to; the preview test expects it in the captured text.
    static constexpr const char* kTextureName = "EditFieldsCrate";
    // The value's meaning is arbitrary; it only has to differ from 0 and from the font texture's
    // ID 1.
    static constexpr unsigned kMadeUpGlName = 4242;
    GraphicsSystem::Texture* texture = nullptr;
};

// With glName 0, only the name is shown and nothing but the font texture is drawn. After a name is
// given, the next frame draws a 150 by 150 image whose v runs from 1 at the top to 0 at the
// bottom.
TEST_F(EditFieldsTextureTest, PreviewShowsOnlyALoadedTextureFlippedUpsideDown) {
    ASSERT_NE(texture, nullptr);
    Sprite sprite;
    sprite.texture.name = kTextureName;
    // The GL name becomes a texture ID through intptr_t, the same value the preview hands to the
    // draw list.
    const auto id = reinterpret_cast<ImTextureID>(static_cast<intptr_t>(kMadeUpGlName));
    ShowField(kTextureWrapperType, &sprite.texture);
    EXPECT_THAT(gui->Shown(), HasSubstr(kLabel));
    EXPECT_THAT(gui->Shown(), HasSubstr(kTextureName));
    EXPECT_EQ(DrawnTextures(), std::set<ImTextureID>{HeadlessGui::kFontTexture});

    texture->glName = kMadeUpGlName;
    // Frame redraws the content from ShowField, now with the texture holding a name.
    gui->Frame();
    EXPECT_EQ(DrawnTextures(), (std::set<ImTextureID>{HeadlessGui::kFontTexture, id}));
    const std::vector<ImDrawVert> corners = ImageCorners(id);
    ASSERT_EQ(corners.size(), 2u);
    EXPECT_EQ(corners[1].pos.x - corners[0].pos.x, 150.0f);
    EXPECT_EQ(corners[1].pos.y - corners[0].pos.y, 150.0f);
    EXPECT_EQ(corners[0].uv.x, 0.0f);
    EXPECT_EQ(corners[0].uv.y, 1.0f);
    EXPECT_EQ(corners[1].uv.x, 1.0f);
    EXPECT_EQ(corners[1].uv.y, 0.0f);
}

}  // namespace
