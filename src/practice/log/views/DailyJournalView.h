// The daily journal on the statistics page: a strip that shows one day's entry
// at a time (its date, its note to edit, the day's events, delete, previous and
// next) and a month calendar with a dot on each day that has an entry. Picking
// a marked day shows its entry; picking another day offers to add one. The
// rules are DailyJournalModel's; the page asks before adding or deleting.
#pragma once

#include <QCalendarWidget>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSlider>

#include "platform/DispatchTimer.h"
#include "practice/log/DailyJournalModel.h"

namespace tickora {

class ViewController;

// The month calendar whose cells carry a dot for each day with an entry.
class JournalCalendarWidget : public QCalendarWidget {
  public:
    explicit JournalCalendarWidget(const DailyJournalModel& model, QWidget* parent = nullptr);
    QColor dotColor = QColor(0, 122, 255);
    // Redraws the dots after the entries changed.
    void refreshMarks() { updateCells(); }

  protected:
    void paintCell(QPainter* painter, const QRect& rect, QDate date) const override;

  private:
    const DailyJournalModel& model_;
};

// One entry of the strip, shown for the entry the strip is on.
class DailyJournalEntryView : public QFrame {
  public:
    explicit DailyJournalEntryView(QWidget* parent = nullptr);
    QLabel* dateLabel = nullptr;
    QPlainTextEdit* noteView = nullptr;
    QPushButton* eventsButton = nullptr;
    QPushButton* deleteButton = nullptr;
    QPushButton* editButton = nullptr;
    QPushButton* previousButton = nullptr;
    QPushButton* nextButton = nullptr;
    QPushButton* fontSizeToggleButton = nullptr;
    // The font-size panel, hidden until toggled.
    QWidget* fontSizeView = nullptr;
    QSlider* fontSizeSlider = nullptr;
};

class DailyJournalView : public QWidget, private DailyJournalModel::Port {
  public:
    static constexpr int kEntryHeight = 340;

    DailyJournalView(DatabaseManager& database, PracticeLogHost* host, ViewController& page, QWidget* parent = nullptr);
    ~DailyJournalView() override;

    DailyJournalModel& model() { return model_; }
    // Not a child of the strip: the page puts it in the calendar row.
    JournalCalendarWidget* calendar() const { return calendar_; }
    DailyJournalEntryView* entry() const { return entry_; }
    // The index the strip shows; −1 when there are no entries.
    int shownIndex() const { return shownIndex_; }
    // Asks "Add Journal Entry?" / "Delete Journal Entry?" as the page's alerts.
    void addDailyLogEventForDate(Date date);
    void deleteEvent(int index);
    void toggleEditing();
    // The note's font size: the panel shows the stored size, moving the slider
    // sets the shown note's font, releasing it stores the size.
    void toggleFontSize();
    void fontSizeSliderValueChanged(int size);
    void fontSizeSliderEditingEnded();
    double fontSizeForTextView() const { return fontSizeForTextView_; }

  private:
    void reloadStrip() override;
    void scrollStripToIndex(int index) override;
    void selectCalendarDate(Date date) override;
    void reloadCalendar() override;
    void showEntry(int index);
    void endEditing();

    DailyJournalModel model_;
    ViewController& page_;
    QPointer<JournalCalendarWidget> calendar_;
    DailyJournalEntryView* entry_ = nullptr;
    QLabel* emptyLabel_ = nullptr;
    int shownIndex_ = -1;
    int editingIndex_ = -1;
    double fontSizeForTextView_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace tickora
