#include "resources/CTargaTexture.h"

#include <GL/glu.h>

namespace {

constexpr int kNothingToUpload = 1004;
constexpr int kNotPowerOfTwo = 1005;
// The largest side OpenGL 1.x drivers of the game's time took.
constexpr int kMaxPowerOfTwo = 1024;

// Bytes per pixel OpenGL reads for a pixel format; 0 for one it is not given here.
int ComponentCount(GLenum format)
{
    switch (format) {
    case GL_ALPHA:
    case GL_LUMINANCE:
    case GL_INTENSITY:
    case GL_RED:
    case GL_GREEN:
    case GL_BLUE:
        return 1;
    case GL_LUMINANCE_ALPHA:
        return 2;
    case GL_RGB:
    case GL_BGR:
        return 3;
    case GL_RGBA:
    case GL_BGRA:
        return 4;
    default:
        return 0;
    }
}

}  // namespace

int CTargaTexture::Load(const char* fileName)
{
    if (Read(fileName) != 1) return 0;
    switch (bitsPerPixel) {
    case 8:
        format = internalFormat = GL_ALPHA;
        break;
    case 24:
        format = internalFormat = GL_RGB;
        break;
    default:
        format = internalFormat = GL_RGBA;
        break;
    }
    return 1;
}

void CTargaTexture::Load(const char* fileName, GLuint textureName, GLenum formatOverride)
{
    if (Load(fileName) != 1) return;
    texID = textureName;
    // An override with another number of channels would make OpenGL read
    // past the pixels (or miss some), so only a layout of the same size counts.
    if (formatOverride != 0 && ComponentCount(formatOverride) == bitsPerPixel / 8) format = formatOverride;
}

int CTargaTexture::Upload(int freePixels)
{
    if (pixels == nullptr) return kNothingToUpload;
    if (!IsPowerOfTwo(width) || !IsPowerOfTwo(height)) return kNotPowerOfTwo;
    glBindTexture(GL_TEXTURE_2D, texID);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrapS);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrapT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, envMode);
    if (mipmaps) {
        gluBuild2DMipmaps(GL_TEXTURE_2D, internalFormat, width, height, format, GL_UNSIGNED_BYTE, pixels.get());
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, format, GL_UNSIGNED_BYTE, pixels.get());
    }
    if (freePixels) FreePixels();
    return 1;
}

int CTargaTexture::IsPowerOfTwo(int n)
{
    for (int power = 1; power <= kMaxPowerOfTwo; power *= 2) {
        if (power == n) return 1;
    }
    return 0;
}
