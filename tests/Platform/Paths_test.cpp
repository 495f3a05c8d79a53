/*
 * Checks how game path texts become local paths, and how the game chooses its data folder: the
 * working folder when it holds Assets, otherwise a fallback. It also checks what the game prints
 * when no candidate folder holds Assets. Each test gets its own scratch working folder, and each
 * expected path and message below is built from that folder's path.
 */
#include "Platform/Paths.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Engine/Engine.h"
#include "TestSupport.h"

namespace {

TEST(PathsTest, GamePathTextsBecomePathsThisMachineOpens) {
    struct Case {
        const char* game;
        const char* resolved;
    };
    // Backslashes and runs of separators collapse to one forward slash, while a trailing slash and
    // the empty text are kept as they are. For example, the escaped text
    // Assets\\LoadingAssets\/logo.png becomes Assets/LoadingAssets/logo.png.
    const Case cases[] = {
        {"Assets\\Asset_List", "Assets/Asset_List"},
        {"Assets\\Animations\\Animation_Asset_List", "Assets/Animations/Animation_Asset_List"},
        {"Sounds//x.wav", "Sounds/x.wav"},
        {"Editor//editor.vs", "Editor/editor.vs"},
        {"Shaders\\texture.vs", "Shaders/texture.vs"},
        {"Assets\\\\LoadingAssets\\/logo.png", "Assets/LoadingAssets/logo.png"},
        {"/tmp/loudmere//scenes\\Level1.json", "/tmp/loudmere/scenes/Level1.json"},
        {"//srv/share", "/srv/share"},
        {"MainMenu.json", "MainMenu.json"},
        {"Assets/", "Assets/"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Platform::ResolvePath(c.game), c.resolved) << c.game;
    }
}

// Returns empty when getcwd fails, so the path comparisons then fail instead of reading an unset
// buffer.
std::string WorkingDirectory() {
    char buffer[4096];
    return getcwd(buffer, sizeof(buffer)) ? buffer : "";
}

TEST(PathsTest, TheGameStaysInAFolderWithAssetsAndOtherwiseFindsItsData) {
    TestSupport::ScopedWorkingDirectory withAssets;
    ASSERT_EQ(mkdir("Assets", 0755), 0);
    EXPECT_EQ(Platform::EnterDataDirectory(), Platform::DataFolder::kWorkingFolder);
    EXPECT_EQ(WorkingDirectory(), withAssets.Path());

    // This second scratch folder has no Assets, so the fallback is entered. realpath resolves
    // links in LOUDMERE_DATA_DIR so that it compares equal to what getcwd reports.
    TestSupport::ScopedWorkingDirectory elsewhere;
    EXPECT_EQ(Platform::EnterDataDirectory(), Platform::DataFolder::kFallback);
    char expected[4096];
    ASSERT_NE(realpath(LOUDMERE_DATA_DIR, expected), nullptr);
    EXPECT_EQ(WorkingDirectory(), expected);
}

// Started where no folder holds the game's data, the game says where it looked and ends
// before any window opens, rather than showing an empty window for ever.
TEST(PathsTest, WithNoDataAnywhereTheGameSaysWhereItLookedAndGoesNoFurther) {
    TestSupport::ScopedWorkingDirectory nowhere;
    const std::string installed = nowhere.Path() + "/share/loudmere";
    const std::string source = nowhere.Path() + "/data";
    ASSERT_EQ(mkdir(source.c_str(), 0755), 0);  // a folder, but without Assets

    testing::internal::CaptureStdout();
    EXPECT_FALSE(EnterGameData({installed, source}));
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Game data not found: no Assets folder in " + nowhere.Path() + ", nor in " +
                  installed + ", nor in " + source +
                  ". Start the game from its data folder, or reinstall it.\n");

    // Once source gains Assets, the same call succeeds. The chdir makes sure the message names the
    // scratch folder as the first place looked.
    ASSERT_EQ(mkdir((source + "/Assets").c_str(), 0755), 0);
    ASSERT_EQ(chdir(nowhere.Path().c_str()), 0);
    testing::internal::CaptureStdout();
    EXPECT_TRUE(EnterGameData({installed, source}));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "No Assets folder in " + nowhere.Path() +
                                                          "; reading the game's data from " +
                                                          source + "\n");
}

}  // namespace
