/*
 * A fixed-height horizontal bar that lays out one widget per bar button item and paints its
 * background with a one-pixel separator along the top. setItems empties the layout, hiding the old
 * widgets without deleting them, then adds each item's widget. Flexible spaces get stretch 1 and
 * share the leftover width, and hidden items keep their place in the layout but are not shown. The
 * bool parameter is ignored.
 */
#include "platform/ui/Toolbar.h"

#include <QHBoxLayout>
#include <QPainter>

#include "platform/ui/Color.h"

namespace tickora {

Toolbar::Toolbar(QWidget* parent) : QWidget(parent) {
    setObjectName("toolbar");
    setFixedHeight(kHeight);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 0, 8, 0);
    layout->setSpacing(4);
}

void Toolbar::setItems(std::vector<BarButtonItemPtr> items, bool) {
    auto* row = static_cast<QHBoxLayout*>(layout());
    while (QLayoutItem* entry = row->takeAt(0)) {
        if (QWidget* w = entry->widget()) w->hide();
        delete entry;
    }
    items_ = std::move(items);
    for (const auto& item : items_) {
        QWidget* w = item->makeWidget(this);
        row->addWidget(w, item->isFlexibleSpace() ? 1 : 0);
        w->setVisible(!item->isHidden());
    }
}

void Toolbar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Color::named("barBackground"));
    painter.fillRect(QRect(0, 0, width(), 1), Color::separator());
}

}  // namespace tickora
