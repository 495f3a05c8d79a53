/*
 * Reads and writes the text form of a recorded run, and ties a run to the level file it was played
 * on. A Reader walks the text line by line: header lines come first with "version" before the
 * others, then key lines and state-check lines in frame order, and any bad line stops the read
 * with a reason prefixed by its line number. ReadRecordedRun fills a local run and hands it over
 * only on success, and WriteRecordedRun emits the header and then the checks and key changes
 * merged by frame. LevelHash, RunFitsItsLevel and ReadWinningRun compare a run's recorded level
 * hash with the level's current bytes, and PlayKeyChanges feeds a run's key changes back in frame
 * by frame.
 */
#include "Engine/RecordedRun.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>

#include "Engine/SceneManagement.h"
#include "Engine/TimeManagement.h"
#include "Platform/Files.h"
#include "Platform/Keyboard.h"
#include "Platform/Paths.h"

namespace {
constexpr uint64_t kFnvOffsetBasis = 0xcbf29ce484222325ULL;
constexpr uint64_t kFnvPrime = 0x100000001b3ULL;
// Sixteen hex digits hold a 64-bit hash exactly, so ReadHash never needs an overflow check.
constexpr int kHashDigits = 16;
// Part hashes are 32-bit, so eight hex digits.
constexpr int kPartHashDigits = 8;
constexpr const char* kStateWord = "state";
constexpr const char* kRecordingsFolder = "Recordings\\";
constexpr const char* kWinningSuffix = "-won.run";
constexpr const char* kSceneExtension = ".json";
// An hour of play: a longer run is a damaged number, not a run.
constexpr long kMostFrames = 60L * 60L * 1000L / TimeManagement::kFrameBudgetMs;
constexpr const char* kDown = "down";
constexpr const char* kUp = "up";

// Every one of these must appear before the first key or state line (see CheckComplete).
const char* const kHeaderNames[] = {"version", "level", "level-hash", "seed", "step", "frames"};

// A whole decimal number in [0, most]; false for anything else (signs, blanks, overflow).
bool ReadNumber(const std::string& text, unsigned long long most, unsigned long long* value) {
    // strtoull alone would accept leading blanks and a minus sign that wraps to a huge value, so
    // only digits get through.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    // strtoull sets ERANGE on overflow but never clears errno, so it is reset first;
    // "18446744073709551616" then fails here.
    errno = 0;
    *value = std::strtoull(text.c_str(), nullptr, 10);
    return errno == 0 && *value <= most;
}

// Only lower case is accepted, which is the form HashText writes, so a run round-trips exactly.
bool ReadHash(const std::string& text, uint64_t* value) {
    if (text.size() != kHashDigits ||
        text.find_first_not_of("0123456789abcdef") != std::string::npos) {
        return false;
    }
    *value = std::strtoull(text.c_str(), nullptr, 16);
    return true;
}

std::string HashText(uint64_t hash) {
    std::array<char, kHashDigits + 1> digits{};
    // Zero-padded, so hash 0x1f becomes "000000000000001f" and ReadHash's length check accepts it
    // back.
    std::snprintf(digits.data(), digits.size(), "%016llx", static_cast<unsigned long long>(hash));
    return digits.data();
}

std::string PartHashText(uint32_t hash) {
    std::array<char, kPartHashDigits + 1> digits{};
    std::snprintf(digits.data(), digits.size(), "%08x", hash);
    return digits.data();
}

bool ReadPartHash(const std::string& text, uint32_t* value) {
    if (text.size() != kPartHashDigits ||
        text.find_first_not_of("0123456789abcdef") != std::string::npos) {
        return false;
    }
    *value = static_cast<uint32_t>(std::strtoul(text.c_str(), nullptr, 16));
    return true;
}

class Reader {
public:
    Reader(RecordedRun* run, std::string* problem) : run(run), problem(problem) {}

    bool Read(const std::string& text) {
        std::istringstream lines(text);
        std::string line;
        // The first line is compared after trimming, so trailing blanks or a CR do not reject a
        // real run.
        if (!std::getline(lines, line) || Trimmed(line) != RecordedRun::kFirstLine) {
            return Fail("it is not a recorded run (its first line is not \"" +
                        std::string(RecordedRun::kFirstLine) + "\")");
        }
        // From here on Fail prefixes reasons with the line number; it is reset below so a missing
        // header found at the end of the text gets no line number.
        lineNumber = 1;
        while (std::getline(lines, line)) {
            ++lineNumber;
            line = Trimmed(line);
            if (line.empty() || line[0] == '#') {
                continue;
            }
            // A leading digit marks a key line; a first word of exactly "state" marks a check
            // (with no blank, find gives npos and the whole line is compared); anything else is
            // taken as a header line.
            const bool keyLine = line[0] >= '0' && line[0] <= '9';
            const bool stateLine = line.compare(0, line.find(' '), kStateWord) == 0;
            if (!(keyLine     ? ReadKeyLine(line)
                  : stateLine ? ReadStateLine(line)
                              : ReadHeaderLine(line))) {
                return false;
            }
        }
        lineNumber = 0;
        return CheckComplete();
    }

private:
    // Strips blanks, tabs and CR from both ends, so files with CRLF line endings read the same.
    static std::string Trimmed(const std::string& line) {
        const size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos) {
            return {};
        }
        return line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
    }

    // Always returns false, which lets callers write "return ok || Fail(...)".
    bool Fail(const std::string& reason) {
        *problem = lineNumber > 0 ? "line " + std::to_string(lineNumber) + ": " + reason : reason;
        return false;
    }

    bool ReadHeaderLine(const std::string& line) {
        const size_t blank = line.find(' ');
        const std::string name = line.substr(0, blank);
        const std::string value = blank == std::string::npos ? "" : Trimmed(line.substr(blank));
        // Once any key or check has been read, no header line may follow.
        if (!run->changes.empty() || !run->states.empty()) {
            return Fail("\"" + name + "\" comes after the keys; the header comes first");
        }
        if (seen.count(name)) {
            return Fail("\"" + name + "\" is given twice");
        }
        seen[name] = true;
        unsigned long long number = 0;
        if (name == "version") {
            if (!ReadNumber(value, ~0U, &number)) {
                return Fail("the version is not a number");
            }
            if (number < RecordedRun::kOldestVersion || number > RecordedRun::kVersion) {
                return Fail("it was recorded by another version of the game (version " + value +
                            "; this game plays versions " +
                            std::to_string(RecordedRun::kOldestVersion) + " to " +
                            std::to_string(RecordedRun::kVersion) + ")");
            }
            version = static_cast<int>(number);
            return true;
        }
        // Every header other than "version", unknown names included, is refused until the version
        // has been seen.
        if (!seen.count("version")) {
            return Fail("the version must come first, before \"" + name + "\"");
        }
        if (name == "level") {
            const std::string why = SceneManagement::SceneFileNameProblem(value);
            // Stored even when the name is refused; this is harmless because a failed read
            // discards the whole run.
            run->level = value;
            return why.empty() || Fail("the level \"" + value + "\" is no scene file: " + why);
        }
        if (name == "level-hash") {
            return ReadHash(value, &run->levelHash) ||
                   Fail("the level's hash is not 16 lower-case hex digits");
        }
        if (name == "seed") {
            const bool read = ReadNumber(value, ~0U, &number);
            run->seed = static_cast<unsigned>(number);
            return read || Fail("the seed is not a whole number below 2^32");
        }
        if (name == "step") {
            // The step must equal the game's frame budget exactly; any other value is refused
            // rather than replayed at another rate.
            if (!ReadNumber(value, ~0U, &number) || number != TimeManagement::kFrameBudgetMs) {
                return Fail("the step \"" + value + "\" is not the game's " +
                            std::to_string(TimeManagement::kFrameBudgetMs) + " ms frame");
            }
            run->stepMs = static_cast<int>(number);
            return true;
        }
        if (name == "frames") {
            // Zero frames is refused, and the upper bound kMostFrames keeps the int cast below
            // exact.
            const bool read = ReadNumber(value, kMostFrames, &number) && number > 0;
            run->frames = static_cast<int>(number);
            return read ||
                   Fail("the run's length \"" + value + "\" is not a number of frames from 1 to " +
                        std::to_string(kMostFrames));
        }
        return Fail("\"" + name + "\" is not part of a recorded run");
    }

    bool ReadKeyLine(const std::string& line) {
        // The whole header must be present first, so run->frames is known for the bound checks
        // below.
        if (!CheckComplete()) {
            return false;
        }
        const size_t firstBlank = line.find(' ');
        const size_t lastBlank = line.rfind(' ');
        // At least two blanks are needed; with exactly one, firstBlank equals lastBlank. The key
        // name is whatever lies between the first and last blank, trimmed, so "40 left down" gives
        // frame 40, name "left", state "down".
        if (firstBlank == std::string::npos || firstBlank == lastBlank) {
            return Fail("a key line reads \"<frame> <key> down\" or \"<frame> <key> up\"");
        }
        unsigned long long frame = 0;
        if (!ReadNumber(line.substr(0, firstBlank), kMostFrames, &frame)) {
            return Fail("the frame is not a number");
        }
        const std::string name = Trimmed(line.substr(firstBlank, lastBlank - firstBlank));
        const std::string state = line.substr(lastBlank + 1);
        const int key = Platform::KeyFromName(name);
        if (key < 0) {
            return Fail("no key is named \"" + name + "\"");
        }
        if (state != kDown && state != kUp) {
            return Fail("a key goes \"down\" or \"up\", not \"" + state + "\"");
        }
        const int at = static_cast<int>(frame);
        // Equal frames are allowed, so several keys may change in one frame, but a frame may never
        // go backwards.
        if (!run->changes.empty() && at < run->changes.back().frame) {
            return Fail("frame " + std::to_string(at) + " comes after frame " +
                        std::to_string(run->changes.back().frame));
        }
        if (at >= run->frames) {
            return Fail("frame " + std::to_string(at) + " is past the run's " +
                        std::to_string(run->frames) + " frames");
        }
        const bool down = state == kDown;
        // held starts false for every key, so a key's first change must be "down"; an "up" for a
        // key never pressed fails as "already up".
        if (held[key] == down) {
            return Fail(name + " is already " + state);
        }
        held[key] = down;
        run->changes.push_back({at, key, down});
        return true;
    }

    // "state <frame> <whole hash>", then "state <frame> <what> ["<name>"] <hash>" for each
    // part that changed; checks in frame order, each part after its check's first line.
    bool ReadStateLine(const std::string& line) {
        if (!CheckComplete()) {
            return false;
        }
        if (version < 2) {
            return Fail("a version 1 run holds no state checks");
        }
        // The words after "state": a frame, then either a whole hash or a part name.
        std::istringstream words(line.substr(std::string(kStateWord).size()));
        std::string frameText;
        std::string second;
        words >> frameText >> second;
        unsigned long long frame = 0;
        if (!ReadNumber(frameText, kMostFrames, &frame) || second.empty()) {
            return Fail(
                "a state line reads \"state <frame> <hash>\" or "
                "\"state <frame> <part> [\"<object>\"] <hash>\"");
        }
        const int at = static_cast<int>(frame);
        if (at >= run->frames) {
            return Fail("frame " + frameText + " is past the run's " + std::to_string(run->frames) +
                        " frames");
        }
        uint64_t whole = 0;
        std::string rest;
        // A valid 16-digit hash with nothing after it is a whole-state line; anything else is read
        // as a part of the latest check.
        if (ReadHash(second, &whole) && !(words >> rest)) {
            // Unlike key lines, checks must be strictly increasing, so there is at most one whole
            // hash per frame.
            if (!run->states.empty() && at <= run->states.back().frame) {
                return Fail("the state at frame " + frameText + " comes after frame " +
                            std::to_string(run->states.back().frame));
            }
            run->states.push_back({at, whole, {}});
            return true;
        }
        // A part belongs to the check just read, which must be at the same frame.
        if (run->states.empty() || run->states.back().frame != at) {
            return Fail("a part of the state at frame " + frameText +
                        " comes before that state's hash");
        }
        if (second.find_first_not_of("abcdefghijklmnopqrstuvwxyz") != std::string::npos) {
            return Fail("a part of the state is named in lower-case letters, not \"" + second +
                        "\"");
        }
        RecordedRun::StatePart part;
        part.what = second;
        // The opening quote is searched for after the part word, and the closing quote is the last
        // one on the line; with no quotes the name stays empty.
        const size_t open = line.find('"', line.find(second, std::string(kStateWord).size()));
        const size_t close = line.rfind('"');
        if (open != std::string::npos && close > open) {
            part.name = line.substr(open + 1, close - open - 1);
        }
        // The hash is the last blank-separated word, so a quoted name may itself contain blanks.
        const std::string hash = Trimmed(line.substr(line.rfind(' ') + 1));
        // A single quote makes close equal open, and that is refused as well as a bad hash.
        if ((open != std::string::npos && close == open) || !ReadPartHash(hash, &part.hash)) {
            return Fail(
                "a part of the state ends with 8 lower-case hex digits after its "
                "object's name in quotes");
        }
        run->states.back().changed.push_back(part);
        return true;
    }

    bool CheckComplete() {
        for (const char* name : kHeaderNames) {
            if (!seen.count(name)) {
                return Fail(std::string("the header has no \"") + name + "\"");
            }
        }
        return true;
    }

    RecordedRun* run;
    std::string* problem;
    int lineNumber = 0;
    std::map<std::string, bool> seen;
    std::map<int, bool> held;
    int version = 0;
};
}  // namespace

// Reading into a local run leaves *run untouched on failure; problem may be null.
bool ReadRecordedRun(const std::string& text, RecordedRun* run, std::string* problem) {
    RecordedRun read;
    std::string reason;
    if (!Reader(&read, &reason).Read(text)) {
        if (problem) {
            *problem = reason;
        }
        return false;
    }
    *run = std::move(read);
    return true;
}

std::string WriteRecordedRun(const RecordedRun& run) {
    std::ostringstream out;
    // The current kVersion is always written, whatever version a run was read from.
    out << RecordedRun::kFirstLine << "\n"
        << "version " << RecordedRun::kVersion << "\n"
        << "level " << run.level << "\n"
        << "level-hash " << HashText(run.levelHash) << "\n"
        << "seed " << run.seed << "\n"
        << "step " << run.stepMs << "\n"
        << "frames " << run.frames << "\n"
        << "# frame key down|up, and every " << RecordedRun::kStateInterval
        << " frames: state frame hash, then the parts that changed\n";
    // Keys and checks interleaved by frame; a check is taken at the top of its frame, so it
    // comes before that frame's keys.
    auto state = run.states.begin();
    // The lambda advances the shared iterator, so each check is written once across all calls; "<=
    // frame" places a check ahead of the keys in its own frame.
    auto writeStatesUpTo = [&](int frame) {
        for (; state != run.states.end() && state->frame <= frame; ++state) {
            out << kStateWord << " " << state->frame << " " << HashText(state->whole) << "\n";
            for (const RecordedRun::StatePart& part : state->changed) {
                out << kStateWord << " " << state->frame << " " << part.what
                    << (part.name.empty() ? "" : " \"" + part.name + "\"") << " "
                    << PartHashText(part.hash) << "\n";
            }
        }
    };
    for (const RecordedRun::KeyChange& change : run.changes) {
        writeStatesUpTo(change.frame);
        out << change.frame << " " << Platform::KeyName(change.key) << " "
            << (change.down ? kDown : kUp) << "\n";
    }
    // Every frame read is below run.frames, so this flushes all the checks that remain after the
    // last key.
    writeStatesUpTo(run.frames);
    return out.str();
}

// This is FNV-1a over the raw bytes: each byte is xored into the hash before the multiply.
uint64_t LevelHash(const std::string& bytes) {
    uint64_t hash = kFnvOffsetBasis;
    for (char byte : bytes) {
        // The cast keeps bytes of 0x80 and above from sign-extending into the upper bits.
        hash ^= static_cast<unsigned char>(byte);
        hash *= kFnvPrime;
    }
    return hash;
}

bool HashLevelFile(const std::string& level, uint64_t* hash, std::string* reason) {
    std::string bytes;
    // Reads at most kMaxSceneFileBytes, the same limit a scene file has.
    if (!Platform::ReadTextFile(Platform::ResolvePath(level), SceneManagement::kMaxSceneFileBytes,
                                &bytes, reason)) {
        return false;
    }
    *hash = LevelHash(bytes);
    return true;
}

// Applies, in order, the changes at `frame` starting from index `next`, and returns the first
// index not yet played; the caller passes that back on the next frame. This relies on changes
// being sorted by frame, which the Reader enforces.
size_t PlayKeyChanges(const RecordedRun& run, size_t next, int frame, uint8_t* keys) {
    for (; next < run.changes.size() && run.changes[next].frame == frame; ++next) {
        const RecordedRun::KeyChange& change = run.changes[next];
        keys[change.key] = change.down ? 1 : 0;
        Platform::PushKeyEvent(change.key, change.down);
    }
    return next;
}

// In order: the level must be readable, its bytes must hash to the recorded value, and only then
// is it checked as a scene.
bool RunFitsItsLevel(const RecordedRun& run, std::string* problem) {
    uint64_t hash = 0;
    std::string reason;
    if (!HashLevelFile(run.level, &hash, &reason)) {
        *problem = "its level " + run.level + " cannot be read: " + reason;
        return false;
    }
    if (hash != run.levelHash) {
        *problem = "it was recorded on another " + run.level +
                   " (the level has changed since); record it again";
        return false;
    }
    reason = SceneManagement::SceneFileProblem(run.level);
    if (!reason.empty()) {
        *problem = "its level " + run.level + " " + reason;
        return false;
    }
    return true;
}

// For example, "Cave.json" becomes "Recordings\\Cave-won.run"; ".json" is stripped only at the
// very end, so "a.json.bak" is kept whole.
std::string WinningRunPath(const std::string& levelFile) {
    std::string stem = levelFile;
    const size_t extension = stem.rfind(kSceneExtension);
    if (extension != std::string::npos &&
        extension + std::string(kSceneExtension).size() == stem.size()) {
        stem.erase(extension);
    }
    return kRecordingsFolder + stem + kWinningSuffix;
}

bool ReadWinningRun(const std::string& levelFile, RecordedRun* run, std::string* problem) {
    std::string text;
    std::string reason;
    const std::string path = WinningRunPath(levelFile);
    // Read and parse failures share one message, prefixed by the run's path.
    if (!Platform::ReadTextFile(Platform::ResolvePath(path), RecordedRun::kLargestFile, &text,
                                &reason) ||
        !ReadRecordedRun(text, run, &reason)) {
        *problem = path + ": " + reason;
        return false;
    }
    // By this point *run already holds the parsed run, even when this check or the level check
    // fails.
    if (run->level != levelFile) {
        *problem = path + " is a run of " + run->level;
        return false;
    }
    return RunFitsItsLevel(*run, problem);
}
