// The library's segmented control, the floating notice, the enumeration picker,
// the picker and button modifiers, the hosting wrapper and the round timer
// buttons; and one screenshot with them together.
#include <QMenu>
#include <QTest>
#include <QVBoxLayout>

#include "StyledFixture.h"
#include "platform/DevLog.h"
#include "platform/ui/PickerView.h"
#include "ui/TKStyledCustomViews/AssetSymbols.h"
#include "ui/TKStyledCustomViews/EnumPicker.h"
#include "ui/TKStyledCustomViews/FloatingNotice.h"
#include "ui/TKStyledCustomViews/RoundButtonStyles.h"
#include "ui/TKStyledCustomViews/SegmentedControlFactory.h"
#include "ui/TKStyledCustomViews/TextControls.h"
#include "ui/TKStyledCustomViews/ViewModifiers.h"

namespace tickora {

// Only textOnly has a raw text that differs from its name ("Text only"), and the picker test
// checks that the menu shows this text.
enum class EntryType { preset, textOnly, link, Section };

template <>
struct EnumRawText<EntryType> {
    // The switch covers all four cases. The empty string after it is returned only for a value
    // outside them.
    static std::string rawValue(EntryType type) {
        switch (type) {
            case EntryType::preset:
                return "preset";
            case EntryType::textOnly:
                return "Text only";
            case EntryType::link:
                return "link";
            case EntryType::Section:
                return "Section";
        }
        return {};
    }
    // Searches the four cases in order, comparing raw texts exactly. An unknown text, or one with
    // different capitals such as "text only", gives nullopt.
    static std::optional<EntryType> fromRawValue(const std::string& raw) {
        for (EntryType type : {EntryType::preset, EntryType::textOnly, EntryType::link, EntryType::Section})
            if (rawValue(type) == raw) return type;
        return std::nullopt;
    }
};

namespace {

using DeclarativeHelpersTest = StyledFixture;

// Each requested page must end up selected, or page 0 when it is out of range (5 and -1). The
// change callback must count clicks only, not the initial selection.
TEST_F(DeclarativeHelpersTest, LibraryControlSelectsItsPageAndReportsUserChangesOnly) {
    struct Case {
        int page;
        int selected;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {5, 0}, {-1, 0}};
    for (const Case& c : cases) {
        int changes = 0;
        std::unique_ptr<QWidget> container(SegmentedControlFactory::createLibrarySegmentedControl(
            c.page, [&](SegmentedControl&) { ++changes; }));
        LibrarySegmentedControl* control = SegmentedControlFactory::controlIn(container.get());
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->selectedSegmentIndex(), c.selected) << c.page;
        EXPECT_EQ(control->titleForSegmentAtIndex(2), "Goals");
        // 50 is the 34-point control plus 8 above and 8 below. At a width of 360 this gives the
        // rect 8,8,344,34, since 360 − 2×8 = 344.
        EXPECT_EQ(container->sizeHint().height(), 50) << "34 and 8 above and below";
        container->resize(360, container->sizeHint().height());
        container->show();
        EXPECT_EQ(control->geometry(), QRect(8, 8, 344, 34));
        EXPECT_EQ(changes, 0);
        // Clicks the next segment, wrapping from 2 to 0, so the click always changes the
        // selection.
        QTest::mouseClick(control, Qt::LeftButton, {},
                          control->rectForSegmentAtIndex((c.selected + 1) % 3).center());
        EXPECT_EQ(changes, 1);
    }
}

TEST_F(DeclarativeHelpersTest, NoticeHidesItselfAfterItsDelay) {
    bool showing = true;
    // The binding reads and writes a local flag, so the test sees every write the notice makes.
    Binding<bool> flag([&] { return showing; }, [&](const bool& v) { showing = v; });
    QWidget screen;
    screen.resize(300, 300);
    screen.show();
    FloatingNotice* plain = FloatingNotice::show(&screen, flag, "Saved", "", 0);
    EXPECT_EQ(plain->symbolLabel(), nullptr) << "no symbol, no gap";
    EXPECT_EQ(plain->textLabel()->text(), "Saved");
    queue->runPending();
    EXPECT_FALSE(showing) << "delay 0: hidden on the next turn";

    // A second notice shown before the first one's timer fires is hidden early.
    showing = true;
    FloatingNotice::show(&screen, flag, "Copied", "doc.on.doc", 2);
    queue->advance(1.5);
    showing = true;
    auto* second = FloatingNotice::show(&screen, flag, "Moved", "folder", 2);
    ASSERT_NE(second->symbolLabel(), nullptr);
    // The clock now stands at 2.1 s. That is past the first notice's 2 s timer but short of the
    // second's 3.5 s, and the flag both notices share is already false.
    queue->advance(0.6);
    EXPECT_FALSE(showing);
}

// The screen is destroyed 1 s into a 2 s delay and the flag's storage is freed. Advancing past the
// delay must then leave the setter uncalled.
TEST_F(DeclarativeHelpersTest, NoticeWritesNothingOnceItsScreenIsGone) {
    auto showing = std::make_unique<bool>(true);
    int writes = 0;
    // Both the getter and the setter guard the freed pointer, so a stray write would be counted
    // rather than crash.
    Binding<bool> flag([&] { return showing && *showing; },
                       [&](const bool& v) {
                           ++writes;
                           if (showing) *showing = v;
                       });
    {
        QWidget screen;
        screen.show();
        FloatingNotice::show(&screen, flag, "Saved", "", 2);
        queue->advance(1);
    }
    showing.reset();  // the screen's model went with it
    queue->advance(2);
    EXPECT_EQ(writes, 0);
}

// The action records the bound value, not its argument, so it proves the binding already holds the
// new case when the action runs.
TEST_F(DeclarativeHelpersTest, EnumPickerStoresTheCaseBeforeItsAction) {
    EntryType chosen = EntryType::preset;
    std::vector<EntryType> seenInAction;
    EnumPicker<EntryType> picker{
        "Entry Type",
        Binding<EntryType>([&] { return chosen; }, [&](const EntryType& v) { chosen = v; }),
        {EntryType::textOnly, EntryType::preset, EntryType::Section},
        40,
        std::nullopt,
        [&](EntryType) { seenInAction.push_back(chosen); }};
    std::unique_ptr<QWidget> view(picker.body());
    view->resize(240, 40);
    view->show();
    auto* button = view->findChild<Button*>("enumPicker");
    ASSERT_NE(button, nullptr);
    // The title shows the bound case, preset, even though the offered list starts with textOnly.
    EXPECT_EQ(button->title(), "preset");
    EXPECT_LE(view->maximumHeight(), 40);
    uitest::tap(button);
    QMenu* menu = button->openMenu();
    ASSERT_NE(menu, nullptr);
    std::vector<std::string> rows;
    for (QAction* action : menu->actions())
        if (!action->isSeparator()) rows.push_back(action->text().toStdString());
    EXPECT_EQ(rows, (std::vector<std::string>{"Text only", "preset", "Section"}))
        << "only the offered, in order";
    ASSERT_TRUE(uitest::chooseMenuItem("Section"));
    EXPECT_EQ(chosen, EntryType::Section);
    EXPECT_EQ(seenInAction, std::vector<EntryType>{EntryType::Section});
    EXPECT_EQ(button->title(), "Section");
    picker.choose("no such case");  // changes nothing
    EXPECT_EQ(seenInAction.size(), 1u);
}

// Tests one widget per modifier: a height-capped picker, a button that tracks presses and a
// wrapped screen.
TEST_F(DeclarativeHelpersTest, ModifiersShapePickersListsAndButtons) {
    PickerView wheel;
    // Only maxHeight is given, so a resize to 300 tall still leaves the picker at most 100 tall.
    ClippedPicker{std::nullopt, std::nullopt, 100.0}.apply(&wheel);
    wheel.resize(200, 300);
    EXPECT_LE(wheel.height(), 100);
    EXPECT_EQ(ViewLayer::of(&wheel)->cornerRadius(), 5);
    EXPECT_TRUE(ViewLayer::of(&wheel)->masksToBounds());

    bool open = false;
    // Captures log output, so both press-state messages can be checked.
    DevLogCapture log;
    StyledButton menuButton;
    MenuStateTrackingButtonStyle{Binding<bool>([&] { return open; }, [&](const bool& v) { open = v; })}.apply(
        &menuButton);
    menuButton.resize(40, 40);
    menuButton.show();
    QTest::mousePress(&menuButton, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_TRUE(open);
    EXPECT_TRUE(log.contains("isPressed changed to true"));
    QTest::mouseRelease(&menuButton, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_FALSE(open);
    EXPECT_TRUE(log.contains("isPressed changed to false"));

    auto content = std::make_shared<ViewController>();
    HostedViewControllerWrapper wrapper(content);
    wrapper.view()->resize(300, 200);
    wrapper.loadViewIfNeeded();
    wrapper.view()->show();
    EXPECT_EQ(content->parentViewController(), &wrapper);
    // The second size, 500×260, shows that the child is pinned at 0,0 and follows the wrapper, not
    // merely sized once at load.
    wrapper.view()->resize(500, 260);  // turned sideways: the child follows
    EXPECT_EQ(content->view()->geometry(), QRect(0, 0, 500, 260));
}

// Start and Pause share the 76×76 size hint and the 70-point circle. Only the colour changes.
TEST_F(DeclarativeHelpersTest, RoundTimerButtonsDifferOnlyInColour) {
    RoundTimerButton start("Start");
    start.setButtonStyle(StartButtonStyle{});
    const QSize size = start.sizeHint();
    EXPECT_EQ(size, QSize(76, 76)) << "70 and 3 of padding";
    start.resize(120, 90);  // a larger label area still draws a 70-point circle
    EXPECT_EQ(start.circleRect().size(), QSizeF(70, 70));
    // The addresses are compared, so the style must return the very resource that ColorResource
    // gives, not an equal copy.
    EXPECT_EQ(&start.styleColor(), &ColorResource::TimerButtonStart());
    start.setButtonStyle(PauseButtonStyle{});
    EXPECT_EQ(start.sizeHint(), size);
    EXPECT_EQ(&start.styleColor(), &ColorResource::main());
    const QImage drawn = render(&start);
    // The outline lies 3 points outside the filled circle; between them it is clear.
    const QPointF centre = start.circleRect().center();
    // 38 points above the centre lies on the outline (radius 35 plus the 3-point gap). 36 points
    // lies in the clear band between circle and outline, so its alpha must be zero.
    EXPECT_GT(drawn.pixelColor(QPoint(int(centre.x()), int(centre.y() - 38))).alpha(), 0);
    EXPECT_EQ(drawn.pixelColor(QPoint(int(centre.x()), int(centre.y() - 36))).alpha(), 0);
}

// Lays out one of each control on the main background, checks that the notice stays inside the
// panel and that the toggles don't overlap, then saves an image.
TEST_F(DeclarativeHelpersTest, ControlsScreenshot) {
    QWidget panel;
    panel.resize(420, 460);
    panel.setAutoFillBackground(true);
    QPalette ground = panel.palette();
    ground.setColor(QPalette::Window, ColorResource::mainViewBackground().color());
    panel.setPalette(ground);
    auto* column = new QVBoxLayout(&panel);
    column->addWidget(SegmentedControlFactory::createLibrarySegmentedControl(1, {}));
    auto* row = new QHBoxLayout();
    // Style 0 leaves the style the constructor set; 1 and 2 switch to Pause and Cancel.
    for (auto [title, style] : {std::pair{"Start", 0}, {"Pause", 1}, {"Cancel", 2}}) {
        auto* button = new RoundTimerButton(title);
        if (style == 1) button->setButtonStyle(PauseButtonStyle{});
        if (style == 2) button->setButtonStyle(CancelButtonStyle{});
        // Fixing each button to its size hint keeps the layout from stretching the circle.
        button->setFixedSize(button->sizeHint());
        row->addWidget(button);
    }
    column->addLayout(row);
    auto* toggles = new QHBoxLayout();
    auto* grid = new CustomTextOnOffButton("Grid");
    grid->setFixedSize(120, 40);
    auto* snap = new CustomTextOnOffButton("Snap");
    snap->setFixedSize(120, 40);
    // One toggle is on and one is off, so both states appear in the image.
    snap->setIsActive(true);
    toggles->addWidget(grid);
    toggles->addWidget(snap);
    column->addLayout(toggles);
    auto* round = new StyledLabel();
    round->setText(std::string("♩"));
    round->setAlignment(Qt::AlignCenter);
    round->setFixedSize(60, 60);
    ButtonGradientBackground{}.apply(round);
    column->addWidget(round, 0, Qt::AlignHCenter);
    EntryType type = EntryType::textOnly;
    column->addWidget(EnumPicker<EntryType>{
        "Entry Type",
        Binding<EntryType>([&] { return type; }, [&](const EntryType& v) { type = v; }),
        {EntryType::preset, EntryType::textOnly},
        40,
        200.0,
        {}}.body());
    auto* stage = new QWidget();
    stage->setMinimumHeight(150);
    column->addWidget(stage);
    panel.show();
    bool showing = true;
    FloatingNotice* notice = FloatingNotice::show(
        stage, Binding<bool>([&] { return showing; }, [&](const bool& v) { showing = v; }),
        "Copied to Playlist", "checkmark.circle", 2);
    // Centres the notice horizontally, 10 points down. This runs after panel.show(), so the layout
    // has already given the stage its width.
    notice->move((stage->width() - notice->width()) / 2, 10);

    // Maps the notice's bottom-right corner into panel coordinates to check that the whole notice
    // lies inside the panel.
    EXPECT_TRUE(panel.rect().contains(notice->mapTo(&panel, notice->rect().bottomRight())));
    EXPECT_FALSE(grid->geometry().intersects(snap->geometry()));
    EXPECT_TRUE(uitest::saveScreenshot(&panel, uitest::screenshotPath("declarative-controls.png")));
}

}  // namespace
}  // namespace tickora
