#pragma once
// Where each control of the editor's windows was last drawn, by a path of names: the
// window, then the rows, objects, components and members it lies under, then the control's
// own name ("Object Inspector/Crate/Components::Transform/translation_/x").
//
// Kept only while recording is on: the game's frames pay one test per control for it.
// The tests drive the windows with the mouse through it, as a user would. Only the editor's
// controls (Controls.h) write it; the windows' drawing code never does.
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

// The controls' side; each does nothing while recording is off.

// Records the control the GUI drew last under the current path and `name`.
void NotePlace(const std::string& name);
// Starts a path of its own: a window's.
void EnterWindowPlace(const std::string& name);
// Lengthens the path by `name`: what a container holds lies under it.
void EnterPlace(const std::string& name);
// Goes to the place noted last: what a context menu holds lies under its control.
void EnterLastPlace();
// Back to the path before the matching Enter; the name that Enter added (empty for the
// others, and while recording is off).
std::string LeavePlace();

}  // namespace EditorGui
