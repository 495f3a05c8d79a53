/*
 * Checks an asset set against the game's loading rules, then writes it under a data folder:
 * pictures as PNGs, packed animation sheets, a frame file per listed sheet, the text files, two
 * sorted name lists and the window icon. CheckAssetSet collects every problem as a message rather
 * than stopping at the first, and WriteAssetSet relies on a set that passed it, since PackSheet
 * reads the first frame and the grid without checking them. Writing stops at the first failure,
 * leaving files already written in place.
 */
#include "AssetWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>

namespace Art {

namespace {
// Folder strings are relative to dataDir and are compared exactly against each picture's
// directory, so "Assets/" or "./Assets" would fail the checks.
const char* const kAssetsFolder = "Assets";
const char* const kAnimationsFolder = "Assets/Animations";
const char* const kLoadingFolder = "Assets/LoadingAssets";
const char* const kAssetList = "Assets/Asset_List";
const char* const kAnimationList = "Assets/Animations/Animation_Asset_List";
const char* const kWindowIcon = "Assets/Window_Icon.bmp";
const char* const kPng = ".png";
const char* const kFrameFile = ".AF";

// Strict comparison: a side of exactly 4096 is allowed.
bool Oversized(int width, int height) {
    return width > kMaxTextureSide || height > kMaxTextureSide;
}

void CheckSheet(const Sheet& sheet, std::vector<std::string>& problems) {
    const std::string& n = sheet.name;
    // Returns early because every later check reads the first frame.
    if (sheet.frames.empty()) {
        problems.push_back(n + ": a sheet without frames");
        return;
    }
    // A 2 x 3 grid holds 6 cells, so seven frames are reported here; the size_t cast keeps the
    // product from overflowing int.
    if (sheet.rows < 1 || sheet.cols < 1 ||
        static_cast<size_t>(sheet.rows) * sheet.cols < sheet.frames.size()) {
        problems.push_back(n + ": the grid holds fewer cells than the sheet has frames");
    }
    const Image& first = sheet.frames.front();
    // Reports only once, at the first frame that differs from the first or has a zero side.
    for (const Image& frame : sheet.frames) {
        if (frame.Width() != first.Width() || frame.Height() != first.Height() ||
            frame.Width() == 0 || frame.Height() == 0) {
            problems.push_back(n + ": frames of different or empty sizes");
            break;
        }
    }
    // The same size PackSheet will allocate: cell size times columns by cell size times rows.
    if (Oversized(first.Width() * sheet.cols, first.Height() * sheet.rows)) {
        problems.push_back(n + ": the packed sheet is larger than 4096 pixels on a side");
    }
    // Unlisted sheets get no frame file, so their durations are never checked.
    if (!sheet.listed) {
        if (sheet.directory != kLoadingFolder) {
            problems.push_back(n + ": unlisted sheets are loaded from " + kLoadingFolder);
        }
        return;
    }
    if (sheet.directory != kAnimationsFolder) {
        problems.push_back(n + ": listed sheets must be in " + kAnimationsFolder);
    }
    if (sheet.durations.size() != sheet.frames.size()) {
        problems.push_back(n + ": one frame duration per frame is needed");
    }
    for (float d : sheet.durations) {
        // Written as !(d > 0) so NaN also fails; isfinite rejects infinity.
        if (!(d > 0) || !std::isfinite(d)) {
            problems.push_back(n + ": frame durations must be positive");
            break;
        }
    }
}

std::string PathOf(const std::string& dataDir, const std::string& directory,
                   const std::string& file) {
    return dataDir + "/" + directory + "/" + file;
}

bool WriteText(const std::string& path, const std::string& text) {
    // Binary mode keeps "\n" from being translated, and trunc replaces any older file.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // The stream state after writing, so a failed open or a failed write both give false.
    return static_cast<bool>(out);
}

// Returns false so callers can report and bail out in one statement.
bool Failed(const std::string& path) {
    std::fprintf(stderr, "Could not write %s\n", path.c_str());
    return false;
}

// One "<name><suffix>\n" line per name, sorted, so the lists do not depend on the order in
// which the painters added their pictures.
std::string ListText(std::vector<std::string> names, const char* suffix) {
    std::sort(names.begin(), names.end());
    std::string text;
    for (const std::string& name : names) {
        text += name + suffix + "\n";
    }
    return text;
}
}  // namespace

std::vector<std::string> CheckAssetSet(const AssetSet& set) {
    std::vector<std::string> problems;
    std::set<std::string> names;
    // One name set is shared by stills and sheets, so a still and a sheet may not share a name
    // either.
    auto claim = [&](const std::string& name) {
        if (name.empty()) {
            problems.push_back("a picture without a name");
        } else if (!names.insert(name).second) {
            problems.push_back(name + ": the name is used twice");
        }
    };
    for (const Still& still : set.stills) {
        claim(still.name);
        if (still.image.Width() == 0 || still.image.Height() == 0) {
            problems.push_back(still.name + ": an empty picture");
        }
        if (Oversized(still.image.Width(), still.image.Height())) {
            problems.push_back(still.name + ": larger than 4096 pixels on a side");
        }
        // Listed stills must sit in Assets; unlisted ones may also sit in LoadingAssets.
        if (still.listed
                ? still.directory != kAssetsFolder
                : (still.directory != kAssetsFolder && still.directory != kLoadingFolder)) {
            problems.push_back(still.name + ": in a folder the game does not load it from");
        }
    }
    for (const Sheet& sheet : set.sheets) {
        claim(sheet.name);
        CheckSheet(sheet, problems);
    }
    // Text file names are tracked apart from picture names, so a text file may share a name with a
    // picture.
    std::set<std::string> files;
    for (const TextFile& file : set.texts) {
        if (file.directory != kAssetsFolder) {
            problems.push_back(file.name + ": in a folder the game does not read it from");
        }
        if (!files.insert(file.name).second) {
            problems.push_back(file.name + ": the file name is used twice");
        }
        // Without a trailing "\n" the game's reader would drop the last line.
        if (file.text.empty() || file.text.back() != '\n') {
            problems.push_back(file.name + ": its last line must end with a line break");
        }
    }
    return problems;
}

Image PackSheet(const Sheet& sheet) {
    // Precondition: the sheet passed CheckAssetSet, so frames is not empty and all frames share
    // this size.
    const int cw = sheet.frames.front().Width();
    const int ch = sheet.frames.front().Height();
    Image packed(cw * sheet.cols, ch * sheet.rows);
    for (size_t i = 0; i < sheet.frames.size(); ++i) {
        // Row-major placement: with 4 columns, frame 6 goes to column 2, row 1, at pixel (2*cw,
        // ch).
        const int col = static_cast<int>(i) % sheet.cols;
        const int row = static_cast<int>(i) / sheet.cols;
        // Whole-pixel placement at the frame's own size copies it exactly.
        packed.Draw(sheet.frames[i], static_cast<float>(col * cw), static_cast<float>(row * ch));
    }
    return packed;
}

std::string FrameFileText(const Sheet& sheet) {
    // Grid lines must come first, because the game takes the first line mentioning row or col.
    std::string text = "# rows = " + std::to_string(sheet.rows) +
                       "\n# cols = " + std::to_string(sheet.cols) + "\n";
    for (size_t i = 0; i < sheet.durations.size(); ++i) {
        char line[64];
        // A duration of 0.125 for frame 2 gives "2, 0.125"; %.6g keeps short values short.
        std::snprintf(line, sizeof(line), "%zu, %.6g\n", i,
                      static_cast<double>(sheet.durations[i]));
        text += line;
    }
    return text;
}

bool WriteAssetSet(const AssetSet& set, const Image& windowIcon, const std::string& dataDir,
                   WriteSummary& summary) {
    namespace fs = std::filesystem;
    std::error_code error;
    // Folders are created before any file, and a failure here returns before summary is reset.
    for (const char* folder : {kAssetsFolder, kAnimationsFolder, kLoadingFolder}) {
        fs::create_directories(dataDir + "/" + folder, error);
        if (error) {
            return Failed(dataDir + "/" + folder);
        }
    }
    summary = WriteSummary{};
    std::vector<std::string> listedStills;
    for (const Still& still : set.stills) {
        const std::string path = PathOf(dataDir, still.directory, still.name + kPng);
        const Image& image = still.image;
        // Alpha-only stills are written from their WhiteRgba8 pixels, with the size passed
        // explicitly.
        const bool written = still.alphaOnly
                                 ? WritePng(image.WhiteRgba8(), image.Width(), image.Height(), path)
                                 : WritePng(image, path);
        if (!written) {
            return Failed(path);
        }
        if (still.listed) {
            listedStills.push_back(still.name);
        }
        ++summary.stills;
        // Widened to 64 bits before multiplying; a 4096 x 4096 texture counts 67,108,864 bytes.
        summary.rgbaBytes += static_cast<uint64_t>(still.image.Width()) * still.image.Height() * 4;
    }
    std::vector<std::string> listedSheets;
    for (const Sheet& sheet : set.sheets) {
        const Image packed = PackSheet(sheet);
        const std::string path = PathOf(dataDir, sheet.directory, sheet.name + kPng);
        if (!WritePng(packed, path)) {
            return Failed(path);
        }
        ++summary.sheets;
        summary.rgbaBytes += static_cast<uint64_t>(packed.Width()) * packed.Height() * 4;
        if (sheet.listed) {
            // Frame files go next to their sheet's PNG, and only listed sheets get one.
            const std::string frames = PathOf(dataDir, sheet.directory, sheet.name + kFrameFile);
            if (!WriteText(frames, FrameFileText(sheet))) {
                return Failed(frames);
            }
            listedSheets.push_back(sheet.name);
            ++summary.frameFiles;
        }
    }
    for (const TextFile& file : set.texts) {
        const std::string path = PathOf(dataDir, file.directory, file.name);
        if (!WriteText(path, file.text)) {
            return Failed(path);
        }
    }
    // The lists are written after every picture succeeded, so they never name a picture that
    // failed to write.
    const std::string assetList = dataDir + "/" + kAssetList;
    if (!WriteText(assetList, ListText(listedStills, kPng))) {
        return Failed(assetList);
    }
    const std::string animationList = dataDir + "/" + kAnimationList;
    if (!WriteText(animationList, ListText(listedSheets, kFrameFile))) {
        return Failed(animationList);
    }
    const std::string icon = dataDir + "/" + kWindowIcon;
    // The icon comes last, as a BMP rather than a PNG.
    if (!WriteBmp(windowIcon, icon)) {
        return Failed(icon);
    }
    return true;
}

}  // namespace Art
