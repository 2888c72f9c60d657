// The transcribe screen in a window: its three areas and their sizes, what it
// does when it appears, the banner's "Dismiss", the menus opening their sheets
// and confirmations, and the summary document rendered, shown and attached.
#include <QImage>
#include <QMenu>
#include <QPdfDocument>
#include <QSlider>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>

#include "transcribe/screen/views/ParentTranscribeView.h"
#include "transcribe/screen/views/SpeedControl.h"
#include "transcribe/screen/views/SummaryPDFRenderer.h"
#include "transcribe/screen/views/TranscribeControlPanelView.h"
#include "transcribe/screen/views/TranscribeView.h"
#include "transcribe/screen/views/tests/TranscribeScreenFixture.h"

namespace tickora::testing {
namespace {

class TranscribeViewTest : public TranscribeScreenFixture {
  protected:
    // Builds a song of count bars starting 4.0 apart (0, 4, 8, …), passing true as the second
    // argument of bar() for every fourth bar from the first; with 8 bars, bars 0 and 4 get true.
    TranscribedSong songWithBars(int count) {
        TranscribedSong song;
        song.title = "Practice Song";
        for (int i = 0; i < count; ++i) song.bars.push_back(bar(i * 4.0, i % 4 == 0));
        return song;
    }
    // The screen as the entry point shows it: inside the main screen's area.
    TranscribeView* show(TranscribedSong song, bool onboardingSeen = true) {
        // The onboarding flag is written before the song opens, so the screen sees it when it
        // appears; passing false makes this a first visit.
        UserDefaults::standardUserDefaults().setBool(onboardingSeen, "HasShownOnboarding");
        open(std::move(song));
        // The host wraps the fixture's model, and the parent view is laid into the root's view,
        // the area the main screen hands it.
        host = std::make_shared<ParentTranscribeModel>(model);
        parent = makeParentTranscribeView(root->view(), host);
        settle();
        // The parent's transcribe view can be null when the host has no song model, as the
        // error-text test checks.
        return parent->transcribeView();
    }
    void expectLayout(TranscribeView* screen) {
        QWidget* panel = screen->controlPanelContainer();
        const QRect panelRect = rectIn(panel, screen);
        // QRect::bottom() is top + height - 1, so a panel touching the screen's lower edge has
        // bottom equal to height - 1; for an 800-high screen, 799.
        EXPECT_EQ(panelRect.bottom(), screen->height() - 1) << "the panel is pinned to the bottom";
        // The list area's height includes the panel, so subtracting the panel's height leaves the
        // part of the list visible above it.
        const int listAbove = screen->listArea()->height() - panel->height();
        EXPECT_GE(listAbove, 200) << "at least 200 points of list above the panel";
        // Checks the state's own panel height rather than the widget's, so a state value that
        // disagrees with the layout fails here even if the widget is sized right.
        EXPECT_GE(screen->listArea()->height(), static_cast<int>(screen->state().heightOfControlPanel()) + 200);
        // Only buttons visible within the panel count, so hidden buttons are skipped; each visible
        // one must be at least 44 by 44.
        for (QToolButton* button : panel->findChildren<QToolButton*>()) {
            if (!button->isVisibleTo(panel)) continue;
            EXPECT_GE(button->width(), 44) << button->objectName().toStdString();
            EXPECT_GE(button->height(), 44) << button->objectName().toStdString();
        }
        QWidget* speed = screen->controlPanel()->speedButton();
        // The row's own rectangle starts at the origin, so this holds only if the speed button's
        // geometry is in the row's coordinates and fits inside it; the message prints the button's
        // y, its height and the row's height.
        EXPECT_TRUE(QRect(QPoint(0, 0), screen->controlPanel()->transportRow()->size()).contains(speed->geometry()))
            << "the speed button lies within its row: " << speed->geometry().y() << "+" << speed->height() << " in "
            << screen->controlPanel()->transportRow()->height();
        const QRect banner = rectIn(screen->banner(), screen);
        // The banner constrains the layout only while visible; a hidden banner's geometry is not
        // checked.
        if (screen->banner()->isVisible()) {
            EXPECT_LE(banner.bottom(), rectIn(screen->listArea(), screen).top());
        }
    }
    std::shared_ptr<ParentTranscribeModel> host;
    ParentTranscribeView* parent = nullptr;
};

TEST_F(TranscribeViewTest, TheScreenWithItsBannerInBothModes) {
    TranscribeView* screen = show(songWithBars(8));
    ASSERT_NE(screen, nullptr);
    // Selects the third bar (index 2), so a bar is selected when editing mode is switched on
    // below.
    model->tapMarker(model->bars()[2], true, false);
    // Setting the model's error text is what brings up the banner for this screenshot.
    model->errorMessage = std::string("The song could not be found in your library.");
    settle();
    // An 8-bar song does not open in editing mode, unlike the 3-bar song of the next test.
    EXPECT_FALSE(screen->state().isEditingMarkerMode());
    EXPECT_FALSE(screen->controlPanel()->editingRow()->isVisible());
    expectLayout(screen);
    screenshot(window.get(), "transcribe_screen_banner.png");
    // The message reads: its lightest (the text) against its commonest colour (the red).
    const QImage message = screen->bannerText()->grab().toImage();
    // Counts pixels per exact RGB value; the most frequent value is taken as the background.
    std::map<QRgb, int> counts;
    // Starting from black, any lighter pixel replaces it, so an all-black image leaves black as
    // the lightest.
    QColor lightest(Qt::black);
    for (int y = 0; y < message.height(); ++y)
        for (int x = 0; x < message.width(); ++x) {
            const QColor c = message.pixelColor(x, y);
            ++counts[c.rgb()];
            if (c.lightnessF() > lightest.lightnessF()) lightest = c;
        }
    const auto ground = std::max_element(counts.begin(), counts.end(),
                                         [](const auto& a, const auto& b) { return a.second < b.second; });
    // Relative luminance: each sRGB channel is linearised (at or below 0.04045 divided by 12.92,
    // above it raised to 2.4), then weighted 0.2126, 0.7152, 0.0722; white gives 1.0, black 0.
    const auto luminance = [](QColor c) {
        const auto ch = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * ch(c.redF()) + 0.7152 * ch(c.greenF()) + 0.0722 * ch(c.blueF());
    };
    // Contrast ratio (L1 + 0.05) / (L2 + 0.05): white on pure red is 1.05 / 0.2626, about 4.0,
    // which passes the 3.0 threshold.
    EXPECT_GE((luminance(lightest) + 0.05) / (luminance(QColor(ground->first)) + 0.05), 3.0);

    // The state is set directly, not through a control, so the editing row must appear while the
    // banner is still up.
    screen->state().isEditingMarkerMode = true;
    settle();
    EXPECT_TRUE(screen->controlPanel()->editingRow()->isVisible());
    expectLayout(screen);
    screenshot(window.get(), "transcribe_screen_editing.png");
}

TEST_F(TranscribeViewTest, AppearingOpensEditingModeForShortSongsAndTheOnboardingOnce) {
    // Three bars is short enough to open in editing mode, and false marks the onboarding as
    // unseen, so both happen on appearing.
    TranscribeView* screen = show(songWithBars(3), false);
    EXPECT_TRUE(screen->state().isEditingMarkerMode());
    EXPECT_NE(screen->presentedSheet("onboarding"), nullptr);
    // Escape closes the sheet as a user would; the state's flag must follow the sheet.
    uitest::pressEscape(window.get());
    settle();
    EXPECT_FALSE(screen->state().isOnboardingPresented()) << "closing the sheet clears its flag";

    // Clearing the host's song model is the screen leaving, and exactly one save must be recorded
    // for it.
    host->songModel = nullptr;
    settle();
    EXPECT_EQ(saves.size(), 1u) << "leaving the screen saves the song";
    // A 4-bar song put back on the same host: it opens without editing mode, and the onboarding,
    // already shown once, is not presented again.
    TranscribeFixture::open(songWithBars(4));
    host->songModel = model;
    settle();
    ASSERT_NE(parent->transcribeView(), nullptr);
    EXPECT_FALSE(parent->transcribeView()->state().isEditingMarkerMode());
    EXPECT_EQ(parent->transcribeView()->presentedSheet("onboarding"), nullptr) << "only on the first visit";
}

TEST_F(TranscribeViewTest, TheHostShowsItsErrorTextWithoutASongModel) {
    // The area is made with no song model and an error text; the returned widget is cast back to
    // the parent view, and a failed cast gives null, which the assert catches.
    parent = qobject_cast<ParentTranscribeView*>(
        makeTranscribeArea(root->view(), nullptr, std::string("This song can't be read.")));
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(parent->parentWidget(), root->view()) << "laid into the area it is given";
    // The host model is read from the parent view here, since show() was not used.
    host = parent->vm();
    settle();
    EXPECT_EQ(parent->transcribeView(), nullptr);
    EXPECT_TRUE(parent->errorLabel()->isVisible());
    EXPECT_EQ(parent->errorLabel()->text(), "This song can't be read.");
    // With neither a song model nor an error text, the area shows nothing.
    host->errorMessage = std::nullopt;
    settle();
    EXPECT_FALSE(parent->errorLabel()->isVisible()) << "neither: an empty area";
}

TEST_F(TranscribeViewTest, DismissingTheBannerWithTheSongStoppedPlaysThroughTheHost) {
    TranscribeView* screen = show(songWithBars(6));
    // With this error text up and the song stopped, dismissing must make exactly one play call
    // through the host, recorded as false.
    model->errorMessage = std::string("Playback stopped");
    settle();
    ASSERT_TRUE(screen->banner()->isVisible());
    uitest::tap(screen->dismissButton());
    settle();
    EXPECT_FALSE(screen->banner()->isVisible());
    EXPECT_EQ(playButton, (std::vector<bool>{false}));
}

TEST_F(TranscribeViewTest, MenusOpenTheirSheetsAndConfirmations) {
    TranscribeView* screen = show(songWithBars(6));
    TranscribeControlPanelView* panel = screen->controlPanel();
    // The more menu is opened in code and its item chosen by title.
    panel->openMoreMenu();
    ASSERT_TRUE(uitest::chooseMenuItem("Settings"));
    settle();
    ASSERT_NE(screen->presentedSheet("settings"), nullptr);
    uitest::pressEscape(window.get());
    settle();
    EXPECT_FALSE(screen->state().showingPlaybackSettings());

    // Index 2 is "Bar 3" in the alert, counted from one; deleting it leaves 5 of the 6 bars.
    model->tapMarker(model->bars()[2], true, false);
    screen->state().isEditingMarkerMode = true;
    settle();
    uitest::tapControl(panel, "deleteSelected");
    settle();
    // The alert offers exactly the delete action, then Cancel, in that order.
    EXPECT_EQ(uitest::alertButtonTitles(window.get()), (std::vector<std::string>{"Delete Bar 3", "Cancel"}));
    ASSERT_TRUE(uitest::tapAlertAction("Delete Bar 3", window.get()));
    settle();
    EXPECT_EQ(model->bars().size(), 5u);
    EXPECT_FALSE(screen->state().confirmDeleteSelected());
}

TEST_F(TranscribeViewTest, TheMarkerEditorAndTheSpeedPopoverComeAndGoWithTheirFlags) {
    TranscribeView* screen = show(songWithBars(6));
    TranscribeControlPanelView* panel = screen->controlPanel();
    model->tapMarker(model->bars()[1], true, false);
    settle();
    // The bar menu acts on the bar selected above (index 1).
    panel->openBarMenu();
    ASSERT_TRUE(uitest::chooseMenuItem("Edit Bar"));
    settle();
    EXPECT_TRUE(model->isShowingEditMarkerSheet());
    ASSERT_NE(screen->presentedSheet("markerEditor"), nullptr);
    screenshot(window.get(), "transcribe_marker_editor.png");
    uitest::pressEscape(window.get());
    settle();
    EXPECT_FALSE(model->isShowingEditMarkerSheet()) << "the editor clears the model's flag as it goes";

    // Tapping the speed button presents the popover through the state's flag, and closing it
    // clears the flag.
    uitest::tap(panel->speedButton());
    settle();
    EXPECT_TRUE(screen->state().isShowingSpeedControls());
    ASSERT_NE(screen->presentedSheet("speed"), nullptr);
    screenshot(window.get(), "transcribe_speed_popover.png");
    uitest::pressEscape(window.get());
    settle();
    EXPECT_FALSE(screen->state().isShowingSpeedControls());

    // The menu is returned so its titles can be read; actions with empty text, such as separators,
    // are left out of the comparison.
    QMenu* menu = panel->openSectionMenu();
    QStringList titles;
    for (QAction* action : menu->actions()) {
        if (!action->text().isEmpty()) titles << action->text();
    }
    EXPECT_EQ(titles, (QStringList{"Edit Section", "Zoom to Section", "Jump To"}));
    menu->close();
}

TEST_F(TranscribeViewTest, TheTimeLinesRedrawOnTheirOwnClockOnly) {
    TranscribeView* screen = show(songWithBars(6));
    TranscribeControlPanelView* panel = screen->controlPanel();
    // Taken after showing, so only redraws made by the clock are counted.
    const int idleLabel = panel->labelRedraws();
    // Five seconds of queue time pass with the player stopped.
    queue->advance(5.0);
    EXPECT_EQ(panel->labelRedraws(), idleLabel) << "a still song redraws nothing";

    player->play();
    settle();
    const int sliderBefore = panel->sliderRedraws();
    const int labelBefore = panel->labelRedraws();
    // 115 steps of 0.01 s bring the position to about 1.15 s; at most one slider redraw per 0.1 s
    // gives about 11 or 12, and the label changes once, from 00:00 to 00:01, so at most 2.
    for (int i = 0; i < 115; ++i) {
        player->position += 0.01f;
        queue->advance(0.01);
    }
    EXPECT_LE(panel->sliderRedraws() - sliderBefore, 12) << "at most every 0.1 s";
    EXPECT_LE(panel->labelRedraws() - labelBefore, 2) << "the label only when its text changes";
    EXPECT_EQ(panel->timeLabel()->text(), "00:01");
}

TEST_F(TranscribeViewTest, TheSummaryIsOnePageOfTheContentPlusMargins) {
    // A plain label stands as the content; its height decides the page height.
    QLabel content("Practice Song\nVerse 1\nChorus");
    const std::filesystem::path target = dir.path() / "summary.pdf";
    auto written = SummaryPDFRenderer::render(content, target);
    ASSERT_TRUE(written.ok()) << written.error().localizedDescription;
    QPdfDocument document;
    ASSERT_EQ(document.load(QString::fromStdString(written.value())), QPdfDocument::Error::None);
    ASSERT_EQ(document.pageCount(), 1);
    const QSizeF page = document.pagePointSize(0);
    // The width is fixed at 600 points and the height is the content's plus 100; for a 60-high
    // label, 160.
    EXPECT_NEAR(page.width(), 600, 0.5);
    EXPECT_NEAR(page.height(), content.height() + 100, 0.5);
    // The temporary ".new" file beside the target must be gone after a successful render.
    EXPECT_FALSE(std::filesystem::exists(target.string() + ".new"));
}

TEST_F(TranscribeViewTest, AFailedRenderingLeavesNoOlderDocumentAndNoViewer) {
    TranscribeView* screen = show(songWithBars(6));
    const std::filesystem::path target = SummaryPDFRenderer::defaultTarget();
    // An older document at the default target, so its removal on a failed render can be seen.
    std::ofstream(target) << "an older song's summary";
    // A folder where the new document would be written: the context cannot be made.
    std::filesystem::create_directories(target.string() + ".new/blocked");
    // Choosing "Lead Sheet" renders the summary to the default target.
    screen->controlPanel()->openMoreMenu();
    ASSERT_TRUE(uitest::chooseMenuItem("Lead Sheet"));
    settle();
    // The failure removes the older document, presents no viewer and shows the banner instead.
    EXPECT_FALSE(std::filesystem::exists(target)) << "the older document is gone";
    EXPECT_EQ(screen->presentedSheet("summary"), nullptr);
    EXPECT_TRUE(screen->banner()->isVisible());
}

TEST_F(TranscribeViewTest, AttachingClosesTheViewerAndExportsAfterAMoment) {
    TranscribeView* screen = show(songWithBars(6));
    std::vector<std::string> exported;
    // Records each export path and reports success, so exports are counted without writing
    // anything.
    model->handlers().onExportPDF = [&](const std::string& path) {
        exported.push_back(path);
        return Status::success();
    };
    screen->controlPanel()->openMoreMenu();
    ASSERT_TRUE(uitest::chooseMenuItem("Lead Sheet"));
    settle();
    auto viewer = screen->presentedSheet("summary");
    ASSERT_NE(viewer, nullptr);
    // The rendered document at the default target is loaded directly to check it is one page, 600
    // points wide.
    QPdfDocument document;
    ASSERT_EQ(document.load(QString::fromStdString(SummaryPDFRenderer::defaultTarget().string())),
              QPdfDocument::Error::None);
    EXPECT_EQ(document.pageCount(), 1);
    EXPECT_NEAR(document.pagePointSize(0).width(), 600, 0.5) << "the song's summary list, one page";
    screenshot(window.get(), "transcribe_summary_viewer.png");
    // The attach control is tapped inside the viewer's own view.
    ASSERT_TRUE(uitest::tapControl(viewer->view(), "Attach to Preset"));
    settle();
    EXPECT_EQ(screen->presentedSheet("summary"), nullptr) << "the viewer closes at once";
    // The export is deferred: nothing is exported right after the viewer closes.
    EXPECT_TRUE(exported.empty());
    // After 0.3 s of queue time, exactly one export is made, with the default target's path.
    queue->advance(0.3);
    ASSERT_EQ(exported.size(), 1u);
    EXPECT_EQ(exported[0], SummaryPDFRenderer::defaultTarget().string());
}

}  // namespace
}  // namespace tickora::testing
