// Small pieces that fit the declarative screens to the application's look and to
// the screen classes: picker frames and styles, a see-through list, a button that
// reports whether it is held (menus open on press), the state of a heads-up
// message, a screen that hosts another screen full size, and a hosting screen
// whose content never reaches the navigation bar.
#pragma once

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QWidget>

#include <memory>
#include <optional>
#include <string>

#include "platform/Observable.h"
#include "platform/ui/HostingController.h"
#include "platform/ui/ViewController.h"
#include "preferences/views/PickerStyle.h"

namespace tickora {

// Limits a picker's frame (absent bounds stay open), hides its own label and
// clips it to a rounded rectangle of radius 5.
struct ClippedPicker {
    std::optional<double> maxWidth;
    std::optional<double> minHeight;
    std::optional<double> maxHeight;

    void apply(QWidget* picker) const;
};

// Every picker given this style shows as a menu.
struct WheelOrMenu {
    static constexpr PickerStyleKind kind = PickerStyleKind::menu;
};

// A list that shows the screen's own background behind its rows.
struct ClearListBackgroundModifier {
    void apply(QAbstractScrollArea* list) const;
};

// Sets `menuOpen` to whether the button is held, on every change.
struct MenuStateTrackingButtonStyle {
    Binding<bool> menuOpen;
    void apply(QAbstractButton* button) const;
};

// The state of a heads-up message of a declarative screen.
struct HUDState : ObservableObject {
    Published<bool> isPresented{this, false};
    std::string title;
    std::string systemImage;
};

// Hosts `contentView` (a screen) so that it fills this screen, edge to edge.
class HostedViewControllerWrapper : public ViewController {
  public:
    explicit HostedViewControllerWrapper(std::shared_ptr<ViewController> contentView)
        : contentView(std::move(contentView)) {}
    std::shared_ptr<ViewController> contentView;
    void viewDidLoad() override;
};

// A hosting screen for content that must neither see nor change the bar of the
// navigation controller that pushed it.
class NoNavUIHostingController : public HostingController {
  public:
    using HostingController::HostingController;
    NavigationController* navigationController() const { return nullptr; }
};

}  // namespace tickora
