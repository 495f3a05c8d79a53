#pragma once
// The whole picture set on one page for review: every still as a labelled thumbnail, then
// every sheet as a labelled strip of its frames, wrapped to a few rows when it is long.
#include "AssetSet.h"

namespace Art {

// `extras` are pictures the game loads that are not textures (the window icon).
Image MakeContactSheet(const AssetSet& set, const std::vector<Still>& extras);

}  // namespace Art
