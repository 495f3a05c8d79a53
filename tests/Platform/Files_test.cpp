// The file writer and reader on real files in a scratch folder: what a save may replace,
// how a write the system stops is reported, and the limits the reader names.
#include "Platform/Files.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Platform/Signals.h"
#include "TestSupport.h"

namespace {

using TestSupport::ListFolder;
using TestSupport::ReadFile;
using TestSupport::WriteFile;

constexpr const char* kNewText = "{\"Scene Name\": \"New\"}\n";

mode_t Kind(const std::string& path, bool followLinks) {
    struct stat info {};
    const int result = followLinks ? stat(path.c_str(), &info) : lstat(path.c_str(), &info);
    return result == 0 ? (info.st_mode & S_IFMT) : 0;
}

// Only what a save may replace is replaced: a regular file, directly or through a link
// (one that leads to no file yet makes it there), and the link stays. Anything else is
// refused before a temporary is made, so the folder holds what it held.
TEST(FilesTest, ASaveReplacesOnlyARegularFileAndRefusesAnythingElse) {
    struct Case {
        const char* name;
        // Makes what is at the target; returns the target, or empty when it cannot here.
        std::function<std::string()> prepare;
        std::string refusal;  // empty: the save is written
    };
    const Case cases[] = {
        {"a pipe", [] { return mkfifo("level.json", 0644) == 0 ? "level.json" : ""; },
         "it is a pipe, not a file"},
        {"a folder", [] { return mkdir("level.json", 0755) == 0 ? "level.json" : ""; },
         "it is a folder, not a file"},
        {"a device",
         []() -> std::string {
             // A node of our own with /dev/null's numbers, so that nothing shared could be
             // replaced were the refusal broken. Without the right to make one, /dev/null
             // itself, which such a process cannot replace either.
             if (mknod("level.json", S_IFCHR | 0666, makedev(1, 3)) == 0) {
                 return "level.json";
             }
             return access("/dev", W_OK) != 0 ? "/dev/null" : "";
         },
         "it is a device, not a file"},
        {"a link to a pipe",
         [] {
             return mkfifo("elsewhere", 0644) == 0 && symlink("elsewhere", "level.json") == 0
                        ? "level.json"
                        : "";
         },
         "it is a pipe, not a file"},
        {"a regular file",
         [] {
             WriteFile("level.json", "old");
             return "level.json";
         },
         ""},
        {"a link to a regular file",
         [] {
             WriteFile("elsewhere", "old");
             return symlink("elsewhere", "level.json") == 0 ? "level.json" : "";
         },
         ""},
        {"a link to a file not yet there",
         [] {
             return mkdir("levels", 0755) == 0 && symlink("levels/new.json", "level.json") == 0
                        ? "level.json"
                        : "";
         },
         ""},
        {"links in a loop",
         [] {
             return symlink("level.json", "other") == 0 && symlink("other", "level.json") == 0
                        ? "level.json"
                        : "";
         },
         std::strerror(ELOOP)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::ScopedWorkingDirectory scratch;
        const std::string target = c.prepare();
        ASSERT_FALSE(target.empty()) << "cannot make " << c.name << " here";
        const std::vector<std::string> before = ListFolder(".");
        const mode_t entry = Kind(target, false);
        const mode_t file = Kind(target, true);  // what the entry leads to

        std::string reason;
        const bool written = Platform::ReplaceFile(target, kNewText, &reason);

        EXPECT_EQ(written, c.refusal.empty());
        EXPECT_EQ(reason, c.refusal);
        EXPECT_EQ(ListFolder("."), before) << "no temporary is left, nothing else is made";
        EXPECT_EQ(Kind(target, false), entry) << "a link stays a link";
        EXPECT_EQ(Kind(target, true), written ? static_cast<mode_t>(S_IFREG) : file);
        if (written) {
            EXPECT_EQ(ReadFile(target), kNewText);
        }
    }
}

// The game as it runs under `ulimit -f`: its signals installed and a file-size limit set.
// Puts back both however the test ends.
class StartedUnderFileSizeLimit {
public:
    explicit StartedUnderFileSizeLimit(rlim_t bytes) {
        Platform::InstallStopSignalHandlers();
        getrlimit(RLIMIT_FSIZE, &previous);
        rlimit limited = previous;
        limited.rlim_cur = bytes;
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    }
    ~StartedUnderFileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &previous);
        for (int signal : {SIGINT, SIGTERM, SIGXFSZ}) {
            std::signal(signal, SIG_DFL);
        }
        Platform::ClearStopRequest();
    }

private:
    rlimit previous{};
};

// The system would kill the game with SIGXFSZ mid-save; the game's start-up ignores the
// signal, so the save fails as one on a full disk does, and cleanly.
TEST(FilesTest, ASaveOverTheFileSizeLimitIsReportedAsAFullDiskAndLeavesNoTemporary) {
    TestSupport::ScopedWorkingDirectory scratch;
    WriteFile("settings", "old");
    std::string reason;
    bool written = true;
    {
        StartedUnderFileSizeLimit limit(1024);
        written = Platform::ReplaceFile("settings", std::string(8 * 1024, 'x'), &reason);
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(reason, "the disk is full");
    EXPECT_EQ(ListFolder("."), std::vector<std::string>{"settings"});
    EXPECT_EQ(ReadFile("settings"), "old");
}

TEST(FilesTest, AFileOverTheReadersLimitIsRefusedWithTheLimitInWholeUnits) {
    struct Case {
        uint64_t limit;
        const char* said;
    };
    const Case cases[] = {
        {64ull * 1024 * 1024, "larger than 64 MB"},
        {1536ull * 1024, "larger than 1536 KB"},
        {4096, "larger than 4 KB"},
        {1000, "larger than 1000 bytes"},
    };
    TestSupport::ScopedWorkingDirectory scratch;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.said);
        // Sparse: the size is there without the disk space.
        WriteFile("big", "");
        ASSERT_EQ(truncate("big", static_cast<off_t>(c.limit + 1)), 0);
        std::string text;
        std::string reason;
        EXPECT_FALSE(Platform::ReadTextFile("big", c.limit, &text, &reason));
        EXPECT_EQ(reason, c.said);
    }
}

TEST(FilesTest, ATextIsReadWholeWhateverItsSize) {
    TestSupport::ScopedWorkingDirectory scratch;
    for (size_t size : {size_t{0}, size_t{1}, size_t{64 * 1024}, size_t{300 * 1024 + 7}}) {
        SCOPED_TRACE(size);
        std::string written(size, '\0');
        for (size_t at = 0; at < size; ++at) {
            written[at] = static_cast<char>('a' + at * 7 % 26);
        }
        WriteFile("level.json", written);
        std::string text = "left over";
        std::string reason;
        ASSERT_TRUE(Platform::ReadTextFile("level.json", size, &text, &reason)) << reason;
        EXPECT_EQ(text, written);
    }
}

// A file whose size says nothing of its contents (the kernel's own files say 0) is still
// read to its end.
TEST(FilesTest, AFileLongerThanItsSizeSaysIsReadToItsEnd) {
    std::string text;
    std::string reason;
    ASSERT_TRUE(Platform::ReadTextFile("/proc/self/status", 1024 * 1024, &text, &reason)) << reason;
    EXPECT_EQ(text.rfind("Name:", 0), 0u);
    EXPECT_EQ(text.back(), '\n');
}

}  // namespace
