// The sprite without a GL context: its setters, copies, connection and scene files. A
// sprite only reaches OpenGL once it is visible and has a shader and a mesh, so the
// sprites here that are drawn stand outside the camera's view, which still lets their
// parallax show that a pass reached them. Drawing itself is checked on real pixels in
// tests/Integration/Sprite_test.cpp.
#include "Graphics/Sprite.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>

#include <rapidjson/document.h>

#include "Engine/EventManager.h"
#include "Engine/GameObject.h"
#include "Engine/SceneManagement.h"
#include "Engine/Transform.h"
#include "Graphics/GraphicsResources.h"
#include "Graphics/Mesh.h"
#include "Graphics/Texture.h"
#include "TestSupport.h"

namespace {

using Components::Sprite;
using Components::Transform;
using SceneManagement::Scene;

constexpr float kTolerance = 1e-5f;
// Registry numbers the game leaves free.
constexpr int kTestShader = 5;
constexpr int kTestMesh = 5;
// Far outside any default view: drawn sprites there stop at the visibility test.
constexpr float kOutOfView = 100.0f;

// A mesh that never touches OpenGL.
class InertMesh : public GraphicsSystem::Mesh {
public:
    void Draw(const GraphicsSystem::Shader*) override {}
    void SetupBuffers() override {}
    void BuildVertices() override {}
    void BuildIndices() override {}
};

// Registry entries made without a GL context. A shader whose files are missing has no
// program and makes no GL call. A texture created for a path under which a texture is
// registered loads no image, so any grid can be had once one stand-in exists; the stand-in
// itself fails to load (no such file), which asks nothing of OpenGL but one state switch
// that the GL library ignores while no context is current.
class SpriteTest : public TestSupport::TracedTest {
protected:
    void SetUp() override {
        TracedTest::SetUp();
        testing::internal::CaptureStdout();
        GraphicsResources::LoadShader(kTestShader, "none.vs", "none.fs");
        GraphicsResources::AddMesh(kTestMesh, std::make_unique<InertMesh>());
        GraphicsResources::LoadTexture("StandIn.png", 1, 1, kStandIn);
        testing::internal::GetCapturedStdout();
        scene = SceneManagement::CreateScene("Level");
    }

    void TearDown() override {
        TracedTest::TearDown();
        GraphicsResources::ReleaseAll();
    }

    static GraphicsSystem::Texture* Sheet(const std::string& name, int rows, int columns) {
        return GraphicsResources::LoadTexture(kStandIn, rows, columns, name);
    }

    GameObject* NewObject(const std::string& name) {
        auto* object = new GameObject(name, scene);
        object->AddComponent<Transform>()->SetTranslation(kOutOfView, 0.0f);
        return object;
    }

    // Lets every queued connection take effect, as the end of a frame does.
    static void Settle() {
        ResolveConnects();
        SceneManagement::ResolveSceneLocalConnections();
    }

    // A frame's start, then `camera` 2 units to the right, then one layer pass.
    static void MoveCameraAndDraw(Camera& camera, int layer) {
        UpdateCamPos start;
        SendEventNOW(&start, "Test", "Frame start");
        camera.SetCenterX(camera.GetCenter().x + 2.0f);
        EventSystem::GraphicsUpdateEvent pass(layer);
        SendEventNOW(&pass, "Test", "Layer pass");
    }

    static constexpr const char* kStandIn = "StandIn";
    Scene* scene = nullptr;
};

TEST_F(SpriteTest, SettersKeepTheOldValueAndReportWhatTheRegistryLacks) {
    Sprite sprite;
    Sheet("Crate", 1, 1);
    const std::string quiet = DebugTrace();
    testing::internal::CaptureStdout();
    sprite.SetTexture("Crate");
    sprite.SetShader(kTestShader);
    sprite.SetMesh(kTestMesh);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(DebugTrace(), quiet);

    struct Case {
        std::function<void()> set;
        std::string entry;
        std::string line;
    };
    const Case cases[] = {
        {[&] { sprite.SetTexture("Barrel"); },
         "(Sprite) Sprite Set Texture : No texture for given string\n"
         "  Note: String given: Barrel\n\n",
         "Texture does not exist with given name: Barrel\n"},
        {[&] { sprite.SetShader(7); },
         "(Sprite) Sprite Set Shader : No shader for given string\n  Note: Given: 7\n\n",
         "Shader does not exist for given type.\n"},
        {[&] { sprite.SetMesh(-1); },
         "(Mesh) Sprite Set Mesh : No mesh for given string\n  Note: Mesh given: -1\n\n",
         "Mesh does not exist with given name.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const std::string before = DebugTrace();
        testing::internal::CaptureStdout();
        c.set();
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.line);
        EXPECT_EQ(DebugTrace(), before + c.entry);
    }
    EXPECT_EQ(sprite.GetTextureName(), "Crate");
    EXPECT_EQ(sprite.GetShader(), kTestShader);
    EXPECT_EQ(sprite.GetMesh(), kTestMesh);
}

TEST_F(SpriteTest, SetFrameTakesOnlyCellsOfTheCurrentTexture) {
    Sheet("Strip", 1, 4);
    Sheet("Still", 1, 1);
    Sprite sprite;
    sprite.SetFrame(1);
    EXPECT_EQ(sprite.frameIndex, 0u) << "no texture, no frames";

    sprite.SetTexture("Strip");
    sprite.SetFrame(3);
    EXPECT_EQ(sprite.frameIndex, 3u);
    sprite.SetFrame(4);
    EXPECT_EQ(sprite.frameIndex, 3u);

    // A new texture leaves the frame as it was, even one the texture does not have.
    sprite.SetTexture("Still");
    EXPECT_EQ(sprite.frameIndex, 3u);
    sprite.SetFrame(1);
    EXPECT_EQ(sprite.frameIndex, 3u);
    sprite.SetFrame(0);
    EXPECT_EQ(sprite.frameIndex, 0u);
}

TEST_F(SpriteTest, CodeBuiltAndCopiedSpritesDrawOncePerPassOfTheirLayer) {
    Sheet("Crate", 2, 2);
    GameObject* original = NewObject("Crate");
    auto* sprite = original->AddComponent<Sprite>(4);
    EXPECT_EQ(sprite->GetShader(), -1);
    EXPECT_EQ(sprite->GetMesh(), -1);
    sprite->SetTexture("Crate");
    sprite->SetShader(kTestShader);
    sprite->SetMesh(kTestMesh);
    sprite->SetFrame(3);
    sprite->translationOffset = glm::vec2(0.5f, -0.25f);
    sprite->shaderColors = glm::vec4(0.1f, 0.2f, 0.3f, 0.4f);
    sprite->paralaxRate = 0.5f;
    sprite->tiled = true;
    sprite->topTexture.name = "Crate";

    GameObject* copyObject = original->Clone(scene);
    auto* copy = copyObject->GetComponent<Sprite>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetTextureName(), "Crate");
    EXPECT_EQ(copy->frameIndex, 3u);
    EXPECT_EQ(copy->translationOffset, glm::vec2(0.5f, -0.25f));
    EXPECT_EQ(copy->layer, 4);
    EXPECT_EQ(copy->shaderColors, glm::vec4(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(copy->paralaxRate, 0.5f);
    EXPECT_EQ(copy->GetShader(), kTestShader);
    EXPECT_EQ(copy->GetMesh(), kTestMesh);
    EXPECT_EQ(copy->GetTransform(), copyObject->GetTransform());
    EXPECT_EQ(copy->texture.sprite, copy);
    EXPECT_TRUE(copy->tiled);
    EXPECT_EQ(copy->topTexture.name, "Crate");
    EXPECT_EQ(copy->topTexture.sprite, copy);

    // Both were connected by their constructors and initialised afterwards; a second
    // connection would show as a double drift.
    Settle();
    for (int layer : {3, 5}) {
        MoveCameraAndDraw(scene->GetCamera(), layer);
    }
    EXPECT_FLOAT_EQ(original->GetTransform()->GetTranslation().x, kOutOfView);
    MoveCameraAndDraw(scene->GetCamera(), 4);
    EXPECT_FLOAT_EQ(original->GetTransform()->GetTranslation().x, kOutOfView + 1.0f);
    EXPECT_FLOAT_EQ(copyObject->GetTransform()->GetTranslation().x, kOutOfView + 1.0f);
}

// The editor deletes components one at a time: a sprite whose Transform is gone draws
// nothing (it used to draw through the freed one), and draws again with a new one.
TEST_F(SpriteTest, RemovingTheTransformLeavesNothingPointingAtIt) {
    GameObject* object = NewObject("Crate");
    auto* sprite = object->AddComponent<Sprite>(Sprite::kDefaultLayer);
    sprite->paralaxRate = 1.0f;
    Settle();
    ASSERT_EQ(sprite->GetTransform(), object->GetTransform());

    object->GetTransform()->MarkForDestruction();
    SceneManagement::ClearDestroyedComponentsFromObjects();
    EXPECT_EQ(object->GetTransform(), nullptr);
    EXPECT_EQ(sprite->GetTransform(), nullptr);
    MoveCameraAndDraw(scene->GetCamera(), Sprite::kDefaultLayer);

    auto* replacement = object->AddComponent<Transform>();
    replacement->SetTranslation(kOutOfView, 0.0f);
    EXPECT_EQ(sprite->GetTransform(), replacement);
    MoveCameraAndDraw(scene->GetCamera(), Sprite::kDefaultLayer);
    EXPECT_NEAR(replacement->GetTranslation().x, kOutOfView + 2.0f, kTolerance);
}

TEST_F(SpriteTest, ParallaxMovesTheObjectByItsShareOfTheCameraStep) {
    struct Case {
        float rate;
        float drift;
        Transform* transform;
    };
    Case cases[] = {{0.0f, 0.0f, nullptr},
                    {0.5f, 1.0f, nullptr},
                    {1.0f, 2.0f, nullptr},
                    {-0.25f, -0.5f, nullptr}};
    for (Case& c : cases) {
        GameObject* object = NewObject("Backdrop");
        auto* sprite = object->AddComponent<Sprite>(Sprite::kDefaultLayer);
        c.transform = object->GetTransform();
        sprite->paralaxRate = c.rate;
    }
    Settle();
    MoveCameraAndDraw(scene->GetCamera(), Sprite::kDefaultLayer);
    for (const Case& c : cases) {
        EXPECT_NEAR(c.transform->GetTranslation().x, kOutOfView + c.drift, kTolerance)
            << "rate " << c.rate;
    }
}

TEST_F(SpriteTest, SceneFilesKeepTheTextureByNameAndNotTheShaderOrMesh) {
    GameObject* object = NewObject("Crate");
    auto* sprite = object->AddComponent<Sprite>(12);
    sprite->texture.name = "Unregistered";
    sprite->frameIndex = 2;
    sprite->translationOffset = glm::vec2(0.5f, -0.25f);
    sprite->shaderColors = glm::vec4(0.1f, 0.2f, 0.3f, 0.4f);
    sprite->paralaxRate = 0.5f;
    sprite->tiled = true;
    sprite->topTexture.name = "Planks";
    SceneManagement::ExportScene("Level");

    rapidjson::Document file;
    file.Parse(TestSupport::ReadFile("Level.json").c_str());
    ASSERT_TRUE(file.IsObject());
    const rapidjson::Value& saved = file["Crate"]["Components::Sprite"];
    std::set<std::string> keys;
    for (auto member = saved.MemberBegin(); member != saved.MemberEnd(); ++member) {
        keys.insert(member->name.GetString());
    }
    EXPECT_EQ(keys, (std::set<std::string>{"frameIndex", "layer", "paralaxRate", "shaderColors",
                                           "texture", "tiled", "topTexture", "translationOffset"}));
    EXPECT_STREQ(saved["texture"].GetString(), "Unregistered");
    EXPECT_STREQ(saved["tiled"].GetString(), "1");
    EXPECT_STREQ(saved["topTexture"].GetString(), "Planks");

    SceneManagement::HandleLoadRequest({"Loaded", "Level.json", true});
    Scene* loaded = SceneManagement::FindScene("Loaded");
    ASSERT_NE(loaded, nullptr);
    GameObject* loadedObject = loaded->FindObject("Crate");
    ASSERT_NE(loadedObject, nullptr);
    auto* read = loadedObject->GetComponent<Sprite>();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetTextureName(), "Unregistered");
    EXPECT_EQ(read->frameIndex, 2u);
    EXPECT_EQ(read->layer, 12);
    EXPECT_EQ(read->translationOffset, glm::vec2(0.5f, -0.25f));
    EXPECT_EQ(read->shaderColors, glm::vec4(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(read->paralaxRate, 0.5f);
    EXPECT_EQ(read->GetShader(), GraphicsResources::kTextureShader);
    EXPECT_EQ(read->GetMesh(), GraphicsResources::kTexturedSquare);
    EXPECT_EQ(read->texture.sprite, read);
    EXPECT_TRUE(read->tiled);
    EXPECT_EQ(read->topTexture.name, "Planks");
    EXPECT_EQ(read->topTexture.sprite, read);
    EXPECT_EQ(SceneManagement::PlacedMembers(*read), SceneManagement::PlacedMembers(*sprite))
        << "what was read writes out as the same text";
    // "Components::Sprite" comes before "Components::Transform" in the object's map: only
    // the registered dependency makes the Transform start first, for the sprite to find.
    EXPECT_EQ(read->GetTransform(), loadedObject->GetTransform());
    ASSERT_NE(read->GetTransform(), nullptr);

    Settle();
    MoveCameraAndDraw(loaded->GetCamera(), 12);
    EXPECT_FLOAT_EQ(read->GetTransform()->GetTranslation().x, kOutOfView + 1.0f);
}

// Every scene file written before blocks were tiled: a sprite without the members stretches
// its one picture, as it always did, and its file is exported unchanged.
TEST_F(SpriteTest, ASpriteFileWithoutTheTiledMembersStretchesItsPicture) {
    const std::string file = R"({
    "Scene Name": "Old",
    "Sign": {
        "Components::Sprite": {
            "layer": "3",
            "texture": "Sign_Jump"
        },
        "Components::Transform": {
            "scale_": {
                "x": "2.000000",
                "y": "1.000000"
            }
        }
    }
})";
    TestSupport::WriteFile("Old.json", file);
    SceneManagement::HandleLoadRequest({"Old", "Old.json", true});
    Scene* loaded = SceneManagement::FindScene("Old");
    ASSERT_NE(loaded, nullptr);
    auto* read = loaded->FindObject("Sign")->GetComponent<Sprite>();
    ASSERT_NE(read, nullptr);
    EXPECT_FALSE(read->tiled);
    EXPECT_EQ(read->topTexture.name, "");
    EXPECT_EQ(read->GetTextureName(), "Sign_Jump");
    ASSERT_TRUE(SceneManagement::ExportScene("Old"));
    EXPECT_EQ(TestSupport::ReadFile("Old.json"), file);
}

}  // namespace
