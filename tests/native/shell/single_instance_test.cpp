#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "shell/single_instance.h"

using namespace kermela::shell;
namespace fs = std::filesystem;

// Both guards live in one process here, but flock locks belong to the open file, so the
// second acquire sees the first one exactly as a second process would.
TEST(SingleInstance, ASecondLaunchHandsItsNoticeToTheFirstAndGetsNoGuard) {
    fs::path runtime = fs::temp_directory_path() / ("kermela-si-" + std::to_string(::getpid()));
    fs::create_directories(runtime);
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);

    auto first = InstanceGuard::acquire("app.kermela.test", "");
    ASSERT_TRUE(first) << first.error();
    ASSERT_TRUE(first.value());

    std::mutex m;
    std::condition_variable cv;
    std::vector<std::string> notices;
    first.value()->listen([&](std::string n) {
        std::lock_guard l(m);
        notices.push_back(std::move(n));
        cv.notify_all();
    });

    for (int i = 0; i < 2; ++i) {
        auto second = InstanceGuard::acquire("app.kermela.test", "notice " + std::to_string(i));
        ASSERT_TRUE(second) << second.error();
        EXPECT_FALSE(second.value());
    }
    {
        std::unique_lock l(m);
        ASSERT_TRUE(cv.wait_for(l, std::chrono::seconds(5), [&] { return notices.size() == 2; }));
    }
    EXPECT_EQ(notices, (std::vector<std::string>{"notice 0", "notice 1"}));

    // Once the first copy ends, the next launch becomes the running copy.
    first.value().reset();
    auto next = InstanceGuard::acquire("app.kermela.test", "");
    ASSERT_TRUE(next);
    EXPECT_TRUE(next.value());
    next.value().reset();
    fs::remove_all(runtime);
}
