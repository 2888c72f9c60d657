// A fresh shared store in a temporary folder, with the manual main queue and a
// developer-log recorder that background threads can wait on.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "platform/Paths.h"
#include "store/CoreDataManager.h"

namespace tickora::testing {

class StoreFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        mainQueue = ManualMainQueue::install();
        dir = std::make_unique<TemporaryDirectory>();
        Paths::setRootForTesting(dir->path());
        CoreDataManager::resetSharedManagerForTesting();
        previousSink = DevLog::setSink([this](const std::string& line) {
            std::lock_guard lock(mutex);
            lines.push_back(line);
            changed.notify_all();
        });
    }
    void TearDown() override {
        settle();
        CoreDataManager::resetSharedManagerForTesting();
        DevLog::setSink(previousSink);
        Paths::setRootForTesting({});
    }
    void settle() {
        auto& global = static_cast<WorkerQueue&>(DispatchQueue::global());
        for (int i = 0; i < 4; ++i) {
            global.drain();
            mainQueue->runPending();
        }
    }
    // Points the shared store at a second, empty folder, as on another device.
    // The fixture drops its context first and takes the new view context after.
    void moveToAnotherStore() {
        settle();
        otherStoreDir = std::make_unique<TemporaryDirectory>();
        Paths::setRootForTesting(otherStoreDir->path());
        CoreDataManager::resetSharedManagerForTesting();
    }
    bool logged(const std::string& line) {
        std::lock_guard lock(mutex);
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    // For a job thread that must not go on before another thread logged `line`.
    void waitForLine(const std::string& line) {
        std::unique_lock lock(mutex);
        const bool seen = changed.wait_for(lock, std::chrono::seconds(30), [&] {
            return std::find(lines.begin(), lines.end(), line) != lines.end();
        });
        EXPECT_TRUE(seen) << "never logged: " << line;
    }
    std::vector<std::string> linesStartingWith(const std::string& prefix) {
        std::lock_guard lock(mutex);
        std::vector<std::string> out;
        for (const auto& l : lines)
            if (l.rfind(prefix, 0) == 0) out.push_back(l);
        return out;
    }

    std::shared_ptr<ManualMainQueue> mainQueue;
    std::unique_ptr<TemporaryDirectory> dir;
    std::unique_ptr<TemporaryDirectory> otherStoreDir;
    DevLog::Sink previousSink;
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> lines;
};

}  // namespace tickora::testing
