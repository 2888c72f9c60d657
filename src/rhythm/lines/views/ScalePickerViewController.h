// The key and scale picker inside the keyboard panel: a table of the twelve
// keys beside the table of scales (dividers as thin lines that cannot be
// chosen), the current choice above them, and the listen and close buttons.
// The rules are ScalePickerModel's.
#pragma once

#include <QLabel>

#include <memory>

#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"
#include "rhythm/lines/ScalePickerModel.h"

namespace tickora {

class ScalePickerViewController : public ViewController,
                                  public TableViewDataSource,
                                  public TableViewDelegate {
  public:
    explicit ScalePickerViewController(const Array& scales);
    static std::shared_ptr<ScalePickerViewController> instantiateFromStoryboard();

    ScalePickerModel& model() { return model_; }
    void setDelegate(ScalePickerViewControllerDelegate* delegate) { model_.setDelegate(delegate); }
    void setKey(std::int64_t key, std::int64_t scale);
    void updateLabels();

    TableView* keyTableView() const { return keys_; }
    TableView* scaleTableView() const { return scales_; }
    QLabel* currentScaleLabel() const { return label_; }

    void loadView() override;

    int numberOfRowsInSection(TableView& tableView, int section) override;
    TableViewCell* cellForRowAtIndexPath(TableView& tableView, const IndexPath& indexPath) override;
    double heightForRowAtIndexPath(TableView& tableView, const IndexPath& indexPath) override;
    std::optional<IndexPath> willSelectRowAtIndexPath(TableView& tableView,
                                                      const IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(TableView& tableView, const IndexPath& indexPath) override;

  private:
    ScalePickerModel model_;
    TableView* keys_ = nullptr;
    TableView* scales_ = nullptr;
    QLabel* label_ = nullptr;
};

}  // namespace tickora
