// Feeds arbitrary bytes to the readers of the asset lists and frame files: as a frame file
// (frame lines and the sheet's grid), and line by line as texture and animation list
// entries and as count lines read from every place a keyword could stand. Nothing here
// touches GL: the loading screen is never created, so its refreshes do nothing.
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <optional>
#include <sstream>
#include <streambuf>
#include <string>

#include "Graphics/AnimationSequence.h"
#include "Graphics/AssetLoading.h"

namespace {

// Swallows the frame reader's reports, which would otherwise flood the fuzzer's output.
class NullBuffer : public std::streambuf {
protected:
    int overflow(int c) override { return traits_type::not_eof(c); }
};

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

void CheckEntry(const std::string& line, const std::optional<GraphicsSystem::AssetListEntry>& entry,
                const std::string& folder) {
    if (entry) {
        Require(StartsWith(line, entry->name));
        Require(entry->path == folder + line);
    }
}

void CheckCountsAt(const std::string& line, std::size_t keyword) {
    Require(GraphicsSystem::ReadGridCount(line, keyword) >= 0);
}

void CheckLine(const std::string& line) {
    CheckEntry(line, GraphicsSystem::ParseAssetListLine(line), "Assets\\");
    CheckEntry(line, GraphicsSystem::ParseAnimationListLine(line), "Assets\\Animations\\");
    for (const char* keyword : {"row", "col"}) {
        for (std::size_t at = line.find(keyword); at != std::string::npos;
             at = line.find(keyword, at + 1)) {
            CheckCountsAt(line, at);
        }
    }
    // Keywords near or past the end of the line, too.
    for (std::size_t back = 0; back <= GraphicsSystem::kGridCountOffset + 1; ++back) {
        CheckCountsAt(line, line.size() >= back ? line.size() - back : 0);
    }
    CheckCountsAt(line, line.size() + 1);

    GraphicsSystem::AnimationSequence::Entry entry{};
    GraphicsSystem::AnimationSequence::ParseLine(line, entry);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static NullBuffer nothing;
    std::streambuf* const previous = std::cout.rdbuf(&nothing);

    const std::string text(reinterpret_cast<const char*>(data), size);
    {
        std::istringstream in(text);
        GraphicsSystem::AnimationSequence sequence;
        Require(sequence.Read(in));
    }
    {
        std::istringstream in(text);
        int rows = 0;
        int columns = 0;
        GraphicsSystem::ReadFrameGrid(in, rows, columns);
        Require(rows >= -1 && columns >= -1);
        if (GraphicsSystem::IsUsableGrid(rows, columns)) {
            const long long frames = static_cast<long long>(rows) * columns;
            Require(frames >= 1 && frames <= std::numeric_limits<int>::max());
        }
    }
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        CheckLine(line);
    }

    std::cout.rdbuf(previous);
    return 0;
}
