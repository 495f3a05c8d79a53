#pragma once
// The four graphics registries: shaders and meshes by number, textures and animation
// sequences by name. They own their values until ReleaseAll.
//
// A lookup of a key that is not there leaves an empty entry under it (and yields null);
// an entry counts as registered only when it holds a value. The texture registry so also
// keeps the path of every texture file created and every name looked up in vain, which
// the editor's texture list shows. Entries are never removed while the game runs.
#include <memory>
#include <string>
#include <vector>

namespace GraphicsSystem {
class AnimationSequence;
class GlyphAtlas;
class Mesh;
class Shader;
class Texture;
}  // namespace GraphicsSystem

namespace GraphicsResources {

// Fixed registry numbers.
constexpr int kTextureShader = 0;
constexpr int kDefaultShader = 1;
constexpr int kDebugShader = 2;
constexpr int kTiledShader = 3;
constexpr int kEditorShader = 4;
constexpr int kSquareMesh = 0;
constexpr int kTexturedSquare = 1;
constexpr int kDebugSquare = 2;

GraphicsSystem::Shader* GetShader(int number);
GraphicsSystem::Mesh* GetMesh(int number);
GraphicsSystem::Texture* GetTexture(const std::string& name);
// The registered texture, or null, leaving nothing behind: for code that asks every frame
// about names the user typed (the editor's texture field).
const GraphicsSystem::Texture* FindTexture(const std::string& name);
GraphicsSystem::AnimationSequence* GetAnimationSequence(const std::string& name);
// The picture drawn in place of a texture that is not loaded: a loud magenta and black
// checker that no level art could be mistaken for. Built on first use (it needs the GL
// context); not a registry entry.
const GraphicsSystem::Texture& GetPlaceholderTexture();

// What draws a texture that is not loaded, which decides what is drawn in its place.
enum class MissingTextureUser { kSprite, kParticle, kText };
// Says on standard output that `name` is not loaded and what `user` draws instead, once per
// name and user for the whole run: a missing picture is asked for every frame.
void ReportMissingTexture(const std::string& name, MissingTextureUser user);

// Returns the registered shader, else builds one from the two files and registers it.
GraphicsSystem::Shader* LoadShader(int number, const std::string& vertexPath,
                                   const std::string& fragmentPath);
// Registers the mesh only if the number is free; otherwise the mesh is deleted.
void AddMesh(int number, std::unique_ptr<GraphicsSystem::Mesh> mesh);
// The registered texture if there is one (nothing is loaded); else, given a path, a new
// texture registered under `name` even if its image failed to load; else null.
GraphicsSystem::Texture* LoadTexture(const std::string& path, int rows, int columns,
                                     const std::string& name);
// The registered sequence, else one read from the frame file and registered.
GraphicsSystem::AnimationSequence* LoadAnimationSequence(const std::string& frameFile,
                                                         const std::string& name);
// The glyph atlas texts are laid out with; null until its metrics have been read.
const GraphicsSystem::GlyphAtlas* GetGlyphAtlas();
// Takes the atlas in place of the one before (null: none).
void SetGlyphAtlas(std::unique_ptr<GraphicsSystem::GlyphAtlas> atlas);
// Changes whenever the atlas does: a text laid out with an older one lays itself out again.
unsigned GlyphAtlasVersion();

// Appends every key of the texture registry, empty entries included, in byte order.
void ListTextureNames(std::vector<std::string>& names);
// Destroys every shader, texture (the placeholder too), mesh and sequence, in that order,
// and the glyph atlas; the keys stay.
void ReleaseAll();

}  // namespace GraphicsResources
