#pragma once
#include <GL/gl.h>

#include <vector>

#include "core/CDrawObserver.h"

namespace bench {

// Counts the fragments each kind of object writes in a frame (those that pass
// the depth test, whether or not a later one covers them) and the primitives
// it hands the renderer, whose vertices and set-up the renderer works through
// on the main thread, with one query of each around each object's own Draw.
class FragmentObserver : public CDrawObserver {
public:
    FragmentObserver();
    ~FragmentObserver() override;

    void BeforeDraw(CObject* object) override;
    void AfterDraw(CObject* object) override;

    // Zeroes the counts before a frame.
    void StartFrame();
    // Fragments of each kind since StartFrame.
    const std::vector<double>& Fragments() const { return fragments; }
    // Primitives (triangles, lines, points) of each kind since StartFrame.
    const std::vector<double>& Primitives() const { return primitives; }

private:
    GLuint fragmentQuery = 0;
    GLuint primitiveQuery = 0;
    int current = -1;
    std::vector<double> fragments;
    std::vector<double> primitives;
};

}  // namespace bench
