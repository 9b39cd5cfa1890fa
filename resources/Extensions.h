#pragma once
#include <GL/gl.h>
#include <GL/glext.h>

// OpenGL entry points beyond version 1.1, looked up once by LoadExtensions
// (with a current context) and kept for the whole run. They live in their own
// namespace because the system's gl.h declares functions of the same names.
// An entry point the driver does not offer stays null.
namespace glext {

// The core entry points take the types of gl.h's own declarations.
extern decltype(&::glBlendEquation) glBlendEquation;
extern decltype(&::glActiveTexture) glActiveTexture;
extern decltype(&::glClientActiveTexture) glClientActiveTexture;
extern decltype(&::glMultiTexCoord2f) glMultiTexCoord2f;
extern decltype(&::glMultiTexCoord2fv) glMultiTexCoord2fv;
extern decltype(&::glMultiTexCoord3fv) glMultiTexCoord3fv;
extern decltype(&::glMultiTexCoord3f) glMultiTexCoord3f;
extern PFNGLGENPROGRAMSARBPROC glGenProgramsARB;
extern PFNGLBINDPROGRAMARBPROC glBindProgramARB;
extern PFNGLPROGRAMSTRINGARBPROC glProgramStringARB;

}  // namespace glext

// Fills the ten pointers above, in that order. Needs a current GL context.
void LoadExtensions();

// Reads an ARB program text (at most 16384 characters; the rest is cut) and
// hands it to OpenGL under target, e.g. GL_FRAGMENT_PROGRAM_ARB. Returns the
// new program's name even when the text has errors (none are queried); the
// target is left disabled. Without the ARB entry points it returns 0.
unsigned int LoadARBProgram(GLenum target, const char* fileName);
