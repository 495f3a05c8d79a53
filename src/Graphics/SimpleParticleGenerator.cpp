#include "Graphics/SimpleParticleGenerator.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat2x2.hpp>
#include <glm/mat4x4.hpp>

#include "Engine/Camera.h"
#include "Engine/EventManager.h"
#include "Engine/GameObject.h"
#include "Engine/SceneManagement.h"
#include "Graphics/GraphicsResources.h"
#include "Graphics/Mesh.h"
#include "Graphics/Shader.h"
#include "Graphics/Texture.h"

using GraphicsSystem::kAlphaUniform;
using GraphicsSystem::kBlueUniform;
using GraphicsSystem::kCellOffsetUniform;
using GraphicsSystem::kCellScaleUniform;
using GraphicsSystem::kGreenUniform;
using GraphicsSystem::kRedUniform;
using GraphicsSystem::kSamplerUniform;
using GraphicsSystem::kTransformUniform;

namespace {
// Whether the particle's own rectangle overlaps the camera's. The particle's scale counts
// by size alone: a mirrored particle (negative x) is as wide as any other.
bool InView(const Camera& camera, const Particle& particle) {
    const glm::vec2 distance = glm::vec2(camera.GetCenter()) - particle.position;
    return camera.GetWidth() + std::abs(particle.scale.x) > 2.0f * std::abs(distance.x) &&
           camera.GetHeight() + std::abs(particle.scale.y) > 2.0f * std::abs(distance.y);
}

void SetPicture(const GraphicsSystem::Shader& program, const GraphicsSystem::Texture& picture,
                int frame) {
    program.SetInt(kSamplerUniform, 0);
    picture.Bind();
    program.SetVec2(kCellOffsetUniform, picture.FrameOffset(static_cast<unsigned>(frame)));
    const glm::vec2 cell = picture.FrameScale();
    program.SetMat2(kCellScaleUniform, glm::mat2(cell.x, 0.0f, 0.0f, cell.y));
}
}  // namespace

SimpleParticleGenerator::SimpleParticleGenerator(GameObject* owner, int poolSize, float frameTime,
                                                 SpawnFunction spawn, UpdateFunction update,
                                                 const std::string& textureName,
                                                 const std::string& componentName, bool loopFrames)
    : ComponentTemplate(owner, componentName),
      frameTime(frameTime),
      loopFrames(loopFrames),
      poolSize(std::max(poolSize, 0)),
      spawnCount(this->poolSize),
      textureName(textureName),
      particles(static_cast<size_t>(this->poolSize)),
      spawn(spawn),
      update(update),
      texture(FindPicture(textureName)) {
    frameCount = texture ? static_cast<int>(texture->FrameCount()) : 0;
    shader = texture ? GraphicsResources::kTextureShader : GraphicsResources::kDefaultShader;
    mesh = texture ? GraphicsResources::kTexturedSquare : GraphicsResources::kSquareMesh;
    if (owner && owner->GetScene()) {
        EventManager& events = owner->GetScene()->GetEventManager();
        events.Connect(this, &SimpleParticleGenerator::OnLogicUpdate);
        events.Connect(this, &SimpleParticleGenerator::Draw);
    }
}

SimpleParticleGenerator::~SimpleParticleGenerator() = default;

Components::ComponentBase* SimpleParticleGenerator::Clone(GameObject* /*newOwner*/) {
    return nullptr;
}

void SimpleParticleGenerator::Activate() {
    active = true;
    visible = true;
}

void SimpleParticleGenerator::Deactivate() {
    active = false;
    visible = false;
}

void SimpleParticleGenerator::StartEmitting() {
    emitting = true;
}

void SimpleParticleGenerator::StopEmitting() {
    emitting = false;
}

int SimpleParticleGenerator::LiveCount() const {
    return static_cast<int>(std::count_if(particles.begin(), particles.end(),
                                          [](const Particle& p) { return p.life > 0.0f; }));
}

const GraphicsSystem::Texture* SimpleParticleGenerator::FindPicture(const std::string& name) {
    const GraphicsSystem::Texture* picture = GraphicsResources::GetTexture(name);
    return picture && picture->glName != 0 ? picture : nullptr;
}

// A ring scan from the last slot found: slots free up roughly in the order they were
// taken, so the next free one is usually right there.
Particle& SimpleParticleGenerator::TakeFree() {
    const int size = static_cast<int>(particles.size());
    for (int step = 0; step < size; ++step) {
        const int index = (nextFree + step) % size;
        if (particles[static_cast<size_t>(index)].life <= 0.0f) {
            nextFree = index;
            return particles[static_cast<size_t>(index)];
        }
    }
    nextFree = 0;
    return particles.front();
}

void SimpleParticleGenerator::OnLogicUpdate(EventSystem::LogicUpdateEvent* /*event*/) {
    if (!active) {
        return;
    }
    GameObject* owner = GetOwner();
    const float dt = owner->GetScene()->GetTimeManager().GetDT();
    // No spawns while the scene is paused: the pool would fill with particles that never age.
    if (emitting && dt > 0.0f && spawn && !particles.empty()) {
        // spawnCount is read again before each spawn: the spawn function sets it.
        for (int spawned = 0; spawned < spawnCount; ++spawned) {
            Particle& particle = TakeFree();
            // A reused particle starts its picture from the first cell, shown for a whole
            // frameTime, so every puff grows from the beginning however its slot was last
            // left.
            particle.frame = 0;
            particle.frameTimer = frameTime;
            spawn(particle, owner, spawnCount);
        }
    }
    for (Particle& particle : particles) {
        if (particle.life <= 0.0f) {
            continue;
        }
        particle.life -= dt;
        if (particle.life > 0.0f) {
            particle.position += particle.velocity * dt;
            if (update) {
                update(dt, particle, owner);
            }
        }
    }
}

// Past the last cell a looping particle starts again at cell 0; any other keeps counting
// and is no longer drawn.
void SimpleParticleGenerator::Animate(Particle& particle, float dt) const {
    particle.frameTimer -= dt;
    if (particle.frameTimer < 0.0f) {
        ++particle.frame;
        if (loopFrames && particle.frame >= frameCount) {
            particle.frame = 0;
        }
        particle.frameTimer = frameTime;
    }
}

void SimpleParticleGenerator::Draw(EventSystem::GraphicsUpdateEvent* event) {
    if (event->layer != layer || !visible || !active) {
        return;
    }
    SceneManagement::Scene* scene = GetOwner()->GetScene();
    const float dt = scene->GetTimeManager().GetDT();
    const Camera& camera = scene->GetCamera();
    GraphicsSystem::Shader* program = GraphicsResources::GetShader(shader);
    GraphicsSystem::Mesh* quad = GraphicsResources::GetMesh(mesh);
    if (!texture) {
        GraphicsResources::ReportMissingTexture(textureName,
                                                GraphicsResources::MissingTextureUser::kParticle);
    }
    const glm::mat4 viewProjection = camera.GetProjection() * camera.GetView();

    // The cells step here, once a frame, even for particles off screen, so a particle that
    // comes into view shows the cell its age calls for.
    for (Particle& particle : particles) {
        if (particle.life <= 0.0f) {
            continue;
        }
        if (frameTime > 0.0f) {
            Animate(particle, dt);
        }
        if (program && quad && InView(camera, particle)) {
            DrawParticle(*program, *quad, particle, viewProjection);
        }
    }
}

void SimpleParticleGenerator::DrawParticle(GraphicsSystem::Shader& program,
                                           GraphicsSystem::Mesh& quad, const Particle& particle,
                                           const glm::mat4& viewProjection) const {
    program.Use();
    if (texture) {
        const GraphicsSystem::Texture& picture = particle.texture ? *particle.texture : *texture;
        if (particle.frame >= static_cast<int>(picture.FrameCount())) {
            return;
        }
        SetPicture(program, picture, particle.frame);
    }
    glm::mat4 model = glm::translate(glm::mat4(1.0f), glm::vec3(particle.position, 1.0f));
    model = glm::rotate(model, particle.rotation, glm::vec3(0.0f, 0.0f, 1.0f));
    model = glm::scale(model, glm::vec3(particle.scale, 0.0f));
    program.SetMat4(kTransformUniform, viewProjection * model);
    program.SetFloat(kRedUniform, particle.color.r);
    program.SetFloat(kGreenUniform, particle.color.g);
    program.SetFloat(kBlueUniform, particle.color.b);
    program.SetFloat(kAlphaUniform, particle.color.a);
    quad.Draw(&program);
}
