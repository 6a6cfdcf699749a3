#pragma once

#include "Platform/Dispatch/QueueDispatcher.h"

#include <gtest/gtest.h>

#include <memory>

// A test whose own thread is the UI thread: a queue dispatcher bound to it is installed for
// the test and removed afterwards; the test runs the queued work with processPending().
class InstalledDispatcherTest : public ::testing::Test {
protected:
    void SetUp() override { orv::dispatch::Dispatcher::install(dispatcher); }
    void TearDown() override { orv::dispatch::Dispatcher::install(nullptr); }

    std::shared_ptr<orv::dispatch::QueueDispatcher> dispatcher = orv::dispatch::QueueDispatcher::createForCurrentThread();
};
