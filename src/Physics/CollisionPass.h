#pragma once
// The collision pass every active scene runs in its physics update.

namespace SceneManagement {
class Scene;
}

namespace Components {

// Every unordered pair of the scene's objects whose collider is set, once, the earlier
// object as A, handed to the collider pair routine in the order of the scene's list. Pairs
// whose colliders cannot touch are left out: the outcome is the same as
// PairSceneCollidersAllPairs', bit for bit, at a fraction of its cost.
void PairSceneColliders(SceneManagement::Scene& scene);

// The same pairs the plain way, each of them handed to the pair routine: what the pass
// above must agree with.
void PairSceneCollidersAllPairs(SceneManagement::Scene& scene);

}  // namespace Components
