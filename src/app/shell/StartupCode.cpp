/*
 * Runs the start-up tasks when the shared instance is first built. The constructor's member
 * initializers run the build check and then the version check, which may run runOncePerVersion.
 * The constructor body then runs the registry fix and the every-launch tasks. Each check stores
 * its result in the user defaults at once, so any later call answers false. The tasks owned by
 * higher subsystems come from a StartupServices set held behind a mutex: install swaps the whole
 * set, and current hands out a shared snapshot that a caller keeps using even if the set is
 * replaced meanwhile.
 */
#include "app/shell/StartupCode.h"

#include <charconv>
#include <mutex>

#include "app/shell/AppDetails.h"
#include "app/shell/LogFile.h"
#include "app/shell/ShellDefaultsKeys.h"
#include "platform/DevLog.h"
#include "platform/ServiceCensus.h"
#include "platform/data/UserDefaults.h"
#include "store/RegistryFixFlag.h"

namespace tickora {

namespace {

std::mutex gServicesMutex;
// Starts as a set with every slot empty, so each caller tests a function before calling it.
std::shared_ptr<const StartupServices> gServices = std::make_shared<StartupServices>();
std::unique_ptr<StartupCode> gShared;

UserDefaults& defaults() {
    return UserDefaults::standardUserDefaults();
}

}  // namespace

void StartupServices::install(StartupServices services) {
    std::lock_guard lock(gServicesMutex);
    gServices = std::make_shared<const StartupServices>(std::move(services));
}

std::shared_ptr<const StartupServices> StartupServices::current() {
    std::lock_guard lock(gServicesMutex);
    return gServices;
}

StartupCode& StartupCode::sharedInstance() {
    // Created on first use; because the constructor runs every task, the first call does all the
    // start-up work.
    if (!gShared) gShared.reset(new StartupCode);
    return *gShared;
}

void StartupCode::resetSharedInstanceForTesting() {
    gShared.reset();
}

// Member initializers run in declaration order, so the build check precedes the version check, and
// both precede the registry fix and the every-launch tasks.
StartupCode::StartupCode()
    : firstTimeRunningThisBuild_(checkIsFirstTimeRunningThisBuild()),
      firstTimeRunningThisVersion_(checkIsFirstTimeRunningThisVersion()) {
    runRegistryFixIfAppropriate();
    runThisEveryLaunch();
}

std::string StartupCode::buildString() {
    return AppDetails::buildString();
}

std::int64_t StartupCode::versionInteger() {
    // Keeps every character but the dots; for example, "2.41.15" becomes "24115".
    std::string digits;
    for (char c : AppDetails::shortVersionString())
        if (c != '.') digits += c;
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Rejects an empty string and any leftover non-digit; for example, "2.41b" parses only up to
    // 'b', so end falls short and the result is 0.
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) {
        devlog("The version %s does not read as a number", AppDetails::shortVersionString().c_str());
        return 0;
    }
    return value;
}

std::string StartupCode::keyForLastCheckedBuildString() {
    return kDefault_lastCheckedBuildString;
}

bool StartupCode::checkIsFirstTimeRunningThisBuild() {
    const std::string current = buildString();
    // A stored string equal to the current build means this build already ran.
    if (defaults().stringForKey(keyForLastCheckedBuildString()) == current) {
        DevLog::write("they match - we already ran");
        return false;
    }
    // Stored before returning true, so a second call in the same run returns false.
    defaults().setObject(Value(current), keyForLastCheckedBuildString());
    DevLog::write("It IS first time running this build: " + current);
    return true;
}

bool StartupCode::checkIsFirstTimeRunningThisVersion() {
    const std::int64_t current = versionInteger();
    if (defaults().integerForKey(kDefault_VersionLastOpened) == current) {
        DevLog::write("Not first time running this version: " + std::to_string(current));
        return false;
    }
    defaults().setInteger(current, kDefault_VersionLastOpened);
    DevLog::write("It IS first time running this version: " + std::to_string(current));
    // Runs during member initialization, before the registry fix and the every-launch tasks.
    runOncePerVersion();
    return true;
}

void StartupCode::runOncePerVersion() {
    DevLog::write("runOncePerVersion");
    // The log is cleared only when the version is exactly 24115, and then only on that version's
    // first run.
    if (versionInteger() == kVersionThatClearsTheLog) LogFile::clearContents();
    // Passing true rewrites an existing read-me, whereas the every-launch call keeps one.
    if (auto& addReadMe = StartupServices::current()->addReadMeWithOverwriteExisting) addReadMe(true);
}

void StartupCode::runRegistryFixIfAppropriate() {
    if (!defaults().boolForKey(kDefault_flaggedForRegistryFix)) return;
    // Cleared before the repair starts: a repair that fails must not run at every launch.
    defaults().setBool(false, kDefault_flaggedForRegistryFix);
    DevLog::write("Running the registry fix flagged for this launch");
    // The completion only writes a log line.
    auto done = [] { DevLog::write("Registry Fix Run on launch"); };
    // With no repair installed, the completion runs at once.
    if (auto& fix = StartupServices::current()->fixRegistryWithCompletionHandler)
        fix(done);
    else
        done();
}

void StartupCode::runThisOncePerBuildChange() {
    DevLog::write("runThisOncePerBuildChange");
}

void StartupCode::runThisEveryLaunch() {
    // One snapshot serves both calls, so an install in between does not mix two sets.
    const auto services = StartupServices::current();
    if (services->checkForLocalAttachmentsThatShouldBeMoved)
        services->checkForLocalAttachmentsThatShouldBeMoved();
    // Passing false adds the read-me only when it is missing.
    if (services->addReadMeWithOverwriteExisting) services->addReadMeWithOverwriteExisting(false);
}

TICKORA_SERVICE_SLOTS(StartupServices, StartupServices::current());

}  // namespace tickora
