/*
 * Shows each icon of the view model as a flat button in a two-column grid and forwards a click to
 * the model's selectIcon. Each button is named by the icon's raw value, which is how cell() finds
 * it again. The previews are drawn once, at construction, as rounded pixmaps at the widget's
 * device pixel ratio.
 */
#include "settings/views/AppIconChooserView.h"

#include <QGridLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/HostingController.h"
#include "ui/TKStyledCustomViews/AssetSymbols.h"

namespace tickora {
namespace {

// The preview image scaled to fit, clipped to a rounded square.
QPixmap roundedPreview(AppIcon icon, int side, int radius, qreal scale) {
    // Renders in device pixels: at ratio 2.0 a 60-point side becomes 120 × 120 pixels and the
    // 15-point radius 30 pixels; setting the ratio afterwards makes the pixmap draw at 60 points
    // again.
    const QSize pixels(int(side * scale), int(side * scale));
    const QImage image = ImageResource(previewImageName(icon)).image(pixels);
    QPixmap pixmap(pixels);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(pixels)), radius * scale, radius * scale);
    painter.setClipPath(clip);
    if (!image.isNull())
        painter.drawImage(QPoint(0, 0), image);
    else
        painter.fillRect(pixmap.rect(), QColor(90, 90, 90));  // a missing preview still shows its place
    painter.end();
    pixmap.setDevicePixelRatio(scale);
    return pixmap;
}

}  // namespace

AppIconChooserView::AppIconChooserView(QWidget* parent) : QWidget(parent) {
    setObjectName("AppIconChooserView");
    auto* outer = new QVBoxLayout(this);
    auto* grid = new QGridLayout();
    grid->setVerticalSpacing(kRowSpacing);
    grid->setHorizontalSpacing(10);
    const qreal scale = devicePixelRatioF();
    int index = 0;
    // viewModel_ is built by its member initializer before this body runs, so the icon list is
    // already there.
    for (AppIcon icon : viewModel_->icons) {
        auto* button = new QPushButton(this);
        button->setObjectName(QString::fromUtf8(rawValue(icon).data(), qsizetype(rawValue(icon).size())));
        button->setFlat(true);
        button->setStyleSheet("QPushButton { border: none; background: transparent; }");
        button->setIcon(QIcon(roundedPreview(icon, kIconSide, kCornerRadius, scale)));
        button->setIconSize(QSize(kIconSide, kIconSide));
        button->setFixedSize(kIconSide, kIconSide);
        button->setCursor(Qt::PointingHandCursor);
        connect(button, &QPushButton::clicked, this, [this, icon] { viewModel_->selectIcon(icon); });
        // Fills row by row: index 0 goes to row 0 column 0, 1 to row 0 column 1, 2 to row 1 column
        // 0.
        grid->addWidget(button, index / 2, index % 2, Qt::AlignCenter);
        ++index;
    }
    // Equal stretch gives both columns half the width, so the icons sit centred in each half.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnMinimumWidth(0, 10);
    grid->setColumnMinimumWidth(1, 10);
    outer->addLayout(grid);
    // The trailing stretch keeps the grid at the top instead of spreading its rows.
    outer->addStretch(1);
}

QWidget* AppIconChooserView::cell(AppIcon icon) const {
    return findChild<QWidget*>(QString::fromUtf8(rawValue(icon).data(), qsizetype(rawValue(icon).size())));
}

std::shared_ptr<HostingController> AppIconChooserView::makeController() {
    auto controller = std::make_shared<HostingController>(new AppIconChooserView());
    controller->setTitle(kTitle);
    return controller;
}

}  // namespace tickora
