#include "ThreadTimes.h"

#include <dirent.h>
#include <unistd.h>

#include <fstream>
#include <string>

namespace bench {

ThreadTimes ThreadTimes::Now()
{
    ThreadTimes times;
    const std::string tasks = "/proc/self/task/";
    DIR* folder = opendir(tasks.c_str());
    if (!folder) return times;
    const std::string mainId = std::to_string(getpid());
    while (const dirent* entry = readdir(folder)) {
        const std::string id = entry->d_name;
        if (id == "." || id == "..") continue;
        std::string name;
        std::getline(std::ifstream(tasks + id + "/comm"), name);
        // The first field of schedstat: nanoseconds on a CPU.
        double nanoseconds = 0.0;
        std::ifstream(tasks + id + "/schedstat") >> nanoseconds;
        if (id == mainId) {
            times.main += nanoseconds * 1e-9;
        } else if (name.rfind("llvmpipe", 0) == 0) {
            times.raster += nanoseconds * 1e-9;
        }
    }
    closedir(folder);
    return times;
}

}  // namespace bench
