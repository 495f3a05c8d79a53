// Paints every texture of the game, writes them under <data-dir>/Assets with the asset
// lists, the frame files and the window icon, and the contact sheet under <docs-dir>.
// Everything comes from code and fixed seeds: two runs write the same bytes.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "AssetWriter.h"
#include "Characters.h"
#include "ContactSheet.h"
#include "Paint.h"
#include "WorldArt.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <data-dir> <docs-dir>\n", argv[0]);
        return 2;
    }
    const std::string dataDir = argv[1];
    const std::string docsDir = argv[2];

    if (!Art::FontsLoaded()) {
        return 1;
    }
    Art::AssetSet set;
    Art::MakeCharacterArt(set);
    Art::MakeLogoArt(set);
    Art::MakeMenuArt(set);
    Art::MakeTileArt(set);
    Art::MakePropArt(set);
    Art::MakeSignArt(set);
    Art::MakeParticleArt(set);
    Art::MakeBackgroundArt(set);
    if (!Art::MakeGlyphArt(set)) {
        return 1;
    }
    Art::Still icon;
    icon.name = "Window_Icon";
    icon.listed = false;
    icon.image = Art::MakeWindowIcon();

    const std::vector<std::string> problems = Art::CheckAssetSet(set);
    for (const std::string& problem : problems) {
        std::fprintf(stderr, "%s\n", problem.c_str());
    }
    if (!problems.empty()) {
        return 1;
    }
    Art::WriteSummary summary;
    if (!Art::WriteAssetSet(set, icon.image, dataDir, summary)) {
        return 1;
    }
    std::error_code error;
    std::filesystem::create_directories(docsDir, error);
    const std::string contactSheet = docsDir + "/contact-sheet.png";
    if (error || !Art::WritePng(Art::MakeContactSheet(set, {icon}), contactSheet)) {
        std::fprintf(stderr, "Could not write %s\n", contactSheet.c_str());
        return 1;
    }
    std::printf(
        "loudmere_artgen: %d stills, %d sheets, %d frame files, %llu bytes (%.1f MB) of decoded "
        "RGBA\n",
        summary.stills, summary.sheets, summary.frameFiles,
        static_cast<unsigned long long>(summary.rgbaBytes),
        static_cast<double>(summary.rgbaBytes) / 1e6);
    return 0;
}
