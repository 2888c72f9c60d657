// The page the music view shows: our own painted notation in place of a web
// page, keeping the same contract. It takes command messages (a JSON object
// with "command") and MusicXML documents, posts "ready" once it can take them
// and "tapHandler" on a click, and draws the document with the native note
// views: staff, bar lines, beamed groups and tuplet brackets.
//
// The cursor is an element index: with note highlighting its element is red,
// with bar highlighting its measure is tinted. Moving it repaints the two
// elements' areas only. A refused document leaves the page as it was.
#pragma once

#include <QWidget>
#include <functional>

#include "notation/views/NotationPageLayout.h"
#include "notation/views/WebViewCoordinator.h"

namespace tickora::notation {

class NotationPage : public QWidget, public NotationPagePort {
  public:
    using ScriptMessageHandler = std::function<void(const std::string& name)>;

    explicit NotationPage(QWidget* parent = nullptr);

    // Whether the page's font could be read; without it the page stays empty.
    bool isLoaded() const { return loaded_; }
    // Where "ready" and "tapHandler" go; "ready" follows on the next turn of
    // the main queue when the page is loaded.
    void setScriptMessageHandler(ScriptMessageHandler handler);

    void postMessage(const std::string& json) override;
    void postMusicXML(const std::string& xml, Completion completion) override;

    const PageDocument& document() const { return document_; }
    const NotationPageLayout& pageLayout() const { return layout_; }
    const PageDisplay& display() const { return display_; }
    bool darkMode() const { return darkMode_; }
    int cursorIndex() const { return cursor_; }
    bool highlightsNotes() const { return highlightNotes_; }
    bool highlightsBars() const { return highlightBars_; }
    // The element's box in widget coordinates; null out of range.
    QRectF elementRect(int index) const;
    QColor elementColor(int index) const;

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    void relayout();
    void moveCursorBy(int amount);
    void updateCursorArea(int index);
    QColor foreground() const;
    QColor background() const;

    bool loaded_ = false;
    ScriptMessageHandler handler_;
    PageDocument document_;
    PageDisplay display_;
    bool darkMode_ = false;
    NotationPageLayout layout_;
    int cursor_ = 0;
    bool highlightNotes_ = false;
    bool highlightBars_ = false;
};

}  // namespace tickora::notation
