#pragma once
// Dear ImGui without a window or GL, for the editor's unit tests: a context of its own with
// a built font atlas and a fixed frame time, one window at a fixed place, and input fed
// through the GUI's io the way the editor's binding feeds it. No clock is read: every frame
// lasts kFrameSeconds.
//
// Each frame is also captured as text through the GUI's own logging, which opens every
// tree node while it runs; that is how tests read labels and shown values, and why they
// see every member of a tree without clicking it open.
#include <imgui.h>
#include <imgui_internal.h>

#include <functional>
#include <string>
#include <utility>

namespace EditorTestSupport {

class HeadlessGui {
public:
    // Our own key slots: the GUI only needs each key it reads on a slot of its own.
    enum Key { kEnter = 1, kBackspace, kLetterA };

    static constexpr float kFrameSeconds = 1.0f / 60.0f;
    // The font atlas's texture in draw lists; not 0, so that a picture drawn with texture 0
    // (one that is not loaded) stands out from the text.
    static inline const ImTextureID kFontTexture = reinterpret_cast<ImTextureID>(1);

    HeadlessGui() : previous(ImGui::GetCurrentContext()), context(ImGui::CreateContext()) {
        ImGui::SetCurrentContext(context);
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.LogFilename = nullptr;
        io.DisplaySize = ImVec2(kDisplayWidth, kDisplayHeight);
        io.DeltaTime = kFrameSeconds;
        unsigned char* pixels = nullptr;
        int width = 0;
        int height = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
        io.Fonts->SetTexID(kFontTexture);
        io.KeyMap[ImGuiKey_Enter] = kEnter;
        io.KeyMap[ImGuiKey_Backspace] = kBackspace;
        io.KeyMap[ImGuiKey_A] = kLetterA;
    }

    ~HeadlessGui() {
        ImGui::DestroyContext(context);
        ImGui::SetCurrentContext(previous);
    }

    HeadlessGui(const HeadlessGui&) = delete;
    HeadlessGui& operator=(const HeadlessGui&) = delete;

    // Draws `content` this frame and every later one until the next Show.
    void Show(std::function<void()> content) {
        draw = std::move(content);
        Frame();
    }

    void Frame() {
        ImGui::NewFrame();
        ImGui::SetNextWindowPos(ImVec2(kWindowX, kWindowY));
        ImGui::SetNextWindowSize(ImVec2(kWindowWidth, kWindowHeight));
        ImGui::Begin(
            "Inspector", nullptr,
            ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoSavedSettings);
        ImGui::LogToBuffer(kOpenDepth);
        if (draw) {
            draw();
        }
        // Read before LogFinish, which empties the buffer.
        shown = ImGui::GetCurrentContext()->LogBuffer.c_str();
        ImGui::LogFinish();
        ImGui::End();
        ImGui::Render();
    }

    // A press and release of the left button at `at`, one frame each.
    void Click(ImVec2 at, bool ctrl = false) {
        ImGuiIO& io = ImGui::GetIO();
        io.MousePos = at;
        io.KeyCtrl = ctrl;
        io.MouseDown[0] = true;
        Frame();
        io.MouseDown[0] = false;
        Frame();
        io.KeyCtrl = false;
    }

    // A press and release of `key`, one frame each.
    void Press(Key key, bool ctrl = false) {
        ImGuiIO& io = ImGui::GetIO();
        io.KeyCtrl = ctrl;
        io.KeysDown[key] = true;
        Frame();
        io.KeysDown[key] = false;
        io.KeyCtrl = false;
        Frame();
    }

    void Type(const std::string& text) {
        for (char character : text) {
            ImGui::GetIO().AddInputCharacter(static_cast<unsigned char>(character));
        }
        Frame();
    }

    // Replaces the whole text of the field being edited, without committing it.
    void Retype(const std::string& text) {
        Press(kLetterA, true);
        Press(kBackspace);
        Type(text);
    }

    // What the last frame showed, as text.
    const std::string& Shown() const { return shown; }

private:
    static constexpr float kDisplayWidth = 1024.0f;
    static constexpr float kDisplayHeight = 1000.0f;
    static constexpr float kWindowX = 10.0f;
    static constexpr float kWindowY = 10.0f;
    static constexpr float kWindowWidth = 800.0f;
    static constexpr float kWindowHeight = 980.0f;
    // Deeper than any component's tree of members.
    static constexpr int kOpenDepth = 16;

    ImGuiContext* previous;
    ImGuiContext* context;
    std::function<void()> draw;
    std::string shown;
};

}  // namespace EditorTestSupport
