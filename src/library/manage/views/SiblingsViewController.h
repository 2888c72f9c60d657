// The linked-copies screen over SiblingsModel: the supplied preset's name and
// state at the top ("Master", or a check or cross for a playlist copy, which a
// click toggles), then the other items of the same name by playlist, a
// checkmark on each linked one; a click toggles it and saves.
#pragma once

#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include <memory>

#include "library/manage/SiblingsModel.h"
#include "platform/ui/TableViewController.h"

namespace tickora {

class SiblingsViewController : public TableViewController {
  public:
    explicit SiblingsViewController(std::shared_ptr<Preset> suppliedPreset);
    static std::shared_ptr<SiblingsViewController> instantiateFromStoryboard(
        std::shared_ptr<Preset> suppliedPreset);
    void setDelegate(std::weak_ptr<SiblingsViewControllerDelegate> delegate) { model_.setDelegate(delegate); }
    SiblingsModel& model() { return model_; }

    void viewDidLoad() override;
    int numberOfSections(TableView&) override;
    int numberOfRowsInSection(TableView&, int section) override;
    TableViewCell* cellForRowAtIndexPath(TableView& table, const IndexPath& indexPath) override;
    std::string titleForHeaderInSection(TableView&, int section) override;
    void didSelectRowAtIndexPath(TableView& table, const IndexPath& indexPath) override;

    void thisItemButtonTouched();
    void updateLabels();
    QWidget* topView() const { return topView_; }

  private:
    SiblingsModel model_;
    QPointer<QWidget> topView_;
    QPointer<QLabel> nameForSuppliedPreset_;
    QPointer<QPushButton> checkForSuppliedPreset_;
    QPointer<QLabel> otherPlayistItemsLabel_;
};

}  // namespace tickora
