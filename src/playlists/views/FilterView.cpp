/*
 * Lays out the filter bar in code as a row: the filter button, a two-line label column and the
 * close button, all over a half-transparent black fill. Both buttons, and a left click elsewhere
 * on the bar, call the delegate, which is not owned and may be null. configureWithFilterItems
 * shortens the item list into the lower label.
 */
#include "playlists/views/FilterView.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "platform/ui/Button.h"
#include "platform/ui/Color.h"

namespace tickora {

FilterView::FilterView(QWidget* parent) : QWidget(parent) {
    setObjectName("filterView");
    filterButton_ = new Button(this);
    filterButton_->setObjectName("filterButton");
    filterButton_->setImage("line.3.horizontal.decrease.circle.fill");
    filterButton_->addAction([this] {
        if (delegate_) delegate_->filterButtonTapped();
    });
    closeButton_ = new Button(this);
    closeButton_->setObjectName("closeButton");
    closeButton_->setImage("xmark");
    closeButton_->addAction([this] {
        if (delegate_) delegate_->filterCloseButtonTapped();
    });
    filteredByLabel_ = new QLabel("Filtered by:", this);
    filteredByLabel_->setAlignment(Qt::AlignCenter);
    QFont small = filteredByLabel_->font();
    small.setPointSizeF(13);
    filteredByLabel_->setFont(small);
    filteredByLabel_->setStyleSheet("color: white;");
    filterItemsLabel_ = new QLabel(this);
    filterItemsLabel_->setObjectName("filterItemsLabel");
    filterItemsLabel_->setAlignment(Qt::AlignCenter);
    QFont icons("FontAwesome");
    icons.setPointSizeF(13);
    filterItemsLabel_->setFont(icons);
    // Uses the app's named "main" colour when the palette has one, otherwise the system blue.
    filterItemsLabel_->setStyleSheet(QString("color: %1;").arg((Color::hasNamed("main") ? Color::named("main") : Color::systemBlue()).name()));
    // Ignored horizontally, so a long item list does not widen the bar; the label takes whatever
    // width the row gives it.
    filterItemsLabel_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    auto* labels = new QVBoxLayout;
    labels->setSpacing(3);
    labels->addWidget(filteredByLabel_);
    labels->addWidget(filterItemsLabel_);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 4, 8, 4);
    row->setSpacing(8);
    row->addWidget(filterButton_);
    row->addLayout(labels, 1);
    row->addWidget(closeButton_);
    setAutoFillBackground(false);
}

std::string FilterView::filterItemsText(const std::vector<std::string>& items) {
    std::string text;
    // At most three items are listed: 2 items give "a, b", 5 give "a, b, c + 2 others", and an
    // empty list gives an empty string.
    const std::size_t shown = items.size() < 4 ? items.size() : 3;
    for (std::size_t i = 0; i < shown; ++i) text += (i ? ", " : "") + items[i];
    if (items.size() >= 4) text += " + " + std::to_string(items.size() - 3) + " others";
    return text;
}

void FilterView::configureWithFilterItems(const std::vector<std::string>& items) {
    const QString full = QString::fromStdString(filterItemsText(items));
    // The tooltip carries the same text, so it can still be read when the label is cut short.
    filterItemsLabel_->setToolTip(full);
    filterItemsLabel_->setText(full);
}

void FilterView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Alpha 128 of 255 darkens whatever lies beneath by about half; background auto-fill is off,
    // so nothing else paints under it.
    painter.fillRect(rect(), QColor(0, 0, 0, 128));
}

void FilterView::mouseReleaseEvent(QMouseEvent* event) {
    // A tap on the labels reopens the picker, as the filter button does.
    if (delegate_ && event->button() == Qt::LeftButton) delegate_->filterButtonTapped();
}

}  // namespace tickora
