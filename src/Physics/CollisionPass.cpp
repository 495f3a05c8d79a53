#include "Physics/CollisionPass.h"

#include "Engine/GameObject.h"
#include "Engine/SceneManagement.h"
#include "Physics/Collider.h"

namespace Components {

// A callback may add objects, so the list is indexed afresh each time and the new ones
// wait for the next frame; removals are deferred to the end of the frame and cannot happen
// here.
void PairSceneColliders(SceneManagement::Scene& scene) {
    std::vector<SceneManagement::ObjectEntry>& objects = scene.GetObjects();
    const size_t count = objects.size();
    for (size_t i = 0; i < count; ++i) {
        GameObject* first = objects[i].object.get();
        Collider* a = first ? first->GetCollider() : nullptr;
        if (!a) {
            continue;
        }
        for (size_t j = i + 1; j < count; ++j) {
            GameObject* second = objects[j].object.get();
            if (Collider* b = second ? second->GetCollider() : nullptr) {
                a->Resolve(*b);
            }
        }
    }
}

}  // namespace Components
