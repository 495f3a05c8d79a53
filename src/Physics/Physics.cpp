/*
 * Moves each body once per physics update. Step adds up the forces queued since the last step,
 * turns the sum into acceleration through the inverse mass, advances velocity, translation and
 * rotation by the frame's dt, then empties the queue. OnInitialize records the starting
 * translation and connects Step to the scene's event manager. FindBody only looks the component up
 * by type name and never inserts one.
 */
#include "Physics/Physics.h"

#include <cmath>
#include <limits>

#include "Engine/GameObject.h"
#include "Engine/RTTI.h"
#include "Engine/SceneManagement.h"
#include "Engine/Trace.h"
#include "Engine/Transform.h"

namespace Components {

namespace {
constexpr const char* kFile = "Physics\\Physics";

RTTI::TypeRegistrar<Physics> registrar(Physics::kTypeName, [](RTTI::TypeRegistrar<Physics>& r) {
    r.Component()
        .Member("acceleration_", &Physics::acceleration_, "glm::vec2")
        .Member("bounce_", &Physics::bounce_, "float")
        .Member("mass_", &Physics::mass_, "float")
        .Member("rotationalVelocity_", &Physics::rotationalVelocity_, "float")
        .Member("velocity_", &Physics::velocity_, "glm::vec2")
        .Dependency(Transform::kTypeName);
});

// Any magnitude below float epsilon (about 1.19e-7) becomes exactly 0: 1e-8 snaps to 0, while 2e-7
// is kept.
float SnapToZero(float value) {
    return std::abs(value) < std::numeric_limits<float>::epsilon() ? 0.0f : value;
}
}  // namespace

Physics::~Physics() = default;

ComponentBase* Physics::Clone(GameObject* newOwner) {
    auto* copy = new Physics(newOwner);
    copy->acceleration_ = acceleration_;
    copy->velocity_ = velocity_;
    copy->rotationalVelocity_ = rotationalVelocity_;
    copy->mass_ = mass_;
    copy->bounce_ = bounce_;
    copy->forces = forces;
    copy->previousTranslation = previousTranslation;
    return copy;
}

void Physics::OnInitialize() {
    // Written as a negated comparison so that a NaN mass is reported too.
    if (!(mass_ > 0.0f)) {
        TraceDebug::ExceptionData(
            kFile, "OnInitialize", "Mass is not positive, the body takes no forces or impulses!",
            "Object: " + GetOwner()->GetName() + ", mass: " + std::to_string(mass_), TRACE_LINE);
    }
    if (Transform* transform = GetOwner()->GetTransform()) {
        previousTranslation = transform->GetTranslation();
    }
    GetOwner()->GetScene()->GetEventManager().Connect(this, &Physics::Step);
}

void Physics::SetVelocity(const glm::vec2& velocity) {
    velocity_ = glm::vec2(SnapToZero(velocity.x), SnapToZero(velocity.y));
}

float Physics::GetInverseMass() const {
    return mass_ > 0.0f ? 1.0f / mass_ : 0.0f;
}

void Physics::Step(EventSystem::PhysicsUpdateEvent* /*event*/) {
    const float dt = GetOwner()->GetScene()->GetTimeManager().GetDT();
    Transform* transform = GetOwner()->GetTransform();
    // Clearing here keeps forces from piling up while the object has no transform.
    if (!transform) {
        forces.clear();
        return;  // a body without a transform has nowhere to move
    }
    previousTranslation = transform->GetTranslation();
    glm::vec2 total(0.0f, 0.0f);
    for (const glm::vec2& force : forces) {
        total += force;
    }
    // Example: mass 2, one force (0, -9.5), dt 0.1 gives acceleration (0, -4.75) and a velocity
    // change of (0, -0.475). The translation then moves by the new velocity times 0.1.
    acceleration_ = total * GetInverseMass();
    velocity_ += acceleration_ * dt;
    transform->SetTranslation(previousTranslation + velocity_ * dt);
    transform->SetRotation(transform->GetRotation() + rotationalVelocity_ * dt);
    forces.clear();
}

Physics* FindBody(GameObject* object) {
    // Built once, so repeated lookups allocate no key string.
    static const std::string key = Physics::kTypeName;
    if (!object) {
        return nullptr;
    }
    const GameObject::ComponentMap& components = object->GetComponents();
    auto found = components.find(key);
    return found == components.end() ? nullptr : static_cast<Physics*>(found->second.get());
}

}  // namespace Components
