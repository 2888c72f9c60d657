/*
 * Tests StartupCode's launch bookkeeping: first-run detection per build and per version, the
 * read-me and attachment checks, clearing the log on one update and a flagged registry repair. The
 * fixture installs StartupServices callbacks that only record their calls. launch() stands in for
 * a new process: it sets the bundle info, drops the shared instance and calls resetSettings before
 * sharedInstance() builds a fresh object, which is where the launch work runs.
 */
#include "ShellFixture.h"
#include "app/shell/LogFile.h"
#include "app/shell/ShellDefaultsKeys.h"
#include "store/RegistryFixFlag.h"

namespace tickora::testing {
namespace {

class StartupCodeTest : public ShellFixture {
  protected:
    void SetUp() override {
        ShellFixture::SetUp();
        StartupServices services;
        services.addReadMeWithOverwriteExisting = [this](bool overwrite) { readMe.push_back(overwrite); };
        services.checkForLocalAttachmentsThatShouldBeMoved = [this] { ++attachmentChecks; };
        // The completion handler is called at once, so the launch goes on as if the repair had
        // finished synchronously.
        services.fixRegistryWithCompletionHandler = [this](std::function<void()> done) {
            ++repairs;
            done();
        };
        StartupServices::install(services);
    }
    // A launch of the given version: a new process, then the store-ready work.
    StartupCode& launch(const char* version, const char* build = "1") {
        AppDetails::setBundleInfoForTesting(AppDetails::BundleInfo{version, build});
        // Without this reset, sharedInstance would return the previous launch's object and none of
        // the launch checks would run again.
        StartupCode::resetSharedInstanceForTesting();
        resetSettings();
        // Only readMe is cleared, so each launch's assertions see only its own read-me calls;
        // attachmentChecks and repairs keep counting across launches.
        readMe.clear();
        return StartupCode::sharedInstance();
    }
    bool logHolds(const std::string& text) { return LogFile::getContents().find(text) != std::string::npos; }

    std::vector<bool> readMe;
    int attachmentChecks = 0;
    int repairs = 0;
};

TEST_F(StartupCodeTest, AFreshInstallIsTheFirstRunOfBothThenNeitherUntilAnUpdate) {
    const auto& first = launch("2.41.14", "2411");
    EXPECT_TRUE(first.isFirstTimeRunningThisBuild());
    EXPECT_TRUE(first.isFirstTimeRunningThisVersion());
    EXPECT_EQ(readMe, (std::vector<bool>{true, false}));  // rewritten, then found present
    EXPECT_EQ(attachmentChecks, 1);
    // "2.41.14" is stored as 24114, its components 2, 41 and 14 written one after another.
    EXPECT_EQ(UserDefaults::standardUserDefaults().integerForKey(kDefault_VersionLastOpened), 24114);
    // Asked again in the same run, the checks have stored their answers.
    EXPECT_FALSE(StartupCode::checkIsFirstTimeRunningThisBuild());
    EXPECT_FALSE(StartupCode::checkIsFirstTimeRunningThisVersion());

    const auto& second = launch("2.41.14", "2411");
    EXPECT_FALSE(second.isFirstTimeRunningThisBuild());
    EXPECT_FALSE(second.isFirstTimeRunningThisVersion());
    EXPECT_EQ(readMe, (std::vector<bool>{false}));
    EXPECT_EQ(attachmentChecks, 2);
    EXPECT_TRUE(logged("they match - we already ran"));

    // A new build of the same version; a build without a build string counts once.
    EXPECT_TRUE(launch("2.41.14", "2412").isFirstTimeRunningThisBuild());
    // An empty build string is stored as "N/A", so the first empty-build launch differs from
    // "2412" and counts as new, and the next one finds "N/A" again.
    EXPECT_TRUE(launch("2.41.14", "").isFirstTimeRunningThisBuild());
    EXPECT_FALSE(launch("2.41.14", "").isFirstTimeRunningThisBuild());
    EXPECT_EQ(UserDefaults::standardUserDefaults().stringForKey("lastCheckedBuildString"), "N/A");
}

TEST_F(StartupCodeTest, OnlyTheUpdateTo24115ClearsTheLog) {
    struct Step {
        const char* version;
        bool cleared;
    };
    // Only the step from 24114 to 24115 clears the log; relaunching 24115 and the later update to
    // 24116 both keep it.
    const Step steps[] = {{"2.41.14", false}, {"2.41.15", true}, {"2.41.15", false}, {"2.41.16", false}};
    for (const auto& step : steps) {
        LogFile::write("before " + std::string(step.version));
        launch(step.version);
        EXPECT_EQ(!logHolds("before " + std::string(step.version)), step.cleared) << step.version;
    }
    // versionInteger follows the last launch, 2.41.16.
    EXPECT_EQ(StartupCode::versionInteger(), 24116);
}

TEST_F(StartupCodeTest, AFlaggedRegistryRepairRunsAtOneLaunchOnly) {
    launch("2.41.14");
    EXPECT_EQ(repairs, 0);
    // The launch after the flag is set runs the repair and clears kDefault_flaggedForRegistryFix,
    // which is why the third launch adds no repair.
    flagStoreForRegistryFix();
    launch("2.41.14");
    EXPECT_EQ(repairs, 1);
    EXPECT_TRUE(logged("Registry Fix Run on launch"));
    EXPECT_FALSE(UserDefaults::standardUserDefaults().boolForKey(kDefault_flaggedForRegistryFix));
    launch("2.41.14");
    EXPECT_EQ(repairs, 1);
}

}  // namespace
}  // namespace tickora::testing
