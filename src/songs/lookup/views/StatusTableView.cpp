/*
 * Draws a card with the usage figures for two months. Each month is a bold title followed by three
 * rows of label and value, and a divider separates the two months. Its values are read once, at
 * construction.
 */
#include "songs/lookup/views/StatusTableView.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "platform/ui/Color.h"

namespace tickora {
namespace {

// Plain text format makes values show literally and never be read as markup.
QLabel* text(const QString& value, QWidget* parent, bool headline = false) {
    auto* label = new QLabel(value, parent);
    label->setTextFormat(Qt::PlainText);
    if (headline) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    return label;
}

// The stretch pushes the label to the left edge and the value to the right edge.
void addRow(QVBoxLayout* stack, QWidget* parent, const QString& label, const QString& value) {
    auto* row = new QHBoxLayout();
    row->addWidget(text(label, parent));
    row->addStretch(1);
    row->addWidget(text(value, parent));
    stack->addLayout(row);
}

// The counts are cast to long long to match %lld. The bill string is shown as given, after a
// dollar sign.
void addMonth(QVBoxLayout* stack, QWidget* parent, const QString& title, std::int64_t requests, std::int64_t objects,
              const std::string& bill) {
    stack->addWidget(text(title, parent, true));
    stack->addSpacing(5);
    addRow(stack, parent, "Total Requests:", QString::asprintf("%lld", static_cast<long long>(requests)));
    addRow(stack, parent, "Total Requested Objects:", QString::asprintf("%lld", static_cast<long long>(objects)));
    addRow(stack, parent, "Total Bill:", "$" + QString::fromStdString(bill));
}

}  // namespace

StatusTableView::StatusTableView(const SongStatsStatus& status, QWidget* parent) : QFrame(parent) {
    setObjectName("statusTable");
    setStyleSheet(QString("#statusTable { background: %1; border-radius: 12px; }").arg(Color::systemBackground().name()));
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setColor(QColor(0, 0, 0, 84));
    shadow->setBlurRadius(10);
    shadow->setOffset(0, 0);
    setGraphicsEffect(shadow);
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(16, 16, 16, 16);
    stack->setSpacing(4);
    addMonth(stack, this, "Current Month", status.currentMonthTotalRequests, status.currentMonthTotalRequestedObjects,
             status.currentMonthTotalBill);
    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    stack->addSpacing(10);
    stack->addWidget(divider);
    stack->addSpacing(10);
    addMonth(stack, this, "Previous Month", status.previousMonthTotalRequests,
             status.previousMonthTotalRequestedObjects, status.previousMonthTotalBill);
}

}  // namespace tickora
