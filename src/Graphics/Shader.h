#pragma once
// A shader program built from a vertex and a fragment source file.
//
// A program that fails to compile or link stays registered and is used (it draws nothing
// visible); a source file that cannot be read leaves `program` 0. Either way `problem`
// says why, so the game can refuse to start without the shaders it draws with rather than
// show a blank window. Uniform locations are looked up by name on every call: the
// programs are tiny and each draw sets eight uniforms at most.
#include <string>

#include <glm/mat2x2.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

namespace GraphicsSystem {

// Uniforms of the texture shader (the default shader has the last five). Strings made
// once: every draw sets up to eight of them by name.
extern const std::string kSamplerUniform;     // "texture1"
extern const std::string kCellOffsetUniform;  // "TexCoordShift"
extern const std::string kCellScaleUniform;   // "scale"
extern const std::string kTransformUniform;   // "transform"
extern const std::string kRedUniform;         // "red"
extern const std::string kGreenUniform;       // "green"
extern const std::string kBlueUniform;        // "blue"
extern const std::string kAlphaUniform;       // "alpha"
// The tiled shader's own uniforms, beside all of the texture shader's.
extern const std::string kSizeUniform;           // "size"
extern const std::string kTopSamplerUniform;     // "topTexture"
extern const std::string kHasTopUniform;         // "hasTop"
extern const std::string kTopCellOffsetUniform;  // "topShift"
extern const std::string kTopCellScaleUniform;   // "topScale"

class Shader {
public:
    Shader(const std::string& vertexPath, const std::string& fragmentPath);
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;
    ~Shader();

    void Use() const;
    unsigned GetProgram() const { return program; }
    // Set on the current program: callers Use() first.
    void SetInt(const std::string& name, int value) const;
    void SetFloat(const std::string& name, float value) const;
    void SetVec2(const std::string& name, const glm::vec2& value) const;
    void SetMat2(const std::string& name, const glm::mat2& value) const;
    void SetMat4(const std::string& name, const glm::mat4& value) const;

    unsigned program = 0;
    // Text of the last source file read.
    std::string source;
    // Why the program draws nothing: the first source that could not be read (with the
    // system's reason), was empty or did not compile, or the pair that did not link.
    // Empty when it built.
    std::string problem;
};

}  // namespace GraphicsSystem
