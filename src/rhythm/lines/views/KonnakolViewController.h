// The konnakol panel of the line editor: six rows of round syllable buttons
// (long forms by a long press), the spacing, undo, accent-first and edit
// controls, the chains table, and the chain-edit row while a chain is being
// created. The rules are KonnakolModel's; this view draws what it reports and
// forwards every touch. The buttons are built the first time the panel is
// shown (doHeavyLoading).
#pragma once

#include <QLabel>
#include <QWidget>

#include <memory>
#include <vector>

#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"
#include "rhythm/lines/KonnakolModel.h"

namespace tickora {

class CirclePushButton;
class PushButton;

class KonnakolViewController : public ViewController,
                               public KonnakolPort,
                               public TableViewDataSource,
                               public TableViewDelegate {
  public:
    static constexpr int kControlHeight = 40;

    explicit KonnakolViewController(std::unique_ptr<KonnakolModel> model);
    ~KonnakolViewController() override;
    // Over the bundled konnakol samples, the global chain table and the user defaults.
    static std::shared_ptr<KonnakolViewController> instantiateFromStoryboard();

    KonnakolModel& model() { return *model_; }
    void setDelegate(KonnakolViewControllerDelegate* delegate) { model_->setDelegate(delegate); }
    void doHeavyLoading();
    void singleOrChainSelectorChanged(std::int64_t segment) { model_->singleOrChainSelectorChanged(segment); }
    void toggleAccentStateOn(bool on) { model_->toggleAccentStateOn(on); }
    void flashKonnakolButtonWithSoundNum(std::int64_t n, bool play) {
        model_->flashKonnakolButtonWithSoundNum(n, play);
    }

    // The parts.
    const std::vector<CirclePushButton*>& singleKonnakolButtons() const { return buttons_; }
    QWidget* soundsStackView() const { return soundsStack_; }
    TableView* tableView() const { return table_; }
    PushButton* restsBetweenButton() const { return spacingButton_; }
    PushButton* undoLastButton() const { return undoButton_; }
    PushButton* accentFirstNoteButton() const { return accentFirstButton_; }
    PushButton* editButton() const { return editButton_; }
    QWidget* chainEditStackView() const { return chainEditRow_; }
    QLabel* chainEditLabel() const { return chainLabel_; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // KonnakolPort
    void flashButtonWithTag(std::int64_t tag) override;
    void playSampleNamed(const std::string& file, double volume) override;
    void setUndoEnabled(bool enabled) override;
    void setSpacingTitle(const std::string& title) override;
    void setAccentFirstTitle(const std::string& title) override;
    void setChainLabel(const std::string& text) override;
    void showEditMode(bool on) override;
    void showButtons(bool buttons) override;
    void reloadTable() override;
    void selectRow(std::size_t section, std::size_t row) override;
    void deselectRow(std::size_t section, std::size_t row) override;
    void setButtonsLit(bool lit) override;

    // The chains table.
    int numberOfSections(TableView&) override { return int(model_->numberOfSections()); }
    int numberOfRowsInSection(TableView&, int section) override;
    TableViewCell* cellForRowAtIndexPath(TableView& tableView, const IndexPath& indexPath) override;
    std::string titleForHeaderInSection(TableView&, int section) override;
    double heightForRowAtIndexPath(TableView&, const IndexPath&) override {
        return KonnakolModel::kRowHeight;
    }
    double heightForHeaderInSection(TableView&, int section) override;
    void didSelectRowAtIndexPath(TableView&, const IndexPath& indexPath) override;
    SwipeActionsConfigurationPtr trailingSwipeActionsConfigurationForRowAtIndexPath(
        TableView&, const IndexPath& indexPath) override;

  private:
    void buildButtons();
    void relayMode();

    std::unique_ptr<KonnakolModel> model_;
    QWidget* soundsStack_ = nullptr;
    QWidget* controls_ = nullptr;
    QWidget* chainEditRow_ = nullptr;
    QLabel* chainLabel_ = nullptr;
    TableView* table_ = nullptr;
    PushButton* spacingButton_ = nullptr;
    PushButton* undoButton_ = nullptr;
    PushButton* accentFirstButton_ = nullptr;
    PushButton* editButton_ = nullptr;
    std::vector<CirclePushButton*> buttons_;
    bool editing_ = false;
    bool showingButtons_ = true;
};

}  // namespace tickora
