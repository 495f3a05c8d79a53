/*
 * Keeps each registry as a function-local static that exists from its first use, beside a lazily
 * built placeholder and one glyph atlas slot with a change counter. Get* lookups use operator[],
 * so an unknown key gains an empty entry. Load* and Add* fill an entry only while it is empty, so
 * the first registration under a key wins. ReleaseAll destroys values but keeps keys, after which
 * Load* builds anew.
 */
#include "Graphics/GraphicsResources.h"

#include <array>
#include <iostream>
#include <map>
#include <set>

#include "Graphics/AnimationSequence.h"
#include "Graphics/GlyphAtlas.h"
#include "Graphics/Mesh.h"
#include "Graphics/Shader.h"
#include "Graphics/Texture.h"

namespace GraphicsResources {

using GraphicsSystem::AnimationSequence;
using GraphicsSystem::GlyphAtlas;
using GraphicsSystem::Mesh;
using GraphicsSystem::Shader;
using GraphicsSystem::Texture;

namespace {
// operator[] is the lookup on purpose: it leaves the empty entries described above.
std::map<int, std::unique_ptr<Shader>>& Shaders() {
    static std::map<int, std::unique_ptr<Shader>> shaders;
    return shaders;
}
std::map<int, std::unique_ptr<Mesh>>& Meshes() {
    static std::map<int, std::unique_ptr<Mesh>> meshes;
    return meshes;
}
std::map<std::string, std::unique_ptr<Texture>>& Textures() {
    static std::map<std::string, std::unique_ptr<Texture>> textures;
    return textures;
}
std::unique_ptr<Texture>& Placeholder() {
    static std::unique_ptr<Texture> placeholder;
    return placeholder;
}
std::unique_ptr<GlyphAtlas>& Glyphs() {
    static std::unique_ptr<GlyphAtlas> atlas;
    return atlas;
}
unsigned glyphAtlasVersion = 0;
std::map<std::string, std::unique_ptr<AnimationSequence>>& Sequences() {
    static std::map<std::string, std::unique_ptr<AnimationSequence>> sequences;
    return sequences;
}
}  // namespace

Shader* GetShader(int number) {
    // For an unknown number, operator[] inserts a null entry and returns null: GetShader(7) on a
    // fresh registry adds key 7.
    return Shaders()[number].get();
}

Mesh* GetMesh(int number) {
    return Meshes()[number].get();
}

Texture* GetTexture(const std::string& name) {
    return Textures()[name].get();
}

const Texture* FindTexture(const std::string& name) {
    // Unlike GetTexture, find inserts nothing, so FindTexture("typo") leaves the key list
    // unchanged.
    const auto entry = Textures().find(name);
    return entry == Textures().end() ? nullptr : entry->second.get();
}

const Texture& GetPlaceholderTexture() {
    std::unique_ptr<Texture>& placeholder = Placeholder();
    if (!placeholder) {
        placeholder = Texture::Checkerboard();
    }
    return *placeholder;
}

AnimationSequence* GetAnimationSequence(const std::string& name) {
    return Sequences()[name].get();
}

Shader* LoadShader(int number, const std::string& vertexPath, const std::string& fragmentPath) {
    std::unique_ptr<Shader>& entry = Shaders()[number];
    // An existing shader is kept even if the paths differ; the paths given by later calls are
    // ignored.
    if (!entry) {
        entry = std::make_unique<Shader>(vertexPath, fragmentPath);
    }
    return entry.get();
}

void AddMesh(int number, std::unique_ptr<Mesh> mesh) {
    std::unique_ptr<Mesh>& entry = Meshes()[number];
    // A null mesh or a taken number leaves `mesh` owning its object, which is deleted when the
    // parameter goes out of scope.
    if (!entry && mesh) {
        entry = std::move(mesh);
    }
}

Texture* LoadTexture(const std::string& path, int rows, int columns, const std::string& name) {
    // Map entries stay where they are while others are added (the texture adds its path's).
    std::unique_ptr<Texture>& entry = Textures()[name];
    // With no entry and an empty path, null is returned, but the name stays behind as an empty
    // key.
    if (!entry && !path.empty()) {
        entry = std::make_unique<Texture>(path, rows, columns);
    }
    return entry.get();
}

AnimationSequence* LoadAnimationSequence(const std::string& frameFile, const std::string& name) {
    std::unique_ptr<AnimationSequence>& entry = Sequences()[name];
    if (!entry) {
        entry = std::make_unique<AnimationSequence>(frameFile);
    }
    return entry.get();
}

void ReportMissingTexture(const std::string& name, MissingTextureUser user) {
    // One set per MissingTextureUser value, indexed by its position (kSprite 0, kParticle 1, kText
    // 2), so the enum and drawnInstead must list users in the same order.
    static std::array<std::set<std::string>, 3> reported;
    static constexpr std::array<const char*, 3> drawnInstead = {
        "sprites that use it show a magenta checker",
        "particles that use it are drawn as plain squares", "text is not drawn"};
    const auto index = static_cast<size_t>(user);
    // insert(...).second is true only the first time: reporting "rock" twice as a particle prints
    // once, then prints once more as a sprite.
    if (reported[index].insert(name).second) {
        std::cout << "Texture \"" << name << "\" is not loaded: " << drawnInstead[index]
                  << std::endl;
    }
}

const GlyphAtlas* GetGlyphAtlas() {
    return Glyphs().get();
}

void SetGlyphAtlas(std::unique_ptr<GlyphAtlas> atlas) {
    // The move destroys the atlas held before, so a pointer from an earlier GetGlyphAtlas no
    // longer points at a live atlas.
    Glyphs() = std::move(atlas);
    ++glyphAtlasVersion;
}

unsigned GlyphAtlasVersion() {
    return glyphAtlasVersion;
}

void ListTextureNames(std::vector<std::string>& names) {
    // std::map visits keys in ascending order; `names` is appended to, not cleared.
    for (const auto& entry : Textures()) {
        names.push_back(entry.first);
    }
}

void ReleaseAll() {
    for (auto& entry : Shaders()) {
        entry.second.reset();
    }
    for (auto& entry : Textures()) {
        entry.second.reset();
    }
    Placeholder().reset();
    for (auto& entry : Meshes()) {
        entry.second.reset();
    }
    for (auto& entry : Sequences()) {
        entry.second.reset();
    }
    SetGlyphAtlas(nullptr);
}

}  // namespace GraphicsResources
