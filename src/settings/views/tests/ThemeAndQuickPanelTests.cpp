// The theme facade (colours for every theme index, live recolouring, slide-ins
// in virtual time, touch marks) and the quick metronome panel's widget.
#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

#include "preferences/PreferenceKeys.h"
#include "SettingsViewsFixture.h"
#include "library/screen/views/LibraryThemeColors.h"
#include "platform/ui/Color.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/Switch.h"
#include "preferences/TouchIndicator.h"
#include "settings/theme/ThemeSettings.h"
#include "settings/views/MetronomeSettingsView.h"
#include "settings/views/ThemeFacade.h"
#include "settings/views/TouchVisualizer.h"
#include "ui/TKStyledCustomViews/AssetSymbols.h"
#include "ui/TKStyledCustomViews/ScreenHelpers.h"
#include "ui/TKStyledCustomViews/SegmentedControlFactory.h"

namespace tickora::settingsviewstest {
namespace {

// The appearance, the touch mode and the style sheet are process-wide, so teardown puts them back:
// dark, never showing touches and no sheet.
class ThemeTest : public SettingsViewsFixture {
  protected:
    void TearDown() override {
        Color::setAppearance(Color::Appearance::Dark);
        TouchIndicator::setGlobalMode(TouchIndicator::Mode::neverShow);
        // The facade's rules go on the whole application; the pages tested
        // after these paint their own colours without them.
        qApp->setStyleSheet(QString());
        SettingsViewsFixture::TearDown();
    }
};

// Lists the colours the facade hands out in a fixed order, so that two themes can be compared
// element by element.
std::vector<QColor> allThemeColors() {
    return {ThemeFacade::mainColor(),
            ThemeFacade::buttonPrimaryColor(),
            ThemeFacade::notationColor(),
            ThemeFacade::navBarMainBackground(),
            ThemeFacade::tableBackgroundColor(),
            ThemeFacade::tableHeaderColor(),
            ThemeFacade::tableHeaderTextColor(),
            ThemeFacade::labelPrimaryColor(),
            ThemeFacade::labelSecondaryColor(),
            ThemeFacade::buttonSelectedColor(),
            ThemeFacade::overriddenColor(),
            ThemeFacade::notationHighlightColor(),
            ThemeFacade::notationAutoLoopedColor(),
            ThemeFacade::notationStickingColor(),
            ThemeFacade::notationStickingMutedColor(),
            ThemeFacade::notationStickingUnselectedColor(),
            ThemeFacade::tableCellBackgroundSelectedColor(),
            ThemeFacade::tableCellMainTextColor(),
            ThemeFacade::tableCellDetailTextColor(),
            ThemeFacade::selectedSetlistItemBGColor(),
            ThemeFacade::goalColor(),
            ThemeFacade::myPopoverBGColor()};
}

// Theme index 2 stays stored as 2 but yields exactly the colours of theme 0, while an index past
// the known themes, such as 7, is rewritten to 0 in the defaults by apply.
TEST_F(ThemeTest, ThemeTwoGivesTheColoursOfZeroAndAnUnknownThemeIsStoredAsZero) {
    defaults().setInteger(0, kSelectedThemeKey);
    ThemeFacade::apply();
    const auto zero = allThemeColors();
    defaults().setInteger(2, kSelectedThemeKey);
    ThemeFacade::apply();
    EXPECT_EQ(ThemeFacade::selectedThemeIndex(), 2);
    EXPECT_EQ(allThemeColors(), zero);
    for (const QColor& color : zero) EXPECT_NE(color, QColor(Qt::magenta));  // every asset exists

    defaults().setInteger(7, kSelectedThemeKey);
    ThemeFacade::apply();
    EXPECT_EQ(defaults().integerForKey(kSelectedThemeKey), 0);
    // No touches value stored: false is written and no marks show.
    EXPECT_EQ(defaults().objectForKey(kDefault_showTouches), Value(false));
    EXPECT_FALSE(ThemeFacade::showingTouches());
}

// The switch exists before the second apply, yet its on tint changes with the appearance, so apply
// reaches widgets already on screen; the library's label colour follows the facade the same way.
TEST_F(ThemeTest, ApplyingAgainRecoloursLiveControlsAndTheLibraryFollows) {
    const ColorResource& main = ColorResource::main();
    // The tint checks mean something only if the main colour differs between the two appearances;
    // otherwise an unchanged tint would pass.
    ASSERT_NE(main.color(Color::Appearance::Light), main.color(Color::Appearance::Dark));
    Color::setAppearance(Color::Appearance::Light);
    ThemeFacade::apply();
    QWidget page;
    auto* toggle = new Switch(&page);
    page.show();
    // Processing events lets the restyling reach the switch before its tint is read.
    QApplication::processEvents();
    EXPECT_EQ(toggle->onTintColor(), main.color(Color::Appearance::Light));
    EXPECT_EQ(LibraryThemeColors::current().labelPrimaryColor(), ThemeFacade::labelPrimaryColor());

    Color::setAppearance(Color::Appearance::Dark);
    ThemeFacade::apply();
    QApplication::processEvents();
    EXPECT_EQ(toggle->onTintColor(), main.color(Color::Appearance::Dark));
    EXPECT_EQ(LibraryThemeColors::current().labelPrimaryColor(),
              ColorResource::labelPrimary().color(Color::Appearance::Dark));
}

// The contrast of two colours as readers of text see it (1 to 21); a
// translucent background is first laid over the page under it.
double contrast(QColor text, QColor background, QColor page) {
    // Lays top over an opaque colour, channel by channel, as top times alpha plus under times one
    // minus alpha; white at alpha 0.5 over black gives grey at 0.5, fully opaque.
    const auto over = [](QColor top, QColor under) {
        const double a = top.alphaF();
        return QColor::fromRgbF(float(top.redF() * a + under.redF() * (1 - a)),
                                float(top.greenF() * a + under.greenF() * (1 - a)),
                                float(top.blueF() * a + under.blueF() * (1 - a)));
    };
    // The segment's background is laid over the page first and the text then over that result, so
    // a translucent text colour is judged against what is really behind it.
    const QColor ground = over(background, page);
    return uitest::contrastRatio(over(text, ground), ground);
}

// Every kind of segmented control, in both appearances, on the pages they sit
// on: the selected title reads on the selected segment and the others on the
// control's ground (4.5 to 1, what small text needs).
TEST_F(ThemeTest, EverySegmentedControlsTitlesReadInBothAppearances) {
    // One sheet for both appearances: light is drawn at x 0 and dark at x 380, each 380 by 200
    // (three rows of 60 plus 20).
    QImage sheet(QSize(2 * 380, 3 * 60 + 20), QImage::Format_ARGB32);
    for (const auto appearance : {Color::Appearance::Light, Color::Appearance::Dark}) {
        Color::setAppearance(appearance);
        ThemeFacade::apply();
        QWidget page;
        page.setAutoFillBackground(true);
        QPalette ground = page.palette();
        ground.setColor(QPalette::Window, ColorResource::mainViewBackground().color());
        page.setPalette(ground);
        auto* column = new QVBoxLayout(&page);
        auto* plain = new SegmentedControl({"Date", "Tempo", "Time"});
        auto* mine = new mySegmentedControl({"Date", "Tempo", "Time"});
        // The library control comes back wrapped in another widget; controlIn gets at the
        // segmented control inside it so that its colours can be read.
        QWidget* library = SegmentedControlFactory::createLibrarySegmentedControl(1, {});
        for (SegmentedControl* control : {plain, static_cast<SegmentedControl*>(mine)}) {
            control->setSelectedSegmentIndex(0);
            column->addWidget(control);
        }
        column->addWidget(library);
        page.resize(380, 3 * 60 + 20);
        page.show();
        QApplication::processEvents();
        const char* names[] = {"SegmentedControl", "mySegmentedControl", "LibrarySegmentedControl"};
        int i = 0;
        for (SegmentedControl* control : {plain, static_cast<SegmentedControl*>(mine),
                                          static_cast<SegmentedControl*>(SegmentedControlFactory::controlIn(library))}) {
            // Polishing first applies the style set by apply, so the colours read below are the
            // ones painted.
            control->ensurePolished();
            const std::string which =
                std::string(names[i++]) + (appearance == Color::Appearance::Light ? " light" : " dark");
            // Each control is checked over three grounds: the main view, the navigation bar and
            // the system background.
            for (const QColor& under : {ColorResource::mainViewBackground().color(),
                                        ColorResource::navBarMainBackground().color(), Color::systemBackground()}) {
                EXPECT_GE(contrast(control->selectedTextColor(), control->selectedSegmentTintColor(), under), 4.5)
                    << which << " selected";
                EXPECT_GE(contrast(control->textColor(), control->backgroundColor(), under), 4.5)
                    << which << " not selected";
            }
        }
        // The library control keeps its own selected-title colour, so the shared segmented style
        // must not replace it.
        EXPECT_EQ(SegmentedControlFactory::controlIn(library)->selectedTextColor(),
                  Color::named("librarySegmentSelectedTitle"))
            << "the library's own colours, not every segmented control's";
        // The page as rendered is drawn into its appearance's half of the sheet.
        QPainter painter(&sheet);
        painter.drawPixmap(appearance == Color::Appearance::Light ? 0 : 380, 0, page.grab());
    }
    EXPECT_TRUE(sheet.save(QString::fromStdString(uitest::screenshotPath("segmented_controls_light_dark.png"))));
}

// Three cells start 30 px to the right and fully transparent, then slide home one after another in
// the queue's virtual time: at 0.09 s the third has not begun; at 0.25 s it is between 30 and 0
// and behind the first; by 0.40 s all are home, with no effects and nothing left queued.
TEST_F(ThemeTest, CellsSlideInOneAfterAnotherInVirtualTime) {
    QWidget table;
    table.resize(300, 200);
    std::vector<QWidget*> cells;
    for (int i = 0; i < 3; ++i) {
        auto* cell = new QLabel(QString("Row %1").arg(i), &table);
        cell->setGeometry(0, i * 44, 300, 44);
        cells.push_back(cell);
    }
    table.show();
    ThemeFacade::animateTableSlideInCellsFromRightWithCells(cells);
    const auto opacity = [](QWidget* cell) {
        auto* effect = qobject_cast<QGraphicsOpacityEffect*>(cell->graphicsEffect());
        return effect ? effect->opacity() : 1.0;
    };
    queue->advance(0.09);
    // The third cell's place is y 88 (2 × 44); until it starts, it waits at x 30.
    EXPECT_EQ(cells[2]->pos(), QPoint(30, 88));  // not started yet
    EXPECT_EQ(opacity(cells[2]), 0.0);
    EXPECT_GT(opacity(cells[0]), 0.0);  // the first is on its way
    queue->advance(0.16);               // 0.25 s
    EXPECT_GT(cells[2]->x(), 0);
    EXPECT_LT(cells[2]->x(), 30);
    EXPECT_LT(cells[0]->x(), cells[2]->x());  // the first is further along
    queue->advance(0.15);                     // 0.40 s: the third arrives
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(cells[std::size_t(i)]->pos(), QPoint(0, i * 44));
        EXPECT_EQ(cells[std::size_t(i)]->graphicsEffect(), nullptr);
    }
    EXPECT_EQ(queue->pendingCount(), 0u);  // the slide has ended

    // The from-top slide starts the cell 30 px low, at y 30 for its place at y 0, and is finished
    // after 0.31 s; an empty list schedules nothing at all.
    ThemeFacade::animateTableSlideInCellsFromTopWithCells({cells[0]});
    queue->advance(0.0);
    EXPECT_EQ(cells[0]->pos(), QPoint(0, 30));  // rises from below
    queue->advance(0.31);
    ThemeFacade::animateTableSlideInCellsFromLeftWithCells({});  // nothing to do
    EXPECT_EQ(queue->pendingCount(), 0u);
}

// A press leaves no mark while touches are off, as apply leaves them with no stored value; after
// showTouchesWithShow(true) one press adds exactly one mark, centred where it landed: the label's
// corner (100, 100) plus the press offset (10, 10) gives (110, 110).
TEST_F(ThemeTest, PressesLeaveAMarkOnlyWhileTouchesShow) {
    ThemeFacade::apply();
    Window shown;
    shown.resize(300, 300);
    auto* button = new QLabel("target", &shown);
    button->setGeometry(100, 100, 80, 40);
    shown.show();
    // Counts are taken relative to before, because the visualizer is one instance whose count
    // carries over between tests.
    const int before = TouchVisualizer::instance()->marksShown();
    uitest::press(button, QPoint(10, 10));
    uitest::release(button, QPoint(10, 10));
    EXPECT_EQ(TouchVisualizer::instance()->marksShown(), before);
    EXPECT_EQ(shown.findChild<QWidget*>("touchMark"), nullptr);

    ThemeFacade::showTouchesWithShow(true);
    EXPECT_TRUE(ThemeFacade::showingTouches());
    uitest::press(button, QPoint(10, 10));
    uitest::release(button, QPoint(10, 10));
    EXPECT_EQ(TouchVisualizer::instance()->marksShown(), before + 1);  // one mark, though parents see it too
    QWidget* mark = shown.findChild<QWidget*>("touchMark");
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(QRectF(mark->geometry()).center(), QPointF(110, 110));
}

using QuickPanelTest = SettingsViewsFixture;

// The panel lists six rhythm rows above Edit, all inside the window and not overlapping; tapping
// the fourth row passes rhythm 3 with false to rhythmSelected, and the highlight it gets fades in
// virtual time.
TEST_F(QuickPanelTest, PanelShowsBothColumnsHighlightsATapAndPassesTheChoiceOn) {
    std::vector<std::pair<std::int64_t, bool>> chosen;
    bool barOn = true;
    MetronomeSettingsHandlers handlers;
    handlers.rhythmSelected = [&](std::int64_t rhythm, bool whole) { chosen.emplace_back(rhythm, whole); };
    // isBarFaderAudible answers true here, matching the second row's "Bar: ON".
    handlers.isBarFaderAudible = [&] { return barOn; };
    auto controller = MetronomeSettingsViewInterface::makeViewWithHandlers(std::move(handlers));
    EXPECT_EQ(controller->preferredContentSize(), QSize(300, 300));
    showPushed(controller, {300, 344});
    MetronomeSettingsView* panel = controller->panel();
    std::vector<QWidget*> rows;
    std::vector<std::string> texts;
    for (QPushButton* row : panel->rhythmButtons()) {
        rows.push_back(row);
        texts.push_back(row->text().toStdString());
    }
    EXPECT_EQ(texts,
              (std::vector<std::string>{"Off", "Bar: ON", "1/4 Note", "1/8 Note", "Triplet", "1/16 Note"}));
    rows.push_back(panel->editButton());
    expectInsideWithoutOverlap(window.get(), rows);
    EXPECT_FALSE(uitest::topAlert(window.get()));  // no playlist: no question

    ASSERT_TRUE(uitest::tap(panel->rhythmButtons()[3]));
    queue->runPending();
    EXPECT_EQ(chosen, (std::vector<std::pair<std::int64_t, bool>>{{3, false}}));
    EXPECT_TRUE(MetronomeSettingsView::isHighlighted(panel->rhythmButtons()[3]));
    screenshot(window.get(), "settings_quick_metronome_panel.png");
    // The highlight is temporary: after 0.31 s of virtual time it is gone.
    queue->advance(0.31);
    EXPECT_FALSE(MetronomeSettingsView::isHighlighted(panel->rhythmButtons()[3]));
}

}  // namespace
}  // namespace tickora::settingsviewstest
