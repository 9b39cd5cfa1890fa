#pragma once
#include <GL/gl.h>

#include "resources/CTargaImage.h"

// A TGA image with the parameters of the texture it becomes. Users keep one
// as a short-lived local: glGenTextures(1, &name); Load(path, name, 0);
// Upload(1), which frees the pixels right away. One object may be loaded and
// uploaded several times in a row.
class CTargaTexture : public CTargaImage {
public:
    CTargaTexture() = default;

    // Reads the image; on success sets format and internalFormat from the bit
    // depth (8 GL_ALPHA, 24 GL_RGB, 32 GL_RGBA). Returns 1 or 0.
    int Load(const char* fileName);
    // As above; on success also stores textureName in texID and a non-zero
    // formatOverride in format (internalFormat keeps the depth's format). An
    // override with another number of channels than the image (GL_RGBA for a
    // 24-bit file) is ignored: OpenGL would read past the pixels.
    void Load(const char* fileName, GLuint textureName, GLenum formatOverride);

    // Binds texID, sets the wrap modes, filters and environment mode and
    // uploads (gluBuild2DMipmaps when mipmaps is set, else level 0 only).
    // Frees the pixels when freePixels is non-zero. Returns 1, or 1004 when
    // there are no pixels, 1005 when a side is not a power of two up to 1024
    // (the texture object is then left untouched).
    int Upload(int freePixels);

    // 1 for 1, 2, 4, ..., 1024; 0 for everything else.
    static int IsPowerOfTwo(int n);

    int mipmaps = 0;  // used as a flag
    GLenum minFilter = GL_LINEAR;
    GLenum magFilter = GL_LINEAR;
    GLenum wrapS = GL_REPEAT;
    GLenum wrapT = GL_REPEAT;
    GLenum envMode = GL_MODULATE;
    GLuint texID = 0;
    GLenum format = 0;
    GLenum internalFormat = 0;
};
