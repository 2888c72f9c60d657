// A gallery of the main screen's controls, rendered offscreen to PNGs (one for
// the gallery, one per control) for a person to look at, with the geometry
// that matters asserted.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "platform/DispatchQueue.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Theme.h"
#include "platform/ui/testing/UITesting.h"
#include "ui/controls/BigNumbers.h"
#include "ui/controls/CircularProgressView.h"
#include "ui/controls/FlashingNumber.h"
#include "ui/controls/LEDDot.h"
#include "ui/controls/RepeatsControl.h"
#include "ui/controls/ScrollIndicator.h"
#include "ui/controls/TempoControl.h"
#include "ui/controls/TempoTweakButton.h"
#include "ui/controls/VolumeIndicatorView.h"

namespace tickora {
namespace {

// A captioned cell of fixed size holding one control.
QWidget* cell(QWidget* gallery, const QString& caption, QWidget* control, QSize size) {
    auto* box = new QWidget(gallery);
    // The box is named after the caption, and the caption label sits above the control.
    box->setObjectName(caption);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(6, 6, 6, 6);
    auto* title = new QLabel(caption, box);
    title->setStyleSheet("color: #9aa0a6; font-size: 11px;");
    column->addWidget(title);
    // Reparenting hands the control to the box, which belongs to the gallery, so the gallery owns
    // every control.
    control->setParent(box);
    control->setFixedSize(size);
    column->addWidget(control, 0, Qt::AlignCenter);
    return box;
}

TEST(TempoControlsScreenshotTest, GalleryOfTheMainScreenControls) {
    uitest::ensureApplication();
    const uitest::ApplicationLook look;  // drawn with the application's own rules
    auto queue = ManualMainQueue::install();
    QWidget gallery;
    gallery.setAutoFillBackground(true);
    QPalette palette = gallery.palette();
    palette.setColor(QPalette::Window, QColor("#16181b"));
    gallery.setPalette(palette);
    auto* grid = new QGridLayout(&gallery);
    grid->setSpacing(8);

    auto* tempo = new TempoControl;
    // The control's clock reads the manual queue, which is never advanced, so the tap-tempo hand
    // is still up when checked.
    tempo->model().setClock([&] { return queue->now(); });
    tempo->setTempo(96);
    // A decimal portion of −5 on 96 gives "96.05", which the label must show at the end.
    tempo->setDecimalPortion(-5);
    tempo->setMultiplierText("q");
    tempo->tapTempoActive();

    auto* nudges = new QWidget;
    auto* row = new QHBoxLayout(nudges);
    row->setContentsMargins(0, 0, 0, 0);
    auto* minus = new TempoTweakButton(1);
    minus->makeMinusButton();
    auto* plus = new TempoTweakButton(2);
    plus->makePlusButton();
    for (auto* button : {minus, plus}) {
        button->setFixedSize(56, 56);
        row->addWidget(button);
    }

    auto* numbers = new BigNumbers;
    numbers->setMaxNumber(4);
    numbers->bounceNumber(2);

    auto* volume = new VolumeIndicatorView;
    auto* muted = new VolumeIndicatorView;
    auto* volumes = new QWidget;
    auto* volumeColumn = new QVBoxLayout(volumes);
    volumeColumn->setContentsMargins(0, 0, 0, 0);
    for (auto* view : {volume, muted}) {
        view->setFixedSize(200, 40);
        volumeColumn->addWidget(view);
    }
    muted->setMutedText("LINE 2 MUTED");

    auto* scroll = new ScrollIndicator;
    scroll->setScrollPointAsFractionOfViewWidth(0.5);

    auto* lamps = new QWidget;
    new LEDDot(QRect(0, 5, 40, 40), QColor("#4cd964"), 0.25, true, false, "1", std::nullopt, lamps);
    new LEDDot(QRect(50, 5, 40, 40), QColor("#4cd964"), 0.25, true, false, "2", std::nullopt, lamps);
    new LEDDot(QRect(100, 5, 40, 40), QColor("#ff9500"), 0.3, false, true, "3", QColor("#553300"), lamps);

    // The shared displayed count is reset and the reader says playing, so the later update shows
    // "(1)": 4 − 3.
    RepeatsModel::mRepsDisplayed = RepeatsModel::kNoneDisplayed;
    RepeatsControl::setPlayingStateReader([] { return true; });
    auto* repeats = new RepeatsControl;
    repeats->resetRepeats(4);

    auto* flash = new FlashingNumber;
    // The ring's progress is a constant binding of this local value.
    float ringProgress = 0.7f;
    auto* ring = new CircularProgressView(Binding<float>::constant(ringProgress), QColor("#34c759"));

    const std::vector<std::tuple<QString, QWidget*, QSize>> cells = {
        {"TempoControl", tempo, {240, 150}},        {"TempoTweakButton", nudges, {120, 56}},
        {"BigNumbers", numbers, {150, 150}},        {"VolumeIndicatorView", volumes, {200, 84}},
        {"ScrollIndicator", scroll, {200, 3}},      {"LEDDot", lamps, {140, 50}},
        {"RepeatsControl", repeats, {180, 44}},     {"FlashingNumber", flash, {200, 100}},
        {"CircularProgressView", ring, {100, 100}},
    };
    std::vector<QWidget*> boxes;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        auto [caption, control, size] = cells[i];
        QWidget* box = cell(&gallery, caption, control, size);
        // Three columns: cell i goes to row i / 3, column i % 3; "LEDDot", at index 5, lands in
        // row 1, column 2.
        grid->addWidget(box, int(i / 3), int(i % 3));
        boxes.push_back(box);
    }
    // Sized to its hint, so every box should fit; each box's bounds are checked later.
    gallery.resize(gallery.sizeHint());
    gallery.show();
    QApplication::processEvents();

    // The looks that only last a moment are caught at their start.
    Animator::setAnimationsEnabled(true);
    volume->setVolume(0.1f);
    volume->setVolume(0.65f);
    muted->setVolume(0.5f);
    muted->setVolume(0.0f);
    scroll->setScrollForDisplayWidth(800, 0.6, 0, true);
    for (auto* dot : lamps->findChildren<LEDDot*>()) {
        if (dot->numberString() == "2") dot->flashWithDecay(0.3);
    }
    flash->flashWithText("120", 0.4);
    repeats->updateRepeatsWithRepeatsRemainingValue(3);

    const std::string path = uitest::screenshotPath("ui_controls_main_screen_controls.png");
    ASSERT_TRUE(uitest::saveScreenshot(&gallery, path));
    // Each control is also saved alone, in a file named after its caption.
    for (auto& [caption, control, size] : cells) {
        EXPECT_TRUE(uitest::saveScreenshot(
            control, uitest::screenshotPath("ui_controls_" + caption.toStdString() + ".png")));
    }
    // Animations and the static reader are set back so later tests start from the defaults.
    Animator::setAnimationsEnabled(false);
    RepeatsControl::setPlayingStateReader(nullptr);

    const QRect bounds = gallery.rect();
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_TRUE(bounds.contains(boxes[i]->geometry())) << std::get<0>(cells[i]).toStdString();
        // Each control keeps the fixed size given in its cell.
        EXPECT_EQ(std::get<1>(cells[i])->size(), std::get<2>(cells[i]));
        // Each pair of boxes is compared once, j after i, and no two may overlap.
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            EXPECT_FALSE(boxes[i]->geometry().intersects(boxes[j]->geometry()));
        }
    }
    // The tempo control's parts stay inside it and apart.
    const QRect tempoLabel = tempo->tempoLabel()->geometry();
    EXPECT_TRUE(tempo->rect().contains(tempoLabel));
    EXPECT_FALSE(tempoLabel.intersects(tempo->tempoClassicalName()->geometry()));
    EXPECT_TRUE(tempo->tapHandIcon()->isVisible());
    EXPECT_EQ(uitest::labelText(tempo, "tempoLabel"), "96.05");
    EXPECT_EQ(uitest::labelText(repeats, "repeatsLabel"), "Play 4 times (1)");
}

}  // namespace
}  // namespace tickora
