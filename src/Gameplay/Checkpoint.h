#pragma once
// A checkpoint: a flag on a pole that both players must touch, at once or one after the
// other. When the second of them has touched it, it lights, once: the flag turns from grey
// to amber with a chime, and the level as it stands at that moment is kept
// (Engine/LevelCheckpoint.h) with both players standing at the flag's foot, at rest. The
// lose screen then offers the level from there ("From the checkpoint").
//
// Touches arrive as collision messages after the logic update and are remembered until the
// flag lights. It lights only while the level is played: not while its time is stopped,
// not once the level is ending, and not in the frame in which a player touched something
// deadly, whose loss would otherwise come back with every restore.
//
// A level read from its file starts with every checkpoint unlit, whatever the file says; a
// level restored from its checkpoint keeps the flags lit that were lit then.
#include "Engine/Component.h"
#include "Engine/Events.h"
#include "Gameplay/SayProblem.h"
#include "Physics/Collider.h"

class Checkpoint : public Components::ComponentTemplate<Checkpoint> {
public:
    static constexpr const char* kTypeName = "Checkpoint";
    static constexpr const char* kFlagTexture = "Checkpoint_Flag";
    // The flag's picture is white; its sprite's colour tints it.
    static constexpr float kUnlitTint[3] = {0.54f, 0.58f, 0.65f};  // steel grey
    static constexpr float kLitTint[3] = {1.0f, 0.71f, 0.0f};      // amber
    static constexpr float kLightVolume = 0.5f;
    // The players stand this far apart at the flag's foot, centred on its pole: side by side
    // without touching, and too far apart for the throw's hint.
    static constexpr float kPlayerSpacing = 1.2f;

    Checkpoint() = default;
    explicit Checkpoint(GameObject* owner) : ComponentTemplate(owner) {}
    ~Checkpoint() override;

    // A copy starts unlit, whatever the source holds.
    ComponentBase* Clone(GameObject* newOwner) override { return new Checkpoint(newOwner); }
    void OnInitialize() override;
    void OnCollision(Components::Collider::CollisionMessage* message);
    void OnLogicUpdate(EventSystem::LogicUpdateEvent* event);

    // Lit for the rest of this try of the level (saved in a kept state, so a restored level
    // has it lit too).
    bool lit = false;
    bool guitaristTouched = false;
    bool drummerTouched = false;

private:
    bool CanLight() const;
    void Light();
    void ShowTint();
    // Keeps the level with both players moved to the flag's foot, then puts them back.
    void KeepLevel();

    ProblemOnce problem;
};
