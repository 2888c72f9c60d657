// What every test of the styled views starts from: the Qt application with
// animations off, the manual main queue, and the theme with the styled classes'
// rules applied in the light appearance.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include <memory>

#include "platform/DispatchQueue.h"
#include "platform/ui/Color.h"
#include "platform/ui/Theme.h"
#include "platform/ui/testing/UITesting.h"
#include "ui/TKStyledCustomViews/testing/StyledLook.h"

namespace tickora {

class StyledFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        uitest::ensureApplication();
        queue = ManualMainQueue::install();
        setAppearance(Color::Appearance::Light);
    }
    void TearDown() override { Color::setAppearance(Color::Appearance::Light); }

    static void setAppearance(Color::Appearance appearance) {
        uitest::installStyledLook(appearance);
    }

    // The view as drawn, at its size, on a transparent ground. It is drawn as the
    // child of a holder, as on a screen: Qt draws a widget's own graphics effect
    // (its layer's opacity and transform) only when its parent draws it.
    static QImage render(QWidget* view) {
        QWidget* parent = view->parentWidget();
        const QPoint position = view->pos();
        const bool hidden = view->isHidden();
        QWidget holder;
        holder.resize(view->size());
        view->setParent(&holder);
        view->move(0, 0);
        view->show();
        view->ensurePolished();
        QImage image(view->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        holder.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        view->setParent(parent);
        view->move(position);
        view->setHidden(hidden);
        return image;
    }

    static bool near(QColor a, QColor b, int tolerance = 6) {
        return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
               std::abs(a.blue() - b.blue()) <= tolerance && std::abs(a.alpha() - b.alpha()) <= tolerance;
    }

    // Whether any pixel of the image is close to `color`.
    static bool contains(const QImage& image, QColor color, int tolerance = 40) {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                if (pixel.alpha() > 200 && near(pixel, color, tolerance)) return true;
            }
        return false;
    }

    std::shared_ptr<ManualMainQueue> queue;
};

}  // namespace tickora
