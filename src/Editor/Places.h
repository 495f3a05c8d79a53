#pragma once
// Where each control of the editor's windows was last drawn, by a path of names: the
// window's title, then the rows, objects, components and members it lies under, then the
// control's label ("Object Inspector/Crate/Components::Transform/translation_/x").
//
// Kept only while recording is on: the game's frames pay one test per control for it.
// The tests drive the windows with the mouse through it, as a user would.
#include <map>
#include <string>

namespace EditorGui {

struct Place {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

// Off forgets every place.
void SetRecordingPlaces(bool on);
const std::map<std::string, Place>& Places();

// Records the last drawn control under the current path and `label`.
void NotePlace(const std::string& label);

// Lengthens the path by "/name" for its lifetime; nothing while recording is off.
class PlaceScope {
public:
    explicit PlaceScope(const std::string& name);
    // Starts a new path: a window's title.
    static PlaceScope Window(const std::string& title);
    PlaceScope(const PlaceScope&) = delete;
    PlaceScope& operator=(const PlaceScope&) = delete;
    PlaceScope(PlaceScope&& other) noexcept;
    ~PlaceScope();

private:
    PlaceScope() = default;
    size_t restoreLength = 0;
    bool active = false;
};

}  // namespace EditorGui
