// The full-screen note editor of presets, playlists, playlist items and practice
// entries (and the viewer of the diagnostics log): for a playlist item a row to
// choose which note the edit changes, then the text area, white on black, with a
// button that puts a visible on-screen keyboard away. The content keeps clear of
// that keyboard. The result goes to the completion when the editor disappears,
// only when something changed.
#pragma once

#include <QPlainTextEdit>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/HostingController.h"
#include "ui/TKStyledCustomViews/StyledButton.h"
#include "ui/TKStyledCustomViews/TextEditViewModel.h"

namespace tickora {

class OptionPicker;

class TextEditView : public DeclarativeView {
  public:
    explicit TextEditView(std::shared_ptr<TextEditViewModel> viewModel, QWidget* parent = nullptr);

    TextEditViewModel& viewModel() { return *viewModel_; }
    QPlainTextEdit* textArea() const { return textArea_; }
    StyledButton* keyboardButton() const { return keyboardButton_; }
    OptionPicker* typePicker() const { return typePicker_; }
    bool isKeyboardVisible() const { return isKeyboardVisible_; }
    void setKeyboardVisible(bool visible);
    bool isTextEditorFocused() const { return textArea_->hasFocus(); }
    // The bottom padding that keeps the content above the on-screen keyboard.
    double keyboardPadding() const { return currentHeight_; }
    void setKeyboardHeight(double height);

  protected:
    void refresh() override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void placeKeyboardButton();

    std::shared_ptr<TextEditViewModel> viewModel_;
    QPlainTextEdit* textArea_;
    StyledButton* keyboardButton_;
    OptionPicker* typePicker_ = nullptr;
    bool isKeyboardVisible_ = false;
    double currentHeight_ = 0;
};

// Checks the result each time the editor disappears.
class TextEditHostingController : public HostingController {
  public:
    TextEditHostingController(TextEditView* view, std::shared_ptr<TextEditViewModel> model)
        : HostingController(view), model_(std::move(model)) {}
    void viewDidDisappear(bool animated) override;
    TextEditViewModel& viewModel() { return *model_; }

  private:
    std::shared_ptr<TextEditViewModel> model_;
};

class TextEditViewInterface {
  public:
    // The editor as a screen for the caller to present; the completion gets the
    // text and the raw value of the chosen note type (0 all copies, 1 this item).
    static std::shared_ptr<TextEditHostingController> makeViewControllerWithText(
        std::string text, std::optional<std::string> overriddenText, std::string placeholder,
        std::function<void(const std::string& text, std::int64_t updateType)> completion);
};

}  // namespace tickora
