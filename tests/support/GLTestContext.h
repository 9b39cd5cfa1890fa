#pragma once
#include <GL/gl.h>

#include <cstdint>
#include <functional>
#include <vector>

// A real OpenGL context for tests: one GLUT window of 800 x 600 per test
// process, created on first use (needs a display, e.g. under xvfb-run).
namespace testing_gl {

void EnsureContext();

// Makes sure of the context, then sets the whole window as the viewport under
// identity projection and modelview matrices: -1 to 1 on x and y fill it.
void StartIdentityView();

// Reads the back buffer's RGBA pixels of the given rectangle (origin bottom left).
std::vector<uint8_t> ReadPixels(int x, int y, int width, int height);

// The primitives draw hands GL, counted before clipping: what it submits,
// whether or not any of it reaches the screen.
unsigned PrimitivesSubmitted(const std::function<void()>& draw);

// The fragments of draw that pass the depth test.
unsigned SamplesPassed(const std::function<void()>& draw);

}  // namespace testing_gl
