#pragma once
// A fixed pool of small quads spawned at the generator's object, moved and faded in the
// logic update and drawn in one layer pass.
//
// The pool is made once, at construction, and never grows: spawning only recycles
// particles whose life has run out, and when none has, particle 0 is taken over. The
// spawn function rewrites `spawnCount` on every call, so the pool size bounds only the
// very first spawn loop; from then on the spawn function's value is the rate per update.
//
// Both handlers are connected in the constructor, so a generator made during a frame
// spawns and draws from the next one. Generators are built in code by gameplay components,
// never read from scene files, and are not copied with their object.
//
// A texture name with no loaded picture draws plain coloured squares and is said once on
// standard output.
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "Engine/Component.h"
#include "Engine/Events.h"

namespace GraphicsSystem {
class Mesh;
class Shader;
class Texture;
}  // namespace GraphicsSystem

// One quad of a generator's pool. Spawn functions set what their effect needs; the other
// fields keep whatever the particle's previous use left.
struct Particle {
    glm::vec2 position{0.0f, 0.0f};  // world position of the centre
    glm::vec2 velocity{0.0f, 0.0f};  // world units per second
    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 colorDrift{0.0f, 0.0f, 0.0f, 0.0f};  // the colour confetti drifts towards
    float maxLife = 0.0f;
    float life = 0.0f;            // seconds left; 0 or less: the particle is free
    float rotation = 0.0f;        // radians
    glm::vec2 scale{1.0f, 1.0f};  // width and height in world units
    const GraphicsSystem::Texture* texture = nullptr;  // null: the generator's
    int frame = 0;
    float frameTimer = 0.0f;  // seconds left on the current cell
};

class SimpleParticleGenerator : public Components::ComponentTemplate<SimpleParticleGenerator> {
public:
    static constexpr const char* kTypeName = "SimpleParticleGenerator";
    static constexpr int kDefaultLayer = 9;

    // Sets up one particle taken from the pool; must set `spawnCount`, the particles to
    // spawn per update.
    using SpawnFunction = void (*)(Particle& particle, GameObject* owner, int& spawnCount);
    // Changes one live particle after it has moved.
    using UpdateFunction = void (*)(float dt, Particle& particle, GameObject* owner);

    // Attaches to `owner` under `componentName`. A `frameTime` of 0 leaves every particle on
    // cell 0 of its picture. Without a spawn function nothing spawns; without an update
    // function particles only move and age.
    SimpleParticleGenerator(GameObject* owner, int poolSize, float frameTime, SpawnFunction spawn,
                            UpdateFunction update, const std::string& textureName,
                            const std::string& componentName, bool loopFrames = true);
    ~SimpleParticleGenerator() override;

    // An object copied in the editor loses its generators: the gameplay component that
    // made them makes its own on the copy.
    ComponentBase* Clone(GameObject* newOwner) override;

    // Deactivate freezes and hides every particle at once; Activate shows them where they
    // were.
    void Activate();
    void Deactivate();
    // Stopping lets the live particles finish their lives.
    void StartEmitting();
    void StopEmitting();

    void OnLogicUpdate(EventSystem::LogicUpdateEvent* event);
    void Draw(EventSystem::GraphicsUpdateEvent* event);

    // Particles with life left.
    int LiveCount() const;
    // The picture registered under `name`, or null when there is none or its file did not
    // load: such an entry would draw as a black square.
    static const GraphicsSystem::Texture* FindPicture(const std::string& name);

    int layer = kDefaultLayer;
    int frameCount;  // cells of the generator's picture, 0 without one
    float frameTime;
    bool emitting = true, active = true, visible = true, loopFrames;
    int nextFree = 0;  // where the search for a free particle starts
    int poolSize;
    int spawnCount;
    std::string textureName;
    std::vector<Particle> particles;

private:
    Particle& TakeFree();
    void Animate(Particle& particle, float dt) const;
    void DrawParticle(GraphicsSystem::Shader& program, GraphicsSystem::Mesh& quad,
                      const Particle& particle, const glm::mat4& viewProjection) const;

    SpawnFunction spawn;
    UpdateFunction update;
    const GraphicsSystem::Texture* texture = nullptr;
    int shader;
    int mesh;
};
