// The letter mover on screen over PullStickingLettersModel: presented over the
// line editor without animation, it dims everything but three holes of radius
// 5 — the editor's rhythm display, where the user watches the lines change
// live, and two look-alike Cancel and Done buttons standing where the editor's
// own are — and shows one toggle per letter of sticking line 1 directly under
// the display, several selectable at once.
#pragma once

#include <QPointer>
#include <QPushButton>

#include "platform/ui/ViewController.h"
#include "rhythm/tools/PullStickingLettersModel.h"
#include "rhythm/tools/views/CoverForItemReveal.h"
#include "ui/controls/SegmentedStackView.h"

namespace tickora {

class PullStickingLettersViewController : public ViewController, public SegmentedStackViewDelegate {
  public:
    static constexpr const char* kStoryboardName = "PreferencesStoryBoard";
    static constexpr const char* kStoryboardIdentifier = "PullStickingLettersViewController";
    static constexpr int kLetterRowHeight = 64;

    explicit PullStickingLettersViewController(PullStickingLettersInputs inputs);

    PullStickingLettersModel& model() { return model_; }
    void setDelegate(PullStickingLettersViewControllerDelegate* delegate) { model_.setDelegate(delegate); }
    // The editor's display and its own Cancel and Done buttons, for their places only.
    void setRhythmDisplayView(QWidget* view) { rhythmDisplayView_ = view; }
    void setEditorButtons(QWidget* cancel, QWidget* done) {
        editorCancel_ = cancel;
        editorDone_ = done;
    }

    CoverForItemReveal* holedView() const { return holedView_; }
    QWidget* controlsView() const { return controlsView_; }
    QPushButton* fauxCancelButton() const { return fauxCancelButton_; }
    QPushButton* fauxDoneButton() const { return fauxDoneButton_; }
    SegmentedStackView* availableStickingLetters() const { return availableStickingLetters_; }

    void loadView() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    // Lays the holes, the look-alike buttons and the letter row over the editor again.
    void placeOverEditor();

    void buttonTappedForControl(SegmentedStackView& control, int tag, const std::string& name) override;
    void done() { model_.done(); }
    void cancel() { model_.cancel(); }

  private:
    QRect frameInView(QWidget* widget);

    PullStickingLettersModel model_;
    QPointer<QWidget> rhythmDisplayView_;
    QPointer<QWidget> editorCancel_;
    QPointer<QWidget> editorDone_;
    CoverForItemReveal* holedView_ = nullptr;
    QWidget* controlsView_ = nullptr;
    QPushButton* fauxCancelButton_ = nullptr;
    QPushButton* fauxDoneButton_ = nullptr;
    SegmentedStackView* availableStickingLetters_ = nullptr;
};

}  // namespace tickora
