// Every button look of the shared controls, normal, highlighted and lit, with
// the grid, the panels and the small views, rendered offscreen to one PNG for a
// person to look at; the cells are asserted inside the gallery and apart.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "platform/ui/Color.h"
#include "platform/ui/Theme.h"
#include "platform/ui/testing/UITesting.h"
#include "ui/TKStyledCustomViews/AssetSymbols.h"
#include "ui/controls/CustomSwitchButton.h"
#include "ui/controls/DecorativeViews.h"
#include "ui/controls/GroupView.h"
#include "ui/controls/MultiElementButton.h"
#include "ui/controls/OutlineButtonStyle.h"
#include "ui/controls/PushButton.h"
#include "ui/controls/RoundButton.h"
#include "ui/controls/SegmentedStackView.h"
#include "ui/controls/TKLabel.h"
#include "ui/controls/TickoraUI.h"
#include "ui/controls/TwoOptionPushButton.h"

namespace tickora {
namespace {

// Holds the root widget the screenshot is taken of, its grid, and every cell in the order it was
// added, so the test can check their placement afterwards.
class Gallery {
  public:
    Gallery() {
        root.setAutoFillBackground(true);
        QPalette palette = root.palette();
        // The screens' own background and text colours, as the controls stand on them.
        palette.setColor(QPalette::Window, ColorResource::mainViewBackground().color());
        palette.setColor(QPalette::WindowText, Color::label());
        root.setPalette(palette);
        // The grid lays its cells out directly on the root.
        grid = new QGridLayout(&root);
        grid->setSpacing(6);
    }
    // A captioned cell in the next place of a row of `columns`.
    void add(const QString& caption, QWidget* control, QSize size, int columns = 6) {
        // Each cell is a box parented to the root, so the root owns the box and, through it, the
        // control.
        auto* box = new QWidget(&root);
        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(4, 4, 4, 4);
        auto* title = new QLabel(caption, box);
        QPalette palette = title->palette();
        // Captions use one fixed grey and 10-pixel text whatever the root's palette is.
        palette.setColor(QPalette::WindowText, QColor("#9aa0a6"));
        title->setPalette(palette);
        QFont font = title->font();
        font.setPixelSize(10);
        title->setFont(font);
        column->addWidget(title);
        control->setParent(box);
        // A fixed size keeps the grid from stretching or squeezing the control, so the cell shows
        // it at exactly this size.
        control->setFixedSize(size);
        column->addWidget(control, 0, Qt::AlignCenter);
        // The row and column come from the running count: the eighth cell has count 7, so with 6
        // columns it lands at row 1, column 1.
        grid->addWidget(box, count / columns, count % columns);
        ++count;
        boxes.push_back(box);
    }
    QWidget root;
    QGridLayout* grid;
    int count = 0;
    std::vector<QWidget*> boxes;
};

TEST(ButtonGalleryScreenshotTest, EveryButtonLookNormalHighlightedAndLit) {
    uitest::ensureApplication();
    const uitest::ApplicationLook look;  // drawn with the application's own rules
    Gallery gallery;

    const char* states[] = {"normal", "highlighted", "lit"};
    // State 0 is left as it is, 1 sets highlighted and 2 sets lit, matching the names in `states`.
    for (int state = 0; state < 3; ++state) {
        auto* push = new PushButton;
        push->setTitle("Tap");
        if (state == 1) push->setHighlighted(true);
        if (state == 2) push->setIsLit(true);
        gallery.add(QString("PushButton ") + states[state], push, {90, 40});
    }
    for (int state = 0; state < 3; ++state) {
        auto* image = new PushButton;
        image->setImageName("play.fill");
        if (state == 1) image->setHighlighted(true);
        if (state == 2) image->setIsLit(true);
        gallery.add(QString("image ") + states[state], image, {60, 40});
    }
    auto* round = new PushButton;
    round->setupWithShape(0);
    round->setTitle("0");
    gallery.add("round shape", round, {44, 44});
    auto* square = new PushButton;
    square->setupWithShape(2);
    square->setTitle("2");
    gallery.add("square shape", square, {44, 44});
    auto* plain = new PushButton;
    plain->configureShape(3);
    plain->setTitle("plain");
    gallery.add("plain shape", plain, {70, 44});
    auto* tapTempo = new PushButton;
    tapTempo->setIsTapTempoButton(true);
    tapTempo->setTitle("TAP");
    gallery.add("tap tempo", tapTempo, {70, 44});

    using Look = void (CustomSwitchButton::*)();
    const std::vector<std::pair<QString, Look>> looks = {
        {"lock", &CustomSwitchButton::makeLockButton},
        {"rotation lock", &CustomSwitchButton::makeRotationLockButton},
        {"check/cross", &CustomSwitchButton::makeCheckCrossButton},
        {"library toggle", &CustomSwitchButton::makeiPadLibraryToggle},
        {"up/down", &CustomSwitchButton::makeUpDownButton},
        {"sort up/down", &CustomSwitchButton::makeSortUpDownButton},
        {"mixer", &CustomSwitchButton::makeMixerButton},
        {"practice log", &CustomSwitchButton::makePracticeEventButton},
    };
    // Each of the eight looks is made once off and once on, sixteen cells in all.
    for (const auto& [name, look] : looks) {
        for (bool on : {false, true}) {
            auto* button = new CustomSwitchButton;
            (button->*look)();
            button->setIsOn(on);
            // Only the rotation lock gets a 90 by 90 cell; the others are 50 by 50.
            const bool big = name == "rotation lock";
            gallery.add(name + (on ? " on" : " off"), button, big ? QSize(90, 90) : QSize(50, 50));
        }
    }

    for (bool active : {false, true}) {
        auto* two = new TwoOptionPushButton;
        two->offStateLabel()->setText("8ths");
        two->onStateLabel()->setText("16ths");
        two->setIsActive(active);
        gallery.add(active ? "two-option on" : "two-option off", two, {80, 64});
    }
    auto* horizontal = new TwoOptionPushButton;
    horizontal->offStateLabel()->setText("R");
    horizontal->onStateLabel()->setText("L");
    // The side-by-side placement is set before lighting, so this cell shows the on caption lit at
    // the leading edge.
    horizontal->horizontalLabels();
    horizontal->setIsActive(true);
    gallery.add("two-option row", horizontal, {90, 44});

    // Indices −1 and 1 get one cell each, and only the non-negative one names its index in the
    // caption.
    for (int selected : {-1, 1}) {
        auto* multi = new MultiElementButton;
        multi->resize(160, 50);
        multi->setElements({">", "^", "f", "~"}, std::nullopt, 20);
        multi->setSelectedIndex(selected);
        gallery.add(selected < 0 ? "multi-element" : "multi-element 1", multi, {160, 50});
    }
    auto* roundButton = new RoundButton;
    roundButton->setText("Round");
    gallery.add("RoundButton", roundButton, {90, 40});
    {
        // White by design, for the dark cards of the sound pages: shown on one.
        auto* card = new QWidget;
        card->setAutoFillBackground(true);
        QPalette dark = card->palette();
        dark.setColor(QPalette::Window, QColor(40, 40, 40));
        card->setPalette(dark);
        (new OutlineButton("Outline", card))->setGeometry(5, 4, 110, 44);
        gallery.add("OutlineButton on its card", card, {120, 52});
    }
    gallery.add("close", TickoraUI::closeButton(), {20, 20});
    gallery.add("close tinted", TickoraUI::getCloseButtonWithColor(QColor("#ff9500"), {30, 30}), {36, 36});

    auto* grid = new SegmentedStackView;
    grid->setupWithNamesAndTags({{"R", 1}, {"L", 2}, {"K", 3}, {"r", 4}, {"l", 5}, {"k", 6}}, 3);
    // A simulated tap so that the cell shows a selection.
    grid->simultateTapForButtonAtIndex(4);
    gallery.add("SegmentedStackView", grid, {160, 70});
    auto* multiGrid = new SegmentedStackView;
    // Multi-select is switched on before the setup and both taps.
    multiGrid->setMultiSelectEnabled(true);
    multiGrid->setupWithNamesAndTags({{"R", 1}, {"L", 2}, {"K", 3}});
    multiGrid->simultateTapForButtonAtIndex(0);
    multiGrid->simultateTapForButtonAtIndex(2);
    gallery.add("multi-select grid", multiGrid, {160, 36});

    auto* panel = new GroupView;
    gallery.add("GroupView", panel, {90, 50});
    auto* pushed = new GroupView;
    pushed->pushed(true);
    pushed->updateBorderColorTo(QColor("#ff9500"));
    gallery.add("GroupView pushed", pushed, {90, 50});
    gallery.add("ViewWithBG", new ViewWithBG, {90, 50});
    gallery.add("divider", new VerticalDividerView, {2, 50});
    gallery.add("TKLabel",
                new TKLabel({"Inbox", "envelope.fill", std::nullopt, std::nullopt, "Important updates", 12}),
                {180, 52});
    gallery.add("TKLabel plain", new TKLabel({"Preferences", "gearshape.fill", {}, true, {}, {}}), {180, 40});

    // Sizing the root to its hint gives every cell room, so the containment check below tests the
    // layout rather than a clipped window.
    gallery.root.resize(gallery.root.sizeHint());
    gallery.root.show();
    // Processing events lets the layout place every box before the picture is taken and the
    // geometry is read.
    QApplication::processEvents();
    const std::string path = uitest::screenshotPath("ui_controls_button_gallery.png");
    // If the PNG cannot be saved, the test stops here and the geometry checks never run.
    ASSERT_TRUE(uitest::saveScreenshot(&gallery.root, path));

    const QRect bounds = gallery.root.rect();
    // The 43 cells give 903 pairs to compare, and each failure prints the indices of the cells
    // involved.
    for (std::size_t i = 0; i < gallery.boxes.size(); ++i) {
        EXPECT_TRUE(bounds.contains(gallery.boxes[i]->geometry())) << i;
        for (std::size_t j = i + 1; j < gallery.boxes.size(); ++j)
            EXPECT_FALSE(gallery.boxes[i]->geometry().intersects(gallery.boxes[j]->geometry()))
                << i << " " << j;
    }
}

}  // namespace
}  // namespace tickora
