#pragma once

namespace bench {

// CPU time the process's threads have run so far, from /proc: the main thread
// (which runs the game and hands GL its work) apart from the software
// renderer's raster threads (named llvmpipe-N), in seconds.
struct ThreadTimes {
    double main = 0.0;
    double raster = 0.0;

    static ThreadTimes Now();
};

}  // namespace bench
