// A styled panel: rounded corners and the gradient layers of the push buttons,
// lighting its highlight while pushed, with an optional coloured border. Panels
// of the main screen and the tempo entry are made of it; the repeats control and
// the button group panel derive from it.
#pragma once

#include <QColor>
#include <QWidget>

#include "ui/TKStyledCustomViews/ViewStyle.h"

namespace tickora {

class GroupView : public QWidget {
  public:
    explicit GroupView(QWidget* parent = nullptr);
    // A panel carrying `style` as its tag. Tags −1 and −2 keep the background colour
    // the panel was given; any other tag makes it clear.
    static GroupView* initWithStyle(int style, QWidget* parent = nullptr);

    int tag() const { return tag_; }
    bool fillView() const { return fillView_; }
    void setFillView(bool fill) { fillView_ = fill; }
    ViewStyle& viewStyle() { return style_; }
    const ViewStyle& viewStyle() const { return style_; }

    void configureShape(int shape);
    // The border of the panel's own layer; a border thinner than 1 point becomes 1.5.
    void updateBorderColorTo(const QColor& color);
    double borderWidth() const;
    // Shows or hides the highlight and lit-border layers at once.
    void pushed(bool pushed);

    QColor backgroundColor() const { return background_; }
    void setBackgroundColor(const QColor& color);

  protected:
    GroupView(int tag, QWidget* parent);
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void setUp();

    int tag_ = 0;
    bool fillView_ = false;
    ViewStyle style_;
    // A new view's background, as an interface definition would give it.
    QColor background_;
};

// The grouped panel as a named kind for groups of buttons (the tempo control's content).
class ButtonGroupView : public GroupView {
    Q_OBJECT
  public:
    using GroupView::GroupView;
    void setup() {}
};

}  // namespace tickora
