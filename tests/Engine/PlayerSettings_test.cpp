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

// Line endings from another system's editor, and blank lines, are not damage.
TEST_F(PlayerSettingsTest, WindowsLineEndingsAndBlankLinesAreRead) {
    for (const std::string& text : {
             std::string("volume=0.2500\r\nfullscreen=0\r\n"),
             std::string("\r\nvolume=0.25\r\n\r\nfullscreen=0"),
             std::string("\nfullscreen=0\n\nvolume=0.25\n\n"),
         }) {
        SCOPED_TRACE(testing::PrintToString(text));
        PlayerSettings::Reset();
        WriteSettings(text);
        EXPECT_EQ(Load(), "");
        EXPECT_FLOAT_EQ(Current().volume, 0.25f);
        EXPECT_FALSE(Current().fullscreen);
    }
}

// The report quotes what it found so that a player can recognise it, but a file of junk
// must not be able to ring, recolour or clear the terminal, nor fill it: every byte that
// is not printable ASCII is shown as an escape, and the quote is cut short.
TEST_F(PlayerSettingsTest, WhatADamagedFileShowsIsEscapedAndCutShort) {
    const std::string sixty(60, '#');
    std::string escapes;  // with the \x07 before them, they fill the 60 characters shown
    for (int i = 0; i < 14; ++i) {
        escapes += "\\x9b";
    }
    const struct {
        std::string file;
        std::string shown;
    } cases[] = {
        {"\a\x1b[2Jcolour\n", R"(the line "\x07\x1b[2Jcolour" is not a setting)"},
        {std::string("a\0b\tc\x7f\n", 7), R"(the line "a\x00b\x09c\x7f" is not a setting)"},
        {"volume=\x01\xff\n", R"(the volume "\x01\xff" is not a number from 0 to 1)"},
        {"caf\xc3\xa9=1\n", R"(the line "caf\xc3\xa9=1" is not a setting)"},
        {"path=\"C:\\x\"\n", R"(the line "path=\"C:\\x\"" is not a setting)"},
        {"volume=0.5\r\nfullscreen=2\r\n", R"(the line "fullscreen=2" is not a setting)"},
        {sixty + "\n", "the line \"" + sixty + "\" is not a setting"},
        {sixty + "#\n", "the line \"" + sixty + "\"... is not a setting"},
        {sixty.substr(2) + "\x07\n", "the line \"" + sixty.substr(2) + "\"... is not a setting"},
        {"\a" + std::string(3000, '\x9b') + "\n",
         "the line \"\\x07" + escapes + "\"... is not a setting"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        WriteSettings(c.file);
        const std::string printed = Load();
        EXPECT_EQ(printed, "Settings file " + PlayerSettings::SettingsFilePath() + " is damaged (" +
                               c.shown + "); using the default volume and fullscreen\n");
        ExpectDefaults(c.shown);
    }
}

// The report names the limit the file broke. A file too large to be a settings file is
// not even read past a megabyte.
TEST_F(PlayerSettingsTest, AnOversizedFileIsReportedWithTheLimitItBroke) {
    const struct {
        size_t bytes;
        std::string shown;
    } cases[] = {
        {4096, "is damaged (the line"},
        {4097, "is damaged (it is 4097 bytes, more than the 4096 a settings file can hold)"},
        {1024 * 1024 + 1, "cannot be read (larger than 1 MB)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        WriteSettings(std::string(c.bytes, 'x'));
        const std::string printed = Load();
        ExpectOneLineAbout(printed, PlayerSettings::SettingsFilePath(), c.shown);
        EXPECT_NE(printed.find(c.shown), std::string::npos) << printed;
        ExpectDefaults(c.shown);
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
