// Linked into every program of the sanitizer build: loads Mesa's libraries
// (MESA_LIBRARIES, a colon-separated list of paths) so that they are never
// unloaded, and LeakSanitizer can still name them when it reports at exit.
#include <dlfcn.h>

#include <algorithm>
#include <string>

namespace {

struct KeepMesaLoaded {
    KeepMesaLoaded()
    {
        const std::string list = MESA_LIBRARIES;
        size_t start = 0;
        while (start <= list.size()) {
            const size_t end = std::min(list.find(':', start), list.size());
            dlopen(list.substr(start, end - start).c_str(), RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
            start = end + 1;
        }
    }
} keepMesaLoaded;

}  // namespace
