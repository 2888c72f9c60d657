/*
 * Lays out two pickers and a switch over the count-in preferences, each bound to its own setting.
 * The pickers and the page all observe the same preferences, so a change redraws the pickers and,
 * through refresh, the switch and both footers. refreshNow at the end fills the footers before the
 * page first shows.
 */
#include "settings/views/AutoCountInSettingsView.h"

#include <QVBoxLayout>

#include "platform/ui/Form.h"
#include "preferences/views/OptionPicker.h"
#include "settings/PreferencePagesTexts.h"

namespace tickora {

namespace ci = countinsettings;

namespace {

// The picker rows hold views of their titles, so the titles live as long as the program.
const std::vector<std::string>& choiceTitles() {
    // Built once on first use with nine titles, for 0 to 8 bars.
    static const std::vector<std::string> titles = [] {
        std::vector<std::string> t;
        for (std::int64_t bars = 0; bars <= 8; ++bars) t.push_back(ci::presetCountInChoice(bars));
        return t;
    }();
    return titles;
}

// Indexes the titles by the bar count itself, so first must lie between 0 and 8; choiceRows(0)
// gives nine rows and choiceRows(1) eight.
std::vector<PickerOptionRow> choiceRows(std::int64_t first) {
    std::vector<PickerOptionRow> rows;
    for (std::int64_t bars = first; bars <= 8; ++bars)
        rows.push_back({bars, choiceTitles()[std::size_t(bars)], {}});
    return rows;
}

}  // namespace

AutoCountInSettingsView::AutoCountInSettingsView(Preferences& preferences, QWidget* parent)
    : DeclarativeView(parent), preferences(preferences) {
    setObjectName("AutoCountInSettingsView");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* form = new Form(this);
    layout->addWidget(form);

    presetSection_ = form->addSection();
    presetSection_->setHeader(ci::kPresetHeader);
    // Bars before a preset can be 0.
    presetPicker_ =
        new OptionPicker(ci::kCountInBars, std::nullopt, choiceRows(0),
                         preferences.defaultCountInBarsForPreset.binding(), PickerStyleKind::menu);
    presetSection_->addRowWidget(presetPicker_);
    presetPicker_->observe(preferences);

    playlistSection_ = form->addSection();
    playlistSection_->setHeader(ci::kPlaylistHeader);
    // A playlist count-in starts at 1 bar.
    playlistPicker_ = new OptionPicker(ci::kDefaultBars, std::nullopt, choiceRows(1),
                                       preferences.defaultCountInBars.binding(), PickerStyleKind::menu);
    playlistSection_->addRowWidget(playlistPicker_);
    playlistPicker_->observe(preferences);
    switches_.add(*playlistSection_, ci::kSkipCountIns, preferences.shouldSkipCountInWhenReached.binding());

    observe(preferences);
    refreshNow();
}

// Footers are rebuilt from the values read now, so they change as soon as a picker or the switch
// does.
void AutoCountInSettingsView::refresh() {
    switches_.refresh();
    presetSection_->setFooter(ci::presetFooter(preferences.defaultCountInBarsForPreset()));
    playlistSection_->setFooter(ci::playlistFooter(preferences.shouldSkipCountInWhenReached()));
}

// Always over the shared preferences.
std::shared_ptr<ViewController> AutoCountInSettingsView::makeControllerWithDismiss(
    std::function<void()> dismiss) {
    return hostSettingsPage(new AutoCountInSettingsView(Preferences::shared()), ci::kTitle,
                            std::move(dismiss));
}

}  // namespace tickora
