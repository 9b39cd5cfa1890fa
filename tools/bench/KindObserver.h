#pragma once
#include <chrono>
#include <vector>

#include "core/CDrawObserver.h"

namespace bench {

// Times the main thread's Draw of every kind of object within a frame, and can
// keep the fragments of one kind out of the picture: rasterizer discard around
// that kind's Draw leaves every GL state the rest of the frame inherits as the
// full frame has it, which leaving the objects out would not.
class KindObserver : public CDrawObserver {
public:
    KindObserver();

    void BeforeDraw(CObject* object) override;
    void AfterDraw(CObject* object) override;

    // The kind whose fragments are discarded from now on; -1 for none.
    void Discard(int kind) { discarded = kind; }
    // Zeroes the per-kind times before a frame.
    void StartFrame();
    // Seconds each kind spent in its Draw calls since StartFrame.
    const std::vector<double>& FrameSeconds() const { return seconds; }

private:
    int discarded = -1;
    int current = -1;
    std::chrono::steady_clock::time_point started;
    std::vector<double> seconds;
};

}  // namespace bench
