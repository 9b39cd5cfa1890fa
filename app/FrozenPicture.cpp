#include "app/FrozenPicture.h"

#include "app/OverlayState.h"

#include <GL/glut.h>

FrozenPicture::~FrozenPicture()
{
    if (texture != 0) glDeleteTextures(1, &texture);
}

void FrozenPicture::Take()
{
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    if (texture == 0) glGenTextures(1, &texture);
    glPushAttrib(GL_TEXTURE_BIT | GL_PIXEL_MODE_BIT);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glReadBuffer(GL_BACK);
    glCopyTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, viewport[0], viewport[1], viewport[2], viewport[3], 0);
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
    // A colour nothing else leaves there: the window's first pixel, cleared
    // to it alone, swapped, and read back.
    const GLubyte mark[3] = {255, 0, 255};
    glPushAttrib(GL_COLOR_BUFFER_BIT | GL_SCISSOR_BIT | GL_PIXEL_MODE_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 1, 1);
    glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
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
