// The start-up tasks: once per launch, after the store has loaded, decides
// whether this is the first run of the installed build and of the installed
// version, and runs what belongs to those moments and to every launch:
//   1. the build check ("lastCheckedBuildString");
//   2. the version check (kDefault_VersionLastOpened);
//   3. on a new version: the diagnostics log is cleared when the version is
//      exactly 2.41.15 (24115), and the attachments folder's read-me rewritten;
//   4. the store's registry repair when one was flagged (the flag is cleared first);
//   5. local attachments moved to the cloud drive's folder;
//   6. the read-me added when it is missing.
// Creating the shared instance runs them, in that order. The repair and the
// attachment tasks belong to subsystems above the shell; they reach it through
// StartupServices, whose fallbacks do nothing (the repair completes at once).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace tickora {

struct StartupServices {
    // FilePicker::addReadMeWithOverwriteExisting:
    std::function<void(bool overwriteExisting)> addReadMeWithOverwriteExisting;
    // FilePicker::checkForLocalAttachmentsThatShouldBeMoved
    std::function<void()> checkForLocalAttachmentsThatShouldBeMoved;
    // CoreDataCleanUp::fixRegistryWithCompletionHandler: runs in background
    // store jobs and calls back when done.
    std::function<void(std::function<void()> completion)> fixRegistryWithCompletionHandler;

    // Replaces every entry at once; an entry left empty takes its fallback.
    static void install(StartupServices services);
    static void resetForTesting() { install({}); }
    static std::shared_ptr<const StartupServices> current();
};

class StartupCode {
  public:
    // The log is cleared on the first run of this version only.
    static constexpr std::int64_t kVersionThatClearsTheLog = 24115;

    // Created on first use; creating it runs the tasks. Main thread.
    static StartupCode& sharedInstance();
    // The next call of sharedInstance creates a new one (tests only).
    static void resetSharedInstanceForTesting();

    bool isFirstTimeRunningThisBuild() const { return firstTimeRunningThisBuild_; }
    bool isFirstTimeRunningThisVersion() const { return firstTimeRunningThisVersion_; }

    static std::string buildString();
    // The short version with its dots removed, as a decimal integer: 2.41.15 is
    // 24115. 0 when the version does not read so.
    static std::int64_t versionInteger();
    static std::string keyForLastCheckedBuildString();

    // Each step again, on demand. The two checks store what they find, so once
    // the shared instance exists they answer false.
    static bool checkIsFirstTimeRunningThisBuild();
    static bool checkIsFirstTimeRunningThisVersion();
    static void runOncePerVersion();
    static void runRegistryFixIfAppropriate();
    static void runThisOncePerBuildChange();
    static void runThisEveryLaunch();

  private:
    StartupCode();
    bool firstTimeRunningThisBuild_ = false;
    bool firstTimeRunningThisVersion_ = false;
};

}  // namespace tickora
