#include "app/FrozenPicture.h"

#include "app/OverlayState.h"

#include <GL/glut.h>

#include <vector>

FrozenPicture::~FrozenPicture()
{
    // Without a Take there is no texture, and no GL call is made.
    if (texture != 0) glDeleteTextures(1, &texture);
}

void FrozenPicture::Take()
{
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    // Read into memory and uploaded, not copied into the texture: the
    // software renderer copies from the window's buffer, whose rows run the
    // other way, by a drawing of its own, whose program it would first have
    // to compile while the player waits for the first frame.
    std::vector<GLubyte> pixels(size_t(viewport[2]) * size_t(viewport[3]) * 4);
    if (texture == 0) glGenTextures(1, &texture);
    glPushAttrib(GL_TEXTURE_BIT | GL_PIXEL_MODE_BIT);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(viewport[0], viewport[1], viewport[2], viewport[3], GL_BGRA, GL_UNSIGNED_BYTE, pixels.data());
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, viewport[2], viewport[3], 0, GL_BGRA, GL_UNSIGNED_BYTE, pixels.data());
    glPopClientAttrib();
    glPopAttrib();
    taken = true;
}

void FrozenPicture::Draw() const
{
    const OverlayState overlay(-1.0, 1.0, -1.0, 1.0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glEnable(GL_TEXTURE_2D);
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2f(-1.0f, -1.0f);
    glTexCoord2f(1.0f, 0.0f);
    glVertex2f(1.0f, -1.0f);
    glTexCoord2f(1.0f, 1.0f);
    glVertex2f(1.0f, 1.0f);
    glTexCoord2f(0.0f, 1.0f);
    glVertex2f(-1.0f, 1.0f);
    glEnd();
}

bool FrozenPicture::BackBufferKeptAfterSwap()
{
    // A colour nothing else leaves there, one step from black so that the
    // window shows no flash: the whole buffer cleared to it, swapped, and
    // its first pixel read back. The whole buffer, since the software
    // renderer clears a part of it by drawing, with a program it would have
    // to compile first.
    const GLubyte mark[3] = {0, 0, 1};
    glPushAttrib(GL_COLOR_BUFFER_BIT | GL_SCISSOR_BIT | GL_PIXEL_MODE_BIT);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.0f, 0.0f, 1.0f / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glutSwapBuffers();
    GLubyte pixel[4] = {};  // room for a row padded to four bytes
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, pixel);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glPopAttrib();
    return pixel[0] == mark[0] && pixel[1] == mark[1] && pixel[2] == mark[2];
}
