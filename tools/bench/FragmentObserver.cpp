#define GL_GLEXT_PROTOTYPES
#include "FragmentObserver.h"

#include <GL/glext.h>

#include "KindTable.h"

namespace bench {

FragmentObserver::FragmentObserver() : fragments(KindCount(), 0.0) { glGenQueries(1, &query); }

FragmentObserver::~FragmentObserver() { glDeleteQueries(1, &query); }

void FragmentObserver::StartFrame() { fragments.assign(KindCount(), 0.0); }

void FragmentObserver::BeforeDraw(CObject* object)
{
    current = KindOf(object);
    if (current >= 0) glBeginQuery(GL_SAMPLES_PASSED, query);
}

void FragmentObserver::AfterDraw(CObject*)
{
    if (current < 0) return;
    glEndQuery(GL_SAMPLES_PASSED);
    GLuint count = 0;
    glGetQueryObjectuiv(query, GL_QUERY_RESULT, &count);
    fragments[static_cast<size_t>(current)] += count;
}

}  // namespace bench
