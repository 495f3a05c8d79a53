#pragma once
// A block the players can push. Collision resolution moves it and its FrictionComponent
// slows it; this component only marks it with the "Pushable" tag, which puts the guitarist
// into his push state when he walks into it.
#include "Engine/Component.h"

class PushableComponent : public Components::ComponentTemplate<PushableComponent> {
public:
    static constexpr const char* kTypeName = "PushableComponent";
    static constexpr const char* kPushableTag = "Pushable";

    PushableComponent() = default;
    explicit PushableComponent(GameObject* owner) : ComponentTemplate(owner) {}

    ComponentBase* Clone(GameObject* newOwner) override { return new PushableComponent(newOwner); }
    void OnInitialize() override;
};
