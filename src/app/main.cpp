// The program's entry: creates the application, puts the main queue on the Qt
// event loop and shows the main window. SIGTERM and SIGINT end it cleanly.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QSocketNotifier>

#include <csignal>
#include <unistd.h>

#include "platform/DevLog.h"
#include "platform/ui/QtMainQueue.h"

namespace {

int gSignalPipe[2] = {-1, -1};

void onTerminationSignal(int) {
    const char byte = 1;
    // Only async-signal-safe work here: wake the event loop through the pipe.
    [[maybe_unused]] auto n = ::write(gSignalPipe[1], &byte, 1);
}

void quitOnTerminationSignals(QApplication& app) {
    if (::pipe(gSignalPipe) != 0) return;
    struct sigaction action {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    auto* notifier = new QSocketNotifier(gSignalPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [&app] {
        char byte;
        [[maybe_unused]] auto n = ::read(gSignalPipe[0], &byte, 1);
        app.quit();
    });
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tickora");
    QApplication::setOrganizationName("Tickora");
    QApplication::setDesktopFileName("tickora");

    tickora::QtMainQueue::install();
    quitOnTerminationSignals(app);

    QMainWindow window;
    window.setWindowTitle("Tickora");
    window.resize(1024, 768);
    window.setCentralWidget(new QLabel("Tickora", &window));
    window.show();

    tickora::DevLog::write("started");
    const int code = app.exec();
    tickora::DevLog::write("stopped");
    return code;
}
