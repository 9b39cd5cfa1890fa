#define GL_GLEXT_PROTOTYPES
#include "testsupport/GLTestContext.h"

#include <GL/glext.h>

#include <GL/glut.h>

namespace testing_gl {

void EnsureContext()
{
    static bool created = false;
    if (created) return;
    int argc = 1;
    char name[] = "glomper-test";
    char* argv[] = {name, nullptr};
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(800, 600);
    glutCreateWindow("glomper-test");
    created = true;
}

void StartIdentityView()
{
    EnsureContext();
    glViewport(0, 0, 800, 600);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

std::vector<uint8_t> ReadPixels(int x, int y, int width, int height)
{
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Read before any buffer swap: a swap leaves the back buffer's contents undefined.
    glReadBuffer(GL_BACK);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

namespace {

// What a query of the given target counts over draw.
unsigned Counted(GLenum target, const std::function<void()>& draw)
{
    EnsureContext();
    GLuint query = 0;
    glGenQueries(1, &query);
    glBeginQuery(target, query);
    draw();
    glEndQuery(target);
    GLuint count = 0;
    glGetQueryObjectuiv(query, GL_QUERY_RESULT, &count);
    glDeleteQueries(1, &query);
    return count;
}

}  // namespace

unsigned PrimitivesSubmitted(const std::function<void()>& draw) { return Counted(GL_PRIMITIVES_GENERATED, draw); }

unsigned SamplesPassed(const std::function<void()>& draw) { return Counted(GL_SAMPLES_PASSED, draw); }

}  // namespace testing_gl
