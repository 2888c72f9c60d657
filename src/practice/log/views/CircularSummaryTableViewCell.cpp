// The older summary row with its average ring.
#include "practice/log/views/CircularSummaryTableViewCell.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ui/controls/CircularProgressView.h"

namespace tickora {

// Hides the base cell's labels and stacks three of its own beside a fixed 56×56 ring. The ring's
// binding reads fraction_ and ignores writes, so it shows whatever updateValueTo last stored.
CircularSummaryTableViewCell::CircularSummaryTableViewCell(QWidget* parent)
    : TableViewCell(CellStyle::Default, "CircularSummaryTableViewCell", parent) {
    textLabel()->hide();
    detailTextLabel()->hide();
    auto* texts = new QVBoxLayout();
    mainLabel = new QLabel(contentView());
    detailLabel = new QLabel(contentView());
    percChangeLabel = new QLabel(contentView());
    texts->addWidget(mainLabel);
    texts->addWidget(detailLabel);
    texts->addWidget(percChangeLabel);
    contentLayout()->addLayout(texts, 1);
    progressToday = new CircularProgressView(Binding<float>([this] { return fraction_; }, [](const float&) {}),
                                             QColor::fromRgbF(0.519f, 0.794f, 1.0f), contentView());
    progressToday->setFixedSize(56, 56);
    contentLayout()->addWidget(progressToday);
}

float CircularSummaryTableViewCell::percentFor(std::int64_t currentAverage, std::int64_t previousAverage) {
    // With a current average of 900 and a previous one of 600, the result is 150. A previous
    // average below 1 gives 100.
    return previousAverage >= 1 ? float(currentAverage) * 100.0f / float(previousAverage) : 100.0f;
}

void CircularSummaryTableViewCell::updateData() {
    updateValueTo(percentFor(currentAverageSeconds, previousAverageSeconds));
}

void CircularSummaryTableViewCell::updateValueTo(float value) {
    ringValue_ = value;
    // The percent is divided by 100, so 150 percent gives a fraction of 1.5. refreshNow redraws
    // the ring at once.
    fraction_ = value / 100.0f;
    progressToday->refreshNow();
}

}  // namespace tickora
