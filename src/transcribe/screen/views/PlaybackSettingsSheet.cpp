/*
 * Lays out the settings sheet as a form with one switch per section, plus a picker section for the
 * left-hand edit button. Each switch's action hands the new value on (to the host callback, a
 * binding or the preferences) and then calls refresh. refresh re-reads every value and rewrites
 * each switch and footer, so what shows always follows the sources rather than the click. The
 * sheet and its picker both observe the preferences; entries_ counts the sections as they are
 * added.
 */
#include "transcribe/screen/views/PlaybackSettingsSheet.h"

#include <QVBoxLayout>

#include "app/navigation/CatalystThings.h"
#include "platform/ui/BarButtonItem.h"
#include "preferences/Preferences.h"
#include "preferences/views/OptionPicker.h"
#include "preferences/views/ReusablePickerInSectionView.h"
#include "transcribe/screen/views/TranscribeSheet.h"
#include "ui/controls/ControlColors.h"

namespace tickora {

namespace {

// Walks up from the control through its parents and returns the first FormSection; null when the
// control sits in none, and callers then skip the header or footer.
FormSection* sectionOf(QWidget* control) {
    for (QWidget* w = control; w; w = w->parentWidget()) {
        if (auto* section = qobject_cast<FormSection*>(w)) return section;
    }
    return nullptr;
}

}  // namespace

PlaybackSettingsSheet::PlaybackSettingsSheet(Preferences& preferences, bool songLooping,
                                             std::function<void(bool)> setSongLooping,
                                             Binding<bool> isTranscribeMode, Binding<bool> scoreMode,
                                             bool adminMode, QWidget* parent)
    : DeclarativeView(parent),
      preferences_(preferences),
      songLoopingValue_(songLooping),
      setSongLooping_(std::move(setSongLooping)),
      isTranscribeMode_(std::move(isTranscribeMode)),
      scoreModeBinding_(std::move(scoreMode)) {
    setObjectName("PlaybackSettingsSheet");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    form_ = new Form(this);
    layout->addWidget(form_);

    songLooping_ = addSwitchSection(kSongLooping);
    songLooping_->addAction([this](Switch& s) {
        // The host only receives looping through the callback, so the value is kept here for
        // refresh to read back.
        songLoopingValue_ = s.isOn();
        if (setSongLooping_) setSongLooping_(songLoopingValue_);
        refresh();
    });
    transcribeMode_ = addSwitchSection(kTranscribeMode);
    transcribeMode_->addAction([this](Switch& s) {
        // With an empty binding the flip is not stored, and refresh turns the switch off again,
        // since it reads an empty binding as false.
        if (isTranscribeMode_) isTranscribeMode_.set(s.isOn());
        refresh();
    });
    scoreMode_ = addSwitchSection(kScoreMode);
    scoreMode_->addAction([this](Switch& s) {
        if (scoreModeBinding_) scoreModeBinding_.set(s.isOn());
        refresh();
    });
    if (adminMode) {
        overlayClick_ = addSwitchSection(kOverlayClickTrack);
        // This action calls no refresh; refresh sets this switch from preferences_.markupClick.
        overlayClick_->addAction([this](Switch& s) { preferences_.markupClick = s.isOn(); });
    }
    picker_ = ReusablePickerInSectionView(kLeftHandEditButton, preferences_.leftHandEditButton.binding(),
                                          allCases<VozorEdozavLeftButton>(), DefaultPickerStyle())
                  .body(*form_);
    // The picker builds its own rows into form_; its enclosing section is found afterwards to give
    // it the header.
    if (FormSection* section = sectionOf(picker_)) section->setHeader(kLeftHandEditButton);
    picker_->observe(preferences_);
    // Counted by hand, since only addSwitchSection counts on its own.
    ++entries_;

    observe(preferences_);
    refreshNow();
}

Switch* PlaybackSettingsSheet::addSwitchSection(const char* title) {
    FormSection* section = form_->addSection();
    FormRow* row = section->addRow(title);
    auto* control = new Switch();
    // The object name is the title, so findChild can locate each switch by the same string as its
    // row.
    control->setObjectName(title);
    control->setOnTintColor(ControlColors::main());
    row->setAccessoryWidget(control);
    ++entries_;
    return control;
}

// Returns an empty string for a switch outside any section.
std::string PlaybackSettingsSheet::footerOf(Switch* control) const {
    FormSection* section = sectionOf(control);
    return section ? section->footer() : std::string();
}

void PlaybackSettingsSheet::refresh() {
    // Each footer tells what the switch's current value does.
    auto show = [](Switch* control, bool on, const char* whenOn, const char* whenOff) {
        control->setOn(on);
        if (FormSection* section = sectionOf(control)) section->setFooter(on ? whenOn : whenOff);
    };
    show(songLooping_, songLoopingValue_, kSongLoopingOn, kSongLoopingOff);
    show(transcribeMode_, isTranscribeMode_ && isTranscribeMode_(), kTranscribeModeOn, kTranscribeModeOff);
    show(scoreMode_, scoreModeBinding_ && scoreModeBinding_(), kScoreModeOn, kScoreModeOff);
    // The click track switch exists only in admin mode and has no footer to set.
    if (overlayClick_) overlayClick_->setOn(preferences_.markupClick());
}

std::shared_ptr<TranscribeSheetController> PlaybackSettingsSheet::makeSheet(PlaybackSettingsSheet* content,
                                                                          std::function<void()> onDismissed) {
    auto sheet = makeTranscribeSheet(content, kTitle, std::move(onDismissed));
    // The Done button closes the sheet through the sheet's own dismiss action.
    sheet->hosting().navigationItem().setRightBarButtonItem(
        BarButtonItem::withCustomView(new DismissDoneButton(sheet->dismissAction())));
    return sheet;
}

}  // namespace tickora
