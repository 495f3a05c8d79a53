#pragma once
// What the art generator produces, before anything is written: each painter adds its
// pictures here, and the writer turns the set into files, the two asset lists, the frame
// files and the contact sheet in one place, so the lists always match the files.
#include <string>
#include <vector>

#include "Canvas.h"

namespace Art {

// One picture loaded as a single cell.
struct Still {
    std::string name;       // texture name, also the file name without ".png"
    std::string directory;  // under data/, "Assets" or "Assets/LoadingAssets"
    bool listed = true;     // named in Assets/Asset_List (false: the code loads it by path)
    // Written white wherever it is, its shape in alpha alone: a tint then colours all of it,
    // and smooth sampling at a shape's edge blends towards white, never towards black.
    bool alphaOnly = false;
    Image image;
};

// A small text file the game reads beside the pictures (the glyph atlas's metrics).
struct TextFile {
    std::string name;  // file name with its extension
    std::string directory = "Assets";
    std::string text;
};

// Frames laid out left to right, top to bottom on a grid of equal cells.
struct Sheet {
    std::string name;
    std::string directory = "Assets/Animations";
    // Listed sheets get a line in Animations/Animation_Asset_List and a "<name>.AF" frame
    // file; the others (the loading indicator, the splash logo) are loaded with a grid the
    // code knows.
    bool listed = true;
    int cols = 1;
    int rows = 1;                  // rows x cols may exceed the frame count; spare cells stay empty
    std::vector<Image> frames;     // all the same size
    std::vector<float> durations;  // one per frame line of the frame file (listed sheets)
};

struct AssetSet {
    std::vector<Still> stills;
    std::vector<Sheet> sheets;
    std::vector<TextFile> texts;
};

}  // namespace Art
