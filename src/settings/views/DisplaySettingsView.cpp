/*
 * Builds the display settings page as a form of sections whose switches and pickers are bound
 * directly to Preferences. FlashPlaySettingsView adds the flash section first, then the page adds
 * the highlight, pendulum, customisation and system sections. Link rows build their target page
 * only when tapped and hand it to pushPage. makeController wires pushPage to the hosting
 * controller once the page exists. Refresh runs on each preference change; it re-reads the bound
 * switches and recomputes the highlight footer.
 */
#include "settings/views/DisplaySettingsView.h"

#include <QVBoxLayout>

#include "main/state/MainViewNotifications.h"
#include "platform/ui/Form.h"
#include "preferences/views/ReusablePickerView.h"
#include "settings/DisplaySettingsTexts.h"
#include "settings/views/AppIconChooserView.h"
#include "settings/views/ColorSettingsViews.h"

namespace tickora {

namespace ds = displaysettings;

FormSection* FlashPlaySettingsView::body(Form& form) const {
    FormSection* section = form.addSection();
    section->setObjectName(ds::kFlashingHeader);
    section->setHeader(ds::kFlashingHeader);
    section->setFooter(ds::kFlashingFooter);
    // What body returns observes preferences, so each picker follows setting changes by itself,
    // apart from the page's refresh.
    ReusablePickerView(ds::kFlash, "light.max", preferences.flashType.binding(), allCases<FlashType>(),
                       DefaultPickerStyle())
        .body(*section)
        ->observe(preferences);
    ReusablePickerView(ds::kTiming, "timer", preferences.flashPeriod.binding(), allCases<FlashPeriod>(),
                       DefaultPickerStyle())
        .body(*section)
        ->observe(preferences);
    ReusablePickerView(ds::kReset, "arrow.clockwise", preferences.flashReset.binding(),
                       allCases<FlashReset>(), DefaultPickerStyle())
        .body(*section)
        ->observe(preferences);
    return section;
}

DisplaySettingsView::DisplaySettingsView(Preferences& preferences, QWidget* parent)
    : DeclarativeView(parent), preferences(preferences) {
    setObjectName("DisplaySettingsView");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    form_ = new Form(this);
    layout->addWidget(form_);

    FlashPlaySettingsView(preferences).body(*form_);

    highlight_ = form_->addSection();
    highlight_->setHeader(ds::kNoteHighlightingHeader);
    // The switch is registered with switches_, whose refresh re-reads every registered binding.
    switches_.add(
        *highlight_, ds::kHighlightNoteGroups, preferences.highlightNoteGroups.binding(),
        TKLabelContent{ds::kHighlightNoteGroups, "music.quarternote.3", std::nullopt, true, {}, {}});

    FormSection* pendulum = form_->addSection();
    pendulum->setHeader(ds::kPendulumHeader);
    pendulum->setFooter(ds::kPendulumFooter);
    ReusablePickerView(ds::kPendulum, "square.fill.and.line.vertical.and.square.fill",
                       preferences.pendulumType.binding(), allCases<PendulumType>(), DefaultPickerStyle())
        .body(*pendulum)
        ->observe(preferences);

    FormSection* custom = form_->addSection();
    custom->setHeader(ds::kCustomisationHeader);
    // Wraps a page factory in a tap action: the page is built only on tap, and nothing happens
    // while pushPage is unset.
    const auto open = [this](std::function<std::shared_ptr<ViewController>()> make) {
        return [this, make] {
            if (pushPage) pushPage(make());
        };
    };
    addLinkRow(*custom, {ds::kBigNumbersColors, "paintpalette.fill", std::nullopt, false, {}, {}},
               open([] { return TKColorPickerInterface::makeBigNumbersTKColorPicker(); }));
    addLinkRow(*custom, {ds::kPolyrhythmCircleColors, "paintpalette.fill", std::nullopt, false, {}, {}},
               open([] { return TKColorPickerInterface::makePolyrhythmColorPicker(); }));
    addLinkRow(*custom, {ds::kCustomAppIcon, "app.badge.checkmark.fill", std::nullopt, false, {}, {}},
               open([] { return AppIconChooserView::makeController(); }));

    FormSection* system = form_->addSection();
    system->setHeader(ds::kSystemHeader);
    // No "Hide Status Bar": a desktop window has no status bar of its own to
    // hide (the desktop's panels belong to the desktop), so the switch is not offered.
    switches_.add(*system, ds::kShowTouches, preferences.showTouches.binding(),
                  TKLabelContent{ds::kShowTouches, "hand.tap", std::nullopt, true, {}, {}});

    observe(preferences);
    refreshNow();
}

OptionPicker* DisplaySettingsView::picker(const std::string& label) const {
    // Searches every OptionPicker below the page in child order and returns the first whose label
    // row title matches. Pickers without a label row are skipped, and no match gives null.
    for (OptionPicker* picker : findChildren<OptionPicker*>())
        if (picker->labelRow() && picker->labelRow()->title() == label) return picker;
    return nullptr;
}

void DisplaySettingsView::refresh() {
    switches_.refresh();
    // The footer text depends on the switch's value, so it is recomputed on every refresh.
    highlight_->setFooter(ds::highlightFooter(preferences.highlightNoteGroups()));
}

std::shared_ptr<HostingController> DisplaySettingsView::makeController() {
    auto* page = new DisplaySettingsView(Preferences::shared());
    auto controller = std::make_shared<SettingsPageController>(page, ds::kTitle, kNC_updateDisplaySettings);
    // The pusher needs the controller, so it is set only after the controller exists; link taps
    // before this do nothing.
    page->pushPage = pusherFor(controller);
    return controller;
}

}  // namespace tickora
