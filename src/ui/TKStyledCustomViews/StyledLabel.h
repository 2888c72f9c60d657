// The base of the styled labels: always plain text (a name a user typed is shown
// as its characters, never read as markup), a text and background colour that
// the theme gives the label's class or a screen gives one label, and attributes
// over ranges of the text (colour, font, underline), as the platform's labels
// keep an attributed text beside their plain one.
#pragma once

#include <QColor>
#include <QLabel>

#include <optional>
#include <string>

#include "ui/TKStyledCustomViews/StyledColor.h"
#include "ui/helpers/views/AttributedString.h"

namespace tickora {

class ColorResource;

class StyledLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QColor textColor READ appearanceTextColor WRITE setAppearanceTextColor)
    Q_PROPERTY(QColor backgroundColor READ appearanceBackgroundColor WRITE setAppearanceBackgroundColor)
  public:
    explicit StyledLabel(QWidget* parent = nullptr);

    void setText(const std::string& text);
    void setText(const QString& text);
    std::string textString() const { return text().toStdString(); }

    QColor textColor() const;
    void setTextColor(const QColor& color);
    void setTextColor(const ColorResource& asset);
    QColor backgroundColor() const { return background_.resolve(); }
    void setBackgroundColor(const QColor& color);
    void setBackgroundColor(const ColorResource& asset);

    // The text with its attributes; none when the label has no text. Setting the
    // plain text drops the attributes, as on the platform.
    std::optional<AttributedString> attributedText() const;
    void setAttributedText(const AttributedString& text);

    QColor appearanceTextColor() const { return text_.theme(); }
    void setAppearanceTextColor(const QColor& color);
    QColor appearanceBackgroundColor() const { return background_.theme(); }
    void setAppearanceBackgroundColor(const QColor& color);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    // The rectangle the text is drawn in (the whole contents unless a subclass insets it).
    virtual QRect textRect() const { return contentsRect(); }
    // After every change of the text through this class.
    virtual void textDidChange() {}

  private:
    void applyTextColor();
    void paintAttributed(QPainter& painter);

    StyledColor text_;
    StyledColor background_;
    std::optional<AttributedString> attributed_;
    bool applyingColor_ = false;
};

}  // namespace tickora
