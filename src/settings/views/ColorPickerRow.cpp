/*
 * A form row whose accessory is a round swatch of a bound colour; a tap opens a colour dialog that
 * writes every change into the binding at once. The swatch reads the binding whenever it paints,
 * so refresh only has to repaint it.
 */
#include "settings/views/ColorPickerRow.h"

#include <QColorDialog>
#include <QPainter>
#include <QPainterPath>

#include "ui/controls/ControlColors.h"

namespace tickora {

namespace {

class Swatch : public QWidget {
  public:
    explicit Swatch(ColorPickerRow* row) : QWidget(row), row_(row) {
        setObjectName("colorSwatch");
        setFixedSize(28, 28);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Inset by one pixel so the one-pixel border drawn later stays inside the 28 × 28 widget.
        const QRectF circle = QRectF(rect()).adjusted(1, 1, -1, -1);
        QPainterPath clip;
        clip.addEllipse(circle);
        painter.setClipPath(clip);
        // The checkerboard under the colour shows how transparent it is.
        for (int y = 0; y < height(); y += 7)
            for (int x = 0; x < width(); x += 7)
                painter.fillRect(x, y, 7, 7,
                                 ((x + y) / 7) % 2 ? QColor(200, 200, 200) : QColor(255, 255, 255));
        // Fills the whole rect, but the clip keeps it to the circle; a translucent colour lets the
        // 7-pixel checkerboard show through, e.g. the square at x 7, y 0 gives (7 + 0) / 7 = 1,
        // odd, so grey, and the one at 0, 0 white.
        painter.fillRect(rect(), row_->shownColor());
        painter.setClipping(false);
        painter.setPen(QPen(QColor(128, 128, 128), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(circle);
    }

  private:
    ColorPickerRow* row_;
};

}  // namespace

ColorPickerRow::ColorPickerRow(const std::string& title, Binding<RGBAColor> color, QWidget* parent)
    : FormRow(title, parent), color_(std::move(color)) {
    setObjectName(QString::fromStdString(title));
    swatch_ = new Swatch(this);
    setAccessoryWidget(swatch_);
    setOnTap([this] { openDialog(); });
}

QColor ColorPickerRow::shownColor() const {
    return toQColor(color_());
}

void ColorPickerRow::refresh() {
    swatch_->update();
}

// An invalid colour changes nothing.
void ColorPickerRow::choose(const QColor& color) {
    if (!color.isValid()) return;
    color_.set(toRGBAColor(color));
    swatch_->update();
}

void ColorPickerRow::openDialog() {
    // While the dialog is still referenced, a second tap brings it forward instead of opening
    // another.
    if (dialog_) {
        dialog_->raise();
        return;
    }
    dialog_ = new QColorDialog(shownColor(), window());
    dialog_->setAttribute(Qt::WA_DeleteOnClose);
    dialog_->setOption(QColorDialog::ShowAlphaChannel);
    dialog_->setOption(QColorDialog::DontUseNativeDialog);
    dialog_->setWindowTitle(title().c_str());
    // Both a live change and the final choice go through choose, so the binding follows the dialog
    // as the user drags.
    connect(dialog_, &QColorDialog::currentColorChanged, this, [this](const QColor& c) { choose(c); });
    connect(dialog_, &QColorDialog::colorSelected, this, [this](const QColor& c) { choose(c); });
    // Cancel puts back the colour the row had when the dialog opened.
    connect(dialog_, &QColorDialog::rejected, this, [this, before = color_()] {
        color_.set(before);
        swatch_->update();
    });
    // open() returns at once; the colour arrives only through the connections above.
    dialog_->open();
}

}  // namespace tickora
