#include "Graphics/AnimationSequence.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <limits>

#include "Platform/Paths.h"

namespace GraphicsSystem {

namespace {
const char* const kCommentMark = "#";
const char kFrameSeparator = ',';
const char* const kBadLine = "Failed to find correct frame data at index: ";
const char* const kInvalidPath = "AnimationSequence Error: Given invalid FrameFile. \n";
const char* const kOpenFailed = "AnimationSequence Error: File failed to open. ";
const char* const kReadFailed = "AnimationSequence error while reading frame file. ";

bool IsBlank(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The count at the start of `text` after blanks, up to the first non-digit; 0 without
// digits. False for a negative number or one an unsigned int cannot hold.
bool ReadFrameIndex(const std::string& text, unsigned& index) {
    std::size_t at = 0;
    while (at < text.size() && IsBlank(text[at])) {
        ++at;
    }
    if (at + 1 < text.size() && text[at] == '-' && IsDigit(text[at + 1])) {
        return false;
    }
    constexpr unsigned kMax = std::numeric_limits<unsigned>::max();
    unsigned value = 0;
    for (; at < text.size() && IsDigit(text[at]); ++at) {
        const unsigned digit = static_cast<unsigned>(text[at] - '0');
        if (value > (kMax - digit) / 10) {
            return false;
        }
        value = value * 10 + digit;
    }
    index = value;
    return true;
}
}  // namespace

AnimationSequence::LineKind AnimationSequence::ParseLine(const std::string& line, Entry& entry) {
    if (line.find(kCommentMark) != std::string::npos) {
        return LineKind::Comment;
    }
    const std::size_t comma = line.find(kFrameSeparator);
    if (comma == std::string::npos) {
        return LineKind::Error;
    }
    unsigned index = 0;
    if (!ReadFrameIndex(line.substr(0, comma), index)) {
        return LineKind::Error;
    }
    // strtof skips the blanks, takes exponents and stops where the number ends; without
    // a number the duration is 0. The game never changes the C locale, so "." is the
    // decimal point.
    entry = {index, std::strtof(line.c_str() + comma + 1, nullptr)};
    return LineKind::Frame;
}

AnimationSequence::AnimationSequence(const std::string& path) {
    if (path.empty()) {
        std::cout << kInvalidPath;
        return;
    }
    std::ifstream file(Platform::ResolvePath(path), std::ios::binary);
    if (!file.is_open()) {
        std::cout << kOpenFailed << path << "\n";
        return;
    }
    if (!Read(file)) {
        std::cout << kReadFailed << path << "\n";
    }
}

bool AnimationSequence::Read(std::istream& in) {
    std::string line;
    while (std::getline(in, line)) {
        // Files written on Windows end their lines with "\r\n"; a text-mode stream there
        // never shows the "\r".
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        Entry entry;
        switch (ParseLine(line, entry)) {
            case LineKind::Comment:
                break;
            case LineKind::Frame:
                entries.push_back(entry);
                break;
            case LineKind::Error:
                std::cout << kBadLine << entries.size() << "\n";
                break;
        }
    }
    return in.eof() && !in.bad();
}

}  // namespace GraphicsSystem
