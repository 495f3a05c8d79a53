#include "Platform/Paths.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "TestSupport.h"

namespace {

TEST(PathsTest, GamePathTextsBecomePathsThisMachineOpens) {
    struct Case {
        const char* game;
        const char* resolved;
    };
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

std::string WorkingDirectory() {
    char buffer[4096];
    return getcwd(buffer, sizeof(buffer)) ? buffer : "";
}

TEST(PathsTest, TheGameStaysInAFolderWithAssetsAndOtherwiseFindsItsData) {
    TestSupport::ScopedWorkingDirectory withAssets;
    ASSERT_EQ(mkdir("Assets", 0755), 0);
    EXPECT_EQ(Platform::EnterDataDirectory(), Platform::DataFolder::kWorkingFolder);
    EXPECT_EQ(WorkingDirectory(), withAssets.Path());

    TestSupport::ScopedWorkingDirectory elsewhere;
    EXPECT_EQ(Platform::EnterDataDirectory(), Platform::DataFolder::kFallback);
    char expected[4096];
    ASSERT_NE(realpath(LOUDMERE_DATA_DIR, expected), nullptr);
    EXPECT_EQ(WorkingDirectory(), expected);
}

}  // namespace
