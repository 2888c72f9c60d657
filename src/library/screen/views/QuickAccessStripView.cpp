// The quick-access strip. Cards are as wide as the strip less the spacing,
// so one card shows at a time and the next peeks in.
#include "library/screen/views/QuickAccessStripView.h"

#include <QEvent>
#include <QScrollBar>

namespace tickora {

// The content is not resized by the scroll area; `placeCards` sizes it. The parent's resize events
// keep the strip covering the parent's rect.
QuickAccessStripView::QuickAccessStripView(QuickAccessModel& model, QWidget* parent)
    : QScrollArea(parent), model_(model) {
    setObjectName("quickAccessStrip");
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(false);
    content_ = new QWidget();
    setWidget(content_);
    // The strip fills its row: the cell sizes its content by hand, not by layout.
    if (parent) {
        parent->installEventFilter(this);
        setGeometry(parent->rect());
    }
    reloadData();
    // The place is set after `reloadData`, because the scroll bar clamps to the range of the
    // content placed there.
    horizontalScrollBar()->setValue(int(model_.stripOffsetWhenShown()));
}

// Cards already deleted together with the content are skipped.
std::vector<Button*> QuickAccessStripView::cards() const {
    std::vector<Button*> live;
    for (const auto& card : cards_)
        if (card) live.push_back(card.data());
    return live;
}

// The current offset goes back to the model, which gives it again as `stripOffsetWhenShown` the
// next time.
QuickAccessStripView::~QuickAccessStripView() { model_.stripDidEndDisplaying(horizontalScrollBar()->value()); }

void QuickAccessStripView::reloadData() {
    // Old cards are deleted later, not at once, so a card whose click started this reload is not
    // destroyed inside its own handler.
    for (const auto& card : cards_)
        if (card) card->deleteLater();
    cards_.clear();
    if (!content_) return;
    const std::int64_t count = model_.numberOfCards();
    for (std::int64_t i = 0; i < count; ++i) {
        const auto text = model_.cardAt(i);
        // Names are plain text on a button, never markup.
        auto* card = new Button(text.title + "\n" + text.subtitle, content_);
        card->setObjectName("quickAccessCard");
        card->addAction([this, i] { model_.didSelectCard(i); });
        card->show();
        cards_.push_back(card);
    }
    placeCards();
}

void QuickAccessStripView::placeCards() {
    if (!content_) return;
    // With a viewport 300 wide, cards are 290 wide at x = 5, 305 and 615. The content is then 905
    // − 10 + 5 = 900 wide for three cards.
    const int cardWidth = std::max(1, viewport()->width() - kSpacing);
    const int height = viewport()->height();
    int x = kInset;
    for (const auto& card : cards_) {
        if (!card) continue;
        card->setGeometry(x, 0, cardWidth, height);
        x += cardWidth + kSpacing;
    }
    content_->resize(std::max(viewport()->width(), x - kSpacing + kInset), height);
}

void QuickAccessStripView::scrollToCard(std::int64_t card) {
    if (card < 0 || card >= std::int64_t(cards_.size()) || !cards_[std::size_t(card)]) return;
    const QRect r = cards_[std::size_t(card)]->geometry();
    // The card's centre is lined up with the viewport's centre; near either end the scroll bar
    // clamps the value.
    horizontalScrollBar()->setValue(r.center().x() - viewport()->width() / 2);
}

bool QuickAccessStripView::eventFilter(QObject* watched, QEvent* event) {
    // Keeps the strip the size of its row whenever the row resizes.
    if (watched == parentWidget() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    return QScrollArea::eventFilter(watched, event);
}

void QuickAccessStripView::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    // Card widths follow the viewport, so each resize places the cards again.
    placeCards();
}

}  // namespace tickora
