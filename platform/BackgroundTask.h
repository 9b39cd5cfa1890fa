#pragma once
#include <functional>
#include <future>

// A task run on a thread of its own while its owner goes on. The thread lets
// go of what the system libraries keep per thread (SDL holds an error buffer
// for every thread that calls it) before it ends, so a task may use the
// sound output.
namespace platform {

class BackgroundTask {
public:
    // Going out of scope waits for the task, if Wait has not (as the future
    // of std::async does).
    explicit BackgroundTask(std::function<void()> task);
    BackgroundTask(const BackgroundTask&) = delete;
    BackgroundTask& operator=(const BackgroundTask&) = delete;

    // Returns once the task has ended; throws what it threw. Call it once.
    void Wait();

private:
    std::future<void> done;
};

}  // namespace platform
