/*
 * Compiles one display list per code, numbered listBase + code, so firstCode does not shift the
 * numbering.
 */
#include "platform/BitmapFont.h"

#include <GL/glut.h>

namespace platform {

void BuildBitmapFont(unsigned int listBase, int firstCode, int count)
{
    for (int code = firstCode; code < firstCode + count; ++code) {
        glNewList(listBase + code, GL_COMPILE);
        glutBitmapCharacter(GLUT_BITMAP_8_BY_13, code);
        glEndList();
    }
}

}  // namespace platform
