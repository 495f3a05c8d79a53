// Feeds arbitrary bytes to the reader of recorded runs, which reads files a player may have
// edited by hand or received from someone else. A run it accepts must hold only what the
// replay can play (known keys, frames in order inside the run, a plain scene file name),
// and must write out as text that reads back as the same run.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Engine/RecordedRun.h"
#include "Engine/SceneManagement.h"
#include "Platform/Keyboard.h"

namespace {

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    RecordedRun run;
    std::string problem;
    if (!ReadRecordedRun(text, &run, &problem)) {
        Require(!problem.empty());
        return 0;
    }
    Require(SceneManagement::SceneFileNameProblem(run.level).empty());
    Require(run.frames > 0);
    int previous = 0;
    for (const RecordedRun::KeyChange& change : run.changes) {
        Require(change.frame >= previous && change.frame < run.frames);
        Require(!Platform::KeyName(change.key).empty());
        previous = change.frame;
    }
    RecordedRun back;
    Require(ReadRecordedRun(WriteRecordedRun(run), &back, &problem));
    Require(WriteRecordedRun(back) == WriteRecordedRun(run));
    return 0;
}
