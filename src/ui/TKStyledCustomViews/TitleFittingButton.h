// A button whose title always shows whole in the width its row gives it, for
// rows that share a narrow column (the practice log's statistics beside its
// list). It draws its icon and title itself: the title on one line when it fits, else broken onto two lines at the
// space nearest its middle, else those two lines in a smaller font (the one
// search, LabelFontSearch, down to kMinimumPointSize). Only the drawing changes:
// title() and the size the button asks for stay those of the whole title, and
// the button lets its row shrink it down to what the smallest form needs and
// takes the row's height.
#pragma once

#include <QFont>
#include <QString>

#include "platform/ui/Button.h"

namespace tickora {

class TitleFittingButton : public Button {
  public:
    static constexpr double kMinimumPointSize = 8;

    // Takes the row's whole height, so a title broken onto two lines has room.
    explicit TitleFittingButton(const std::string& title, QWidget* parent = nullptr);

    struct Fitted {
        QString text;
        QFont font;
    };
    // The form of `title` that fits `textWidth` × `textHeight` with `font`.
    static Fitted fit(const QString& title, const QFont& font, int textWidth, int textHeight);
    // The text as drawn now.
    Fitted fittedTitle() const;

    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    // Where the title goes: inside the padding, right of the icon.
    QRect textRect() const;
};

}  // namespace tickora
