// The base of the styled buttons: a title and/or symbol drawn in the colour of the
// button's state (normal, highlighted while pressed, selected, disabled), over a
// background colour inside the layer's rounded corners. The theme gives each
// button class its colours in its style-sheet block; a screen may give one button
// its own, which wins. Without either, the colours are those every button of the
// application has: "main", "buttonSelected" when selected or pressed,
// "buttonDisabled" when disabled.
//
// `selected` is a state of its own, as on the platform: a tap does not toggle it.
#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QMargins>

#include <functional>
#include <string>
#include <vector>

#include "ui/TKStyledCustomViews/StyledColor.h"
#include "ui/TKStyledCustomViews/ViewLayer.h"

namespace tickora {

class ColorResource;

// The moments a button's actions can be attached to.
enum class ControlEvent { touchDown, touchUpInside };

class StyledButton : public QAbstractButton {
    Q_OBJECT
    Q_PROPERTY(QColor titleColor READ appearanceTitleColor WRITE setAppearanceTitleColor)
    Q_PROPERTY(
        QColor selectedTitleColor READ appearanceSelectedTitleColor WRITE setAppearanceSelectedTitleColor)
    Q_PROPERTY(QColor highlightedTitleColor READ appearanceHighlightedTitleColor WRITE
                   setAppearanceHighlightedTitleColor)
    Q_PROPERTY(
        QColor disabledTitleColor READ appearanceDisabledTitleColor WRITE setAppearanceDisabledTitleColor)
    Q_PROPERTY(QColor backgroundColor READ appearanceBackgroundColor WRITE setAppearanceBackgroundColor)
  public:
    enum class State { normal, highlighted, selected, disabled };

    explicit StyledButton(QWidget* parent = nullptr);

    void setTitle(const std::string& title);
    std::string title() const { return text().toStdString(); }
    // A system symbol drawn before the title, in the title's colour.
    void setImage(const std::string& systemName);
    const std::string& imageName() const { return imageName_; }

    // A symbol drawn after the title in a colour of its own, whatever the state.
    void setTitleSymbol(const std::string& systemName, const QColor& color);
    // Space between the bounds and the content; negative insets let the content
    // reach past the bounds' edge (towards a bar's edge).
    QMargins contentInsets() const { return insets_; }
    void setContentInsets(QMargins insets);

    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected);
    // The state whose colours are drawn now.
    State currentState() const;

    QColor titleColor(State state) const;
    void setTitleColor(const QColor& color, State state);
    void setTitleColor(const ColorResource& asset, State state);
    QColor backgroundColor() const { return background_.resolve(); }
    void setBackgroundColor(const QColor& color);
    void setBackgroundColor(const ColorResource& asset);

    // Runs `action` at the event, after the actions added before it.
    void addActionFor(ControlEvent event, std::function<void()> action);
    // A tap (touch up inside).
    void addAction(std::function<void()> action) {
        addActionFor(ControlEvent::touchUpInside, std::move(action));
    }

    QSize sizeHint() const override;

    QColor appearanceTitleColor() const { return colors_[0].theme(); }
    void setAppearanceTitleColor(const QColor& color) { setThemeColor(0, color); }
    QColor appearanceHighlightedTitleColor() const { return colors_[1].theme(); }
    void setAppearanceHighlightedTitleColor(const QColor& color) { setThemeColor(1, color); }
    QColor appearanceSelectedTitleColor() const { return colors_[2].theme(); }
    void setAppearanceSelectedTitleColor(const QColor& color) { setThemeColor(2, color); }
    QColor appearanceDisabledTitleColor() const { return colors_[3].theme(); }
    void setAppearanceDisabledTitleColor(const QColor& color) { setThemeColor(3, color); }
    QColor appearanceBackgroundColor() const { return background_.theme(); }
    void setAppearanceBackgroundColor(const QColor& color);

  protected:
    void paintEvent(QPaintEvent* event) override;
    // Draws the symbol and title centred in `rect`.
    void paintContent(QPainter& painter, const QRect& rect);

  private:
    void setThemeColor(int state, const QColor& color);

    StyledColor colors_[4];  // by State
    StyledColor background_;
    std::string imageName_;
    std::string titleSymbol_;
    QColor titleSymbolColor_;
    QMargins insets_;
    bool selected_ = false;
    std::vector<std::function<void()>> touchDownActions_;
    std::vector<std::function<void()>> tapActions_;
};

}  // namespace tickora
