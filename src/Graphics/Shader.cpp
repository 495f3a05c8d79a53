#include "Graphics/Shader.h"

#include <GL/glew.h>
#include <SDL.h>

#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include <glm/gtc/type_ptr.hpp>

#include "Platform/Paths.h"

namespace GraphicsSystem {

const std::string kSamplerUniform = "texture1";
const std::string kCellOffsetUniform = "TexCoordShift";
const std::string kCellScaleUniform = "scale";
const std::string kTransformUniform = "transform";
const std::string kRedUniform = "red";
const std::string kGreenUniform = "green";
const std::string kBlueUniform = "blue";
const std::string kAlphaUniform = "alpha";

namespace {
constexpr int kFragmentKind = 1;
constexpr int kVertexKind = 2;
constexpr GLsizei kLogLength = 1024;
constexpr GLsizei kMaxAttachedShaders = 2;

const char* const kVertexLabel = "Vertex Shader";
const char* const kFragmentLabel = "Fragment Shader";
const char* const kProgramLabel = "Shader Program";

// Reports a failed compile or link; the result is used all the same.
void Check(GLuint object, const std::string& label) {
    GLint ok = GL_FALSE;
    char log[kLogLength] = {};
    if (label == kProgramLabel) {
        glGetProgramiv(object, GL_LINK_STATUS, &ok);
        if (!ok) {
            glGetProgramInfoLog(object, kLogLength, nullptr, log);
            std::cout << "Shader linker error: " << label << "\n" << log << std::endl;
        }
        return;
    }
    glGetShaderiv(object, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        glGetShaderInfoLog(object, kLogLength, nullptr, log);
        std::cout << "Shader compiliation error: " << label << "\n" << log << std::endl;
    }
}

// 0 for a kind that is neither vertex nor fragment.
GLuint Compile(const std::string& text, int kind) {
    GLenum type = 0;
    const char* label = nullptr;
    if (kind == kVertexKind) {
        type = GL_VERTEX_SHADER;
        label = kVertexLabel;
    } else if (kind == kFragmentKind) {
        type = GL_FRAGMENT_SHADER;
        label = kFragmentLabel;
    } else {
        return 0;
    }
    GLuint shader = glCreateShader(type);
    const char* source = text.c_str();
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    Check(shader, label);
    return shader;
}

// Reads a whole file into `source`; on failure reports and leaves it empty.
std::string ReadSource(const std::string& path, std::string& source) {
    source.clear();
    std::ifstream file;
    file.exceptions(std::ifstream::failbit | std::ifstream::badbit);
    try {
        file.open(Platform::ResolvePath(path), std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        source = text.str();
    } catch (const std::ios_base::failure& error) {
        std::cout << "Error: Unable to read Shader file." << path
                  << ". Error information: " << error.what() << std::endl;
        source.clear();
    }
    return source;
}
}  // namespace

Shader::Shader(const std::string& vertexPath, const std::string& fragmentPath) {
    const std::string vertexText = ReadSource(vertexPath, source);
    const std::string fragmentText = ReadSource(fragmentPath, source);
    if (vertexText.empty() || fragmentText.empty()) {
        return;
    }
    const GLuint vertex = Compile(vertexText, kVertexKind);
    const GLuint fragment = Compile(fragmentText, kFragmentKind);
    if (vertex && fragment) {
        program = glCreateProgram();
        glAttachShader(program, vertex);
        glAttachShader(program, fragment);
        glLinkProgram(program);
        Check(program, kProgramLabel);

        // Attached shaders live on with the program; flagging them now lets them go with it.
        GLsizei count = 0;
        GLuint attached[kMaxAttachedShaders] = {};
        glGetAttachedShaders(program, kMaxAttachedShaders, &count, attached);
        for (GLsizei i = 0; i < count; ++i) {
            glDeleteShader(attached[i]);
        }
    } else {
        glDeleteShader(vertex);
        glDeleteShader(fragment);
    }
}

Shader::~Shader() {
    // At shutdown the window, which goes first, has already taken the context and the
    // program with it; GL calls without a context are undefined.
    if (program == 0 || !SDL_GL_GetCurrentContext()) {
        return;
    }
    GLsizei count = 0;
    GLuint attached[kMaxAttachedShaders] = {};
    glGetAttachedShaders(program, kMaxAttachedShaders, &count, attached);
    for (GLsizei i = 0; i < count; ++i) {
        glDeleteShader(attached[i]);
    }
    glUseProgram(0);
    glDeleteProgram(program);
}

void Shader::Use() const {
    glUseProgram(program);
}

void Shader::SetInt(const std::string& name, int value) const {
    glUniform1i(glGetUniformLocation(program, name.c_str()), value);
}

void Shader::SetFloat(const std::string& name, float value) const {
    glUniform1f(glGetUniformLocation(program, name.c_str()), value);
}

void Shader::SetVec2(const std::string& name, const glm::vec2& value) const {
    glUniform2f(glGetUniformLocation(program, name.c_str()), value.x, value.y);
}

void Shader::SetMat2(const std::string& name, const glm::mat2& value) const {
    glUniformMatrix2fv(glGetUniformLocation(program, name.c_str()), 1, GL_FALSE,
                       glm::value_ptr(value));
}

void Shader::SetMat4(const std::string& name, const glm::mat4& value) const {
    glUniformMatrix4fv(glGetUniformLocation(program, name.c_str()), 1, GL_FALSE,
                       glm::value_ptr(value));
}

}  // namespace GraphicsSystem
