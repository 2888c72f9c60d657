// The title button of the main screen's and the playlist view's navigation bars:
// the loaded preset's or playlist's name on one line that scrolls sideways when
// it does not fit, then a round down-chevron at the right end marking the menu
// the button opens, and a slot before the name for a playlist mark. The chevron
// is drawn in the name's colour on a disc of the colour it sits on (the button's
// own background when it has one, else the bar's), and drawn again whenever
// those colours change, as they do with the appearance. The screens
// give it its actions and menu and call updateTitle whenever the name changes.
#pragma once

#include <QColor>
#include <QLabel>

#include <optional>
#include <string>
#include <utility>

#include "ui/TKStyledCustomViews/MarqueeLabel.h"
#include "ui/TKStyledCustomViews/StyledButton.h"

namespace tickora {

class PresetTitleScrollButton : public StyledButton {
  public:
    // `color` is the bar's ("navBarMainBackground"), for a button without a background.
    explicit PresetTitleScrollButton(const QColor& color, QWidget* parent = nullptr);
    // A button made from a frame draws its chevron from red.
    explicit PresetTitleScrollButton(QRect frame, QWidget* parent = nullptr);

    void updateTitle(const std::string& title);
    // The name callers know from other buttons; it shows in the scrolling label.
    void setTitle(const std::string& title) { updateTitle(title); }

    MarqueeLabel* scrollLabel() const { return scrollLabel_; }
    QLabel* arrow() const { return arrow_; }
    QLabel* playlistImage() const { return playlistImage_; }
    std::optional<QColor> color() const { return color_; }
    void setColor(const QColor& color);

    static constexpr int kArrowWidth = 30;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void setUp();
    void buildArrow();
    // The disc's and the chevron's colours as they are now.
    std::pair<QColor, QColor> arrowColours() const;

    std::optional<QColor> color_;
    MarqueeLabel* scrollLabel_ = nullptr;
    QLabel* arrow_ = nullptr;
    QLabel* playlistImage_ = nullptr;
    std::pair<QColor, QColor> arrowBuiltFor_;
};

}  // namespace tickora
