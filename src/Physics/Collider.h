#pragma once
// An axis-aligned box or a circle on an object, with a collision group and three switches.
//
// Once per frame, after its scene's bodies have been integrated, the scene hands every pair
// of its colliders that may touch to Resolve, in the order of the scene's list (the earlier
// object is A); a pair left out is one Resolve would have ignored. For a pair whose shapes
// overlap and whose groups interact, the order is fixed and gameplay relies on it: A's
// callback, B's callback, then one CollisionMessage queued on each object's own scene
// (delivered after the logic phase), and only then, when the groups call for it and both
// colliders are kinematic, the physical response. So callbacks see positions before the
// response and message handlers see them after it. Shapes ignore the transform's scale and
// rotation: a box is sized by its dimensions alone and always axis-aligned.
#include <functional>

#include <glm/vec2.hpp>

#include "Engine/Component.h"
#include "Engine/Events.h"
#include "Engine/RecycledMemory.h"

namespace Components {

class Transform;

class Collider : public ComponentTemplate<Collider> {
public:
    static constexpr const char* kTypeName = "Components::Collider";
    static constexpr int kCircle = 0;
    static constexpr int kBox = 1;
    static constexpr int kGroupCount = 4;
    static constexpr int kDefaultGroup = 1;

    // What a pair of groups does when their shapes overlap. The group table holds no
    // Resolve entry; the value exists for pairs that would resolve without telling anyone.
    enum class Interaction { None = 0, Resolve = 1, Notify = 2, Both = 3 };

    class CircleCollider {
    public:
        float radius_ = 1.0f;
    };

    class BoxCollider {
    public:
        // Full width and height, centred on the transform's translation.
        glm::vec2 dimensions_{1.0f, 1.0f};
    };

    // Where a collider can touch anything, for the collision pass's broad phase. The box is
    // a little larger than the shape, so that no rounding inside the shape tests reaches past
    // it, and infinite on every side when the place or the size is not finite. A collider
    // that collides with nothing has no reach and the rest of the value is left empty.
    struct Reach {
        bool collides = false;
        int group = 0;
        glm::vec2 low{0.0f, 0.0f};
        glm::vec2 high{0.0f, 0.0f};

        bool operator==(const Reach& other) const {
            return collides == other.collides && group == other.group && low == other.low &&
                   high == other.high;
        }
        bool operator!=(const Reach& other) const { return !(*this == other); }
        // Whether the boxes share a point; an infinite box shares one with every box.
        bool Overlaps(const Reach& other) const {
            return !(high.x < other.low.x || other.high.x < low.x || high.y < other.low.y ||
                     other.high.y < low.y);
        }
    };

    // One contact from one collider's point of view.
    struct CollisionData {
        bool collided = false;
        // Moves this collider's object out of the other: it points from the other object
        // towards this one and is as long as the overlap.
        glm::vec2 separation{0.0f, 0.0f};
        Collider* thisCollider = nullptr;
        Collider* otherCollider = nullptr;
    };

    // Queued on the scene of `target` (this object); `source` is the other object. Two are
    // made for every contact of every frame, so their memory is recycled.
    class CollisionMessage : public EventSystem::MessageTemplate<CollisionMessage>,
                             public EventSystem::RecycledMemory<CollisionMessage> {
    public:
        CollisionMessage(GameObject* other, GameObject* self, const CollisionData& data)
            : MessageTemplate(other, self), data(data), otherObject(other), thisObject(self) {}

        CollisionData data;
        GameObject* otherObject;
        GameObject* thisObject;
    };

    using Callback = std::function<void(CollisionData)>;

    Collider() = default;
    explicit Collider(GameObject* owner) : ComponentTemplate(owner) {}
    ~Collider() override;

    // Copies the callback and every member that scene files carry.
    ComponentBase* Clone(GameObject* newOwner) override;
    // Becomes its object's collider. Reports a group outside the table and a shape without
    // area; such a collider stays as it is and collides with nothing.
    void OnInitialize() override;

    // The group table, symmetric; None for a group outside it.
    static Interaction GroupInteraction(int groupA, int groupB);
    // The contact response's two formulas, shared with the one-way platform. The normal of
    // a zero separation is (0, 0), and with no inverse mass on either side there is no
    // impulse: neither yields NaN.
    static glm::vec2 ContactNormal(const glm::vec2& separation);
    static float ContactImpulse(float bounce, float approachSpeed, float inverseMassSum);

    void SetActive(bool active) { active_ = active; }
    // The pair routine with this collider as A. True when the pair got past its checks
    // (both active, groups that interact, shapes that overlap), so that callbacks, messages
    // or the response may have changed something; false when it changed nothing at all.
    bool Resolve(Collider& other);
    // The shape test from this collider's point of view; not collided for a shape without
    // area, an unknown collider type, or a collider whose object has no transform.
    CollisionData ShapeTest(Collider& other);
    // The owner's transform, or null. Looked up each time, so a transform removed or added
    // after this collider started is seen as it is now.
    Transform* GetTransform() const;
    // Read afresh on every call: the switches, the group, the shape and the place as they
    // are now. Outside its reach no pair with this collider gets past Resolve's checks.
    Reach GetReach() const;

    // Called at once, inside the collision pass, for every contact that produces messages.
    Callback callback;
    int group = kDefaultGroup;
    int colliderType_ = kBox;
    // Never moved by the response; its inverse mass counts as 0.
    bool static_ = false;
    // Scene files set both switches; a collider built in code starts solid and taking part.
    bool active_ = true;
    bool kinematic = true;
    CircleCollider myCircle;
    BoxCollider myBox;

private:
    // Whether the shape has an area: boxes need a positive width and height, circles a
    // positive radius. A collider without one never collides.
    bool HasArea() const;
    void Respond(Collider& other, const CollisionData& data);
};

}  // namespace Components
