// The rows the settings pages are built of: a switch bound two-way to a setting
// (tinted with "main"), a link row that pushes a page, and the controller that
// hosts a page and posts its notification when the page goes away.
#pragma once

#include <QPushButton>
#include <QSlider>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Observable.h"
#include "platform/ui/Form.h"
#include "platform/ui/HostingController.h"
#include "platform/ui/Switch.h"
#include "ui/controls/TKLabel.h"

namespace tickora {

// A row of the page's own making (a slider and its labels) on the background
// the form's rows have.
class FormWidgetRow : public QWidget {
    Q_OBJECT
  public:
    using QWidget::QWidget;

  protected:
    void paintEvent(QPaintEvent* event) override;
};

// The page's switches and the settings they show, so a redraw can put each
// switch back in line with its setting.
class BoundSwitches {
  public:
    // A row with `title` (or a TKLabel, when given) and a switch at its end.
    Switch* add(FormSection& section, const std::string& title, Binding<bool> value,
                std::optional<TKLabelContent> label = std::nullopt);
    void refresh();

  private:
    std::vector<std::pair<Switch*, Binding<bool>>> switches_;
};

// A row labelled by `label` with a disclosure mark; a click runs `open`.
FormRow* addLinkRow(FormSection& section, const TKLabelContent& label, std::function<void()> open);

// A row of `section` with one button centred between two flexible spaces, in the
// bordered, prominent style (filled with the accent colour, rounded corners).
QPushButton* addCentredProminentButton(FormSection& section, const std::string& title);

// A screen of one settings page: it posts `notification` (no object, no user
// info) every time the page disappears, whatever was changed.
class SettingsPageController : public HostingController {
  public:
    SettingsPageController(QWidget* page, std::string title, std::string notification);
    void viewDidDisappear(bool animated) override;

  private:
    std::string notification_;
};

// How a page opens the pages it links to.
using PagePusher = std::function<void(std::shared_ptr<ViewController>)>;
// Pushes onto the navigation stack of `screen` (when it is in one; otherwise
// presents the page as a sheet over it).
PagePusher pusherFor(const std::shared_ptr<ViewController>& screen);

// A pushed settings page titled `title`; with `dismiss` it comes in a navigation
// stack of its own with a close button that runs it (the navigation modifier).
std::shared_ptr<ViewController> hostSettingsPage(QWidget* page, const std::string& title,
                                                 std::function<void()> dismiss);

}  // namespace tickora
