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
#include <cstdint>
#include <string>
#include <vector>

struct RecordedRun {
    static constexpr const char* kFirstLine = "Loudmere recorded run";
    static constexpr int kVersion = 1;

    struct KeyChange {
        int frame = 0;
        int key = 0;  // SDL scancode
        bool down = false;
    };

    std::string level;  // a scene file in the game's folder
    uint64_t levelHash = 0;
    unsigned seed = 0;
    int stepMs = 16;
    int frames = 0;
    std::vector<KeyChange> changes;  // in frame order
};

// Reads a run from the text of a file; false, with the reason (naming the line) in
// `problem`, for anything but a well-formed run of this version.
bool ReadRecordedRun(const std::string& text, RecordedRun* run, std::string* problem);
// The text ReadRecordedRun reads back as `run`.
std::string WriteRecordedRun(const RecordedRun& run);
// The 64-bit FNV-1a hash of a level file's bytes: a run names the exact level it was
// played on, so a level changed since is said, not played into a different ending.
uint64_t LevelHash(const std::string& bytes);
// LevelHash of the scene file `level` (a game path text) as it is now; false, with the
// reader's reason, when it cannot be read.
bool HashLevelFile(const std::string& level, uint64_t* hash, std::string* reason);
