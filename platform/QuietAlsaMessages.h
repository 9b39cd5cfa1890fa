#pragma once

// While one lives, ALSA's library prints none of its error lines: SDL tries
// ALSA's devices one after another, and on a machine without sound every
// attempt would add lines to stderr that say less than SDL's one reason.
// Where ALSA's library is not installed it does nothing.
namespace platform {

class QuietAlsaMessages {
public:
    QuietAlsaMessages();
    ~QuietAlsaMessages();
    QuietAlsaMessages(const QuietAlsaMessages&) = delete;
    QuietAlsaMessages& operator=(const QuietAlsaMessages&) = delete;

private:
    void* library_ = nullptr;
    using Handler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);
    int (*setHandler_)(Handler) = nullptr;
};

}  // namespace platform
