// A search field in the platform's shape: a rounded field with a magnifying
// glass, a placeholder and a clear button, and an optional Cancel button. Its
// delegate hears every edit, the search key and Cancel.
#pragma once

#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include <string>

#include "platform/ui/ThemedColor.h"

namespace tickora {

class SearchBar;

class SearchBarDelegate {
  public:
    virtual ~SearchBarDelegate() = default;
    virtual bool shouldBeginEditing(SearchBar&) { return true; }
    virtual void textDidBeginEditing(SearchBar&) {}
    virtual void textDidEndEditing(SearchBar&) {}
    virtual void textDidChange(SearchBar&, const std::string& text) { (void)text; }
    virtual void searchButtonClicked(SearchBar&) {}
    virtual void cancelButtonClicked(SearchBar&) {}
};

class SearchBar : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor fieldBackgroundColor READ appearanceFieldBackgroundColor WRITE
                   setAppearanceFieldBackgroundColor)
  public:
    explicit SearchBar(QWidget* parent = nullptr);

    void setDelegate(SearchBarDelegate* delegate) { delegate_ = delegate; }

    std::string text() const { return field_->text().toStdString(); }
    // Sets the text as code; the delegate hears no edit.
    void setText(const std::string& text);
    std::string placeholder() const { return field_->placeholderText().toStdString(); }
    void setPlaceholder(const std::string& placeholder);
    bool showsCancelButton() const { return showsCancel_; }
    void setShowsCancelButton(bool shows, bool animated = false);

    bool becomeFirstResponder();
    void resignFirstResponder();
    bool isFirstResponder() const { return field_->hasFocus(); }

    QLineEdit* searchTextField() const { return field_; }
    QPushButton* cancelButton() const { return cancel_; }

    QColor fieldBackgroundColor() const;
    void setFieldBackgroundColor(const QColor& color);
    QColor appearanceFieldBackgroundColor() const { return fieldBackground_.theme(); }
    void setAppearanceFieldBackgroundColor(const QColor& color);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void applyStyle();

    SearchBarDelegate* delegate_ = nullptr;
    QLineEdit* field_;
    QPushButton* cancel_;
    bool showsCancel_ = false;
    bool settingText_ = false;
    ThemedColor fieldBackground_;
};

}  // namespace tickora
