#include "platform/BackgroundTask.h"

#include <SDL.h>

#include <utility>

namespace platform {

BackgroundTask::BackgroundTask(std::function<void()> task)
    : done(std::async(std::launch::async, [task = std::move(task)] {
          // Released however the task ends.
          struct ThreadEnd {
              ~ThreadEnd() { SDL_TLSCleanup(); }
          } end;
          task();
      }))
{
}

void BackgroundTask::Wait() { done.get(); }

}  // namespace platform
