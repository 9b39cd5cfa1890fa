#include "resources/Extensions.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/GLProc.h"
#include "platform/LoadFailure.h"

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
    // and the name still comes back. Windows line ends reach OpenGL as single
    // line feeds, as a text-mode read would hand them over there, and the cut
    // counts the characters after that conversion.
    size_t length = 0;
    std::FILE* file = std::fopen(fileName, "r");
    const bool opened = file != nullptr;
    if (opened) {
        int c = 0;
        while (length < kMaxProgramChars && (c = std::getc(file)) != EOF) {
            if (c == '\r') {
                const int next = std::getc(file);
                if (next == '\n') {
                    c = next;
                } else if (next != EOF) {
                    std::ungetc(next, file);
                }
            }
            programText[length++] = static_cast<char>(c);
        }
        std::fclose(file);
    } else {
        platform::ReportLoadFailure(fileName, platform::ErrnoProblem(errno));
    }
    programText[length] = '\0';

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
    // The error position names a rejected text without taking the error
    // flag from whoever reads it next.
    GLint errorPosition = -1;
    glGetIntegerv(GL_PROGRAM_ERROR_POSITION_ARB, &errorPosition);
    if (errorPosition != -1 && opened) {
        const auto* why = reinterpret_cast<const char*>(glGetString(GL_PROGRAM_ERROR_STRING_ARB));
        const std::string text = why ? why : "";
        platform::ReportLoadFailure(fileName, "does not compile (" + text.substr(0, text.find('\n')) + ")");
    }
    glDisable(target);
    return name;
}
