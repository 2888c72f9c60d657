// The search field of the newer screens: a rounded text field with a
// placeholder, then a search button that turns into a spinner while the owner's
// search runs. The owner keeps the query and the loading flag and searches in
// onSearchButtonClicked; the focus is the bar's own.
#pragma once

#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>

#include "platform/Observable.h"
#include "platform/ui/HostingController.h"

namespace tickora {

class TKSearchBar : public DeclarativeView {
  public:
    enum class FocusedField { search };

    TKSearchBar(Binding<std::string> text, Binding<bool> isLoading, std::string initialText,
                std::function<void()> onSearchButtonClicked, QWidget* parent = nullptr);

    std::optional<FocusedField> focusedField() const { return focusedField_; }
    QLineEdit* textField() const { return field_; }
    QPushButton* searchButton() const { return button_; }
    bool showsSpinner() const { return spinner_ != nullptr && spinner_->isVisibleTo(this); }

  protected:
    void refresh() override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void setFocusedField(std::optional<FocusedField> field);
    void searchTapped();

    Binding<std::string> text_;
    Binding<bool> isLoading_;
    std::function<void()> onSearch_;
    std::optional<FocusedField> focusedField_;
    QLineEdit* field_;
    QPushButton* button_;
    QWidget* spinner_ = nullptr;
};

}  // namespace tickora
