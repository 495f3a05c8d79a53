#pragma once
// A point-mass body. Forces added during a frame are integrated once, by the next
// physics update, with a semi-implicit Euler step (velocity first, then position with the
// new velocity), and then forgotten.
#include <vector>

#include <glm/vec2.hpp>

#include "Engine/Component.h"
#include "Engine/Events.h"

namespace Components {

class Physics : public ComponentTemplate<Physics> {
public:
    static constexpr const char* kTypeName = "Components::Physics";

    Physics() = default;
    explicit Physics(GameObject* owner) : ComponentTemplate(owner) {}
    ~Physics() override;

    ComponentBase* Clone(GameObject* newOwner) override;
    // Reports a mass that is not positive; such a body keeps it and takes no forces or
    // collision impulses (its inverse mass is 0).
    void OnInitialize() override;

    void AddForce(const glm::vec2& force) { forces.push_back(force); }
    void AddForce(float x, float y) { AddForce(glm::vec2(x, y)); }
    glm::vec2& GetVelocity() { return velocity_; }
    // Components smaller than float epsilon become exactly 0.
    void SetVelocity(const glm::vec2& velocity);
    void SetVelocityX(float x) { velocity_.x = x; }
    void SetVelocityY(float y) { velocity_.y = y; }
    float GetMass() const { return mass_; }
    // 0 for a body without a positive mass: such a body is not moved by forces.
    float GetInverseMass() const;
    float GetBounce() const { return bounce_; }
    const glm::vec2& GetPreviousTranslation() const { return previousTranslation; }

    void Step(EventSystem::PhysicsUpdateEvent* event);

    glm::vec2 acceleration_{0.0f, 0.0f};
    glm::vec2 velocity_{0.0f, 0.0f};
    float rotationalVelocity_ = 0.0f;
    float mass_ = 1.0f;
    float bounce_ = 1.0f;

private:
    std::vector<glm::vec2> forces;
    glm::vec2 previousTranslation{0.0f, 0.0f};
};

// The object's body, or null. Unlike GetComponent it leaves no empty entry behind and
// builds no key string, so code that runs every frame or for every contact can ask.
Physics* FindBody(GameObject* object);

}  // namespace Components
