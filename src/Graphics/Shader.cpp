/*
 * Builds a GL program from a vertex and a fragment source file. ReadSource loads each file,
 * Compile turns each text into a shader object, and the constructor links them, recording the
 * first failure in `problem` while keeping whatever was built. The Set methods look up each
 * uniform by name on every call and write to whichever program is current. The destructor frees
 * the shaders and program only while a GL context still exists.
 */
#include "Graphics/Shader.h"

#include <GL/glew.h>
#include <SDL.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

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
const std::string kSizeUniform = "size";
const std::string kTopSamplerUniform = "topTexture";
const std::string kHasTopUniform = "hasTop";
const std::string kTopCellOffsetUniform = "topShift";
const std::string kTopCellScaleUniform = "topScale";

namespace {
// The only kinds Compile accepts; any other value makes no shader.
constexpr int kFragmentKind = 1;
constexpr int kVertexKind = 2;
// Longer info logs are cut to this many bytes, the terminator included.
constexpr GLsizei kLogLength = 1024;
// A program here has a vertex and a fragment shader at most, so two slots list every attached one.
constexpr GLsizei kMaxAttachedShaders = 2;
constexpr size_t kReadChunk = 4096;

const char* const kVertexLabel = "Vertex Shader";
const char* const kFragmentLabel = "Fragment Shader";
const char* const kProgramLabel = "Shader Program";

// Reports a failed compile or link; the result is used all the same. True when it built.
bool Check(GLuint object, const std::string& label) {
    GLint ok = GL_FALSE;
    char log[kLogLength] = {};
    // A program is told apart from a shader only by its label's text, so a program must be checked
    // with kProgramLabel.
    if (label == kProgramLabel) {
        glGetProgramiv(object, GL_LINK_STATUS, &ok);
        if (!ok) {
            glGetProgramInfoLog(object, kLogLength, nullptr, log);
            std::cout << "Shader linker error: " << label << "\n" << log << std::endl;
        }
        return ok == GL_TRUE;
    }
    glGetShaderiv(object, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        glGetShaderInfoLog(object, kLogLength, nullptr, log);
        std::cout << "Shader compiliation error: " << label << "\n" << log << std::endl;
    }
    return ok == GL_TRUE;
}

// 0 for a kind that is neither vertex nor fragment. `compiled` says whether it compiled.
GLuint Compile(const std::string& text, int kind, bool* compiled) {
    GLenum type = 0;
    const char* label = nullptr;
    if (kind == kVertexKind) {
        type = GL_VERTEX_SHADER;
        label = kVertexLabel;
    } else if (kind == kFragmentKind) {
        type = GL_FRAGMENT_SHADER;
        label = kFragmentLabel;
    } else {
        *compiled = false;
        return 0;
    }
    GLuint shader = glCreateShader(type);
    const char* source = text.c_str();
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    *compiled = Check(shader, label);
    return shader;
}

// Reads a whole file into `source`; on failure reports with the system's reason and
// leaves it empty. The first problem is kept in `problem`.
std::string ReadSource(const std::string& path, std::string& source, std::string& problem) {
    source.clear();
    int error = 0;
    std::FILE* file = std::fopen(Platform::ResolvePath(path).c_str(), "rb");
    if (!file) {
        error = errno;
    } else {
        // A folder opens; only the read fails, with its own reason.
        char chunk[kReadChunk];
        size_t got = 0;
        while ((got = std::fread(chunk, 1, sizeof(chunk), file)) > 0) {
            source.append(chunk, got);
        }
        if (std::ferror(file)) {
            // A failed read need not set errno; EIO is then reported so the message still carries
            // a reason.
            error = errno != 0 ? errno : EIO;
            source.clear();
        }
        std::fclose(file);
    }
    if (error != 0) {
        const char* reason = std::strerror(error);
        std::cout << "Error: Unable to read Shader file." << path
                  << ". Error information: " << reason << std::endl;
        // Only the first problem is kept: with both files unreadable, the vertex path is the one
        // reported.
        if (problem.empty()) {
            problem = path + " cannot be read (" + reason + ")";
        }
    } else if (source.empty() && problem.empty()) {
        problem = path + " is empty";
    }
    return source;
}
}  // namespace

Shader::Shader(const std::string& vertexPath, const std::string& fragmentPath) {
    // Both files are read before either is checked, so each unreadable one is logged; `source`
    // ends up holding the fragment text.
    const std::string vertexText = ReadSource(vertexPath, source, problem);
    const std::string fragmentText = ReadSource(fragmentPath, source, problem);
    // With either text empty no GL object is made and `program` stays 0.
    if (vertexText.empty() || fragmentText.empty()) {
        return;
    }
    bool vertexCompiled = false;
    bool fragmentCompiled = false;
    const GLuint vertex = Compile(vertexText, kVertexKind, &vertexCompiled);
    const GLuint fragment = Compile(fragmentText, kFragmentKind, &fragmentCompiled);
    if (!vertexCompiled || !fragmentCompiled) {
        // When both fail to compile, the vertex path is named. No earlier problem can be lost
        // here, since both texts were read.
        problem = (vertexCompiled ? fragmentPath : vertexPath) + " does not compile";
    }
    // A zero name only comes from a failed glCreateShader; the else branch deletes both names, and
    // GL ignores a zero one.
    if (vertex && fragment) {
        program = glCreateProgram();
        glAttachShader(program, vertex);
        glAttachShader(program, fragment);
        glLinkProgram(program);
        // A link failure is recorded only when no compile failure already explains it.
        if (!Check(program, kProgramLabel) && problem.empty()) {
            problem = vertexPath + " and " + fragmentPath + " do not link";
        }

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
    // Unbinding first lets glDeleteProgram free the program at once instead of when it stops being
    // current.
    glUseProgram(0);
    glDeleteProgram(program);
}

void Shader::Use() const {
    glUseProgram(program);
}

void Shader::SetInt(const std::string& name, int value) const {
    // A name the program does not declare gives location -1, which glUniform ignores, so setting
    // an absent uniform does nothing.
    glUniform1i(glGetUniformLocation(program, name.c_str()), value);
}

void Shader::SetFloat(const std::string& name, float value) const {
    glUniform1f(glGetUniformLocation(program, name.c_str()), value);
}

void Shader::SetVec2(const std::string& name, const glm::vec2& value) const {
    glUniform2f(glGetUniformLocation(program, name.c_str()), value.x, value.y);
}

void Shader::SetMat2(const std::string& name, const glm::mat2& value) const {
    // glm stores matrices column-major, as GL expects, so no transpose is asked for.
    glUniformMatrix2fv(glGetUniformLocation(program, name.c_str()), 1, GL_FALSE,
                       glm::value_ptr(value));
}

void Shader::SetMat4(const std::string& name, const glm::mat4& value) const {
    glUniformMatrix4fv(glGetUniformLocation(program, name.c_str()), 1, GL_FALSE,
                       glm::value_ptr(value));
}

}  // namespace GraphicsSystem
