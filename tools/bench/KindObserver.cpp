/*
 * Charges the time between BeforeDraw and AfterDraw to the object's kind; the calls must pair
 * without nesting, as current and started hold one draw.
 */
#include "KindObserver.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include "KindTable.h"

namespace bench {

KindObserver::KindObserver() : seconds(KindCount(), 0.0) {}

void KindObserver::StartFrame() { seconds.assign(KindCount(), 0.0); }

void KindObserver::BeforeDraw(CObject* object)
{
    current = KindOf(object);
    // Without the first test, an object of no kind would match "discard none", both being -1.
    if (current >= 0 && current == discarded) {
        glEnable(GL_RASTERIZER_DISCARD);
    }
    started = std::chrono::steady_clock::now();
}

void KindObserver::AfterDraw(CObject*)
{
    const auto ended = std::chrono::steady_clock::now();
    if (current < 0) {
        return;
    }
    seconds[static_cast<size_t>(current)] += std::chrono::duration<double>(ended - started).count();
    if (current == discarded) {
        glDisable(GL_RASTERIZER_DISCARD);
    }
}

}  // namespace bench
