#include "Physics/Collider.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "Engine/GameObject.h"
#include "Engine/RTTI.h"
#include "Engine/SceneManagement.h"
#include "Engine/Trace.h"
#include "Engine/Transform.h"
#include "Physics/Physics.h"

namespace Components {

namespace {
using Interaction = Collider::Interaction;

constexpr const char* kFile = "Physics\\Collider";
constexpr const char* kBoxTypeName = "Components::Collider::BoxCollider";
constexpr const char* kCircleTypeName = "Components::Collider::CircleCollider";

// Row: group of A, column: group of B. 0 the players, 1 level geometry, 2 objects that
// only report contacts, 3 objects that report and resolve.
constexpr Interaction kGroupTable[Collider::kGroupCount][Collider::kGroupCount] = {
    {Interaction::None, Interaction::Both, Interaction::Notify, Interaction::Both},
    {Interaction::Both, Interaction::None, Interaction::None, Interaction::Both},
    {Interaction::Notify, Interaction::None, Interaction::None, Interaction::Notify},
    {Interaction::Both, Interaction::Both, Interaction::Notify, Interaction::Both},
};

// Built once: a busy level queues two messages per contact, every frame.
const std::string kMessageSource = "Collision System";
const std::string kMessageReason = "Collision occured";

constexpr float kHalf = 0.5f;
// The shape tests round their results by a few units in the last place of the numbers
// involved, and the square of a tiny distance can underflow. A reach wider than the shape by
// a part in 65 536 of its place and size, and by a little more than any such underflow, is
// safely outside every contact the tests can find, yet tight enough to keep a tile's
// neighbours apart anywhere a level can reach.
constexpr float kReachRelativeMargin = 1.0f / 65536.0f;
constexpr float kReachAbsoluteMargin = 1e-18f;
// Two circles with one centre push A straight up: any fixed direction would do, and up
// lifts a body out of whatever it fell into.
constexpr glm::vec2 kCoincidentDirection{0.0f, 1.0f};

RTTI::TypeRegistrar<Collider::BoxCollider> boxType(
    kBoxTypeName, [](RTTI::TypeRegistrar<Collider::BoxCollider>& r) {
        r.Member("dimensions_", &Collider::BoxCollider::dimensions_, "glm::vec2");
    });

RTTI::TypeRegistrar<Collider::CircleCollider> circleType(
    kCircleTypeName, [](RTTI::TypeRegistrar<Collider::CircleCollider>& r) {
        r.Member("radius_", &Collider::CircleCollider::radius_, "float");
    });

// A group outside the table reads back as the file wrote it, but the collider then collides
// with nothing, which a designer cannot see: said as the file is read.
void CheckRead(const Collider& collider, const RTTI::ProblemSink& problems) {
    if (collider.group < 0 || collider.group >= Collider::kGroupCount) {
        problems("group", std::to_string(collider.group) +
                              " is outside the collision groups 0 to " +
                              std::to_string(Collider::kGroupCount - 1) +
                              "; the collider collides with nothing");
    }
}

RTTI::TypeRegistrar<Collider> registrar(Collider::kTypeName, [](RTTI::TypeRegistrar<Collider>& r) {
    r.Component()
        .Check(CheckRead)
        .Member("active_", &Collider::active_, "bool")
        .Member("colliderType_", &Collider::colliderType_, "int")
        .Member("group", &Collider::group, "int")
        .Member("kinematic", &Collider::kinematic, "bool")
        .Member("myBox", &Collider::myBox, kBoxTypeName)
        .Member("myCircle", &Collider::myCircle, kCircleTypeName)
        .Member("static_", &Collider::static_, "bool")
        .Dependency(Transform::kTypeName);
});

struct Contact {
    bool collided = false;
    glm::vec2 separation{0.0f, 0.0f};
};

// The first when its magnitude is smaller, else the second (ties go to the second).
float SmallerMagnitude(float first, float second) {
    return std::abs(first) < std::abs(second) ? first : second;
}

// Boxes that only touch do not collide; otherwise A leaves along the axis of least overlap.
Contact BoxBox(const glm::vec2& a, const glm::vec2& sizeA, const glm::vec2& b,
               const glm::vec2& sizeB) {
    const float topA = a.y + sizeA.y * kHalf;
    const float bottomA = a.y - sizeA.y * kHalf;
    const float rightA = a.x + sizeA.x * kHalf;
    const float leftA = a.x - sizeA.x * kHalf;
    const float topB = b.y + sizeB.y * kHalf;
    const float bottomB = b.y - sizeB.y * kHalf;
    const float rightB = b.x + sizeB.x * kHalf;
    const float leftB = b.x - sizeB.x * kHalf;
    if (leftB > rightA || leftA > rightB || bottomB > topA || bottomA > topB) {
        return {};
    }
    const float dx = SmallerMagnitude(leftB - rightA, rightB - leftA);
    const float dy = SmallerMagnitude(topB - bottomA, bottomB - topA);
    if (dx == 0.0f || dy == 0.0f) {
        return {};
    }
    // Equal overlaps go to the vertical axis, unless dx and dy are the very same number.
    const float least = std::abs(dx) < std::abs(dy) ? dx : dy;
    if (least == dx) {
        return {true, glm::vec2(dx, 0.0f)};
    }
    return {true, glm::vec2(0.0f, dy)};
}

// Circles that only touch do not collide.
Contact CircleCircle(const glm::vec2& a, float radiusA, const glm::vec2& b, float radiusB) {
    const float distance = glm::length(b - a);
    const float sum = radiusA + radiusB;
    if (!(sum > distance)) {
        return {};
    }
    const glm::vec2 direction = distance > 0.0f ? (a - b) / distance : kCoincidentDirection;
    return {true, direction * (sum - distance)};
}

// The translation that moves the circle out of the box. A centre outside the box leaves
// along the line from the box's nearest point; a centre inside it (or on its edge) leaves
// through the nearest face, by the distance to that face plus the radius. Equal distances
// prefer the faces in the order top, bottom, right, left.
Contact CircleOutOfBox(const glm::vec2& centre, float radius, const glm::vec2& box,
                       const glm::vec2& size) {
    const glm::vec2 low = box - size * kHalf;
    const glm::vec2 high = box + size * kHalf;
    const glm::vec2 offset = centre - glm::clamp(centre, low, high);
    const float distanceSquared = glm::dot(offset, offset);
    if (distanceSquared > 0.0f) {
        if (!(distanceSquared < radius * radius)) {
            return {};
        }
        const float distance = std::sqrt(distanceSquared);
        return {true, offset / distance * (radius - distance)};
    }
    struct Face {
        float depth;
        glm::vec2 outward;
    };
    const Face faces[] = {
        {high.y - centre.y, {0.0f, 1.0f}},
        {centre.y - low.y, {0.0f, -1.0f}},
        {high.x - centre.x, {1.0f, 0.0f}},
        {centre.x - low.x, {-1.0f, 0.0f}},
    };
    const Face* nearest = &faces[0];
    for (const Face& face : faces) {
        if (face.depth < nearest->depth) {
            nearest = &face;
        }
    }
    return {true, nearest->outward * (nearest->depth + radius)};
}

EventManager* EventsOf(GameObject* object) {
    return object && object->GetScene() ? &object->GetScene()->GetEventManager() : nullptr;
}

void QueueMessage(GameObject* self, GameObject* other, const Collider::CollisionData& data) {
    if (EventManager* events = EventsOf(self)) {
        events->EMSendMessage(new Collider::CollisionMessage(other, self, data), kMessageSource,
                              kMessageReason);
    }
}

std::string Describe(GameObject* owner) {
    return "Object: " + (owner ? owner->GetName() : std::string("(none)"));
}
}  // namespace

Collider::~Collider() {
    if (GetOwner() && GetOwner()->GetCollider() == this) {
        GetOwner()->SetCollider(nullptr);
    }
}

ComponentBase* Collider::Clone(GameObject* newOwner) {
    auto* copy = new Collider(newOwner);
    copy->callback = callback;
    copy->group = group;
    copy->colliderType_ = colliderType_;
    copy->static_ = static_;
    copy->active_ = active_;
    copy->kinematic = kinematic;
    copy->myCircle = myCircle;
    copy->myBox = myBox;
    return copy;
}

void Collider::OnInitialize() {
    GameObject* owner = GetOwner();
    if (group < 0 || group >= kGroupCount) {
        TraceDebug::ExceptionData(kFile, "OnInitialize",
                                  "Collision group outside the group table, collides with nothing!",
                                  Describe(owner) + ", group: " + std::to_string(group),
                                  TRACE_LINE);
    }
    if (colliderType_ != kCircle && colliderType_ != kBox) {
        TraceDebug::ExceptionData(kFile, "OnInitialize",
                                  "Collider type is neither circle nor box, collides with nothing!",
                                  Describe(owner) + ", type: " + std::to_string(colliderType_),
                                  TRACE_LINE);
    } else if (!HasArea()) {
        TraceDebug::ExceptionData(kFile, "OnInitialize",
                                  "Collider shape has no area, collides with nothing!",
                                  Describe(owner), TRACE_LINE);
    }
    owner->SetCollider(this);
}

Collider::Interaction Collider::GroupInteraction(int groupA, int groupB) {
    if (groupA < 0 || groupA >= kGroupCount || groupB < 0 || groupB >= kGroupCount) {
        return Interaction::None;
    }
    return kGroupTable[groupA][groupB];
}

glm::vec2 Collider::ContactNormal(const glm::vec2& separation) {
    const float length = glm::length(separation);
    return length > 0.0f ? separation / length : glm::vec2(0.0f, 0.0f);
}

float Collider::ContactImpulse(float bounce, float approachSpeed, float inverseMassSum) {
    return inverseMassSum > 0.0f ? -(bounce + 1.0f) * approachSpeed / inverseMassSum : 0.0f;
}

Transform* Collider::GetTransform() const {
    return GetOwner() ? GetOwner()->GetTransform() : nullptr;
}

bool Collider::HasArea() const {
    if (colliderType_ == kBox) {
        return myBox.dimensions_.x > 0.0f && myBox.dimensions_.y > 0.0f;
    }
    return colliderType_ == kCircle && myCircle.radius_ > 0.0f;
}

Collider::Reach Collider::GetReach() const {
    Reach reach;
    Transform* transform = GetTransform();
    if (!active_ || group < 0 || group >= kGroupCount || !HasArea() || !transform) {
        return reach;
    }
    const glm::vec2 centre = transform->GetTranslation();
    const glm::vec2 half =
        colliderType_ == kBox ? myBox.dimensions_ * kHalf : glm::vec2(myCircle.radius_);
    const glm::vec2 margin =
        (glm::abs(centre) + half) * kReachRelativeMargin + glm::vec2(kReachAbsoluteMargin);
    reach.collides = true;
    reach.group = group;
    reach.low = centre - half - margin;
    reach.high = centre + half + margin;
    if (!std::isfinite(reach.low.x) || !std::isfinite(reach.low.y) ||
        !std::isfinite(reach.high.x) || !std::isfinite(reach.high.y)) {
        // A place or size that is not finite can make the shape tests answer anything.
        constexpr float kInfinity = std::numeric_limits<float>::infinity();
        reach.low = glm::vec2(-kInfinity);
        reach.high = glm::vec2(kInfinity);
    }
    return reach;
}

Collider::CollisionData Collider::ShapeTest(Collider& other) {
    CollisionData data;
    data.thisCollider = this;
    data.otherCollider = &other;
    Transform* mine = GetTransform();
    Transform* theirs = other.GetTransform();
    if (!mine || !theirs || !HasArea() || !other.HasArea()) {
        return data;
    }
    const glm::vec2& a = mine->GetTranslation();
    const glm::vec2& b = theirs->GetTranslation();
    Contact contact;
    if (colliderType_ == kBox && other.colliderType_ == kBox) {
        contact = BoxBox(a, myBox.dimensions_, b, other.myBox.dimensions_);
    } else if (colliderType_ == kCircle && other.colliderType_ == kCircle) {
        contact = CircleCircle(a, myCircle.radius_, b, other.myCircle.radius_);
    } else if (colliderType_ == kCircle) {
        contact = CircleOutOfBox(a, myCircle.radius_, b, other.myBox.dimensions_);
    } else {
        contact = CircleOutOfBox(b, other.myCircle.radius_, a, myBox.dimensions_);
        contact.separation = -contact.separation;
    }
    data.collided = contact.collided;
    data.separation = contact.separation;
    return data;
}

// The order of the steps is what gameplay sees; see the header.
bool Collider::Resolve(Collider& other) {
    if (!active_ || !other.active_) {
        return false;
    }
    const Interaction kind = GroupInteraction(group, other.group);
    if (kind == Interaction::None) {
        return false;
    }
    const CollisionData data = ShapeTest(other);
    if (!data.collided) {
        return false;
    }
    if (kind == Interaction::Notify || kind == Interaction::Both) {
        const CollisionData mirror{true, -data.separation, &other, this};
        if (callback) {
            callback(data);
        }
        if (other.callback) {
            other.callback(mirror);
        }
        QueueMessage(GetOwner(), other.GetOwner(), data);
        QueueMessage(other.GetOwner(), GetOwner(), mirror);
    }
    // Read after the callbacks: a callback may clear a switch to let this pair through.
    if ((kind == Interaction::Resolve || kind == Interaction::Both) && kinematic &&
        other.kinematic) {
        Respond(other, data);
    }
    return true;
}

// The whole separation goes to one object (A when it can move, else B); the impulse
// changes the velocities of both movable bodies.
void Collider::Respond(Collider& other, const CollisionData& data) {
    Physics* bodyA = FindBody(GetOwner());
    Physics* bodyB = FindBody(other.GetOwner());
    Transform* transformA = GetTransform();
    Transform* transformB = other.GetTransform();
    if (!bodyA || !bodyB || !transformA || !transformB) {
        return;
    }
    const glm::vec2 positionA = transformA->GetTranslation();
    const glm::vec2 positionB = transformB->GetTranslation();
    const float inverseA = static_ ? 0.0f : bodyA->GetInverseMass();
    const float inverseB = other.static_ ? 0.0f : bodyB->GetInverseMass();
    const glm::vec2 velocityA = bodyA->GetVelocity();
    const glm::vec2 velocityB = bodyB->GetVelocity();
    const float bounce = std::min(bodyA->GetBounce(), bodyB->GetBounce());

    const glm::vec2 normal = ContactNormal(data.separation);
    const float approach = glm::dot(velocityB - velocityA, normal);
    if (approach < 0.0f) {
        return;  // already moving apart: not even the overlap is corrected
    }
    if (static_ && other.static_) {
        return;
    }
    const float impulse = ContactImpulse(bounce, approach, inverseA + inverseB);
    if (!static_) {
        transformA->SetTranslation(positionA + data.separation);
        bodyA->SetVelocity(velocityA - inverseA * impulse * normal);
        if (!other.static_) {
            bodyB->SetVelocity(velocityB + inverseB * impulse * normal);
        }
    } else {
        transformB->SetTranslation(positionB - data.separation);
        bodyB->SetVelocity(velocityB + inverseB * impulse * normal);
    }
}

}  // namespace Components
