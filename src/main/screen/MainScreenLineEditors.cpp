/*
 * Answers the line models' requests for pickers and editors. Sound pickers and the giant fader are
 * passed on to MainScreenSounds. The time-signature popover and the rhythm line editor are built
 * here and presented from the top of the screen's presentation chain. Only weak references to them
 * are kept. Their delegate callbacks go back to the matching part of MainLineModels. When no line
 * models were given, cancels only dismiss what is shown.
 */
#include "main/screen/MainScreenLineEditors.h"

#include "main/screen/MainScreenSounds.h"
#include "main/screen/MainScreenViewController.h"
#include "main/screen/MenuDescriptionRenderer.h"
#include "app/navigation/TimerPagesSlot.h"
#include "main/state/AppData.h"
#include "main/state/MainLineModels.h"
#include "main/state/MainScreenHelpPages.h"
#include "platform/DispatchQueue.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PresentationController.h"
#include "rhythm/lines/views/RudimentEntryViewController.h"
#include "store/Metronome.h"

namespace tickora {

MainScreenLineEditors::MainScreenLineEditors(MainScreenViewController& screen, MainLineModels* lines)
    : screen_(screen), lines_(lines) {}

// Looked up on each call and may be null, so each forwarder below checks it and otherwise does
// nothing.
MainScreenSounds* MainScreenLineEditors::sounds() const {
    return screen_.sounds();
}

// ---------------------------------------------------------------- the sounds' screens

void MainScreenLineEditors::presentFullSoundPicker(std::int64_t type) {
    if (auto* s = sounds()) s->presentFullSoundPicker(type);
}

void MainScreenLineEditors::presentSingleSoundPicker(std::int64_t type,
                                                     std::function<void(const ChosenSound&)> chosen,
                                                     std::function<void()> openFullPicker) {
    if (auto* s = sounds()) s->presentSingleSoundPicker(type, std::move(chosen), std::move(openFullPicker));
}

void MainScreenLineEditors::dismissPresented(bool animated) {
    if (auto* s = sounds()) s->dismissPresented(animated);
}

void MainScreenLineEditors::presentGiantFader(std::int64_t tag, bool showMixerLock) {
    if (auto* s = sounds()) s->presentGiantFader(tag, showMixerLock);
}

void MainScreenLineEditors::dismissGiantFader() {
    if (auto* s = sounds()) s->dismissGiantFader();
}

// ---------------------------------------------------------------- the time-signature picker

void MainScreenLineEditors::presentTimeSignaturePicker(std::int64_t line, std::int64_t top,
                                                       std::int64_t bottom, bool allowCompoundButton) {
    // weak_from_this needs this object to be owned by a shared_ptr; otherwise the picker gets an
    // empty delegate.
    auto picker = TimeSignaturePickerViewController::instantiateWithDelegate(weak_from_this(), top, bottom,
                                                                             line, allowCompoundButton, true);
    picker->setModalPresentationStyle(ModalPresentationStyle::Popover);
    picker->setPreferredContentSize(QSize(kTimeSigPopoverSize, kTimeSigPopoverSize));
    if (auto* popover = picker->popoverPresentationController()) {
        popover->setSourceView(screen_.timeSigButton(line == 1 ? 1 : 0));
        popover->setPermittedArrowDirections(PopoverPresentationController::Any);
    }
    // Held weakly: the presentation owns the picker, and timeSignaturePicker() turns null once it
    // is dismissed and released.
    timeSigPicker_ = picker;
    ViewController* presenter = &screen_;
    while (presenter->presentedViewController()) presenter = presenter->presentedViewController().get();
    presenter->present(picker, true);
}

void MainScreenLineEditors::timeSigChangedToTop(std::int64_t top, std::int64_t bottom) {
    // Sent on each change while the picker is open, before it finishes or cancels.
    if (lines_) lines_->sounds().timeSigChangedToTop(top, bottom);
}

void MainScreenLineEditors::timeSigPickerDidFinishWithTop(std::int64_t top, std::int64_t bottom,
                                                          std::int64_t met) {
    if (lines_) lines_->sounds().timeSigPickerDidFinish(top, bottom, met);
}

void MainScreenLineEditors::timeSigPickerDidCancel() {
    if (lines_) {
        lines_->sounds().timeSigPickerDidCancel();
    } else {
        dismissPresented(true);
    }
}

// ---------------------------------------------------------------- the rhythm line editor

void MainScreenLineEditors::presentRudimentEditor(const RudimentEditorRequest& request) {
    // Without a current metronome there is nothing to edit, and nothing is presented.
    if (!request.currentMetronome) return;
    RudimentEntryInputs inputs{request.initiatingMetronome, request.presetName, request.currentMetronome,
                               request.lineTypeToHighlight};
    // Set before the editor is built, so its menus are rendered with the main screen's renderer
    // from the start.
    RudimentEntryViewController::setMenuRenderer(MenuDescriptionRenderer::menuFromDescription);
    auto editor = std::make_shared<RudimentEntryViewController>(
        std::move(inputs), RudimentEntryViewController::applicationServices());
    // The delegate is this raw pointer, so this object must outlive the editor's callbacks.
    editor->setDelegate(this);
    editor_ = editor;
    // Wrapped in a navigation controller, which the presentation then owns along with the editor.
    auto host = std::make_shared<NavigationController>(editor);
    host->setModalPresentationStyle(ModalPresentationStyle::FullScreen);
    ViewController* presenter = &screen_;
    while (presenter->presentedViewController()) presenter = presenter->presentedViewController().get();
    presenter->present(host, true);
}

void MainScreenLineEditors::holdEditorUntilNextTurn() {
    if (auto editor = editor_.lock()) {
        // The lambda holds a copy of the shared pointer and does nothing; the copy is released
        // when the main queue runs it, after the current callback has unwound.
        DispatchQueue::main().async([editor] {});
    }
}

void MainScreenLineEditors::rudimentEntryViewControllerDidFinish(const RudimentEntryModel& editor,
                                                                 bool removeView) {
    // Called before the line models react, because their handling may dismiss and release the
    // editor.
    holdEditorUntilNextTurn();
    if (!lines_) {
        // Without line models the result is dropped; the editor is closed only when it asked for
        // its view to be removed.
        if (removeView) dismissPresented(true);
        return;
    }
    RudimentEditorResult result;
    // Only these four values are copied from the editor's model; the line models never see the
    // editor itself.
    result.initiatingMetronome = editor.inputs().initiatingMetronome;
    result.currentMetronome = editor.inputs().currentMetronome;
    result.line2WasEmptyNowHasContent = editor.line2WasEmptyNowHasContent();
    result.changesMade = editor.changesMade();
    lines_->rhythmEditor().rudimentEntryViewControllerDidFinish(result, removeView);
}

void MainScreenLineEditors::rudimentEntryViewControllerDidCancel() {
    holdEditorUntilNextTurn();
    if (lines_) {
        lines_->rhythmEditor().rudimentEntryViewControllerDidCancel();
    } else {
        dismissPresented(true);
    }
}

// The flag and the sounds are ignored, and only the metronome number is passed on.
void MainScreenLineEditors::updateCountSoundsForMetronome(std::int64_t met, bool /*intoBackup*/,
                                                          const Value& /*sounds*/) {
    // The line already holds the sounds; the menus' action hands them to the engine.
    if (lines_) lines_->menuActions().updateCountSoundsForMetronome(met);
}

void MainScreenLineEditors::openHelpPage(std::int64_t page) {
    MainScreenHelpPages::openHelpPageWithPage(page);
}

// ---------------------------------------------------------------- timers

void MainScreenLineEditors::presentPresetTimer(std::function<void(const PresetTimerResult&)> done) {
    const auto& pages = TimerPagesSlot::installed();
    // Nothing is presented when no preset is loaded or no timer pages were installed.
    if (auto preset = AppData::data().currentlyLoadedPreset(); preset && pages.presentPresetTimer)
        pages.presentPresetTimer(screen_, preset, std::move(done));
}

void MainScreenLineEditors::presentSessionTimer(std::function<void(std::int64_t)> finished) {
    // Likewise silent when no session-timer page is installed.
    if (const auto& pages = TimerPagesSlot::installed(); pages.presentSessionTimer)
        pages.presentSessionTimer(screen_, std::move(finished));
}

}  // namespace tickora
