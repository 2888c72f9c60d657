// The note-group rest editor: one button per subdivision of the group (a note,
// a dimmed held step or a rest, numbered beneath), previous and next buttons
// and the options menu. The rules are RhythmRestEditModel's; this view shows
// its row, turns keys and menu choices into its operations, and tells it when
// it appears and disappears. The line editor opens it as a 300 × 140 popover.
#pragma once

#include <QHBoxLayout>
#include <QScrollArea>

#include <memory>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Menu.h"
#include "platform/ui/ViewController.h"
#include "rhythm/lines/RhythmRestEditModel.h"
#include "ui/TKStyledCustomViews/StyledButtons.h"

namespace tickora {

class RhythmRestEditViewController : public ViewController, public RhythmRestEditView {
  public:
    explicit RhythmRestEditViewController(RhythmRestEditInputs inputs);
    ~RhythmRestEditViewController() override;
    static std::shared_ptr<RhythmRestEditViewController> instantiateHasPrev(RhythmRestEditInputs inputs,
                                                                            bool hasPrev, bool hasNext);

    RhythmRestEditModel& model() { return model_; }
    void setDelegate(RhythmRestEditViewControllerDelegate* delegate) { model_.setDelegate(delegate); }

    // The parts.
    QWidget* scrollParentView() const { return scrollParentView_; }
    QScrollArea* scrollView() const { return scrollView_; }
    QWidget* noteRestStackView() const { return noteRestStackView_; }
    Button* prevButton() const { return prevButton_; }
    Button* nextButton() const { return nextButton_; }
    Button* ellipsisButton() const { return ellipsisButton_; }
    const std::vector<NoteEditButton*>& arrayOfCreatedButtons() const { return buttons_; }

    // The options menu as it opens now.
    MenuPtr optionsMenu();
    // A key press: true when one of the editor's commands took it.
    bool handleKey(int key, Qt::KeyboardModifiers modifiers, const QString& text);

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    // RhythmRestEditView
    void rebuildButtonRow() override;
    void setPrevNextEnabled(bool prev, bool next) override;

  private:
    void centreRow();

    RhythmRestEditModel model_;
    QWidget* scrollParentView_ = nullptr;
    QScrollArea* scrollView_ = nullptr;
    QWidget* noteRestStackView_ = nullptr;
    QHBoxLayout* noteRestRow_ = nullptr;
    Button* prevButton_ = nullptr;
    Button* nextButton_ = nullptr;
    Button* ellipsisButton_ = nullptr;
    std::vector<NoteEditButton*> buttons_;
};

}  // namespace tickora
