/*
 * Drives the real game for replay tests. The game's data is linked into the working folder, and
 * the engine starts with its keyboard state read from the fixture's own key array. A scene is then
 * loaded and frames are stepped, with each timeline change applied just before the frame whose
 * number it carries. Tests read back position, velocity, sprite texture and the sound on a slot,
 * or capture a whole frame and count the pixels left at the clear colour. SetUp must come before
 * Load, and Load before Run, Place or the readers, since they all use the scene that Load found.
 */
#include "ReplayHarness.h"

#include <GL/glew.h>
#include <unistd.h>

#include <sstream>

#include <SDL.h>

#include "Audio/SoundEngine.h"
#include "Engine/Camera.h"
#include "Engine/EventManager.h"
#include "Engine/SceneManagement.h"
#include "Engine/Transform.h"
#include "Graphics/AssetLoading.h"
#include "Graphics/Sprite.h"
#include "Physics/Physics.h"
#include "Platform/Audio.h"
#include "TestSupport.h"
#include "UI/MenuTestSupport.h"

namespace Replay {

// Two changes: down before frame `from` and up before frame `to`, so Hold(kA, 3, 7) keeps the key
// down for frames 3 to 6.
Timeline Hold(int key, int from, int to) {
    return {{from, key, true}, {to, key, false}};
}

// Tap(k, 5) presses before frame 5 and releases before frame 6, so exactly one frame sees the key
// down.
Timeline Tap(int key, int at) {
    return Hold(key, at, at + 1);
}

// Appends without sorting; Step scans the whole timeline every frame, so order only matters when
// one frame changes one key twice, and then the later entry wins.
Timeline operator+(Timeline a, const Timeline& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

void ReplayTest::LinkGameData() {
    for (const char* folder : {"Assets", "Shaders", "Sounds", "Editor"}) {
        // symlink fails when the name already exists in the working folder, which fails the test
        // here.
        ASSERT_EQ(symlink((std::string(LOUDMERE_DATA_DIR "/") + folder).c_str(), folder), 0);
    }
}

void ReplayTest::SetUp() {
    LinkGameData();
    Platform::SetKeyboardOverride(keys.data());
    StartGame();
    // Captures stdout only to throw away what asset loading prints; the string from
    // GetCapturedStdout is discarded.
    testing::internal::CaptureStdout();
    GraphicsSystem::LoadAllAssets();
    testing::internal::GetCapturedStdout();
    Frame();
    if (SoundSystem* sound = FindSoundSystem()) {
        sound->SetGroupPaused(SoundSystem::kEffectsGroup, true);
    }
}

void ReplayTest::TearDown() {
    StopGame();
    Platform::SetKeyboardOverride(nullptr);
}

void ReplayTest::UseSceneFile(const std::string& file) {
    const std::string fixture = TestSupport::FixturePath("scenes/" + file);
    const std::string source =
        TestSupport::FileExists(fixture) ? fixture : std::string(LOUDMERE_DATA_DIR "/") + file;
    ASSERT_TRUE(TestSupport::FileExists(source)) << file;
    ASSERT_EQ(symlink(source.c_str(), file.c_str()), 0) << file;
}

SceneManagement::Scene* ReplayTest::Load(const std::string& file) {
    // A file already present in the working folder, such as one linked earlier, is used as it is.
    if (!TestSupport::FileExists(file)) {
        UseSceneFile(file);
    }
    SceneManagement::LoadScene(file, "");
    Frame();
    scene = nullptr;
    // Scans the whole map, so if several scenes share the file name, the last one in map order is
    // kept.
    for (auto& [name, candidate] : SceneManagement::GetSceneMap()) {
        if (candidate && candidate->GetFileName() == file) {
            scene = candidate;
        }
    }
    EXPECT_NE(scene, nullptr) << file << " did not load";
    frame = 0;
    return scene;
}

void ReplayTest::Step(int step, const Timeline& changes) {
    for (const KeyChange& change : changes) {
        // Only changes whose frame equals this step apply, so changes numbered outside 0 to
        // frames-1 of the run are never made.
        if (change.frame == step) {
            SetKey(change.key, change.down);
        }
    }
    Frame();
    ++frame;
}

void ReplayTest::Run(int frames, const Timeline& changes,
                     const std::function<void(int frame)>& watch) {
    // `step` restarts at 0 for each Run, so timelines count from the run's start, while the member
    // `frame` keeps counting from the load.
    for (int step = 0; step < frames; ++step) {
        Step(step, changes);
        if (watch) {
            watch(step);
        }
    }
}

bool ReplayTest::RunUntil(const std::function<bool()>& done, int limit, const Timeline& changes) {
    for (int step = 0; step < limit; ++step) {
        Step(step, changes);
        // Tested after each frame; a limit of 0 runs no frame and returns false.
        if (done()) {
            return true;
        }
    }
    return false;
}

void ReplayTest::PushKey(int key, bool down, bool repeat) {
    SetKey(key, down);
    SDL_Event event{};
    event.key.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat ? 1 : 0;
    // The key values are SDL scancodes, as in Keys, so the cast passes them through unchanged.
    event.key.keysym.scancode = static_cast<SDL_Scancode>(key);
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

void ReplayTest::PointAt(const std::string& sceneName, const std::string& object) {
    SceneManagement::Scene* menu = SceneManagement::FindScene(sceneName);
    ASSERT_NE(menu, nullptr) << sceneName;
    GameObject* found = menu->FindObject(object);
    ASSERT_NE(found, nullptr) << sceneName << " / " << object;
    const glm::vec2 at = found->GetComponent<Components::Transform>()->GetTranslation();
    MenuTestSupport::PointAt(menu->GetCamera(), at.x, at.y);
}

void ReplayTest::Click(const std::string& sceneName, const std::string& object) {
    PointAt(sceneName, object);
    MenuTestSupport::Press();
    Run(1);
    MenuTestSupport::Release();
    Run(1);
}

std::vector<std::string> ReplayTest::SceneNames() {
    std::vector<std::string> names;
    for (auto& [name, candidate] : SceneManagement::GetSceneMap()) {
        if (candidate) {
            names.push_back(name);
        }
    }
    return names;
}

void ReplayTest::Place(const std::string& name, float x, float y) {
    Object(name)->GetTransform()->SetTranslation(x, y);
    if (auto* body = Components::FindBody(Object(name))) {
        // The body's velocity is cleared so that it does not carry motion into the following
        // frame.
        body->velocity_ = {0.0f, 0.0f};
    }
}

std::vector<unsigned char> ReplayTest::WholeView() {
    probe.width = backBuffer[0];
    probe.height = backBuffer[1];
    // Runs in the frame's logic step and widens the viewport to the whole back buffer, so the
    // probe reads every pixel; the saved viewport is restored afterwards.
    probe.onLogic = [this] { glViewport(0, 0, backBuffer[0], backBuffer[1]); };
    probe.ConnectAll();
    Settle();
    Run(1);
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    // Resolved at the end of the next frame, which the probe outlives.
    Disconnect(&probe);
    return probe.pixels;
}

std::string ReplayTest::BarePixels(const std::vector<unsigned char>& view) const {
    // What the window shows where nothing is drawn.
    constexpr GraphicsTestSupport::Colour kClearColour{173, 201, 224};
    int bare = 0;
    std::array<int, 2> first{-1, -1};
    for (int y = 0; y < backBuffer[1]; ++y) {
        for (int x = 0; x < backBuffer[0]; ++x) {
            // The post-increment is 0 only on the first match, so `first` is the leftmost bare
            // pixel of the lowest row, because rows are scanned from y = 0 at the bottom.
            if (PixelOf(view, {x, y}) == kClearColour && bare++ == 0) {
                first = {x, y};
            }
        }
    }
    if (bare == 0) {
        return {};
    }
    const Camera& camera = scene->GetCamera();
    std::ostringstream said;
    said << bare << " pixels show nothing, the first at (" << first[0] << ", " << first[1]
         << ") from the bottom left; the view is " << camera.GetWidth() << " x "
         << camera.GetHeight() << " around (" << camera.GetCenter().x << ", "
         << camera.GetCenter().y << ")";
    return said.str();
}

GameObject* ReplayTest::Object(const std::string& name) const {
    return scene ? scene->FindObject(name) : nullptr;
}

glm::vec2 ReplayTest::Position(const std::string& name) const {
    GameObject* object = Object(name);
    // NaN for a missing object or transform, so any comparison against it fails.
    return object && object->GetTransform() ? object->GetTransform()->GetTranslation()
                                            : glm::vec2(NAN, NAN);
}

glm::vec2 ReplayTest::Velocity(const std::string& name) const {
    Components::Physics* body = Components::FindBody(Object(name));
    return body ? body->GetVelocity() : glm::vec2(NAN, NAN);
}

std::string ReplayTest::Sheet(const std::string& name) const {
    auto* sprite = Get<Components::Sprite>(name);
    return sprite ? sprite->GetTextureName() : std::string();
}

std::string ReplayTest::SoundOn(int slot) const {
    SoundSystem* sound = FindSoundSystem();
    if (!sound) {
        return {};
    }
    Platform::Audio::Sound* playing = nullptr;
    if (sound->GetChannel(slot).GetCurrentSound(&playing) != Platform::Audio::Result::Ok ||
        !playing) {
        return {};
    }
    // "Sounds//Name.wav" -> "Name"
    std::string path = playing->GetPath();
    // With no '/', npos + 1 wraps to 0 and the whole name is kept; with no '.', substr(0, npos)
    // keeps it all as well.
    path = path.substr(path.find_last_of('/') + 1);
    return path.substr(0, path.find_last_of('.'));
}

}  // namespace Replay
