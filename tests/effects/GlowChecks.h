#pragma once
#include <GL/gl.h>

#include <cstdint>
#include <vector>

#include "testsupport/GLTestContext.h"

// Draws an opaque blue square 4000 units across at depth z of the current
// modelview, depth-tested, and counts the pixels of the view it leaves
// uncovered: the holes a glow drawn before it would cut if it wrote depth.
inline int HolesInASquareBehind(float z)
{
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    const GLboolean culling = glIsEnabled(GL_CULL_FACE);
    glDisable(GL_CULL_FACE);
    glColor3f(0, 0, 1);
    glBegin(GL_QUADS);
    glVertex3f(-2000, -2000, z);
    glVertex3f(2000, -2000, z);
    glVertex3f(2000, 2000, z);
    glVertex3f(-2000, 2000, z);
    glEnd();
    if (culling) glEnable(GL_CULL_FACE);
    const std::vector<uint8_t> pixels = testing_gl::ReadPixels(0, 0, 800, 600);
    int holes = 0;
    for (size_t i = 0; i < pixels.size(); i += 4) holes += pixels[i + 2] < 250;
    return holes;
}
