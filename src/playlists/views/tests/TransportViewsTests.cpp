// The transport's widgets: the two arrangements of the library screen's buttons
// with their pictures, the guide view's height, the button picker on real
// switches, the tempo container's taps and the tempo automation page.
#include <gtest/gtest.h>

#include <QPushButton>

#include "PlaylistViewsFixture.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Switch.h"
#include "playlists/views/LibraryTransportLayout.h"
#include "playlists/views/PlaylistButtonPickerView.h"
#include "playlists/views/PlaylistTempoTempContainer.h"
#include "playlists/views/PlaylistTransportLayout.h"
#include "playlists/views/TempoAutomationTableViewController.h"
#include "ui/controls/PushButton.h"

namespace tickora::testing {
namespace {

// Counts how often the layout reports that its button picker closed, so the picker test can check
// that the report comes once and only after dismissal.
struct PickerDelegate : PlaylistTransportLayoutDelegate {
    void buttonPickerFinished() override { ++finished; }
    int finished = 0;
};

// A library-screen stand-in: a window 1024 tall whose transport panel holds
// seven labelled buttons, an overlay and the guide view beside it.
class TransportViewsTest : public PlaylistViewsFixture {
  protected:
    // The seven buttons start without a parent and are handed, with the panel, guide and overlay,
    // to a layout left in its default orientation; the screen is then shown and pending events
    // run, so geometry is real before any test reads it.
    void SetUp() override {
        PlaylistViewsFixture::SetUp();
        screen = std::make_unique<QWidget>();
        screen->resize(420, 1024);
        panel = new QWidget(screen.get());
        panel->setGeometry(0, 0, 420, 300);
        guide = new QWidget(screen.get());
        for (const char* name : {"prev", "play", "next", "dec", "tempo", "inc", "mute"}) {
            auto* button = new QPushButton(name);
            button->setObjectName(name);
            buttons[name] = button;
        }
        // The overlay is created inside the panel before the layout runs; the tall test checks
        // that it is still the panel's last child after rows are rebuilt.
        overlay = new QWidget(panel);
        layout = std::make_unique<PlaylistTransportLayout>(&delegate, panel, guide, buttons["prev"], buttons["play"],
                                                           buttons["next"], buttons["dec"], buttons["tempo"],
                                                           buttons["inc"], buttons["mute"], overlay);
        screen->show();
        settleMain();
    }
    // The layout is released before the screen, because deleting the screen destroys the panel,
    // guide and buttons the layout was given.
    void TearDown() override {
        layout.reset();
        screen.reset();
        PlaylistViewsFixture::TearDown();
    }
    // Geometry is read in panel coordinates, so buttons sitting in different nested rows can be
    // compared with each other and with the panel's own rect.
    QRect at(const char* name) { return rectIn(buttons[name], panel); }
    // Activates the panel's layout and then the layout of every descendant that has one, so sizes
    // are final when rects are read, rather than left to queued layout requests; settleMain then
    // runs what remains.
    void relayout() {
        layout->updateLayoutForCurrentOrientation();
        panel->layout()->activate();
        for (QWidget* stack : panel->findChildren<QWidget*>())
            if (stack->layout()) stack->layout()->activate();
        settleMain();
    }
    // Checks each pair once (j starts after i), so seven names make 21 comparisons; then checks
    // that each named button lies wholly inside the panel. Callers pass only the buttons they
    // expect to be shown.
    void expectNoOverlaps(const std::vector<const char*>& names) {
        for (std::size_t i = 0; i < names.size(); ++i)
            for (std::size_t j = i + 1; j < names.size(); ++j)
                EXPECT_FALSE(at(names[i]).intersects(at(names[j]))) << names[i] << " and " << names[j];
        for (const char* name : names) EXPECT_TRUE(panel->rect().contains(at(name))) << name;
    }

    PickerDelegate delegate;
    std::unique_ptr<QWidget> screen;
    QWidget* panel = nullptr;
    QWidget* guide = nullptr;
    QWidget* overlay = nullptr;
    std::map<std::string, QWidget*> buttons;
    std::unique_ptr<PlaylistTransportLayout> layout;
};

// With default flags the tall arrangement has two rows, the tempo row above the transport row, and
// mute hidden; in each row the middle button is about 1.6 times as wide as its neighbour, within
// 0.08.
TEST_F(TransportViewsTest, TallArrangementHasTwoRowsWithTheWideMiddleButtons) {
    relayout();
    EXPECT_TRUE(buttons["mute"]->isHidden());
    EXPECT_LT(at("dec").bottom(), at("prev").top()) << "tempo row on top";
    EXPECT_EQ(at("dec").top(), at("tempo").top());
    EXPECT_LT(at("dec").right(), at("tempo").left());
    EXPECT_LT(at("tempo").right(), at("inc").left());
    EXPECT_NEAR(double(at("tempo").width()) / at("dec").width(), 1.6, 0.08);
    EXPECT_NEAR(double(at("play").width()) / at("prev").width(), 1.6, 0.08);
    // The two rows share the height; the hidden mute row takes none.
    EXPECT_NEAR(at("dec").height(), at("prev").height(), 1);
    expectNoOverlaps({"prev", "play", "next", "dec", "tempo", "inc"});
    EXPECT_TRUE(uitest::saveScreenshot(panel, uitest::screenshotPath("playlists_transport_tall.png")));
    EXPECT_EQ(guide->height(), 220) << "a size never chosen gives the base";

    // Turning on play-at-top and mute reorders the rows to play, then tempo, then mute from the
    // top, and all seven buttons must then fit without overlap.
    layout->visibility().playOnTop = true;
    layout->visibility().muteButton = true;
    relayout();
    EXPECT_LT(at("play").bottom(), at("tempo").top());
    EXPECT_LT(at("tempo").bottom(), at("mute").top());
    expectNoOverlaps({"prev", "play", "next", "dec", "tempo", "inc", "mute"});
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_EQ(panel->children().last(), overlay) << "the overlay stays in front";
}

// Each flag is tried on its own terms: with the tweak buttons off, tempo widens to the full
// tempo-and-tweak stack. With tempo and prev/next also off, the whole stack hides and play alone
// takes more than 200 of the panel's 300 pixels.
TEST_F(TransportViewsTest, TheFlagsTakeButtonsAndRowsAway) {
    layout->visibility().tweakButtons = false;
    relayout();
    EXPECT_TRUE(buttons["dec"]->isHidden());
    EXPECT_TRUE(buttons["inc"]->isHidden());
    EXPECT_EQ(at("tempo").width(), layout->tempoAndTweakStack()->width()) << "tempo takes the whole row";

    layout->visibility().tweakButtons = true;
    layout->visibility().tempoButton = false;
    layout->visibility().prevNextButtons = false;
    relayout();
    for (const char* hidden : {"tempo", "dec", "inc", "prev", "next"}) EXPECT_TRUE(buttons[hidden]->isHidden());
    EXPECT_TRUE(layout->tempoAndTweakStack()->isHidden());
    EXPECT_FALSE(buttons["play"]->isHidden());
    EXPECT_GT(at("play").height(), 200) << "play alone fills the panel";
}

// Landscape stacks five rows in one column, checked top to bottom by comparing each row's bottom
// with the next row's top; paired buttons (dec with inc, prev with next) share a top edge.
TEST_F(TransportViewsTest, WideArrangementIsOneColumnOfFiveRows) {
    layout->isPortrait = false;
    layout->visibility().muteButton = true;
    relayout();
    const std::vector<const char*> column = {"tempo", "dec", "play", "prev", "mute"};
    for (std::size_t i = 1; i < column.size(); ++i) EXPECT_LT(at(column[i - 1]).bottom(), at(column[i]).top());
    EXPECT_EQ(at("dec").top(), at("inc").top());
    EXPECT_EQ(at("prev").top(), at("next").top());
    EXPECT_NEAR(at("dec").width(), at("inc").width(), 1);
    EXPECT_NEAR(at("tempo").height(), at("mute").height(), 1);
    expectNoOverlaps({"prev", "play", "next", "dec", "tempo", "inc", "mute"});
    EXPECT_TRUE(uitest::saveScreenshot(panel, uitest::screenshotPath("playlists_transport_wide.png")));
}

// On the 1024-tall screen a slider fraction of 1.0 gives the guide 824 and 0.01 gives 226. After
// the screen shrinks to 300, reapplying the stored size gives the 220 base.
TEST_F(TransportViewsTest, TheGuideTakesTheHeightOfTheSizeSlider) {
    layout->updateTransportControlsHeightWith(1.0);
    EXPECT_EQ(guide->height(), 824);
    layout->updateTransportControlsHeightWith(0.01);
    EXPECT_EQ(guide->height(), 226);
    screen->resize(420, 300);
    layout->reapplyTransportControlsHeight();
    EXPECT_EQ(guide->height(), 220);
}

// The picker is built from the layout itself, so its switches write straight into the layout's
// visibility; in portrait it lists seven rows, with the size slider first.
TEST_F(TransportViewsTest, ThePickerWritesTheFlagsAndTellsTheLibraryWhenItCloses) {
    auto root = std::make_shared<ViewController>();
    show(root, QSize(600, 700));
    auto picker = std::dynamic_pointer_cast<PlaylistButtonPickerViewController>(
        PlaylistButtonPickerViewInterface::makePlaylistButtonPickerWithViewModel(*layout));
    ASSERT_TRUE(picker);
    picker->setModalPresentationStyle(ModalPresentationStyle::FormSheet);
    picker->setPreferredContentSize(QSize(200, 420));
    root->present(picker, false);
    settleMain();
    PlaylistButtonPickerView* view = picker->pickerView();
    using Row = PlaylistButtonPicker::Row;
    EXPECT_EQ(view->shownRows(), (std::vector<Row>{Row::size, Row::tempo, Row::nudge, Row::tempoPercent,
                                                   Row::prevNext, Row::mute, Row::playAtTop}));
    EXPECT_TRUE(uitest::saveScreenshot(window.get(), uitest::screenshotPath("playlists_button_picker.png")));
    const QRect viewRect = rectIn(view, window.get());
    EXPECT_TRUE(window->rect().contains(viewRect));
    EXPECT_LT(rectIn(view->rowWidget(Row::size), window.get()).bottom(),
              rectIn(view->rowWidget(Row::tempo), window.get()).top());

    // A switch tap writes its flag at once, but the delegate hears nothing until the picker is
    // dismissed.
    ASSERT_TRUE(uitest::tap(view->switchFor(Row::mute)));
    EXPECT_TRUE(layout->visibility().muteButton());
    EXPECT_EQ(delegate.finished, 0) << "mute waits for the close";
    // Switching tempo off makes the picker drop the nudge and tempo-percent rows, leaving five.
    ASSERT_TRUE(uitest::tap(view->switchFor(Row::tempo)));
    settleMain();
    EXPECT_EQ(view->shownRows(),
              (std::vector<Row>{Row::size, Row::tempo, Row::prevNext, Row::mute, Row::playAtTop}));
    // Slider value 100 is the full size: the guide grows to 824 and the stored transportSize reads
    // 1.0, the same result as calling the height update with 1.0.
    view->sizeSlider()->setValue(100);
    EXPECT_EQ(guide->height(), 824);
    EXPECT_DOUBLE_EQ(layout->visibility().transportSize(), 1.0);

    // Only the dismissal calls buttonPickerFinished, and exactly once.
    root->dismiss(false);
    settleMain();
    EXPECT_EQ(delegate.finished, 1);

    // A picker built while the layout is in landscape starts with the tempo row, so it shows no
    // size slider.
    layout->isPortrait = false;
    PlaylistButtonPickerView wide(*layout);
    EXPECT_EQ(wide.shownRows().front(), Row::tempo);
}

// The library screen reaches this arrangement through its port once the
// playlists have installed it, not its own plain row.
TEST_F(TransportViewsTest, TheLibraryScreenGetsThisArrangementThroughItsPort) {
    // The fixture's layout is released first, so only the layout made through the port arranges
    // these buttons.
    layout.reset();
    installLibraryTransportLayout();
    int finished = 0;
    PlaylistTransportViews views{panel, guide, buttons["prev"], buttons["play"], buttons["next"], buttons["dec"],
                                 buttons["tempo"], buttons["inc"], buttons["mute"], overlay};
    // The closure here stands in for the delegate: it counts picker closes, which must reach 1
    // after the dismissal below.
    auto port = LibraryTransportServices::makeLayout(views, [&finished] { ++finished; });
    ASSERT_TRUE(port);
    port->setIsPortrait(true);
    port->updateLayoutForCurrentOrientation();
    settleMain();
    // The port's layout must place the six default buttons inside the panel's widget tree.
    for (const char* name : {"prev", "play", "next", "dec", "tempo", "inc"})
        EXPECT_TRUE(panel->isAncestorOf(buttons[name])) << name;
    EXPECT_EQ(port->asDictionary().size(), 7u);

    auto root = std::make_shared<ViewController>();
    show(root, QSize(600, 700));
    auto picker = port->makeButtonPicker();
    ASSERT_TRUE(std::dynamic_pointer_cast<PlaylistButtonPickerViewController>(picker));
    root->present(picker, false);
    settleMain();
    root->dismiss(false);
    settleMain();
    EXPECT_EQ(finished, 1);
    // Installing an empty set of services undoes the install, so it does not carry over into other
    // tests.
    LibraryTransportServices::install({});
}

// The action button covers the container's whole rect. A tap reaches the delegate while it lives,
// and a tap after the last shared_ptr to it is released must still be handled without reaching it.
TEST_F(TransportViewsTest, TheTempoContainerTellsOnlyALivingDelegate) {
    struct Tapped : PlaylistTempoViewDelegate {
        void playlistTempoButtonTouched() override { ++taps; }
        int taps = 0;
    };
    PlaylistTempoTempContainer container;
    container.resize(120, 60);
    container.show();
    auto tapped = std::make_shared<Tapped>();
    container.setDelegate(tapped);
    EXPECT_EQ(container.actionButton()->geometry(), container.rect());
    ASSERT_TRUE(uitest::tap(container.actionButton()));
    EXPECT_EQ(tapped->taps, 1);
    tapped.reset();
    EXPECT_TRUE(uitest::tap(container.actionButton()));
}

TEST_F(TransportViewsTest, TheTempoAutomationPageCancelsWithEitherButton) {
    struct Listener : TempoAutomationTableViewControllerDelegate {
        void tempoAutomationTableViewControllerDelegateDidFinish() override { ++finished; }
        void tempoAutomationTableViewControllerDelegateDidCancel() override { ++cancelled; }
        int finished = 0, cancelled = 0;
    };
    // Showing the page turns the navigation bar back on even though it was hidden before; both
    // Done and Cancel report a cancel, giving two cancels and no finish.
    auto page = TempoAutomationTableViewController::instantiateFromStoryboard();
    page->setTitle(TempoAutomationTableViewController::kTitle);
    auto navigation = std::make_shared<NavigationController>(page);
    navigation->setNavigationBarHidden(true);
    show(navigation, QSize(480, 480));
    EXPECT_FALSE(navigation->isNavigationBarHidden());
    EXPECT_TRUE(uitest::tapControl(window.get(), "doneButton")) << "nothing happens without a delegate";

    auto listener = std::make_shared<Listener>();
    page->setDelegate(listener);
    ASSERT_TRUE(uitest::tapControl(window.get(), "doneButton"));
    ASSERT_TRUE(uitest::tapControl(window.get(), "cancelButton"));
    EXPECT_EQ(listener->cancelled, 2);
    EXPECT_EQ(listener->finished, 0);
    // The title set from kTitle is what the navigation bar shows.
    EXPECT_EQ(uitest::labelText(window.get(), "navigationTitle"), "Tempo Automation");
    EXPECT_TRUE(uitest::saveScreenshot(window.get(), uitest::screenshotPath("playlists_tempo_automation.png")));
}

}  // namespace
}  // namespace tickora::testing
