// A start after a run that ended without quitting tells the user so, once and
// in words naming the logs; a start after a run that quit says nothing.
#include <gtest/gtest.h>

#include "app/CrashNotice.h"
#include "app/TickoraAppDelegate.h"
#include "app/shell/LogFile.h"
#include "app/shell/MyCrashReporter.h"
#include "app/testing/LaunchedProgram.h"
#include "platform/DevLog.h"
#include "platform/Paths.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Application.h"
#include "platform/ui/testing/UITesting.h"

namespace tickora {
namespace {

int crashNoticesShown(apptest::LaunchedProgram& program) {
    auto alert = uitest::topAlert(program.window());
    return alert && alert->title() == CrashNotice::kTitle ? 1 : 0;
}

TEST(CrashNoticeTest, TheStartAfterACrashTellsTheUserOnceWhereTheLogsAre) {
    DevLogCapture log;
    TemporaryDirectory home;
    {
        apptest::LaunchedProgram program(home.path());
        EXPECT_EQ(crashNoticesShown(program), 0) << "a first start";
        const auto lock = MyCrashReporter::getLockFileURL();
        // The run ends without quitting: its lock file stays.
        ASSERT_TRUE(lock && std::filesystem::exists(*lock));
    }
    {
        apptest::LaunchedProgram program(home.path());
        auto alert = uitest::topAlert(program.window());
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->title(), CrashNotice::kTitle);
        EXPECT_NE(alert->message().value_or("").find(LogFile::logFile().string()), std::string::npos) << alert->message().value_or("");
        EXPECT_NE(alert->message().value_or("").find("developer log"), std::string::npos);
        EXPECT_EQ(uitest::alertButtonTitles(program.window()), std::vector<std::string>{"OK"});
        EXPECT_TRUE(log.contains("Told the user that Tickora crashed on the last launch"));
        ASSERT_TRUE(uitest::tapAlertAction("OK", program.window()));
        program.advance(30);
        EXPECT_EQ(crashNoticesShown(program), 0) << "once";
        // This run quits: the lock goes with it.
        program.delegate().applicationWillTerminate(*Application::sharedApplication());
        program.settle();
    }
    apptest::LaunchedProgram program(home.path());
    EXPECT_EQ(crashNoticesShown(program), 0) << "the run before ended cleanly";
}

}  // namespace
}  // namespace tickora
