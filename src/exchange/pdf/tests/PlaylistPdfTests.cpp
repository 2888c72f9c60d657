// The playlist PDF read back with QPdfDocument, and its mail text: one Letter
// page; the number column reserved for "2." or "22." by the count of all items;
// section headers unnumbered at the left edge; duration items as "--- "; website
// links only in the text; a playlist too long for any readable size still ends;
// no items gives the title and the rule. And the fitting of font sizes.
#include <chrono>

#include "PdfFixture.h"
#include "preferences/Preferences.h"

namespace tickora::pdftest {
namespace {

using PlaylistPdfTest = PdfFixture;

TEST_F(PlaylistPdfTest, TheNumberColumnIsReservedForTwoOrThreeCharacters) {
    // The column's width: where the first title starts, right of "1.".
    double startWith9 = 0, startWith10 = 0;
    for (int n : {9, 10}) {
        auto gig = playlist("Gig " + std::to_string(n));
        for (int i = 0; i < n; ++i) item(gig, "Song" + std::to_string(i));
        const Page page = read(PDFCreator::generatePDFWithSetlist(*gig));
        ASSERT_EQ(page.document->pageCount(), 1);
        EXPECT_NEAR(page.document->pagePointSize(0).width(), 612, 0.5);
        EXPECT_NEAR(page.document->pagePointSize(0).height(), 792, 0.5);
        page.document->render(0, QSize(612, 792))
            .save(QString::fromStdString(
                uitest::screenshotPath("exchange_playlist_pdf_" + std::to_string(n) + ".png")));
        const QRectF first = page.boundsOf("SONG0");  // upper case is on by default
        ASSERT_FALSE(first.isEmpty()) << page.text.toStdString();
        (n == 9 ? startWith9 : startWith10) = first.x();
        EXPECT_TRUE(page.text.contains(QString::number(n) + "."));
    }
    EXPECT_GT(startWith10, startWith9 + 1);  // "22." is wider than "2."
}

TEST_F(PlaylistPdfTest, HeadersDurationsWebsiteLinksAndSkippedItems) {
    auto gig = playlist("Friday");
    item(gig, "Intro");
    header(gig, "Set Two");
    auto sum = item(gig, "Sum", SetlistSong::kRegularItem, 0, false);
    sum->setCalculatedSectionLengthValue(90);
    item(gig, "Site \u27FF https://example.org");
    auto hidden = item(gig, "Secret");
    hidden->preset()->updateHideInPDF(true);
    countIn(gig);
    item(gig, "Closer");

    const Page page = read(PDFCreator::generatePDFWithSetlist(*gig));
    const std::string text = page.text.toStdString();
    EXPECT_NE(text.find("Friday"), std::string::npos);
    EXPECT_NE(text.find("1."), std::string::npos);
    EXPECT_NE(text.find("--- 1m30s"), std::string::npos) << text;
    EXPECT_EQ(text.find("SITE"), std::string::npos);
    EXPECT_EQ(text.find("SECRET"), std::string::npos);
    EXPECT_EQ(text.find("COUNT"), std::string::npos);
    // The header has no number and starts at the left edge; the count goes on after it.
    const QRectF headerAt = page.boundsOf("SET TWO");
    ASSERT_FALSE(headerAt.isEmpty()) << text;
    EXPECT_NEAR(headerAt.x(), page.boundsOf("1.").x(), 2);
    EXPECT_GT(page.boundsOf("INTRO").x(), 22);
    // Only presets with a rhythm get numbers: "Intro" and "Closer".
    EXPECT_NE(text.find("2.CLOSER"), std::string::npos) << text;
    EXPECT_EQ(text.find("3."), std::string::npos);

    const std::string mail = PDFCreator::getTextVersionOfSetlist(*gig);
    EXPECT_EQ(mail.rfind("<h4>Friday</h4><hr/>", 0), 0u);
    EXPECT_NE(mail.find("  1. Intro<br/>Set Two<br/>Length: 1m30s<br/>  2. Site"), std::string::npos) << mail;
    EXPECT_NE(mail.find("https://example.org<br/>  3. Closer"), std::string::npos) << mail;
    EXPECT_EQ(mail.find("Secret"), std::string::npos);
}

TEST_F(PlaylistPdfTest, TheMailTextEscapesNamesAndNamesAnItemWithoutPresetQuestionMark) {
    auto gig = playlist("<b>Gig</b>");
    item(gig, "Tom & Jerry");
    auto orphan = SetlistSong::newInstanceInManagedObjectContext(*view);
    gig->addSetlistSongsObject(orphan);
    Preferences::shared().isPDFNumberingEnabled = false;
    const std::string mail = PDFCreator::getTextVersionOfSetlist(*gig);
    EXPECT_EQ(mail, "<h4>&lt;b&gt;Gig&lt;/b&gt;</h4><hr/>Tom &amp; Jerry<br/>?");
    const Page page = read(PDFCreator::generatePDFWithSetlist(*gig));
    EXPECT_TRUE(page.text.contains("?"));
}

TEST_F(PlaylistPdfTest, NoItemsGivesTheTitleAndTheRuleAndAHugePlaylistEnds) {
    auto empty = playlist("Empty");
    const Page none = read(PDFCreator::generatePDFWithSetlist(*empty));
    ASSERT_EQ(none.document->pageCount(), 1);
    EXPECT_EQ(none.text.trimmed().remove(' '), "Empty");

    auto huge = playlist("Marathon");
    for (int i = 0; i < 400; ++i) item(huge, "Tune " + std::to_string(i));
    const auto started = std::chrono::steady_clock::now();
    const Page page = read(PDFCreator::generatePDFWithSetlist(*huge));
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
    ASSERT_EQ(page.document->pageCount(), 1);
    EXPECT_TRUE(page.text.contains("Marathon"));
}

TEST_F(PlaylistPdfTest, FittingStepsDownByHalfPointsAndStopsAtTheSmallestSize) {
    EXPECT_EQ(PDFCreator::fontSizeToFitText("Hi", 2000, 150, 28), 28);
    const double narrow = PDFCreator::fontSizeToFitText("A rather long title", 100, 2000, 28);
    EXPECT_LT(narrow, 28);
    EXPECT_EQ(narrow * 2, std::floor(narrow * 2));  // whole half points
    EXPECT_EQ(PDFCreator::fontSizeToFitText("Anything", 2000, 0.5, 40), PDFCreator::kSmallestFontSize);
}

TEST_F(PlaylistPdfTest, ShrinkAllFitsTheLongestTitleIntoTheColumn) {
    Preferences::shared().PDFLongTitleHandlingMode = PDFPlaylistTextMode::shrinkAll;
    auto gig = playlist("Long");
    item(gig, "Short");
    item(gig, std::string(80, 'W'));
    const Page page = read(PDFCreator::generatePDFWithSetlist(*gig));
    const QRectF longest = page.boundsOf(QString(80, 'W'));
    ASSERT_FALSE(longest.isEmpty()) << page.text.toStdString();
    EXPECT_LE(longest.right(), 592 + 1);
}

TEST_F(PlaylistPdfTest, LongTitlesAreCutInTruncateEndAndShrunkInShrinkLongLines) {
    std::string words;
    for (int i = 0; i < 40; ++i) words += "word" + std::to_string(i) + " ";
    auto gig = playlist("Gig");
    item(gig, words);
    item(gig, "Short");

    const Page truncated = read(PDFCreator::generatePDFWithSetlist(*gig));
    EXPECT_TRUE(truncated.text.contains("WORD0"));
    EXPECT_FALSE(truncated.text.contains("WORD39"));  // only the first line is drawn
    const QRectF nameAtMaximum = truncated.boundsOf("Gig");

    Preferences::shared().PDFLongTitleHandlingMode = PDFPlaylistTextMode::shrinkLongLines;
    const Page shrunk = read(PDFCreator::generatePDFWithSetlist(*gig));
    EXPECT_TRUE(shrunk.text.contains("WORD0"));
    EXPECT_TRUE(shrunk.text.contains("WORD39"));  // shrunk until the whole line fits
    // Even the name is drawn below its fitted size: its frame is exactly as wide as the name.
    EXPECT_LT(shrunk.boundsOf("Gig").height(), nameAtMaximum.height());
}

}  // namespace
}  // namespace tickora::pdftest
