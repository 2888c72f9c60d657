/*
 * Builds the pieces that settings pages share: form rows with a label, a switch, a disclosure link
 * or a centred button, the hosting controllers that wrap a page, and a pusher that opens linked
 * pages from a screen. BoundSwitches keeps each switch paired with its Binding. Each switch's own
 * action writes its toggles back, and the page's refresh puts switches changed from elsewhere back
 * in line. SettingsPageController posts its notification after every disappearance, and
 * hostSettingsPage titles both the content and the controller the navigation modifier wraps it in.
 */
#include "settings/views/SettingsRows.h"

#include <QHBoxLayout>
#include <QPainter>

#include "platform/NotificationCenter.h"
#include "platform/ui/Color.h"
#include "platform/ui/NavigationController.h"
#include "ui/controls/ControlColors.h"
#include "ui/controls/NavigationModifiers.h"

namespace tickora {

// Fills the whole widget rect on each paint, not just the damaged region, with the secondary
// grouped-background colour so the row matches the form's own rows.
void FormWidgetRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Color::secondarySystemGroupedBackground());
}

namespace {

// A row's label with the form's row text size, as the option pickers draw theirs.
TKLabel* rowLabel(const TKLabelContent& content) {
    auto* label = new TKLabel(content);
    QFont font = label->titleLabel()->font();
    // Pixel size, not point size, so the label is 16 px whatever the screen's DPI.
    font.setPixelSize(16);
    label->titleLabel()->setFont(font);
    return label;
}

}  // namespace

Switch* BoundSwitches::add(FormSection& section, const std::string& title, Binding<bool> value,
                           std::optional<TKLabelContent> label) {
    FormRow* row = section.addRow(title);
    if (label) row->setLeadingWidget(rowLabel(*label));
    auto* control = new Switch();
    // The title doubles as the object name, so a switch can be found by its row's title.
    control->setObjectName(QString::fromStdString(title));
    control->setOnTintColor(ControlColors::main());
    // Starts in the setting's current state; the action below copies later toggles back through
    // the binding, which the lambda holds by copy.
    control->setOn(value());
    control->addAction([value](Switch& s) { value.set(s.isOn()); });
    row->setAccessoryWidget(control);
    // Kept so refresh can compare this switch with its setting later.
    switches_.emplace_back(control, std::move(value));
    return control;
}

// Touches only switches that differ from their binding: if a setting was turned on elsewhere while
// its switch shows off, that switch is set on, and matching ones are left alone.
void BoundSwitches::refresh() {
    for (auto& [control, value] : switches_)
        if (control->isOn() != value()) control->setOn(value());
}

FormRow* addLinkRow(FormSection& section, const TKLabelContent& label, std::function<void()> open) {
    FormRow* row = section.addRow(label.labelText);
    row->setObjectName(QString::fromStdString(label.labelText));
    row->setLeadingWidget(rowLabel(label));
    row->setShowsDisclosure(true);
    row->setOnTap(std::move(open));
    return row;
}

QPushButton* addCentredProminentButton(FormSection& section, const std::string& title) {
    // Fed into the style sheet through %1, giving "border-radius: 8px".
    static constexpr int kCornerRadius = 8;
    auto* row = new QWidget();
    auto* centred = new QHBoxLayout(row);
    // Equal stretch factors on both sides of the button keep it centred however wide the row is.
    centred->addStretch(1);
    auto* button = new QPushButton(QString::fromStdString(title), row);
    button->setCursor(Qt::PointingHandCursor);
    // Colours come from palette roles rather than fixed values, so the button follows the
    // palette's highlight.
    button->setStyleSheet(QString("QPushButton { background: palette(highlight); color: palette(highlighted-text);"
                                  " border: none; border-radius: %1px; padding: 7px 14px; font-weight: 600; }"
                                  "QPushButton:pressed { background: palette(dark); }")
                              .arg(kCornerRadius));
    centred->addWidget(button);
    centred->addStretch(1);
    section.addRowWidget(row);
    return button;
}

SettingsPageController::SettingsPageController(QWidget* page, std::string title, std::string notification)
    : HostingController(page), notification_(std::move(notification)) {
    setTitle(std::move(title));
}

void SettingsPageController::viewDidDisappear(bool animated) {
    HostingController::viewDidDisappear(animated);
    // Posted after the base class has handled the disappearance; an empty name means the page
    // posts nothing.
    if (!notification_.empty()) NotificationCenter::defaultCenter().post(notification_);
}

PagePusher pusherFor(const std::shared_ptr<ViewController>& screen) {
    // Captures the screen weakly, so a stored pusher does not keep the screen alive; once the
    // screen is gone, or when the page is null, a call does nothing.
    return [weak = std::weak_ptr<ViewController>(screen)](std::shared_ptr<ViewController> page) {
        auto owner = weak.lock();
        if (!owner || !page) return;
        // Inside a navigation stack the page is pushed with animation; otherwise it is wrapped in
        // a new navigation controller and presented over the screen.
        if (NavigationController* navigation = owner->navigationController())
            navigation->pushViewController(std::move(page), true);
        else
            owner->present(std::make_shared<NavigationController>(std::move(page)), true);
    };
}

std::shared_ptr<ViewController> hostSettingsPage(QWidget* page, const std::string& title,
                                                 std::function<void()> dismiss) {
    auto content = std::make_shared<HostingController>(page);
    auto shown = NavigationModifier{std::move(dismiss), nullptr, std::nullopt}.body(content);
    // The modifier has no title of its own; the page's navigation title shows.
    content->setTitle(title);
    shown->setTitle(title);
    return shown;
}

}  // namespace tickora
