// Picker wheels: a long wheel turned by a drag reports the row it comes to rest
// on; flings run on; wheels step by the mouse wheel and keys; and a picture.
#include <gtest/gtest.h>

#include <QTest>

#include <QImage>
#include <QWheelEvent>

#include "platform/DispatchQueue.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/testing/UITesting.h"

namespace tickora {
namespace {

struct Wheels : PickerViewDataSource, PickerViewDelegate {
    std::vector<int> rows;
    std::vector<std::pair<int, int>> chosen;  // row, component
    int titlesAsked = 0;
    std::vector<std::string> units;

    int numberOfComponents(PickerView&) override { return int(rows.size()); }
    int numberOfRowsInComponent(PickerView&, int component) override { return rows[std::size_t(component)]; }
    std::string titleForRow(PickerView&, int row, int component) override {
        ++titlesAsked;
        const std::string unit = std::size_t(component) < units.size() ? units[std::size_t(component)] : "";
        return std::to_string(row) + unit;
    }
    void didSelectRow(PickerView&, int row, int component) override { chosen.push_back({row, component}); }
};

struct PickerFixture : ::testing::Test {
    void SetUp() override {
        uitest::ensureApplication();
        queue = ManualMainQueue::install();
    }
    std::unique_ptr<PickerView> makePicker(Wheels& wheels, QSize size = QSize(320, 216)) {
        auto picker = std::make_unique<PickerView>();
        picker->setDelegate(&wheels);
        picker->setDataSource(&wheels);
        picker->resize(size);
        picker->show();
        return picker;
    }
    std::shared_ptr<ManualMainQueue> queue;
};

TEST_F(PickerFixture, AWheelOfTenThousandRowsDraggedToRow4321ReportsItOnRelease) {
    Wheels wheels;
    wheels.rows = {10000};
    auto picker = makePicker(wheels);
    picker->selectRow(4300, 0, false);
    EXPECT_TRUE(wheels.chosen.empty());  // code does not report
    const QPoint centre = picker->rect().center();
    const int rowHeight = int(picker->rowHeight());
    // Up by 21 rows: the wheel turns towards later rows.
    uitest::drag(picker.get(), centre, centre - QPoint(0, 21 * rowHeight), 12);
    ASSERT_EQ(wheels.chosen.size(), 1u);
    EXPECT_EQ(wheels.chosen[0], std::make_pair(4321, 0));
    EXPECT_EQ(picker->selectedRowInComponent(0), 4321);

    // Drawing asks only for the rows in sight.
    wheels.titlesAsked = 0;
    picker->grab();
    EXPECT_GT(wheels.titlesAsked, 0);
    EXPECT_LT(wheels.titlesAsked, 30);
}

TEST_F(PickerFixture, ReleasesSnapToTheNearestRowAndFlingsRunOn) {
    Wheels wheels;
    wheels.rows = {100};
    auto picker = makePicker(wheels);
    picker->selectRow(50, 0, false);
    const QPoint centre = picker->rect().center();
    const int rowHeight = int(picker->rowHeight());
    // 2.4 rows down comes to rest two rows earlier.
    uitest::drag(picker.get(), centre, centre + QPoint(0, rowHeight * 12 / 5), 6);
    EXPECT_EQ(picker->selectedRowInComponent(0), 48);
    // Released while moving, the wheel runs on past where the pointer stopped.
    uitest::drag(picker.get(), centre, centre - QPoint(0, 3 * rowHeight), 3, false);
    EXPECT_GT(picker->selectedRowInComponent(0), 51);
    // Not past the ends.
    uitest::drag(picker.get(), centre, centre - QPoint(0, 80 * rowHeight), 3, false);
    EXPECT_EQ(picker->selectedRowInComponent(0), 99);
    // A drag that ends where it began reports nothing new.
    const auto reports = wheels.chosen.size();
    uitest::drag(picker.get(), centre, centre + QPoint(0, 10), 2);
    EXPECT_EQ(wheels.chosen.size(), reports);
}

TEST_F(PickerFixture, MouseWheelAndKeysStepOneRowInTheirComponent) {
    Wheels wheels;
    wheels.rows = {9, 60, 60};
    auto picker = makePicker(wheels);
    const QPoint minutes = picker->rectForComponent(1).center();
    QWheelEvent down(minutes, picker->mapToGlobal(minutes), {}, QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(picker.get(), &down);
    EXPECT_EQ(picker->selectedRowInComponent(1), 1);
    EXPECT_EQ(picker->selectedRowInComponent(0), 0);
    QTest::mouseClick(picker.get(), Qt::LeftButton, {}, picker->rectForComponent(2).center());
    QTest::keyClick(picker.get(), Qt::Key_Down);
    QTest::keyClick(picker.get(), Qt::Key_Down);
    EXPECT_EQ(picker->selectedRowInComponent(2), 2);
    EXPECT_EQ(wheels.chosen.back(), std::make_pair(2, 2));
    // Reloading with fewer rows keeps the selection inside.
    wheels.rows[2] = 2;
    picker->reloadComponent(2);
    EXPECT_EQ(picker->selectedRowInComponent(2), 1);
}

TEST_F(PickerFixture, ThreeWheelPickerIsWrittenAsPng) {
    Wheels wheels;
    wheels.rows = {9, 60, 60};
    wheels.units = {" h", " min", " s"};
    auto picker = makePicker(wheels, QSize(360, 216));
    picker->selectRow(1, 0, false);
    picker->selectRow(25, 1, false);
    picker->selectRow(40, 2, false);
    const std::string path = uitest::screenshotPath("platform_ui_picker_wheel.png");
    ASSERT_TRUE(uitest::saveScreenshot(picker.get(), path));
    QImage image(QString::fromStdString(path));
    ASSERT_FALSE(image.isNull());
    // The band behind the chosen rows is darker than the rows far from it.
    const qreal ratio = image.devicePixelRatio();
    const QColor band = image.pixelColor(QPoint(6, picker->height() / 2) * ratio);
    const QColor far = image.pixelColor(QPoint(6, 4) * ratio);
    EXPECT_LT(band.lightness(), far.lightness());
}

}  // namespace
}  // namespace tickora
