#include "Platform/Paths.h"

#include <gtest/gtest.h>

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

}  // namespace
