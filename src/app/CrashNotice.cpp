#include "app/CrashNotice.h"

#include "app/shell/LogFile.h"
#include "app/shell/MyCrashReporter.h"
#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "platform/GreetingQueue.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Window.h"

namespace tickora {

CrashNotice::CrashNotice(Window& window) : window_(window) {
    // Read now: a plain launch clears the crash state once the first screen has it.
    if (!MyCrashReporter::appCrashedOnLastUse()) return;
    // It opens by itself, so it waits its turn behind whatever else opened so.
    DispatchQueue::main().asyncAfter(kDelaySeconds, [this, alive = std::weak_ptr<bool>(alive_)] {
        if (!alive.lock()) return;
        GreetingQueue::shared().enqueue(kTitle, [this, alive] {
            if (alive.lock()) present();
        });
    });
}

CrashNotice::~CrashNotice() { *alive_ = false; }

std::string CrashNotice::message() {
    return "Tickora ended unexpectedly the last time it was used, so it has opened the default preset. "
           "If this happens again, the diagnostics log tells what Tickora was doing:\n" +
           LogFile::logFile().string() +
           "\nThe developer log is Tickora's error output: start Tickora from a terminal to see it, "
           "or look in the system journal.";
}

void CrashNotice::present() {
    auto root = window_.rootViewController();
    if (!root) return;
    // Over whatever shows by now, so it is read.
    ViewController* top = root.get();
    while (auto presented = top->presentedViewController()) top = presented.get();
    auto alert = AlertController::alertControllerWithTitle(kTitle, message(), AlertController::Style::Alert);
    alert->addAction(AlertAction::actionWithTitle("OK", AlertAction::Style::Default, nullptr));
    top->present(alert, true);
    DevLog::write("Told the user that Tickora crashed on the last launch");
}

}  // namespace tickora
