#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>

#include "platform/BackgroundTask.h"

namespace {

using namespace std::chrono_literals;

// The task runs beside its owner: it waits for a word from the owner, which
// the owner gives only after the constructor returned.
TEST(BackgroundTask, RunsOnAThreadOfItsOwnWhileTheOwnerGoesOn)
{
    std::promise<void> ownerWentOn;
    std::future<void> word = ownerWentOn.get_future();
    std::thread::id ranOn;
    bool heard = false;
    platform::BackgroundTask task([&] {
        ranOn = std::this_thread::get_id();
        heard = word.wait_for(10s) == std::future_status::ready;
    });
    ownerWentOn.set_value();
    task.Wait();
    EXPECT_TRUE(heard);
    EXPECT_NE(std::this_thread::get_id(), ranOn);
}

// Whatever the owner does, the task has ended by the time it is gone: after
// Wait, after a throw in the task, or at the end of the owner's scope.
TEST(BackgroundTask, EndsBeforeItsOwnerGoesOnFromWaitOrFromItsEnd)
{
    std::atomic<bool> ended{false};
    {
        platform::BackgroundTask task([&] {
            std::this_thread::sleep_for(50ms);
            ended = true;
        });
    }
    EXPECT_TRUE(ended);

    platform::BackgroundTask failing([] {
        std::this_thread::sleep_for(20ms);
        throw std::runtime_error("no device");
    });
    EXPECT_THROW(failing.Wait(), std::runtime_error);
}

}  // namespace
