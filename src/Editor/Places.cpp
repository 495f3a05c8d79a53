/*
 * Records the screen rectangle of each control under a slash-joined path, but only while recording
 * is on. Each enter function pushes the current path and a name onto a stack and sets a new path;
 * LeavePlace pops that stack, so every enter must be matched by a leave in reverse order.
 * NotePlace reads the last drawn item's rectangle from the GUI and stores it under the current
 * path, remembering the key for EnterLastPlace.
 */
#include "Editor/Places.h"

#include <imgui.h>

#include <utility>
#include <vector>

namespace EditorGui {

namespace {
bool recording = false;
std::string path;
std::string lastNoted;

// What each Enter left behind: the path to go back to and the name it added.
std::vector<std::pair<std::string, std::string>>& Entered() {
    static std::vector<std::pair<std::string, std::string>> entered;
    return entered;
}

std::map<std::string, Place>& PlaceMap() {
    static std::map<std::string, Place> places;
    return places;
}

// Under("", "Crate") gives "Crate"; Under("Inspector", "Crate") gives "Inspector/Crate".
std::string Under(const std::string& parent, const std::string& name) {
    return parent.empty() ? name : parent + "/" + name;
}

void Enter(std::string newPath, const std::string& name) {
    Entered().emplace_back(std::move(path), name);
    path = std::move(newPath);
}
}  // namespace

void SetRecordingPlaces(bool on) {
    recording = on;
    path.clear();
    lastNoted.clear();
    Entered().clear();
    // Turning recording on keeps the places already noted; turning it off clears them.
    if (!on) {
        PlaceMap().clear();
    }
}

const std::map<std::string, Place>& Places() {
    return PlaceMap();
}

void NotePlace(const std::string& name) {
    if (!recording) {
        return;
    }
    const ImVec2 min = ImGui::GetItemRectMin();
    const ImVec2 size = ImGui::GetItemRectSize();
    lastNoted = Under(path, name);
    // A repeated path overwrites the earlier rectangle.
    PlaceMap()[lastNoted] = Place{min.x, min.y, size.x, size.y};
}

void EnterWindowPlace(const std::string& name) {
    if (recording) {
        Enter(name, {});
    }
}

void EnterPlace(const std::string& name) {
    if (recording) {
        Enter(Under(path, name), name);
    }
}

void EnterLastPlace() {
    if (recording) {
        Enter(lastNoted, {});
    }
}

std::string LeavePlace() {
    if (!recording || Entered().empty()) {
        return {};
    }
    auto [previous, name] = std::move(Entered().back());
    Entered().pop_back();
    path = std::move(previous);
    return name;
}

}  // namespace EditorGui
