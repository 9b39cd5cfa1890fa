#define GL_GLEXT_PROTOTYPES
#include "FragmentObserver.h"

#include <GL/glext.h>

#include "KindTable.h"

namespace bench {

FragmentObserver::FragmentObserver() : fragments(KindCount(), 0.0), primitives(KindCount(), 0.0)
{
    glGenQueries(1, &fragmentQuery);
    glGenQueries(1, &primitiveQuery);
}

FragmentObserver::~FragmentObserver()
{
    glDeleteQueries(1, &fragmentQuery);
    glDeleteQueries(1, &primitiveQuery);
}

void FragmentObserver::StartFrame()
{
    fragments.assign(KindCount(), 0.0);
    primitives.assign(KindCount(), 0.0);
}

void FragmentObserver::BeforeDraw(CObject* object)
{
    current = KindOf(object);
    if (current < 0) return;
    glBeginQuery(GL_SAMPLES_PASSED, fragmentQuery);
    glBeginQuery(GL_PRIMITIVES_SUBMITTED_ARB, primitiveQuery);
}

void FragmentObserver::AfterDraw(CObject*)
{
    if (current < 0) return;
    glEndQuery(GL_PRIMITIVES_SUBMITTED_ARB);
    glEndQuery(GL_SAMPLES_PASSED);
    GLuint count = 0;
    glGetQueryObjectuiv(fragmentQuery, GL_QUERY_RESULT, &count);
    fragments[static_cast<size_t>(current)] += count;
    glGetQueryObjectuiv(primitiveQuery, GL_QUERY_RESULT, &count);
    primitives[static_cast<size_t>(current)] += count;
}

}  // namespace bench
