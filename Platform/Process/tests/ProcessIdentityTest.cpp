#include "Platform/Process/ProcessIdentity.h"

#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

using orv::platform::currentThreadId;
using orv::platform::effectiveUserId;

TEST(ProcessIdentity, TheEffectiveUserOwnsWhatTheProcessCreates) {
    const orv::test::TempDir dir;
    orv::test::writeFileBytes(dir / "mine", "x");
    struct stat info {};
    ASSERT_EQ(0, ::stat((dir / "mine").c_str(), &info));
    EXPECT_EQ(effectiveUserId(), info.st_uid);
}

TEST(ProcessIdentity, EachThreadHasItsOwnKernelId) {
    // The main thread's id is the process id; every other thread is a task of the process.
    EXPECT_EQ(currentThreadId(), ::getpid());
    constexpr int kThreads = 4;
    std::vector<pid_t> ids(kThreads);
    std::vector<char> listed(kThreads);  // not vector<bool>: each thread writes its own element
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&ids, &listed, i] {
            ids[i] = currentThreadId();
            listed[i] = std::filesystem::exists("/proc/self/task/" + std::to_string(ids[i]));
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    std::set<pid_t> distinct(ids.begin(), ids.end());
    distinct.insert(::getpid());
    EXPECT_EQ(distinct.size(), static_cast<std::size_t>(kThreads + 1));
    for (int i = 0; i < kThreads; ++i) {
        EXPECT_TRUE(listed[i]) << ids[i];
    }
}
