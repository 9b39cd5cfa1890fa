#include "platform/QuietAlsaMessages.h"

#include <dlfcn.h>

namespace platform {
namespace {

void IgnoreMessage(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

QuietAlsaMessages::QuietAlsaMessages()
{
    // The same library SDL loads by this name, so the handler is the one it meets.
    library_ = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!library_) return;
    setHandler_ = reinterpret_cast<int (*)(Handler)>(dlsym(library_, "snd_lib_error_set_handler"));
    if (setHandler_) setHandler_(IgnoreMessage);
}

QuietAlsaMessages::~QuietAlsaMessages()
{
    // A null handler is ALSA's own, which prints.
    if (setHandler_) setHandler_(nullptr);
    // SDL holds the library for as long as it uses ALSA.
    if (library_) dlclose(library_);
}

}  // namespace platform
