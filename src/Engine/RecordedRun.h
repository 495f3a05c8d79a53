#pragma once
// A level played once and written down: the keys that changed, frame by frame, from the
// moment the level started, with what it takes to play them again the same way (the
// level's file and its hash, the random seed, the frame step).
//
// The file is text a person can read and change by hand:
//
//     Loudmere recorded run
//     version 1
//     level Tutorial.json
//     level-hash 1c2d3e4f5a6b7c8d
//     seed 1234
//     step 16
//     frames 2714
//     # frame key down|up
//     0 D down
//     41 Keypad 8 down
//
// Frame 0 is the first frame in which the level's objects update; a key "down" at frame N
// is held from frame N until its "up" line. Key names are the keyboard's own ("Left
// Shift", "Keypad +"). `frames` bounds the run: the level is expected to end by then.
// Blank lines and lines starting with '#' are notes.
//
// From version 2 the run also says how the level stood every kStateInterval frames, at the
// top of the frame, so a replay that goes another way stops where it parted and says what
// differed first:
//
//     state 60 9f3a1c22e4b5a6c7
//     state 60 position "Crate" 0a1b2c3d
//     state 60 player "drummerPlayer" 5c6d7e8f
//
// The first line of a check is the hash of the whole state; the lines after it are the
// parts that changed since the check before (since the level's start for the first): a
// part's kind, the object it belongs to (none for the outcome) and the 32-bit hash of its
// values. Parts at rest are not repeated, so two files compare with diff.
#include <cstdint>
#include <string>
#include <vector>

struct RecordedRun {
    static constexpr const char* kFirstLine = "Loudmere recorded run";
    static constexpr int kVersion = 2;
    // Version 1 holds no state checks; such runs still play.
    static constexpr int kOldestVersion = 1;
    static constexpr int kStateInterval = 60;
    // A run is a small text file; anything far larger is not one.
    static constexpr uint64_t kLargestFile = 16ULL * 1024 * 1024;

    struct KeyChange {
        int frame = 0;
        int key = 0;  // SDL scancode
        bool down = false;
    };

    // One value of the level's state, by what it is ("position", "velocity", "player",
    // "outcome") and whose (an object's name; empty for the outcome).
    struct StatePart {
        std::string what;
        std::string name;
        uint32_t hash = 0;
        bool operator==(const StatePart& other) const {
            return what == other.what && name == other.name && hash == other.hash;
        }
    };
    // The level's state at the top of `frame`: its whole hash and the parts that changed.
    struct StateCheck {
        int frame = 0;
        uint64_t whole = 0;
        std::vector<StatePart> changed;
    };

    std::string level;  // a scene file in the game's folder
    uint64_t levelHash = 0;
    unsigned seed = 0;
    int stepMs = 16;
    int frames = 0;
    std::vector<KeyChange> changes;  // in frame order
    std::vector<StateCheck> states;  // in frame order; none in a version 1 run
};

// Reads a run from the text of a file; false, with the reason (naming the line) in
// `problem`, for anything but a well-formed run of a version this game plays.
bool ReadRecordedRun(const std::string& text, RecordedRun* run, std::string* problem);
// The text ReadRecordedRun reads back as `run`.
std::string WriteRecordedRun(const RecordedRun& run);
// The 64-bit FNV-1a hash of a level file's bytes: a run names the exact level it was
// played on, so a level changed since is said, not played into a different ending.
uint64_t LevelHash(const std::string& bytes);
// LevelHash of the scene file `level` (a game path text) as it is now; false, with the
// reader's reason, when it cannot be read.
bool HashLevelFile(const std::string& level, uint64_t* hash, std::string* reason);

// Plays the changes of `frame`, from the change `next` on, into `keys` (kKeyboardStateSize
// entries), each also sent as its key's event, since commands bound to keys run on their
// events; returns the first change of a later frame.
size_t PlayKeyChanges(const RecordedRun& run, size_t next, int frame, uint8_t* keys);

// Whether `run` can be played on its level as the game's data holds it now: the level is a
// scene file of the data, byte for byte the one it was recorded on. False, with the reason.
bool RunFitsItsLevel(const RecordedRun& run, std::string* problem);

// The winning run a level keeps among the game's recordings, as a path text:
// "Recordings\Tutorial-won.run" for "Tutorial.json".
std::string WinningRunPath(const std::string& levelFile);
// Reads the winning run of `levelFile` and checks that it fits the level; false, with the
// reason, when the level has none or it cannot be played.
bool ReadWinningRun(const std::string& levelFile, RecordedRun* run, std::string* problem);
