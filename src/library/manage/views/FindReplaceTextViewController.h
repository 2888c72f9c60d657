// The find-and-replace screen over FindReplaceModel: four fields (find,
// replace with, prefix, suffix), which items are renamed, and a live example on
// the first item's name. Done renames and Cancel leaves every name alone; both
// tell the delegate, which closes the screen, saves and refreshes its lists.
#pragma once

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <memory>
#include <vector>

#include "library/manage/FindReplaceModel.h"
#include "platform/ui/ViewController.h"
#include "ui/TKStyledCustomViews/Storyboarded.h"

namespace tickora {

class FindReplaceTextViewControllerDelegate {
  public:
    virtual ~FindReplaceTextViewControllerDelegate() = default;
    virtual void findReplaceTextViewControllerDidFinish() = 0;
};

class FindReplaceTextViewController : public ViewController,
                                      public Storyboarded<FindReplaceTextViewController> {
  public:
    static const char* storyboardName() { return "PreferencesStoryBoard"; }

    // Set by the opener before the screen shows; the items are fixed on loading.
    std::shared_ptr<FindReplaceTextViewControllerDelegate> delegate;
    std::vector<std::shared_ptr<Preset>> presetsToModify;
    std::vector<std::shared_ptr<Setlist>> setlistsToModify;

    QLineEdit* findTextField() const { return find_; }
    QLineEdit* replaceTextField() const { return replace_; }
    QLineEdit* prefixTextField() const { return prefix_; }
    QLineEdit* suffixTextField() const { return suffix_; }
    QLabel* explanationLabel() const { return explanation_; }
    QLabel* originalLabel() const { return original_; }
    QLabel* exampleLabel() const { return example_; }
    const FindReplaceModel* model() const { return model_.get(); }

    std::string modifiedNameFor(const std::string& name) const {
        return FindReplaceModel::modifiedNameFor(name, fields());
    }
    void textFieldsChanged();
    void doneTouched();
    void cancelTouched();

    void loadView() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

  private:
    FindReplaceFields fields() const;
    QLineEdit* addField(QWidget* root, QFormLayout* form, const char* label, const char* objectName);

    std::unique_ptr<FindReplaceModel> model_;
    QLineEdit* find_ = nullptr;
    QLineEdit* replace_ = nullptr;
    QLineEdit* prefix_ = nullptr;
    QLineEdit* suffix_ = nullptr;
    QLabel* explanation_ = nullptr;
    QLabel* original_ = nullptr;
    QLabel* example_ = nullptr;
    QPushButton* done_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

}  // namespace tickora
