#pragma once
// Everything the game shows apart from the two characters, by group. Each painter adds its
// pictures to the set; the names are the ones the game's code, levels and menus load.
#include "AssetSet.h"

namespace Art {

// Studio logo, loading screen, loading indicator and the splash logo being sprayed.
void MakeLogoArt(AssetSet& set);
// Ground, wall, one-way platform and rail tiles.
void MakeTileArt(AssetSet& set);
// Crate, heavy block, bounce pad, hazards, goal, floor button, doors.
void MakePropArt(AssetSet& set);
// Key prompts, the door hint, the throw indicator and the tutorial signs.
void MakeSignArt(AssetSet& set);
// Sparks, dust, confetti, the button burst and the fade's cover.
void MakeParticleArt(AssetSet& set);
// Parallax layers for the level themes.
void MakeBackgroundArt(AssetSet& set);
// Title, buttons, banners, dialogs, slider and the end-of-game screen.
void MakeMenuArt(AssetSet& set);
// The glyph atlas and its metrics file, for text drawn at run time; false when the glyphs
// do not fit the picture.
bool MakeGlyphArt(AssetSet& set);
// The window's icon (written as a BMP, not a texture).
Image MakeWindowIcon();

}  // namespace Art
