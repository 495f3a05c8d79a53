#pragma once
// Shared by the drummer's and the guitarist's sheet makers: how a cell is sized from the quad
// the controller draws the animation on, and how frames become a sheet.
#include <functional>
#include <string>
#include <vector>

#include "AssetSet.h"
#include "CharacterRig.h"

namespace Art {

// A cell for a quad of the given world size at the character's pixels per world unit. The
// ground line sits just above the bottom edge, leaving room for the outline under the soles.
Rig::Cell CharacterCell(float quadWidth, float quadHeight, float pixelsPerUnit);

// The frames of one animation: each frame's pose drawn into a cell of its own.
std::vector<Image> CharacterFrames(const Rig::Cell& cell, int count,
                                   Image (*draw)(const Rig::Cell&, const Rig::Pose&),
                                   const std::function<Rig::Pose(int)>& poseAt);

// A listed sheet of the frames on a roughly square grid, every frame line carrying the
// duration the controller plays it at.
Sheet CharacterSheet(const std::string& name, std::vector<Image> frames, float frameDuration);

void AddDrummerSheets(std::vector<Sheet>& sheets);
void AddGuitaristSheets(std::vector<Sheet>& sheets);

}  // namespace Art
