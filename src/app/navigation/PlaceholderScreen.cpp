#include "app/navigation/PlaceholderScreen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "platform/ui/Color.h"
#include "platform/ui/NavigationController.h"
#include "ui/controls/TickoraUI.h"

namespace tickora {

PlaceholderScreen::PlaceholderScreen(std::string name) : name_(std::move(name)) {
    setTitle(name_);
}

std::string PlaceholderScreen::message() const {
    return name_ + " is not available yet.";
}

void PlaceholderScreen::loadView() {
    ViewController::loadView();
    auto* layout = new QVBoxLayout(view());
    // A sheet that stands in for a screen still closes like one: this button,
    // Escape or a click beside it.
    auto* close = TickoraUI::getCloseButtonWithColor(Color::secondaryLabel(), QSize(24, 24), view());
    close->setObjectName("placeholderClose");
    close->setFixedSize(36, 36);
    // The button dismisses the screen animated.
    close->addAction([this] { dismiss(true); });
    // It stays hidden until viewWillAppear knows how the screen is shown.
    close->hide();
    close_ = close;
    auto* top = new QHBoxLayout;
    top->addStretch();
    top->addWidget(close);
    layout->addLayout(top);
    auto* label = new QLabel(QString::fromStdString(message()), view());
    label->setObjectName("placeholderMessage");
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    layout->addWidget(label);
}

void PlaceholderScreen::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    const NavigationController* navigation = navigationController();
    // A screen pushed inside a presented stack also counts as a sheet, checked through its
    // navigation controller. close_ is a QPointer, so it reads null if the button is gone.
    const bool sheet = presentingViewController() || (navigation && navigation->presentingViewController());
    if (close_) close_->setVisible(sheet);
}

}  // namespace tickora
