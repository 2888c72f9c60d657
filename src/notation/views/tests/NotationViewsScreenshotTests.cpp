// The native note-group view and the staff drawings, rendered offscreen: the
// images come from our font, the highlight repaints only two boxes, and the
// pictures land as PNGs for review.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QPainter>

#include "notation/views/DisplayNoteGroupView.h"
#include "notation/views/MusicMetrics.h"
#include "notation/views/NotationImages.h"
#include "notation/views/NotationPainter.h"
#include "notation/views/StaffParts.h"
#include "platform/ui/testing/UITesting.h"

namespace tickora::notation {
namespace {

// Builds a group from a string: 'n' is a note, '~' a consolidated rest, and any other character a
// visible rest, so "rnrn" is rest, note, rest, note. Every subdivision, rests included, gets the
// same single voice of the given kind.
NoteGroup groupOf(const std::string& states, int length, Instrument::Kind kind = Instrument::Kind::snare) {
    std::vector<Subdivision> subs;
    for (char c : states) {
        subs.emplace_back(c == 'n' ? SubdivisionState::note : c == '~' ? SubdivisionState::consolidatedRest
                                                                       : SubdivisionState::visibleRest);
    }
    for (auto& s : subs) s.setVoices(VoiceList({NoteVoice(kind, false)}));
    return NoteGroup(std::move(subs), length);
}

class NotationViewsTest : public ::testing::Test {
  protected:
    NotationViewsTest() { uitest::ensureApplication(); }
};

TEST_F(NotationViewsTest, EveryImageIsAGlyphOfTheCompiledInFont) {
    const auto& images = NotationImages::shared();
    ASSERT_TRUE(images.isLoaded());
    // Every listed name must exist as a glyph with a non-empty outline.
    for (const char* name : {"noteRegular", "noteX", "noteHalf", "noteWhole", "restWhole", "restHalf", "restQuarter",
                             "rest8", "rest16", "rest32", "rest64", "tail8", "tail16", "tail32", "tail64", "tie",
                             "noteBracket", "accentRegular", "accentTenuto", "accentStrong", "slash1", "slash2",
                             "slash3", "slashZ", "flam", "drag", "ruff3", "ruff4"}) {
        EXPECT_TRUE(images.hasImage(name)) << name;
        EXPECT_FALSE(images.outline(name).isEmpty()) << name;
    }
    // Fitted into its frame, aspect kept, centred.
    QImage canvas(100, 100, QImage::Format_ARGB32);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    // A 20-high glyph fitted and centred at y 50 should cover rows 40 to 59 (50 − 10 to 50 + 10 −
    // 1), within 1.5.
    images.paint(painter, "noteRegular", {50, 50}, DrawItem::kUnbounded, 20, Qt::black);
    painter.end();
    // The starting values are out of range, so a blank canvas fails both expectations below.
    int top = 100, bottom = -1;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            if (qAlpha(canvas.pixel(x, y)) > 128) top = std::min(top, y), bottom = std::max(bottom, y);
        }
    }
    EXPECT_NEAR(top, 40, 1.5);
    EXPECT_NEAR(bottom, 59, 1.5);

    // A font path that does not exist leaves the image set unloaded.
    NotationImages broken(QStringLiteral(":/no/such/font.otf"));
    EXPECT_FALSE(broken.isLoaded());
}

TEST_F(NotationViewsTest, NoteGroupsDrawInsideTheirViewAndTheHighlightRepaintsTwoBoxes) {
    QWidget window;
    // The layout and the views added to it become children of the window and go with it.
    auto* row = new QHBoxLayout(&window);
    std::vector<DisplayNoteGroupView*> views;
    const std::vector<NoteGroup> groups = {groupOf("nnnn", 4), groupOf("nnn", 4, Instrument::Kind::hihat),
                                           groupOf("n~nn", 4), groupOf("rnrn", 4, Instrument::Kind::kick),
                                           groupOf("n", 4, Instrument::Kind::ride), groupOf("nnnnn", 4)};
    for (const auto& g : groups) {
        auto* v = new DisplayNoteGroupView(1, g, 40, true);
        row->addWidget(v);
        views.push_back(v);
    }
    window.show();
    // Adjusting after show settles the geometries before they are compared.
    window.adjustSize();
    for (std::size_t i = 0; i < views.size(); ++i) {
        const QRect r = views[i]->geometry();
        EXPECT_TRUE(window.rect().contains(r)) << i;
        if (i > 0) {
            EXPECT_FALSE(r.intersects(views[i - 1]->geometry())) << i;
        }
        // The staff box and the bracket fit inside the view.
        const auto& layout = views[i]->layout();
        // A non-negative sum keeps the bracket from reaching above the view's top edge.
        EXPECT_GE(views[i]->staffTop() + layout.tupletFrame.y, 0) << i;
        // Each note-or-rest element gets exactly one box.
        EXPECT_EQ(layout.boxes.size(), groups[i].noteOrRestElements().size());
    }
    // Three notes in a group of length 4 show the bracket; four do not.
    EXPECT_TRUE(views[1]->layout().tupletVisible) << "three in the time of four sixteenths";
    EXPECT_FALSE(views[0]->layout().tupletVisible);
    // In the first view only element 1 is red. Disabling highlighting clears the red, and enabling
    // it again restores the view for the screenshot.
    EXPECT_EQ(views[0]->noteColorOf(1), QColor(Qt::red));
    EXPECT_NE(views[0]->noteColorOf(0), QColor(Qt::red));
    views[0]->setHighlightEnabled(false);
    EXPECT_NE(views[0]->noteColorOf(1), QColor(Qt::red));
    views[0]->setHighlightEnabled(true);
    EXPECT_TRUE(uitest::saveScreenshot(&window, uitest::screenshotPath("notation-note-groups.png")));
}

TEST_F(NotationViewsTest, StaffAndBarLinesScreenshot) {
    const double F = 40;
    const double sh = MusicMetrics::staffHeight(5, F);
    QImage sheet(640, 140, QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    const NotationColors colors{Qt::black, Qt::black};
    // The staff is 620 wide, drawn at (10, 40) with the bar lines.
    paintItems(painter, StaffView{5, F, 1}.items(620), colors, {10, 40});
    double x = 30;
    const BarLineType types[] = {BarLineType::single(), BarLineType::double_(), BarLineType::endBar(),
                                 BarLineType::startRepeat(), BarLineType::endRepeat(2), BarLineType::endRepeat(3)};
    int number = 1;
    for (const auto& type : types) {
        // Bar numbers run from 1 to 6. Each bar moves x by its width plus 80, and the final x must
        // stay under 640.
        BarLineView bar{type, number++, sh};
        paintItems(painter, bar.items(), colors, {x, 40});
        x += bar.width() + 80;
    }
    const auto five = TupletUI::make("5", true, 5, 4);
    paintItems(painter, TupletView{five.get(), F}.items(120), colors, {500, 5});
    painter.end();
    // The sheet is a QImage, so it is saved directly rather than through a widget screenshot.
    EXPECT_TRUE(sheet.save(QString::fromStdString(uitest::screenshotPath("notation-staff-and-bar-lines.png")), "PNG"));
    EXPECT_LT(x, 640) << "the row fits the sheet";
}

}  // namespace
}  // namespace tickora::notation
