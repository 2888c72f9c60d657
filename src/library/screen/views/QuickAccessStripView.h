// The quick-access strip in its row of the playlist table: a horizontally
// scrolling row of cards, one per quick-access playlist and a last card that
// edits the list. The cards' texts and what a click does are the model's
// (`QuickAccessModel`); the strip starts at the place the model keeps and hands
// its place back when the row leaves the screen.
#pragma once

#include <QPointer>
#include <QScrollArea>

#include <vector>

#include "library/screen/QuickAccessModel.h"
#include "platform/ui/Button.h"

namespace tickora {

class QuickAccessStripView : public QScrollArea {
  public:
    static constexpr int kSpacing = 10;
    static constexpr int kInset = 5;

    QuickAccessStripView(QuickAccessModel& model, QWidget* parent = nullptr);
    ~QuickAccessStripView() override;

    // Reads the cards again.
    void reloadData();
    void scrollToCard(std::int64_t card);
    std::vector<Button*> cards() const;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void placeCards();

    QuickAccessModel& model_;
    QPointer<QWidget> content_;
    // Guarded: a table that recycles or tears down its rows may delete the
    // content (and so the cards) before the strip hears of it.
    std::vector<QPointer<Button>> cards_;
};

}  // namespace tickora
