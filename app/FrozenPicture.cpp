/*
 * Copies the drawn view into a texture and paints it back over the whole viewport. Draw does not
 * check for a picture, so Take must have run first.
 */
#include "app/FrozenPicture.h"

#include "app/OverlayState.h"

FrozenPicture::~FrozenPicture()
{
    // Without a Take there is no texture, and no GL call is made.
    if (texture != 0) glDeleteTextures(1, &texture);
}

void FrozenPicture::Take()
{
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    if (texture == 0) glGenTextures(1, &texture);
    // Saves the texture binding and the read buffer, both changed below.
    glPushAttrib(GL_TEXTURE_BIT | GL_PIXEL_MODE_BIT);
    glBindTexture(GL_TEXTURE_2D, texture);
    // The default minifying filter needs mipmaps, which this texture lacks.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glReadBuffer(GL_BACK);
    // Respecifies the texture at the viewport's current size, so one name serves after a resize.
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
