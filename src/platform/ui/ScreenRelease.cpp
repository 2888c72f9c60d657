#include "platform/ui/ScreenRelease.h"

#include <QCoreApplication>
#include <QObject>
#include <QThread>

#include "platform/ui/ViewController.h"

namespace tickora {
namespace {

// Its deferred deletion drops the references: Qt runs it only once control is
// back in the event loop that was running at the time of the release.
class HeldScreens : public QObject {
  public:
    explicit HeldScreens(std::vector<std::shared_ptr<ViewController>> screens)
        : screens_(std::move(screens)) {}

  private:
    std::vector<std::shared_ptr<ViewController>> screens_;
};

}  // namespace

void releaseWhenEventIsHandled(std::vector<std::shared_ptr<ViewController>> screens) {
    std::erase(screens, nullptr);
    // Without a running event loop (a tool, or a test that drives the screens
    // directly) nothing would ever hand the deferred deletion back: the screens
    // go at once, as the caller's own references end.
    if (screens.empty() || !QCoreApplication::instance() || QThread::currentThread()->loopLevel() == 0) return;
    (new HeldScreens(std::move(screens)))->deleteLater();
}

}  // namespace tickora
