#pragma once
#include <GL/gl.h>
#include <GL/glu.h>

#include "core/Vector3.h"

// Clears the 800 x 600 test window to the given grey and looks from eye towards
// centre through a 60 degree perspective that reaches from 1 to farPlane, the
// way the drawing tests photograph one piece of scenery at a time.
inline void StartPerspectiveView(float grey, double farPlane, const Vector3& eye, const Vector3& centre,
                                 const Vector3& up = Vector3(0, 1, 0))
{
    glViewport(0, 0, 800, 600);
    glClearColor(grey, grey, grey, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(60.0, 800.0 / 600.0, 1.0, farPlane);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(eye.x, eye.y, eye.z, centre.x, centre.y, centre.z, up.x, up.y, up.z);
}
