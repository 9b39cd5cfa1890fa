#pragma once
#include <GL/glu.h>

#include <memory>

// A GLU quadric that is deleted with its owner.
struct QuadricRelease {
    void operator()(GLUquadric* quadric) const { gluDeleteQuadric(quadric); }
};
using Quadric = std::unique_ptr<GLUquadric, QuadricRelease>;
