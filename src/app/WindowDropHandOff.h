// Links and library files dropped on the main window. The desktop has no share
// sheet, so a drop takes the share sheet's road: the first link or file of the
// drop is stored for the program (ShareExtensionHelper::saveURLString), and the
// bare "tickora://" address is opened, which hands it out once. From there it
// is any other opened link: nothing is imported before the user agrees.
#pragma once

#include <QObject>

#include <functional>
#include <optional>
#include <string>

class QMimeData;

namespace tickora {

class WindowDropHandOff : public QObject {
  public:
    // Watches `window` for drops for as long as both live; `openAppURL` opens
    // the bare scheme address.
    WindowDropHandOff(QWidget* window, std::function<void()> openAppURL);

    // The one link a drop carries: its first URL, or its text when that is one line.
    static std::optional<std::string> linkOf(const QMimeData& data);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::function<void()> openAppURL_;
};

}  // namespace tickora
