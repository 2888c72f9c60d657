// The mouse wheel over the audio settings page scrolls the page: a pan slider
// under the pointer moves with the wheel only once the user has given it focus.
#include <QApplication>
#include <QSlider>
#include <QWheelEvent>

#include "SettingsViewsFixture.h"
#include "settings/MixerSettingsTexts.h"
#include "settings/views/PanVolMixerSettingsView.h"

namespace tickora::settingsviewstest {
namespace {

using PageSliderWheelTest = SettingsViewsFixture;

void wheelOver(QSlider* slider, int steps) {
    const QPointF at(slider->width() / 2.0, slider->height() / 2.0);
    QWheelEvent wheel(at, slider->mapToGlobal(at), QPoint(), QPoint(0, 120 * steps), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(slider, &wheel);
}

TEST_F(PageSliderWheelTest, APanSliderTakesTheWheelOnlyWhenFocused) {
    auto controller = PanVolMixerSettingsView::makeController();
    showPushed(controller);
    auto* page = qobject_cast<PanVolMixerSettingsView*>(controller->rootView());
    ASSERT_NE(page, nullptr);
    QSlider* slider = page->panSlider(mixersettings::kRhythm1Pan)->slider();
    const int before = slider->value();

    slider->clearFocus();
    wheelOver(slider, -3);
    EXPECT_EQ(slider->value(), before) << "an unfocused slider leaves the wheel to the page";

    slider->setFocus(Qt::MouseFocusReason);
    if (slider->hasFocus()) {  // focus needs an active window, which offscreen may not give
        wheelOver(slider, -3);
        EXPECT_NE(slider->value(), before);
    }
}

}  // namespace
}  // namespace tickora::settingsviewstest
