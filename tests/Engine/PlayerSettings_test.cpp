// The player's settings file: what a change writes, what a start reads back, and what a
// missing, damaged or unusable file costs: the defaults and at most one line, never a stop.
#include "Engine/PlayerSettings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "TestSupport.h"

namespace {

using PlayerSettings::Current;

class PlayerSettingsTest : public ::testing::Test {
protected:
    // The folder the file lives in, under the scratch configuration home.
    std::string Folder() const {
        const std::string file = PlayerSettings::SettingsFilePath();
        return file.substr(0, file.find_last_of('/'));
    }
    void WriteSettings(const std::string& text) const {
        mkdir(Folder().c_str(), 0755);
        TestSupport::WriteFile(PlayerSettings::SettingsFilePath(), text);
    }
    // Runs `step` and returns what it printed.
    template <typename Step>
    static std::string Printed(Step step) {
        testing::internal::CaptureStdout();
        step();
        return testing::internal::GetCapturedStdout();
    }
    static std::string Load() { return Printed(&PlayerSettings::Load); }
    static void ExpectDefaults(const std::string& context) {
        EXPECT_FLOAT_EQ(Current().volume, 1.0f) << context;
        EXPECT_TRUE(Current().fullscreen) << context;
    }
    // One whole line, naming the file or folder a player would go and look at.
    static void ExpectOneLineAbout(const std::string& printed, const std::string& path,
                                   const std::string& context) {
        EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << context << printed;
        EXPECT_EQ(printed.back(), '\n') << context;
        EXPECT_NE(printed.find(path), std::string::npos) << context << printed;
    }

    TestSupport::ScopedConfigHome home;
};

TEST_F(PlayerSettingsTest, ChoicesSurviveARestartAndEverySaveReplacesTheWholeFile) {
    EXPECT_EQ(Printed([] {
                  PlayerSettings::SetVolume(0.35f);
                  PlayerSettings::SetFullscreen(false);
              }),
              "");
    EXPECT_EQ(TestSupport::ListFolder(Folder()), std::vector<std::string>{"settings"})
        << "the atomic write leaves no temporary behind";
    PlayerSettings::Reset();
    EXPECT_EQ(Load(), "");
    EXPECT_NEAR(Current().volume, 0.35f, 1e-4f);
    EXPECT_FALSE(Current().fullscreen);

    // Out of range is clamped before it is kept, and the other choice is written again.
    PlayerSettings::SetVolume(1.7f);
    EXPECT_FLOAT_EQ(Current().volume, 1.0f);
    PlayerSettings::SetVolume(-0.5f);
    PlayerSettings::Reset();
    EXPECT_EQ(Load(), "");
    EXPECT_FLOAT_EQ(Current().volume, 0.0f);
    EXPECT_FALSE(Current().fullscreen);

    // A file that has gone since is a first start: the defaults, and where the game looked.
    ASSERT_EQ(std::remove(PlayerSettings::SettingsFilePath().c_str()), 0);
    ExpectOneLineAbout(Load(), PlayerSettings::SettingsFilePath(), "missing file");
    ExpectDefaults("missing file");
}

TEST_F(PlayerSettingsTest, ADamagedFileGivesTheDefaultsAndOneLine) {
    const std::vector<std::string> damaged = {
        "volume=1.5\n",
        "volume=-0.1\n",
        "volume=loud\n",
        "volume=\n",
        "volume=nan\n",
        "volume=0.5x\n",
        "fullscreen=yes\n",
        "colour=red\n",
        "volume\n",
        std::string(5000, '#'),
        // Half a good file is not trusted either.
        "volume=0.5\nfullscreen=2\n",
    };
    for (const std::string& text : damaged) {
        WriteSettings("volume=0.2\nfullscreen=0\n");
        ASSERT_EQ(Load(), "");
        ASSERT_FALSE(Current().fullscreen);
        WriteSettings(text);
        const std::string context = "file: " + text.substr(0, 40) + "\n";
        ExpectOneLineAbout(Load(), PlayerSettings::SettingsFilePath(), context);
        ExpectDefaults(context);
    }
}

TEST_F(PlayerSettingsTest, AnUnusableFolderCostsOneLineAndTheChoiceLastsTheRun) {
    // The settings "file" is a folder: it cannot be read.
    ASSERT_EQ(mkdir(Folder().c_str(), 0755), 0);
    ASSERT_EQ(mkdir(PlayerSettings::SettingsFilePath().c_str(), 0755), 0);
    ExpectOneLineAbout(Load(), PlayerSettings::SettingsFilePath(), "settings is a folder");
    ExpectDefaults("settings is a folder");
    ExpectOneLineAbout(Printed([] { PlayerSettings::SetVolume(0.4f); }),
                       PlayerSettings::SettingsFilePath(), "saving over a folder");
    EXPECT_FLOAT_EQ(Current().volume, 0.4f);

    // The game's configuration folder is a file: nothing can be read or written under it.
    std::filesystem::remove_all(Folder());
    TestSupport::WriteFile(Folder(), "not a folder");
    ExpectOneLineAbout(Load(), PlayerSettings::SettingsFilePath(), "folder is a file");
    ExpectDefaults("folder is a file");
    ExpectOneLineAbout(Printed([] { PlayerSettings::SetFullscreen(false); }), Folder(),
                       "saving under a file");
    EXPECT_FALSE(Current().fullscreen);
}

}  // namespace
