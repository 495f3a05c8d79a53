// The opening of the game on the real engine: the first picture, the logo's drop, its
// animation, the closing, the loading sequence that follows, and the skip by key or click.
//
// The tests run in a scratch folder with tiny pictures and sounds and an asset list of one
// picture, so the loading sequence takes no time. Both sound groups are held paused: a
// sound then stays on its slot, never heard and never ended, and a slot's channel handle
// stays live until something else is started on that slot. The main menu here is a scene
// with one probe component that counts how often a main menu was built.
#include <GL/glew.h>
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "Audio/SoundEngine.h"
#include "Engine/Camera.h"
#include "Engine/EventManager.h"
#include "Engine/GameObject.h"
#include "Engine/GameStateFactory.h"
#include "Engine/InputSystem.h"
#include "Engine/RTTI.h"
#include "Engine/SceneManagement.h"
#include "Engine/Transform.h"
#include "Graphics/Animation.h"
#include "Graphics/AssetLoading.h"
#include "Graphics/LoadingScreen.h"
#include "Graphics/Sprite.h"
#include "GraphicsTestSupport.h"
#include "Platform/Audio.h"
#include "Platform/Keyboard.h"
#include "Platform/Mouse.h"
#include "Platform/Paths.h"
#include "TestSupport.h"
#include "ToneWav.h"
#include "UI/SplashSceneController.h"

namespace {

using Components::Animation;
using Components::Sprite;
using GraphicsTestSupport::Colour;

constexpr const char* kPictureObject = "Picture";
constexpr const char* kMainMenuScene = "MainMenu";
constexpr int kSkipKey = 44;  // Space
constexpr float kFrameSeconds = 0.016f;
constexpr int kMusicSlot = 0;
constexpr int kStartMusicSlot = 4;
constexpr Colour kLoadingScreen{40, 60, 200};

// Counts the main menus built: one per loading sequence run.
int menusBuilt = 0;

class MenuProbe : public Components::ComponentTemplate<MenuProbe> {
public:
    static constexpr const char* kTypeName = "SplashTest::MenuProbe";
    MenuProbe() = default;
    explicit MenuProbe(GameObject* owner) : ComponentTemplate(owner) {}
    ComponentBase* Clone(GameObject* newOwner) override { return new MenuProbe(newOwner); }
    void OnInitialize() override { ++menusBuilt; }
};
const RTTI::TypeRegistrar<MenuProbe> menuProbeType(MenuProbe::kTypeName,
                                                   [](RTTI::TypeRegistrar<MenuProbe>& r) {
                                                       r.Component();
                                                   });

// What the splash shows after one frame.
struct Snapshot {
    bool present = false;  // the splash scene is still there
    float timer = NAN;
    float closingTimer = NAN;
    bool closing = false;
    bool started = false;  // the sprayed logo's animation
    float pictureAlpha = NAN;
    glm::vec2 logoAt{NAN, NAN};
    float logoAlpha = NAN;
    unsigned logoCell = 0;
    float finishedAlpha = NAN;
};

// The splash scene's file: the controller's object with the first picture as its sprite,
// or without one. The picture is small: filling the view would double the time the
// software renderer takes for a frame.
std::string SplashSceneFile(float sceneTime, bool withSprite) {
    std::string picture = R"("Components::Transform": {"scale_": {"x": "2", "y": "1"}},)";
    if (withSprite) {
        picture += R"("Components::Sprite": {"layer": "1", "texture": "HalvernLogo"},)";
    }
    picture += R"("SplashSceneController": {"SceneTime": ")" + std::to_string(sceneTime) + R"("})";
    return R"({"Scene Name": "Splash", ")" + std::string(kPictureObject) + R"(": {)" + picture +
           "}}";
}

class SplashTest : public GraphicsTestSupport::GameOnScreenTest {
protected:
    void SetUp() override {
        SplashSceneController::ForgetSprayCan();
        GraphicsSystem::assetsLoaded = false;
        menusBuilt = 0;
        ASSERT_TRUE(GraphicsTestSupport::LinkGameShaders());
        WriteData();
        // The game's first state loads this at start-up; the tests load their own splash.
        TestSupport::WriteFile(GameStateClasses::kSplashSceneFile, R"({"Scene Name": "Empty"})");
        Platform::SetKeyboardOverride(keys.data());
        StartGame([this] { probe.ConnectAll(); });
        // The whole view in the back buffer (see Sprite_test.cpp); the probe reads it only
        // when given its size.
        glViewport(0, 0, backBuffer[0], backBuffer[1]);
        glGetIntegerv(GL_VIEWPORT, viewport.data());
        SoundSystem* sound = FindSoundSystem();
        ASSERT_NE(sound, nullptr);
        sound->SetGroupPaused(SoundSystem::kEffectsGroup, true);
        sound->SetGroupPaused(SoundSystem::kMusicGroup, true);
        Frame();
    }

    void TearDown() override {
        Disconnect(&probe);
        // Outside any frame, as the loading screen asks.
        GraphicsSystem::ReleaseLoadingIndicator();
        StopGame();
        Platform::SetKeyboardOverride(nullptr);
        GraphicsSystem::assetsLoaded = false;
        SplashSceneController::ForgetSprayCan();
    }

    // The sounds the splash plays, tiny pictures, an asset list of one and the main menu.
    static void WriteData() {
        ASSERT_EQ(mkdir("Sounds", 0755), 0);
        const std::string tone = AudioTestSupport::SineWav(4410, 8000);
        for (const SoundFile& file : kSoundFiles) {
            const std::string name = file.name;
            const std::string path = Platform::ResolvePath(SoundFilePath(file));
            if (name == SoundNames::kMusicFunkTheme) {
                TestSupport::WriteFile(
                    path,
                    TestSupport::ReadFile(TestSupport::FixturePath("audio/tone_441hz_100ms.ogg")));
            } else if (name == SoundNames::kMusicStartGame || name == SoundNames::kSprayCan) {
                TestSupport::WriteFile(path, tone);
            }
        }
        const Colour grey{90, 90, 90};
        ASSERT_TRUE(GraphicsTestSupport::WriteCells("Assets/LoadingAssets/QV_Logo.png",
                                                    std::vector<Colour>(24, grey), 2));
        for (const char* still : {"LoadingAssets/QV_LogoAfter", "LoadingAssets/QV_LogoTransparent",
                                  "LoadingAssets/Loading", "Tile"}) {
            ASSERT_TRUE(GraphicsTestSupport::WriteCells(std::string("Assets/") + still + ".png",
                                                        {grey}, 2));
        }
        ASSERT_TRUE(GraphicsTestSupport::WriteCells("Assets/LoadingAssets/splashscreen_Final.png",
                                                    {kLoadingScreen}, 2));
        TestSupport::WriteFile("Assets/Asset_List", "Tile.png\n");
        std::filesystem::create_directories("Assets/Animations");
        TestSupport::WriteFile("Assets/Animations/Animation_Asset_List", "");
        TestSupport::WriteFile("MainMenu.json",
                               std::string(R"({"Scene Name": "MainMenu", "Probe": {")") +
                                   MenuProbe::kTypeName + R"(": {}}})");
    }

    // Loads the splash as the game's first state does and runs the frame that loads it;
    // the controller's first update comes with the next frame.
    void LoadSplash(float sceneTime, bool withSprite = true) {
        TestSupport::WriteFile(GameStateClasses::kSplashSceneFile,
                               SplashSceneFile(sceneTime, withSprite));
        SceneManagement::LoadScene(GameStateClasses::kSplashSceneFile,
                                   GameStateClasses::kSplashSceneName);
        Frame();
        ASSERT_NE(Controller(), nullptr);
    }

    static SceneManagement::Scene* Splash() {
        return SceneManagement::FindScene(GameStateClasses::kSplashSceneName);
    }
    static GameObject* SplashObject(const std::string& name) {
        SceneManagement::Scene* scene = Splash();
        return scene ? scene->FindObject(name) : nullptr;
    }
    static SplashSceneController* Controller() {
        GameObject* picture = SplashObject(kPictureObject);
        return picture ? picture->GetComponent<SplashSceneController>() : nullptr;
    }
    static GameObject* Logo() { return SplashObject(SplashSceneController::kLogoObjectName); }
    static Animation* LogoAnimation() { return Logo()->GetComponent<Animation>(); }

    static Snapshot Take() {
        Snapshot s;
        SplashSceneController* controller = Controller();
        if (!controller) {
            return s;
        }
        s.present = true;
        s.timer = controller->GetTimer();
        s.closingTimer = controller->GetClosingTimer();
        s.closing = controller->IsClosing();
        s.started = controller->IsLogoAnimationStarted();
        if (auto* picture = SplashObject(kPictureObject)->GetComponent<Sprite>()) {
            s.pictureAlpha = picture->shaderColors.a;
        }
        GameObject* logo = Logo();
        s.logoAt = logo->GetTransform()->GetTranslation();
        s.logoAlpha = logo->GetComponent<Sprite>()->shaderColors.a;
        s.logoCell = logo->GetComponent<Sprite>()->frameIndex;
        s.finishedAlpha = SplashObject(SplashSceneController::kFinishedLogoObjectName)
                              ->GetComponent<Sprite>()
                              ->shaderColors.a;
        return s;
    }

    Snapshot Step() {
        Frame();
        return Take();
    }

    // Frames until the splash scene is gone (the last snapshot is the first without it).
    std::vector<Snapshot> RunToTheEnd(int limit) {
        std::vector<Snapshot> run;
        while (static_cast<int>(run.size()) < limit && (run.empty() || run.back().present)) {
            run.push_back(Step());
        }
        return run;
    }

    // The name of the sound a slot last started, while its channel lives; empty otherwise.
    static std::string SoundOn(int slot) { return SoundName(FindSoundSystem()->GetChannel(slot)); }
    static std::string SoundName(const Platform::Audio::Channel& channel) {
        Platform::Audio::Sound* playing = nullptr;
        if (channel.GetCurrentSound(&playing) != Platform::Audio::Result::Ok || !playing) {
            return {};
        }
        std::string path = playing->GetPath();
        path = path.substr(path.find_last_of('/') + 1);
        return path.substr(0, path.find_last_of('.'));
    }

    // What every way out of the splash leaves behind: its scene gone, the menu music
    // looping, the assets loaded and one main menu.
    void ExpectClosedIntoTheMainMenu() {
        EXPECT_EQ(Splash(), nullptr);
        EXPECT_TRUE(GraphicsSystem::assetsLoaded);
        EXPECT_NE(SceneManagement::FindScene(kMainMenuScene), nullptr);
        EXPECT_EQ(menusBuilt, 1) << "the loading sequence ran once";
        const Platform::Audio::Channel music = FindSoundSystem()->GetChannel(kMusicSlot);
        EXPECT_EQ(SoundName(music), SoundNames::kMusicFunkTheme);
        int loopCount = 0;
        music.GetLoopCount(&loopCount);
        EXPECT_EQ(loopCount, -1) << "the menu music plays on for as long as the menus show";
        float volume = 0.0f;
        music.GetVolume(&volume);
        EXPECT_FLOAT_EQ(volume, 0.2f);
        Platform::Audio::ChannelGroup* group = nullptr;
        music.GetChannelGroup(&group);
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->GetName(), SoundSystem::kMusicGroupName);
    }

    std::array<uint8_t, Platform::kKeyboardStateSize> keys{};
    GraphicsTestSupport::FrameProbe probe;
};

TEST_F(SplashTest, TheFirstPictureHoldsForTwoSecondsThenFadesWithTheTimer) {
    LoadSplash(10.0f);
    EXPECT_EQ(SoundOn(kStartMusicSlot), SoundNames::kMusicStartGame);
    std::vector<Snapshot> run;
    while (run.empty() || run.back().timer > 0.0f) {
        ASSERT_LT(run.size(), 700u);
        run.push_back(Step());
        if (run.back().timer > 0.0f) {
            EXPECT_EQ(SoundOn(kMusicSlot), "") << "nothing on the music slot before the logo";
        }
    }
    const Snapshot logoStep = run.back();
    run.pop_back();
    const Snapshot* nearEight = &run.front();
    const Snapshot* nearFour = &run.front();
    for (const Snapshot& s : run) {
        if (s.timer > 8.0f) {
            EXPECT_EQ(s.pictureAlpha, 1.0f) << "untouched at timer " << s.timer;
        } else if (s.timer > 0.0f) {
            EXPECT_NEAR(s.pictureAlpha, 1.25f * s.timer / 10.0f, 1e-6f) << s.timer;
        }
        EXPECT_EQ(s.logoAt.y, 12.0f) << "the logo waits above the view at timer " << s.timer;
        nearEight = std::abs(s.timer - 8.0f) < std::abs(nearEight->timer - 8.0f) ? &s : nearEight;
        nearFour = std::abs(s.timer - 4.0f) < std::abs(nearFour->timer - 4.0f) ? &s : nearFour;
    }
    EXPECT_NEAR(nearEight->pictureAlpha, 1.0f, 0.002f);
    EXPECT_NEAR(nearFour->pictureAlpha, 0.5f, 0.002f);
    EXPECT_NEAR(run.size() * kFrameSeconds, 10.0f, kFrameSeconds);

    // The logo step starts: the picture has faded out, the logo drops, the spray can sounds.
    EXPECT_LT(logoStep.pictureAlpha, 0.003f);
    EXPECT_FLOAT_EQ(logoStep.logoAt.y, 12.0f - 0.1f);
    EXPECT_EQ(SoundOn(kMusicSlot), SoundNames::kSprayCan);
}

TEST_F(SplashTest, ALogoSteppingBelowTheOriginIsPutOnItAndItsAnimationStartsAnUpdateLater) {
    LoadSplash(0.0f);
    Logo()->GetTransform()->SetTranslation(3.0f, 0.05f);
    const Snapshot below = Step();
    EXPECT_FLOAT_EQ(below.logoAt.x, 3.0f);
    EXPECT_FLOAT_EQ(below.logoAt.y, 0.05f - 0.1f);
    EXPECT_FALSE(below.started);
    const Snapshot snapped = Step();
    EXPECT_EQ(snapped.logoAt, glm::vec2(0.0f, 0.0f));
    EXPECT_FALSE(snapped.started);
    const Snapshot started = Step();
    EXPECT_EQ(started.logoAt, glm::vec2(0.0f, 0.0f));
    EXPECT_TRUE(started.started);
    const Animation* animation = LogoAnimation();
    EXPECT_TRUE(animation->isRunning_);
    EXPECT_FALSE(animation->isLooping_);
    EXPECT_EQ(animation->frameCount_, 22u);
    EXPECT_FLOAT_EQ(animation->frameDuration_, 0.17f);
}

// The whole sequence after the first picture, frame by frame; also with a controller
// object that has no sprite and with every logo picture missing, which changes nothing of
// its timing.
class SplashSequenceTest : public SplashTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SplashSequenceTest, TheLogoDropsIsSprayedAndHandsOverToTheFinishedLogoForFourSeconds) {
    const bool complete = GetParam();
    if (!complete) {
        for (const char* picture : {"QV_Logo", "QV_LogoAfter", "QV_LogoTransparent"}) {
            ASSERT_EQ(
                std::remove((std::string("Assets/LoadingAssets/") + picture + ".png").c_str()), 0);
        }
        testing::internal::CaptureStdout();
    }
    LoadSplash(0.0f, complete);
    const std::vector<Snapshot> run = RunToTheEnd(700);
    if (!complete) {
        const std::string said = testing::internal::GetCapturedStdout();
        for (const char* picture : {"QV_Logo.png", "QV_LogoAfter.png", "QV_LogoTransparent.png"}) {
            EXPECT_NE(said.find(std::string("Error while loading texture: "
                                            "Assets\\LoadingAssets\\") +
                                picture),
                      std::string::npos)
                << said;
        }
    }
    ASSERT_FALSE(run.back().present);

    auto first = [&](const std::function<bool(const Snapshot&)>& holds) {
        return static_cast<int>(std::find_if(run.begin(), run.end(), holds) - run.begin());
    };
    const int landed = first([](const Snapshot& s) { return s.started; });
    const int closing = first([](const Snapshot& s) { return s.closing; });
    const int closed = static_cast<int>(run.size()) - 1;

    // The drop: 6.25 a second (0.1 a frame) from 12, onto the origin, about two seconds.
    for (int i = 1; i < landed; ++i) {
        const float step = run[i - 1].logoAt.y - run[i].logoAt.y;
        if (run[i - 1].logoAt.y > 0.0f) {
            EXPECT_NEAR(step, 0.1f, 1e-5f) << i;
        }
        EXPECT_EQ(run[i].logoAt.x, 0.0f) << i;
    }
    EXPECT_GE(landed, 120);
    EXPECT_LE(landed, 123);

    // The animation: 22 cells in order, 0.17 s each, then the finished logo shows and the
    // sprayed one fades.
    std::vector<unsigned> cells;
    for (int i = landed; i < closing; ++i) {
        EXPECT_EQ(run[i].logoAt, glm::vec2(0.0f, 0.0f)) << i;
        if (cells.empty() || cells.back() != run[i].logoCell) {
            cells.push_back(run[i].logoCell);
        }
        EXPECT_EQ(run[i].finishedAlpha, 0.0f) << i;
    }
    std::vector<unsigned> expectedCells(22);
    for (unsigned cell = 0; cell < expectedCells.size(); ++cell) {
        expectedCells[cell] = cell;
    }
    EXPECT_EQ(cells, expectedCells);
    const float animationSeconds = (closing - landed) * kFrameSeconds;
    EXPECT_NEAR(animationSeconds, 22 * 0.17f, 2 * kFrameSeconds);

    for (int i = closing; i < closed; ++i) {
        EXPECT_EQ(run[i].finishedAlpha, 1.0f) << i;
        EXPECT_NEAR(run[i].logoAlpha, std::max(0.0f, 1.0f - 0.01f * (i - closing + 1)), 1e-4f) << i;
    }
    EXPECT_NEAR((closed - closing) * kFrameSeconds, 4.0f, kFrameSeconds);
    EXPECT_LE(run[closed - 1].closingTimer, 0.0f) << "closed in the first update that found it out";
    EXPECT_GT(run[closed - 2].closingTimer, 0.0f);

    ExpectClosedIntoTheMainMenu();
    Frame();
    EXPECT_EQ(menusBuilt, 1);
}

INSTANTIATE_TEST_SUITE_P(CompleteAndWithoutPictures, SplashSequenceTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Complete" : "NoSpriteNoLogoPictures";
                         });

TEST_F(SplashTest, TheSprayCanSoundsOncePerRunEvenWhenTheSplashLoadsAgain) {
    LoadSplash(0.0f);
    Frame();
    const Platform::Audio::Channel spray = FindSoundSystem()->GetChannel(kMusicSlot);
    ASSERT_EQ(SoundName(spray), SoundNames::kSprayCan);
    for (int frame = 0; frame < 30; ++frame) {
        Frame();
    }
    EXPECT_EQ(SoundName(spray), SoundNames::kSprayCan) << "started once, not every update";

    LoadSplash(0.0f);
    for (int frame = 0; frame < 30; ++frame) {
        Frame();
    }
    EXPECT_GT(Logo()->GetTransform()->GetTranslation().y, 0.0f) << "the new logo drops";
    EXPECT_LT(Logo()->GetTransform()->GetTranslation().y, 12.0f);
    EXPECT_EQ(SoundName(spray), SoundNames::kSprayCan) << "the second splash plays none";
}

// A key or a click closes the splash at once, as its own closing would; the spray can
// stays due when the logo had not come yet, which a second splash then shows.
struct SkipCase {
    const char* name;
    float sceneTime;
    int skipUpdate;
    bool click;
    bool sprayCanPlayed;
};

void PrintTo(const SkipCase& c, std::ostream* out) {
    *out << c.name;
}

class SplashSkipTest : public SplashTest, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(SplashSkipTest, ClosesIntoTheLoadingSequenceAtOnce) {
    const SkipCase& c = GetParam();
    LoadSplash(c.sceneTime);
    for (int update = 0; update < c.skipUpdate; ++update) {
        Frame();
    }
    ASSERT_NE(Splash(), nullptr);
    if (c.click) {
        Platform::SetMouseOverride(600, 300);
        Platform::PressMouseButton(Platform::MouseButton::kLeft);
        Frame();
        ASSERT_NE(Splash(), nullptr) << "a click ends when the button comes up";
        Platform::ReleaseMouseButton(Platform::MouseButton::kLeft);
    } else {
        keys[kSkipKey] = 1;
    }
    const std::array<int, 2> centre = ToPixel(Splash()->GetCamera(), 0.0f, 0.0f);
    probe.width = backBuffer[0];
    probe.height = backBuffer[1];
    Frame();
    EXPECT_EQ(PixelOf(probe.pixels, centre), kLoadingScreen)
        << "the frame that closes the splash keeps the loading screen";
    ExpectClosedIntoTheMainMenu();
    EXPECT_FALSE(InputHandling::InputSystem::GetMouseClick(nullptr, nullptr) ||
                 InputHandling::InputSystem::IsMouseReleased())
        << "no part of the click is left for the menu";

    LoadSplash(0.0f);
    Frame();
    EXPECT_EQ(SoundOn(kMusicSlot),
              c.sprayCanPlayed ? SoundNames::kMusicFunkTheme : SoundNames::kSprayCan);
}

INSTANTIATE_TEST_SUITE_P(
    KeysAndClicks, SplashSkipTest,
    ::testing::Values(SkipCase{"KeyOnTheFirstPicture", 10.0f, 5, false, false},
                      SkipCase{"ClickOnTheFirstPicture", 10.0f, 5, true, false},
                      SkipCase{"KeyWhileTheLogoDrops", 0.0f, 10, false, true},
                      SkipCase{"ClickWhileTheLogoDrops", 0.0f, 10, true, true}),
    [](const ::testing::TestParamInfo<SkipCase>& info) { return info.param.name; });

// Two ways to ask twice: a key in the very update that closes the splash anyway, and more
// presses in the frames after it.
TEST_F(SplashTest, TheLoadingSequenceRunsOnceHoweverOftenItIsAskedFor) {
    LoadSplash(0.0f);
    Logo()->GetTransform()->SetTranslation(0.0f, 0.0f);
    Snapshot s = Step();
    ASSERT_TRUE(s.started);
    LogoAnimation()->SetFrameIndex(21);
    // Up to the update before the one that closes.
    for (int frame = 0; !s.closing || s.closingTimer > 0.0f; ++frame) {
        ASSERT_LT(frame, 600);
        s = Step();
        ASSERT_TRUE(s.present);
    }
    keys[kSkipKey] = 1;
    Frame();
    ExpectClosedIntoTheMainMenu();
    keys[kSkipKey] = 0;
    Frame();
    keys[kSkipKey] = 1;
    Platform::PressMouseButton(Platform::MouseButton::kLeft);
    Platform::ReleaseMouseButton(Platform::MouseButton::kLeft);
    Frame();
    Frame();
    EXPECT_EQ(menusBuilt, 1);
}

// The opening keeps time with the clock on the wall, whatever the frame rate: a machine too
// busy for 30 frames a second, whose steps the game caps, still sees it end on time.
class SplashPaceTest : public SplashTest, public ::testing::WithParamInterface<uint32_t> {};

TEST_P(SplashPaceTest, TheWholeOpeningLastsAsLongAtAnyFrameRate) {
    const uint32_t frameMs = GetParam();
    LoadSplash(10.0f);
    const uint32_t start = clock.GetTicks();
    int frames = 0;
    while (Splash() && frames < 2000) {
        clock.Advance(frameMs - kFrameMs);  // Frame() adds the other 16 ms
        Frame();
        ++frames;
    }
    ASSERT_EQ(Splash(), nullptr) << "still open after " << frames << " frames";
    // The first picture for 10 s, the drop for 1.92 s, the spray for 22 x 0.17 s and the
    // finished logo for 4 s: a little under 20 s, give or take a frame at each stage.
    const float seconds = static_cast<float>(clock.GetTicks() - start) / 1000.0f;
    EXPECT_NEAR(seconds, 10.0f + 1.92f + 22 * 0.17f + 4.0f, 4 * frameMs / 1000.0f) << frameMs;
    ExpectClosedIntoTheMainMenu();
}

INSTANTIATE_TEST_SUITE_P(FifteenAndSixtyFramesASecond, SplashPaceTest, ::testing::Values(67u, 16u),
                         [](const ::testing::TestParamInfo<uint32_t>& info) {
                             return std::to_string(info.param) + "ms";
                         });

// Nothing has gone through the input loop yet, and the press is a tap that began and ended
// between two frames: the keyboard's state never shows it, only its events.
TEST_F(SplashTest, TheVeryFirstKeyOfARunSkipsItEvenAsATapBetweenTwoFrames) {
    InputHandling::InputSystem::ResetState();
    LoadSplash(10.0f);
    Frame();
    ASSERT_NE(Splash(), nullptr);
    Platform::SetKeyboardOverride(nullptr);  // the keyboard as the player has it
    Platform::PushKeyEvent(kSkipKey, true);
    Platform::PushKeyEvent(kSkipKey, false);
    Frame();
    ExpectClosedIntoTheMainMenu();
}

// The game's own splash scene, as the game's first state loads it: the studio picture
// fills the view, and at the end the finished logo shows on a black card.
class RealSplashTest : public GraphicsTestSupport::GameOnScreenTest {
protected:
    void SetUp() override {
        for (const char* data : {"Assets", "Shaders", "SplashScene.json"}) {
            ASSERT_EQ(symlink((std::string(LOUDMERE_DATA_DIR "/") + data).c_str(), data), 0);
        }
        StartGame([this] { probe.ConnectAll(); });
        glViewport(0, 0, backBuffer[0], backBuffer[1]);
        glGetIntegerv(GL_VIEWPORT, viewport.data());
        probe.width = backBuffer[0];
        probe.height = backBuffer[1];
    }
    void TearDown() override {
        Disconnect(&probe);
        StopGame();
        SplashSceneController::ForgetSprayCan();
    }

    // The view's centre and its four corners, a pixel inside.
    std::vector<Colour> CentreAndCorners(const Camera& view) const {
        const float x = view.GetWidth() / 2.0f - 0.02f;
        const float y = view.GetHeight() / 2.0f - 0.02f;
        std::vector<Colour> seen;
        for (const glm::vec2& at : {glm::vec2(0.0f, 0.0f), glm::vec2(-x, -y), glm::vec2(x, -y),
                                    glm::vec2(-x, y), glm::vec2(x, y)}) {
            seen.push_back(PixelOf(probe.pixels, ToPixel(view, at.x, at.y)));
        }
        return seen;
    }

    GraphicsTestSupport::FrameProbe probe;
};

TEST_F(RealSplashTest, TheStudioPictureFillsTheViewAndTheFinishedLogoEndsOnBlack) {
    SceneManagement::Scene* splash = SceneManagement::FindScene(GameStateClasses::kSplashSceneName);
    ASSERT_NE(splash, nullptr);
    SplashSceneController* controller = nullptr;
    for (SceneManagement::ObjectEntry& entry : splash->GetObjects()) {
        if (auto* found = entry.object->GetComponent<SplashSceneController>()) {
            controller = found;
        }
    }
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->SceneTime, 10.0f);
    auto* picture = controller->GetOwner()->GetComponent<Sprite>();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetTextureName(), "HalvernLogo");

    const Colour sky{173, 201, 224};
    const Colour black{0, 0, 0};
    Frame();
    for (const Colour& c : CentreAndCorners(splash->GetCamera())) {
        EXPECT_FALSE(c == sky) << c << ": the picture covers the whole view";
        EXPECT_FALSE(c == black) << c;
    }

    // The end of the sequence: the picture faded, the sprayed logo faded off the finished one.
    picture->SetAlpha(0.0f);
    splash->FindObject(SplashSceneController::kLogoObjectName)
        ->GetComponent<Sprite>()
        ->SetAlpha(0.0f);
    splash->FindObject(SplashSceneController::kFinishedLogoObjectName)
        ->GetComponent<Sprite>()
        ->SetAlpha(1.0f);
    Frame();
    const std::vector<Colour> end = CentreAndCorners(splash->GetCamera());
    EXPECT_FALSE(end[0] == black) << "the finished logo draws over the backdrop";
    EXPECT_FALSE(end[0] == sky) << end[0];
    for (size_t corner = 1; corner < end.size(); ++corner) {
        EXPECT_EQ(end[corner], black) << corner;
    }
}

}  // namespace
