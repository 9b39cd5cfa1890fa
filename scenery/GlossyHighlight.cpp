#include "scenery/GlossyHighlight.h"

#include <GL/gl.h>

void SetGlossyHighlight()
{
    const GLfloat specular[4] = {0.7278f, 0.6270f, 0.6270f, 1.0f};
    glMaterialfv(GL_FRONT, GL_SPECULAR, specular);
    glMaterialf(GL_FRONT, GL_SHININESS, 128.0f);
}
