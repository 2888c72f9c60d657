// The section labels page the marker editor pushes to name a section: the
// user's labels to choose from (LabelView rows), or, after "Edit", to rename and
// recolour (EditLabelView rows) with an add row below. Rows can be dragged to
// reorder and deleted from their context menu or the Delete key. The rules are
// UserLabelsEditModel's; the list is the transcribe model's UserLabelsModel.
#pragma once

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QWidget>

#include <memory>
#include <string>

#include "platform/ui/HostingController.h"
#include "platform/ui/ViewController.h"
#include "transcribe/screen/UserLabelsEditModel.h"

namespace tickora {

// A label to choose: its text, a space, and a 30-point circle of its colour.
class LabelView : public QWidget {
    Q_OBJECT
  public:
    static constexpr double kSwatchSize = 30;
    LabelView(SectionLabel label, std::function<void(const SectionLabel&)> onLabelSelect,
              std::function<void()> dismiss, QWidget* parent = nullptr);
    const SectionLabel& label() const { return label_; }

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    SectionLabel label_;
    std::function<void(const SectionLabel&)> onLabelSelect_;
    std::function<void()> dismiss_;
};

// A label to rename (written on Return only) and, with the picker shown,
// recolour (written on every pick).
class EditLabelView : public QWidget {
    Q_OBJECT
  public:
    EditLabelView(SectionLabel label, std::function<void(const SectionLabel&)> writeBack,
                  bool showColorPicker, QWidget* parent = nullptr);
    QLineEdit* textField() const { return field_; }
    QPushButton* colorButton() const { return color_; }
    // What a pick in the colour dialog does.
    void pickColor(const QColor& color);

  private:
    SectionLabel label_;
    std::function<void(const SectionLabel&)> writeBack_;
    QLineEdit* field_;
    QPushButton* color_;
};

class UserLabelsEditPage;

class UserLabelsEditView : public ViewController {
  public:
    UserLabelsEditView(UserLabelsModel& labels, std::string currentSectionName,
                       UserLabelsEditModel::OnLabelSelect onLabelSelect, bool isArranging);

    UserLabelsEditModel& model() { return *model_; }
    UserLabelsEditPage* page() const { return page_; }

    void loadView() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

  private:
    void updateEditButton();
    std::unique_ptr<UserLabelsEditModel> model_;
    UserLabelsEditPage* page_ = nullptr;
    std::vector<Cancellable> observations_;
};

class UserLabelsEditPage : public DeclarativeView {
  public:
    explicit UserLabelsEditPage(UserLabelsEditModel& model, QWidget* parent = nullptr);
    QListWidget* list() const { return list_; }
    QWidget* addRow() const { return addRow_; }
    QLineEdit* newLabelField() const { return newField_; }
    QPushButton* addButton() const { return addButton_; }
    QPushButton* addNewLabelButton() const { return addNewButton_; }
    void deleteRow(int row);

  protected:
    void refresh() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    UserLabelsEditModel& model_;
    QListWidget* list_;
    QWidget* addRow_;
    QPushButton* addNewButton_;
    QLineEdit* newField_;
    QPushButton* addButton_;
    bool rebuilding_ = false;
};

}  // namespace tickora
