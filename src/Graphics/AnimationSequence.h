#pragma once
// The frame lines of an animation frame file: (frame index, seconds) in file order.
//
// Frame file lines: any line holding "#" is a comment (the sheet's "# rows = R" and
// "# cols = C" stand on such lines); a line holding "," is "index, duration"; anything
// else is reported and skipped. Unlike the asset lists, the last line counts even without
// a line break.
#include <istream>
#include <string>
#include <utility>
#include <vector>

namespace GraphicsSystem {

class AnimationSequence {
public:
    using Entry = std::pair<unsigned, float>;

    AnimationSequence() = default;
    // Reads the frame file at `path` (a path text, mapped when opened); reports an empty
    // path, a file that cannot be opened and a read error on the standard output.
    explicit AnimationSequence(const std::string& path);

    // Appends every frame line of `in`; false if reading stopped before the end.
    bool Read(std::istream& in);

    // What one line of a frame file is. A frame index must be a plain count: one written
    // with a minus sign, or too large for an unsigned int, makes the line an error line
    // rather than a frame no sheet has.
    enum class LineKind { Comment, Frame, Error };
    static LineKind ParseLine(const std::string& line, Entry& entry);

    std::vector<Entry> entries;
};

}  // namespace GraphicsSystem
