#include "resources/Extensions.h"

#include <cstdio>
#include <cstring>

#include "platform/GLProc.h"

namespace glext {

decltype(&::glBlendEquation) glBlendEquation = nullptr;
decltype(&::glActiveTexture) glActiveTexture = nullptr;
decltype(&::glClientActiveTexture) glClientActiveTexture = nullptr;
decltype(&::glMultiTexCoord2f) glMultiTexCoord2f = nullptr;
decltype(&::glMultiTexCoord2fv) glMultiTexCoord2fv = nullptr;
decltype(&::glMultiTexCoord3fv) glMultiTexCoord3fv = nullptr;
decltype(&::glMultiTexCoord3f) glMultiTexCoord3f = nullptr;
PFNGLGENPROGRAMSARBPROC glGenProgramsARB = nullptr;
PFNGLBINDPROGRAMARBPROC glBindProgramARB = nullptr;
PFNGLPROGRAMSTRINGARBPROC glProgramStringARB = nullptr;

}  // namespace glext

namespace {

// The program text of the load in progress; longer files are cut here.
constexpr size_t kMaxProgramChars = 16384;
char programText[kMaxProgramChars + 1];

template <typename Function>
void Fetch(Function& pointer, const char* name)
{
    pointer = reinterpret_cast<Function>(platform::GetGLProcAddress(name));
}

}  // namespace

void LoadExtensions()
{
    Fetch(glext::glBlendEquation, "glBlendEquation");
    Fetch(glext::glActiveTexture, "glActiveTexture");
    Fetch(glext::glClientActiveTexture, "glClientActiveTexture");
    Fetch(glext::glMultiTexCoord2f, "glMultiTexCoord2f");
    Fetch(glext::glMultiTexCoord2fv, "glMultiTexCoord2fv");
    Fetch(glext::glMultiTexCoord3fv, "glMultiTexCoord3fv");
    Fetch(glext::glMultiTexCoord3f, "glMultiTexCoord3f");
    Fetch(glext::glGenProgramsARB, "glGenProgramsARB");
    Fetch(glext::glBindProgramARB, "glBindProgramARB");
    Fetch(glext::glProgramStringARB, "glProgramStringARB");
}

unsigned int LoadARBProgram(GLenum target, const char* fileName)
{
    // A file that cannot be opened gives an empty text; OpenGL rejects it
    // and the name still comes back.
    size_t length = 0;
    if (std::FILE* file = std::fopen(fileName, "r")) {
        length = std::fread(programText, 1, kMaxProgramChars, file);
        std::fclose(file);
    }
    programText[length] = '\0';
    // CR LF line ends reach OpenGL as single line feeds, as a text-mode read
    // hands them over.
    size_t kept = 0;
    for (size_t i = 0; i < length; ++i) {
        if (programText[i] == '\r' && i + 1 < length && programText[i + 1] == '\n') continue;
        programText[kept++] = programText[i];
    }
    programText[kept] = '\0';

    if (glext::glGenProgramsARB == nullptr || glext::glBindProgramARB == nullptr ||
        glext::glProgramStringARB == nullptr) {
        return 0;
    }
    GLuint name = 0;
    glEnable(target);
    glext::glGenProgramsARB(1, &name);
    glext::glBindProgramARB(target, name);
    glext::glProgramStringARB(target, GL_PROGRAM_FORMAT_ASCII_ARB, static_cast<GLsizei>(std::strlen(programText)),
                              programText);
    glDisable(target);
    return name;
}
