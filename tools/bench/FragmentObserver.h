#pragma once
#include <GL/gl.h>

#include <vector>

#include "core/CDrawObserver.h"

namespace bench {

// Counts the fragments each kind of object writes in a frame: those that pass
// the depth test, whether or not a later one covers them, with one occlusion
// query around each object's own Draw.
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

private:
    GLuint query = 0;
    int current = -1;
    std::vector<double> fragments;
};

}  // namespace bench
