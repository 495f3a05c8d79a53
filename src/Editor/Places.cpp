#include "Editor/Places.h"

#include <imgui.h>

namespace EditorGui {

namespace {
bool recording = false;
std::string path;

std::map<std::string, Place>& PlaceMap() {
    static std::map<std::string, Place> places;
    return places;
}
}  // namespace

void SetRecordingPlaces(bool on) {
    recording = on;
    path.clear();
    if (!on) {
        PlaceMap().clear();
    }
}

const std::map<std::string, Place>& Places() {
    return PlaceMap();
}

void NotePlace(const std::string& label) {
    if (!recording) {
        return;
    }
    const ImVec2 min = ImGui::GetItemRectMin();
    const ImVec2 size = ImGui::GetItemRectSize();
    PlaceMap()[path.empty() ? label : path + "/" + label] = Place{min.x, min.y, size.x, size.y};
}

PlaceScope::PlaceScope(const std::string& name) : restoreLength(path.size()), active(recording) {
    if (active) {
        path += path.empty() ? name : "/" + name;
    }
}

PlaceScope PlaceScope::Window(const std::string& title) {
    PlaceScope scope;
    scope.active = recording;
    if (recording) {
        path = title;
    }
    return scope;
}

PlaceScope::PlaceScope(PlaceScope&& other) noexcept
    : restoreLength(other.restoreLength), active(other.active) {
    other.active = false;
}

PlaceScope::~PlaceScope() {
    if (active) {
        path.resize(restoreLength);
    }
}

}  // namespace EditorGui
