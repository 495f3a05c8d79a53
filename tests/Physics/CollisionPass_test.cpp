/*
 * Checks that the broad-phase collision pass, PairSceneColliders, sends the same collision
 * messages in the same order as the all-pairs loop, PairSceneCollidersAllPairs, and leaves every
 * object in the same state. The first test builds two scenes from one seed with RandomLevel and
 * attaches a ContactLog to each. Every frame it runs both passes, resolves the queued messages,
 * compares the logs and the StateOf snapshots line by line with FirstDifference, then drifts the
 * bodies so the next pass sees new positions. The second test uses a small hand-built level whose
 * collisions move objects during the pass, and checks the exact order of the pairs.
 */
#include "Physics/CollisionPass.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "Engine/EventManager.h"
#include "Engine/GameObject.h"
#include "Engine/SceneManagement.h"
#include "Engine/Transform.h"
#include "Physics/Collider.h"
#include "Physics/Physics.h"
#include "PhysicsTestSupport.h"
#include "TestSupport.h"

namespace {

using Components::Collider;
using PhysicsTestSupport::AddCollider;
using PhysicsTestSupport::AddObject;
using PhysicsTestSupport::Body;
using PhysicsTestSupport::Box;
using PhysicsTestSupport::Circle;
using PhysicsTestSupport::Shape;
using SceneManagement::Scene;
using TestSupport::Hex;

class BroadPhaseTest : public PhysicsTestSupport::LevelTest {};

// Both components go through Hex, and the logs are compared as strings, so any difference Hex
// shows between the two scenes counts as a mismatch.
std::string Describe(const glm::vec2& v) {
    return "(" + Hex(v.x) + ", " + Hex(v.y) + ")";
}

// This is a linear search. An object not in the scene, including null, gets objects.size(), one
// past the last index, so an unknown object still prints as a number.
size_t IndexOf(Scene* scene, const GameObject* object) {
    const std::vector<SceneManagement::ObjectEntry>& objects = scene->GetObjects();
    for (size_t i = 0; i < objects.size(); ++i) {
        if (objects[i].object.get() == object) {
            return i;
        }
    }
    return objects.size();
}

// Every collision message of a scene, in the order the contacts queued them: which object,
// the other, and the separation it was told.
class ContactLog {
public:
    // The log keeps the scene pointer without owning it, so the scene must outlive the log.
    explicit ContactLog(Scene* scene) : scene(scene) {}

    // Listens to the objects added since the last call.
    void ListenToNewObjects() {
        const std::vector<SceneManagement::ObjectEntry>& objects = scene->GetObjects();
        // `listened` picks up where the last call stopped, so each object is connected once even
        // when callbacks append objects between frames. This assumes objects are only ever
        // appended.
        for (; listened < objects.size(); ++listened) {
            scene->GetEventManager().ConnectMessage(this, objects[listened].object.get(),
                                                    &ContactLog::OnCollision);
        }
        // This runs after the loop so that the connections queued above take effect before the
        // next pass sends messages.
        scene->GetEventManager().ResolveConnects();
    }
    // Each entry reads "Name index meets otherIndex (sx, sy)". A null thisObject prints "?" as its
    // name and objects.size() as its index.
    void OnCollision(Collider::CollisionMessage* message) {
        const GameObject* self = message->thisObject;
        const GameObject* other = message->otherObject;
        entries.push_back((self ? self->GetName() : "?") + " " +
                          std::to_string(IndexOf(scene, self)) + " meets " +
                          std::to_string(IndexOf(scene, other)) + " " +
                          Describe(message->data.separation));
    }

    std::vector<std::string> entries;

private:
    Scene* scene;
    // This is the count of scene objects already connected, which is also the index of the next
    // one to connect.
    size_t listened = 0;
};

// One line per object: everything the pass may change, exactly.
std::vector<std::string> StateOf(Scene* scene) {
    // An object without a Transform, body or collider simply leaves that part out of its line, so
    // those objects can still be compared.
    std::vector<std::string> state;
    for (const SceneManagement::ObjectEntry& entry : scene->GetObjects()) {
        GameObject* object = entry.object.get();
        std::string line = object->GetName();
        if (Components::Transform* transform = object->GetTransform()) {
            line += " at " + Describe(transform->GetTranslation());
        }
        if (Components::Physics* body = Components::FindBody(object)) {
            line += " moving " + Describe(body->GetVelocity());
        }
        if (const Collider* c = object->GetCollider()) {
            line += " group " + std::to_string(c->group) + (c->active_ ? " on" : " off") +
                    (c->kinematic ? " kinematic " : " loose ") + Describe(c->myBox.dimensions_) +
                    " " + Hex(c->myCircle.radius_);
        }
        state.push_back(line);
    }
    return state;
}

// The first place where two logs differ, or "" when they are the same.
std::string FirstDifference(const std::vector<std::string>& broad,
                            const std::vector<std::string>& plain) {
    for (size_t i = 0; i < broad.size() || i < plain.size(); ++i) {
        const std::string left = i < broad.size() ? broad[i] : "(nothing)";
        const std::string right = i < plain.size() ? plain[i] : "(nothing)";
        if (left != right) {
            return "line " + std::to_string(i) + ": broad phase \"" + left + "\", plain loop \"" +
                   right + "\"";
        }
    }
    return "";
}

// What a collider's callback does to the level when it is called, besides being called:
// the ways gameplay code changes a scene in the middle of a pass.
enum class Reaction {
    kNothing,
    kShoveOther,    // the other object jumps a little
    kPullAhead,     // another object, usually a later one, is brought here
    kToggleOther,   // the other collider is switched off or on
    kRegroupOther,  // the other collider moves to the next group
    kGrow,          // this collider's shape grows
    kSpawn,         // a new object with a collider appears here
    kGiveCollider,  // an object without a collider gets one
    kLetThrough,    // the other collider stops being kinematic
    kStepAside,     // this object moves
    // This is not a reaction. Pick uses it to choose evenly among the ten reactions above it, and
    // the callback ignores it.
    kReactionCount,
};

// A level of tiles, crates, balls, players and sensors, with a few odd colliders, laid
// out from `seed` so that many of them overlap; the same seed gives the same level.
class RandomLevel {
public:
    static constexpr int kObjects = 160;
    static constexpr float kWidth = 16.0f;
    static constexpr float kHeight = 9.0f;
    // This caps how many crates one kSpawn callback makes, so that spawning cannot feed itself
    // without end.
    static constexpr int kSpawnsPerCallback = 2;

    RandomLevel(Scene* scene, uint32_t seed) : scene(scene), random(seed) {
        for (int i = 0; i < kObjects; ++i) {
            AddOne(i);
        }
    }

    // What the physics step would do to the bodies between two passes.
    void Drift() {
        // Both scenes drift by the same fixed step from the same velocities, so they stay equal as
        // long as the passes agree.
        constexpr float kStep = 0.016f;
        for (const SceneManagement::ObjectEntry& entry : scene->GetObjects()) {
            GameObject* object = entry.object.get();
            Components::Physics* body = Components::FindBody(object);
            if (body && object->GetTransform()) {
                object->GetTransform()->GetTranslation() += body->GetVelocity() * kStep;
            }
        }
    }

private:
    // The raw generator, not a distribution: the same level with every standard library.
    float Uniform(float low, float high) {
        // The shift keeps the top 24 bits, and dividing by 2^24 gives a value in [0, 1), which a
        // float mantissa holds exactly. For example, 0xFFFFFFFF gives 16777215/16777216, so `high`
        // itself is never returned.
        return low + (high - low) * static_cast<float>(random() >> 8) / 16777216.0f;
    }
    // The result lies in [0, count), and count must be positive.
    int Pick(int count) { return static_cast<int>(random() % static_cast<uint32_t>(count)); }
    glm::vec2 Anywhere() { return {Uniform(0, kWidth), Uniform(0, kHeight)}; }
    Body Moving() {
        // Each axis of the velocity is drawn from [-3, 3); the last two arguments are drawn from
        // [0.5, 3) and [0, 1).
        return Body{Anywhere(), {Uniform(-3, 3), Uniform(-3, 3)}, Uniform(0.5f, 3), Uniform(0, 1)};
    }

    void AddOne(int i) {
        constexpr float kInfinity = std::numeric_limits<float>::infinity();
        constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
        const std::string name = "Object" + std::to_string(i);
        GameObject* object = nullptr;
        // Cases 0 to 2 make static tiles, a quarter of the picks, while `default` covers only case
        // 11. Every Pick and Uniform consumes the generator in a fixed order, so two levels with
        // the same seed stay in step.
        switch (Pick(12)) {
            case 0:
            case 1:
            case 2: {
                Shape tile = Box(1, 1, 1);
                tile.isStatic = true;
                // Tiles sit on integer cells 0..15 by 0..8, and two tiles can land on the same
                // cell.
                const glm::vec2 cell{static_cast<float>(Pick(16)), static_cast<float>(Pick(9))};
                object = AddObject(scene, name, Body{cell, {0, 0}, 0}, tile);
                break;
            }
            case 3:
            case 4:
                object = AddObject(scene, name, Moving(), Box(Uniform(0.5f, 1.5f), 1, 3));
                break;
            case 5:
                object = AddObject(scene, name, Moving(), Circle(Uniform(0.3f, 0.8f), 3));
                break;
            case 6:
                object = AddObject(scene, name, Moving(), Box(0.8f, 1.6f, 0));
                break;
            case 7:
                object = AddObject(scene, name, Body{Anywhere(), {}, 1, 1, false}, Box(2, 2, 2));
                break;
            case 8:
                object = AddObject(scene, name, Body{Anywhere(), {}, 1, 1, false});
                break;
            case 9: {
                object = AddObject(scene, name, Moving(), Box(1, 1, 3));
                // Half of these start inactive, and they go to group -1 or group 5 with equal
                // chance.
                object->GetCollider()->active_ = Pick(2) == 0;
                object->GetCollider()->group = Pick(2) == 0 ? -1 : 5;
                break;
            }
            case 10: {
                // Larger than many cells, or without a finite place or size.
                const int kind = Pick(4);
                if (kind == 0) {
                    Shape floor = Box(kWidth, 0.5f, 1);
                    floor.isStatic = true;
                    object = AddObject(scene, name, Body{{kWidth / 2, 0}, {}, 0}, floor);
                } else if (kind == 1) {
                    object = AddObject(scene, name, Body{Anywhere(), {}, 1, 1, false},
                                       Circle(kInfinity, 2));
                } else if (kind == 2) {
                    // The x coordinate is NaN, so this box has no finite place.
                    object = AddObject(scene, name, Body{{kNaN, 1}, {}, 1, 1, false}, Box(1, 1, 2));
                } else {
                    // This object is created directly instead of through AddObject, so it has a
                    // collider added but no body passed in.
                    object = new GameObject(name, scene);
                    AddCollider(object, Box(1, 1, 3));
                }
                break;
            }
            default:
                object = AddObject(scene, name, Moving(), Box(1, 1, 0));
                object->GetCollider()->static_ = Pick(3) == 0;
                break;
        }
        Collider* collider = object->GetCollider();
        // About a quarter of the objects with a collider get a callback. The Pick is drawn only
        // when a collider exists, which is the same in both levels.
        if (collider && Pick(4) == 0) {
            collider->callback = MakeCallback(
                i, static_cast<Reaction>(Pick(static_cast<int>(Reaction::kReactionCount))));
        }
    }

    // The callback stores an index rather than a pointer and looks its owner up on every call,
    // because object i was added i-th. `calls` is captured by value and `mutable`, so each
    // callback counts only its own calls.
    Collider::Callback MakeCallback(int self, Reaction reaction) {
        Scene* level = scene;
        int calls = 0;
        return [level, self, reaction, calls](Collider::CollisionData data) mutable {
            ++calls;
            std::vector<SceneManagement::ObjectEntry>& objects = level->GetObjects();
            GameObject* me = objects[static_cast<size_t>(self)].object.get();
            Collider* other = data.otherCollider;
            GameObject* them = other->GetOwner();
            switch (reaction) {
                case Reaction::kNothing:
                    break;
                case Reaction::kShoveOther:
                    if (them->GetTransform()) {
                        them->GetTransform()->GetTranslation() += glm::vec2(0.37f, -0.21f);
                    }
                    break;
                case Reaction::kPullAhead: {
                    GameObject* ahead =
                        objects[static_cast<size_t>(self + 1 + 3 * calls) % objects.size()]
                            .object.get();
                    if (ahead->GetTransform() && me->GetTransform()) {
                        ahead->GetTransform()->SetTranslation(me->GetTransform()->GetTranslation() +
                                                              glm::vec2(0.2f, 0.1f));
                    }
                    break;
                }
                case Reaction::kToggleOther:
                    other->active_ = !other->active_;
                    break;
                case Reaction::kRegroupOther:
                    // The group wraps into the range 0..kGroupCount-1. For example, group -1
                    // becomes 0.
                    other->group = (other->group + 1) % Collider::kGroupCount;
                    break;
                case Reaction::kGrow:
                    // Both shapes grow by 30% on every call. For example, a 1x1 box becomes
                    // 1.3x1.3 and then 1.69x1.69.
                    data.thisCollider->myBox.dimensions_ *= 1.3f;
                    data.thisCollider->myCircle.radius_ *= 1.3f;
                    break;
                case Reaction::kSpawn:
                    // A few: each new crate touches its maker, which would make more.
                    if (calls <= kSpawnsPerCallback && me->GetTransform()) {
                        AddObject(level, "Spawned", Body{me->GetTransform()->GetTranslation()},
                                  Box(1, 1, 3));
                    }
                    break;
                case Reaction::kGiveCollider:
                    // Only the first object with a Transform and no collider gets one, so each
                    // call adds at most one collider.
                    for (size_t k = 0; k < objects.size(); ++k) {
                        GameObject* bare = objects[k].object.get();
                        if (!bare->GetCollider() && bare->GetTransform()) {
                            AddCollider(bare, Box(1.5f, 1.5f, 3));
                            break;
                        }
                    }
                    break;
                case Reaction::kLetThrough:
                    other->kinematic = false;
                    break;
                case Reaction::kStepAside:
                    if (me->GetTransform()) {
                        me->GetTransform()->GetTranslation() += glm::vec2(-0.5f, 0.3f);
                    }
                    break;
                case Reaction::kReactionCount:
                    break;
            }
        };
    }

    Scene* scene;
    std::mt19937 random;
};

TEST_F(BroadPhaseTest, TheBroadPhaseMeetsThePlainLoopsPairsInItsOrderAndLeavesTheSameState) {
    constexpr uint32_t kLevels = 24;
    constexpr int kFrames = 4;
    size_t contacts = 0;
    // Seeds 1 to 24 give 24 different levels. Each level runs in a fresh pair of scenes.
    for (uint32_t seed = 1; seed <= kLevels; ++seed) {
        SCOPED_TRACE("level " + std::to_string(seed));
        Scene* broadScene = SceneManagement::CreateScene("Broad");
        Scene* plainScene = SceneManagement::CreateScene("Plain");
        RandomLevel broadLevel(broadScene, seed);
        RandomLevel plainLevel(plainScene, seed);
        ContactLog broad(broadScene);
        ContactLog plain(plainScene);
        for (int frame = 0; frame < kFrames; ++frame) {
            // Listening happens again every frame because callbacks in the previous frame may have
            // spawned objects.
            broad.ListenToNewObjects();
            plain.ListenToNewObjects();
            Components::PairSceneColliders(*broadScene);
            Components::PairSceneCollidersAllPairs(*plainScene);
            // The collision messages are queued during the pass and reach the ContactLogs only
            // when they are resolved here.
            broadScene->GetEventManager().ResolveCallbacks();
            plainScene->GetEventManager().ResolveCallbacks();
            // ASSERT stops this level at the first mismatch and reports which frame it came from,
            // since later frames would only repeat the divergence.
            ASSERT_EQ(FirstDifference(broad.entries, plain.entries), "") << "frame " << frame;
            ASSERT_EQ(FirstDifference(StateOf(broadScene), StateOf(plainScene)), "")
                << "frame " << frame;
            broadLevel.Drift();
            plainLevel.Drift();
        }
        contacts += broad.entries.size();
        // Both scenes are destroyed before the next seed builds its own pair.
        SceneManagement::DestroyAllScenes();
        PhysicsTestSupport::Settle();
    }
    // Enough contacts, pushes and callbacks that a pass which lost track of a moved object
    // would have shown it.
    EXPECT_GT(contacts, kLevels * kFrames * 100u);
}

TEST_F(BroadPhaseTest, AnObjectMovedDuringThePassIsMetWhereItNowIs) {
    Shape wall = Box(1, 1, 1);
    wall.isStatic = true;
    // The wall pushes the body 0.1 to the left, into the post it did not touch before.
    AddObject(scene, "Body", Body{{0, 0}, {1, 0}, 1, 0}, Box(1, 1, 3));
    // The body at 0 and the wall at 0.9 are 0.9 apart, less than the width of 1, so they overlap.
    AddObject(scene, "Wall", Body{{0.9f, 0}, {}, 0}, wall);
    // The post is 1.05 from the body at first, so they do not touch. After the push the body is at
    // -0.1, 0.95 from the post, so they overlap.
    AddObject(scene, "Post", Body{{-1.05f, 0}, {}, 0}, wall);
    // The switch's callback brings the far crate next to it and the lever.
    GameObject* toggle = AddObject(scene, "Switch", Body{{20, 0}, {}, 1, 1, false}, Box(1, 1, 0));
    AddObject(scene, "Lever", Body{{20.5f, 0}, {}, 1, 1, false}, Box(1, 1, 3));
    // At x = 50 the crate touches nothing until the callback moves it to (20, 0.5), where it
    // overlaps both the switch and the lever.
    GameObject* crate = AddObject(scene, "Crate", Body{{50, 0}, {}, 1, 1, false}, Box(1, 1, 3));
    toggle->GetCollider()->callback = [crate](Collider::CollisionData data) {
        if (data.otherCollider->GetOwner()->HasName("Lever")) {
            crate->GetTransform()->SetTranslation(20, 0.5f);
        }
    };
    ContactLog log(scene);
    log.ListenToNewObjects();

    Components::PairSceneColliders(*scene);
    scene->GetEventManager().ResolveCallbacks();

    std::vector<std::string> pairs;
    for (const std::string& entry : log.entries) {
        // Everything from the separation onward is cut off, so only the names and indices are
        // compared.
        pairs.push_back(entry.substr(0, entry.find(" (")));
    }
    // Each contact gives two messages, one for each object, with the lower index first. The post
    // and the crate appear only because the pass meets them where they were moved to.
    const std::vector<std::string> expected = {
        "Body 0 meets 1",   "Wall 1 meets 0",  "Body 0 meets 2",   "Post 2 meets 0",
        "Switch 3 meets 4", "Lever 4 meets 3", "Switch 3 meets 5", "Crate 5 meets 3",
        "Lever 4 meets 5",  "Crate 5 meets 4",
    };
    EXPECT_EQ(pairs, expected);
}

}  // namespace
