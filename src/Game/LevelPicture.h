#pragma once
// Takes a picture of a whole level for the designer's notes: the game opens on the level
// instead of the splash, nobody touches a key, and once the fade-in is over the camera is
// taken from the players and walked along the level from the players' start to the goal,
// a view at a time at its default zoom (the view of the players side by side, which every
// level's backdrop fills). The views, cut above the highest block (at most a view's
// height), are joined side by side and saved:
//
//     picture: wrote /tmp/soundcheck.bmp (9600 x 1080)
//
// The picture shows the level as it stands before anyone moves: doors closed, rails off.
#include <string>

#include "Engine/Events.h"
#include "Game/LevelRun.h"
#include "Graphics/Screenshot.h"

namespace Game {

class LevelPicture : public LevelRun {
public:
    // The level's file in the data folder; `path` the picture's real path. `written` is
    // set once the picture has been.
    LevelPicture(const std::string& level, const std::string& path, bool* written);

    void Initialize() override;

private:
    bool IsTheLevel(const SceneManagement::Scene& scene) const override;
    void BeforeLevel() override;
    unsigned Begin(const SceneManagement::Scene& level) override;
    bool PlayFrame(int frame) override;
    void End(Ending ending, bool cheated, int frames) override;

    void Frame(SceneManagement::Scene& scene);
    void OnFrameCamera(ApplyCamScreenShake* event);
    void OnLateUpdate(EventSystem::LateUpdateEvent* event);
    void Save();

    std::string level;
    std::string path;
    bool* written;
    int view = -1;        // the view taken this frame; -1 before the first
    int views = 0;        // how many views the level takes; 0 until it is framed
    float left = 0.0f;    // the picture's left edge in the level
    float bottom = 0.0f;  // and its bottom edge
    float share = 1.0f;   // how much of a view the level fills, from the bottom
    GraphicsSystem::Picture picture;
    bool taken = false;
    bool assetsLoaded = false;
};

}  // namespace Game
