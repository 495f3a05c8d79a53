#pragma once
// The closing fade that ends a level, won or lost: an object "Fade" over the whole view
// darkens the level for a while, then pauses it, closes a pause menu if one is open and
// loads the result screen over it.
#include <string>

namespace SceneManagement {
class Scene;
}
class GameObject;

constexpr const char* kFadeObjectName = "Fade";
constexpr float kClosingFadeTime = 1.0f;

// Builds the fade in `scene`; null when a component could not be added.
GameObject* CreateClosingFade(SceneManagement::Scene& scene, const std::string& resultScreen,
                              float seconds = kClosingFadeTime);
