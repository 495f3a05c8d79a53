#pragma once
// The collision pass every active scene runs in its physics update.

namespace SceneManagement {
class Scene;
}

namespace Components {

// Every unordered pair of the scene's objects whose collider is set, once, the earlier
// object as A, handed to the collider pair routine.
void PairSceneColliders(SceneManagement::Scene& scene);

}  // namespace Components
