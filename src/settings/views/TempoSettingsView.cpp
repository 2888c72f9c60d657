/*
 * Builds the tempo page as a single form. Two option pickers set the nudge step on tap and on
 * hold. Sections of switches follow for the playlist nudge, tap tempo and decimal tempo, each
 * bound to a Preferences field. The pickers observe the preferences themselves, while the switches
 * are kept in BoundSwitches, which the view's refresh puts back in line.
 */
#include "settings/views/TempoSettingsView.h"

#include <QVBoxLayout>

#include "platform/ui/Form.h"
#include "preferences/views/ReusablePickerInSectionView.h"
#include "settings/PreferencePagesTexts.h"

namespace tickora {

namespace ts = temposettings;

TempoSettingsView::TempoSettingsView(Preferences& preferences, QWidget* parent) : DeclarativeView(parent) {
    setObjectName("TempoSettingsView");
    auto* layout = new QVBoxLayout(this);
    // Zero margins so the form fills the page edge to edge.
    layout->setContentsMargins(0, 0, 0, 0);
    form_ = new Form(this);
    layout->addWidget(form_);

    nudge_ = ReusablePickerInSectionView(ts::kNudge, preferences.defaultTempoNudge.binding(),
                                         allCases<DefaultTempoNudge>(), DefaultPickerStyle())
                 .body(*form_);
    // Each picker observes the preferences on its own, apart from the view's own observation at
    // the end.
    nudge_->observe(preferences);
    nudgeHold_ = ReusablePickerInSectionView(ts::kNudgeHold, preferences.defaultTempoNudgeHold.binding(),
                                             allCases<DefaultTempoNudgeHold>(), DefaultPickerStyle())
                     .body(*form_);
    nudgeHold_->observe(preferences);

    FormSection* playlist = form_->addSection();
    playlist->setFooter(ts::kUseMainNudgeFooter);
    switches_.add(*playlist, ts::kUseMainNudge, preferences.shouldUseDefaultTempoNudgeForPlaylist.binding());

    FormSection* tap = form_->addSection();
    tap->setHeader(ts::kTapTempoHeader);
    tap->setFooter(ts::kTapTempoFooter);
    switches_.add(*tap, ts::kTapSound, preferences.isTapTempoSoundEnabled.binding());
    switches_.add(*tap, ts::kTapTempoOnMainPage, preferences.isTapTempoOnMainPageEnabled.binding());

    FormSection* decimal = form_->addSection();
    decimal->setHeader(ts::kDecimalTempoHeader);
    decimal->setFooter(ts::kDecimalTempoFooter);
    switches_.add(*decimal, ts::kDecimalTempo, preferences.isTempoDecimalEnabled.binding());

    // Observed only after every switch has been added, so switches_ already holds all the bindings
    // by the time a refresh can run.
    observe(preferences);
}

std::shared_ptr<ViewController> TempoSettingsView::makeController() {
    // Uses the shared preferences and no dismiss action, as a page that is pushed.
    return hostSettingsPage(new TempoSettingsView(Preferences::shared()), ts::kTitle, nullptr);
}

}  // namespace tickora
