// `loudmere --check-level FILE`, run through the game's own entry point as main runs it: a
// level is checked before anything of the engine starts, its problems are its only output,
// and the exit code tells a clean level from a broken one and from a file that cannot be
// used. The rules themselves are tested over every level in data/ (LevelFiles_test.cpp).
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <rapidjson/writer.h>

#include <SDL.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "Game/Game.h"
#include "TestSupport.h"

namespace {

struct Checked {
    int exitCode;
    std::string output;
};

// The game started in the test's scratch folder with `arguments`; what it printed on
// standard output and its exit code.
Checked RunGame(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "loudmere");
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    testing::internal::CaptureStdout();
    const int code = Game::Run(static_cast<int>(argv.size()), argv.data());
    return {code, testing::internal::GetCapturedStdout()};
}

// The fixture's good minimal level with the objects `removed` taken out.
std::string MinimalLevelWithout(const std::vector<const char*>& removed) {
    const std::string good =
        TestSupport::ReadFile(TestSupport::FixturePath("scenes/MinimalLevel.json"));
    rapidjson::Document level;
    level.Parse(good.c_str(), good.size());
    for (const char* name : removed) {
        level.RemoveMember(name);
    }
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    level.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

TEST(CheckLevelCommand, SaysEveryProblemOfTheFileOnALineOfItsOwnAndEndsWithItsCode) {
    TestSupport::ScopedWorkingDirectory folder;
    TestSupport::WriteFile("Good.json", MinimalLevelWithout({}));
    TestSupport::WriteFile("Broken.json", MinimalLevelWithout({"goal", "FadeIn"}));
    TestSupport::WriteFile("Cut.json", R"({"Scene Name": "Cut", )");
    ASSERT_TRUE(TestSupport::FileExists(folder.Path() + "/Good.json"));
    struct Case {
        std::vector<std::string> arguments;
        int exitCode;
        std::string output;
    };
    const Case cases[] = {
        // The good level's goal leads to WinScreen.json, found in the game's data folder
        // although the check was started elsewhere.
        {{"--check-level", "Good.json"}, Game::kExitOk, ""},
        {{"--check-level", folder.Path() + "/Good.json"}, Game::kExitOk, ""},
        {{"--check-level", "Broken.json"},
         Game::kExitLost,
         "Broken.json: there is no goal (an object \"goal\" with a WinOnCollide)\n"
         "Broken.json: there is no fade-in (an object with a FadeScript whose fadeIn is 1)\n"},
        {{"--check-level", "Cut.json"},
         Game::kExitLost,
         "Cut.json: cannot be read as JSON (Missing a name for object member. at byte 22)\n"},
        {{"--check-level", "Missing.json"},
         Game::kExitRefused,
         "Missing.json: cannot be read from " + folder.Path() + " (no such file)\n"},
        {{"--check-level", "."},
         Game::kExitRefused,
         ".: cannot be read from " + folder.Path() + " (it is a folder, not a file)\n"},
        // The command line is wrong: the usage goes to standard error.
        {{"--check-level"}, Game::kExitRefused, ""},
        {{"--check-level", "Good.json", "Broken.json"}, Game::kExitRefused, ""},
    };
    for (const Case& c : cases) {
        std::string command;
        for (const std::string& argument : c.arguments) {
            command += " " + argument;
        }
        SCOPED_TRACE("loudmere" + command);
        const Checked checked = RunGame(c.arguments);
        EXPECT_EQ(checked.exitCode, c.exitCode);
        EXPECT_EQ(checked.output, c.output);
        // A check needs no window and no sound: SDL is not even started.
        EXPECT_EQ(SDL_WasInit(0), 0u);
        // Each check starts from where the designer started it, not where the last one went.
        ASSERT_EQ(chdir(folder.Path().c_str()), 0);
    }
}

}  // namespace
