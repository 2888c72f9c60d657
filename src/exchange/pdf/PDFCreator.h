// The playlist PDF, the playlist's mail text and the practice log's report HTML.
// Class methods only, no state; the PDF is drawn with QPainter on QPdfWriter at
// 72 dots per inch, so one unit is one point, on one US Letter page (612 × 792,
// origin top left). Every item goes on that page: the item font shrinks as the
// playlist grows, and fitting never goes below kSmallestFontSize, so a very long
// playlist still ends with a page.
//
// The numbering, maximum font size and long-title settings are read here; tempo,
// key and upper case act through the item titles the playlists subsystem makes.
// Names, notes and filter texts reach the HTML escaped: they come from the user
// and from library files.
#pragma once

#include <QColor>
#include <QRectF>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Value.h"
#include "practice/log/PracticeLogServices.h"
#include "preferences/OptionEnumerations.h"

class QPainter;

namespace tickora {

class Setlist;

class PDFCreator {
  public:
    static constexpr const char* kFontName = "Arial";
    static constexpr double kPageWidth = 612;
    static constexpr double kPageHeight = 792;
    // Where the fitting loop stops, whatever the text.
    static constexpr double kSmallestFontSize = 1;

    // The playlist on one page.
    static Data generatePDFWithSetlist(const Setlist& setlist);
    // The playlist as the HTML body of a mail.
    static std::string getTextVersionOfSetlist(const Setlist& setlist);
    // The practice log's report. `filterAttributes` null: every filter value shows "?".
    static std::string htmlStringOfPracticeEvents(const std::vector<PracticeLogReportEvent>& events,
                                                  const Dictionary* filterAttributes, bool showDetails,
                                                  bool showNotesOnly, bool forSinglePreset,
                                                  bool showsJournal);

    // The largest size, from `maxFontSize` down in half points, at which the text in
    // one line is narrower than `width` and lower than `height` (both rounded up).
    static double fontSizeToFitText(const std::string& text, double width, double height, double maxFontSize);
    // Draws the first line of `text` at (frame x, frame y); in "Shrink Long Lines"
    // the text is fitted to the frame's width, cut with an ellipsis and moved down
    // by three quarters of the height it lost. Returns the rectangle drawn into.
    static QRectF addText(QPainter& painter, const std::string& text, const QRectF& frame, double fontSize,
                          PDFPlaylistTextMode mode);
    // A line from the frame's top left, the frame's width long and its height thick.
    static QRectF addLineWithFrame(QPainter& painter, const QRectF& frame, const QColor& color);

    // Every newline character (LF, CR, NEL, LS, PS, VT, FF) becomes "<br />", one for one.
    static std::string lineBreakToHtml(const std::string& text);
    // "90,100 BPM": ascending, without spaces.
    static std::string stringOfSetOfTempos(std::vector<std::int64_t> tempos);

    // Makes this the practice log's report writer.
    static void installPracticeLogReport();
};

}  // namespace tickora
