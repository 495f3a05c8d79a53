#pragma once
#include "AssetSet.h"

namespace Art {

// The drummer's and the guitarist's animation sheets.
void MakeCharacterArt(AssetSet& set);

}  // namespace Art
