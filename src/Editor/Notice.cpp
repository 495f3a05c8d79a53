#include "Editor/Notice.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>

namespace EditorGui {

namespace {
// The GUI's font is drawn 13 pixels high; on a larger display it is scaled up by whole
// steps, which keeps its pixels square: about one step for every this many pixels of
// height, so the text stays a few percent of the screen's height whatever its size.
constexpr float kPixelsPerFontStep = 360.0f;
// Room around the text, in the font's unscaled pixels.
constexpr float kPaddingX = 10.0f;
constexpr float kPaddingY = 6.0f;
// Centred across, its foot a little above the bottom: below the menus' buttons, where
// every menu screen leaves room.
constexpr float kFootOfNotice = 0.95f;
// Long lines (a folder's path) wrap at this share of the display's width.
constexpr float kWidestShare = 0.8f;
constexpr float kBackgroundAlpha = 0.85f;
constexpr ImGuiWindowFlags kFlags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoInputs |
                                    ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoSavedSettings |
                                    ImGuiWindowFlags_AlwaysAutoResize |
                                    ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoMove;
}  // namespace

void Notice::Show(const std::string& newText) {
    text = newText;
    secondsLeft = kSeconds;
}

void Notice::Draw(float step) {
    if (!Showing()) {
        return;
    }
    const ImGuiIO& io = ImGui::GetIO();
    const float scale = std::max(1.0f, std::round(io.DisplaySize.y / kPixelsPerFontStep));
    ImGui::SetNextWindowPos(ImVec2(io.DisplaySize.x * 0.5f, io.DisplaySize.y * kFootOfNotice),
                            ImGuiCond_Always, ImVec2(0.5f, 1.0f));
    ImGui::SetNextWindowBgAlpha(kBackgroundAlpha);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(kPaddingX * scale, kPaddingY * scale));
    if (ImGui::Begin(kWindowName, nullptr, kFlags)) {
        ImGui::SetWindowFontScale(scale);
        ImGui::PushTextWrapPos(io.DisplaySize.x * kWidestShare);
        ImGui::TextUnformatted(text.c_str());
        ImGui::PopTextWrapPos();
    }
    ImGui::End();
    ImGui::PopStyleVar();
    secondsLeft -= step;
}

}  // namespace EditorGui
