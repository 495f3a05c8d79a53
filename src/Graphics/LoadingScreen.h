#pragma once
// The loading screen: a full-window picture and an animated indicator, redrawn by hand
// while the frame loop is blocked in loading (no events are handled meanwhile).
//
// The indicator lives in its own scene, "TEST", which is never entered in the scene map:
// scene management neither updates nor deletes it, and the indicator's handlers are
// called directly. The scene goes at the end of loading.
namespace SceneManagement {
class Scene;
}

namespace GraphicsSystem {

// Loads every listed asset behind the loading screen, then requests the main menu and
// releases the indicator. Called once, at the end of the splash sequence.
void RunLoadingSequence();
// Builds the indicator's scene once; later calls keep the existing one.
void CreateLoadingIndicator();
void DrawLoadingBackground();
// One frame of the loading screen, at most every 50 ms of the tick source: later calls
// within that time return at once. Does nothing before CreateLoadingIndicator.
void RefreshLoadingScreen();

// The indicator's scene, or null before CreateLoadingIndicator.
SceneManagement::Scene* GetLoadingScene();
// Destroys the indicator's scene, if there is one.
void ReleaseLoadingIndicator();

}  // namespace GraphicsSystem
