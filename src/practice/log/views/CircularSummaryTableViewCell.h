// An older summary row: a period's labels set by its owner and a ring showing
// the current daily average against the previous one, in percent.
#pragma once

#include <QLabel>

#include "platform/ui/TableViewCell.h"

namespace tickora {

class CircularProgressView;

class CircularSummaryTableViewCell : public TableViewCell {
  public:
    explicit CircularSummaryTableViewCell(QWidget* parent = nullptr);

    QLabel* mainLabel = nullptr;
    QLabel* detailLabel = nullptr;
    QLabel* percChangeLabel = nullptr;
    CircularProgressView* progressToday = nullptr;
    std::int64_t currentSeconds = 0;
    std::int64_t previousSeconds = 0;
    std::int64_t currentAverageSeconds = 0;
    std::int64_t previousAverageSeconds = 0;

    // The averages' ratio in percent; 100 without a previous average.
    static float percentFor(std::int64_t currentAverage, std::int64_t previousAverage);
    void updateData();
    // The ring moves to `value` percent (a full circle is 100).
    void updateValueTo(float value);
    float ringValue() const { return ringValue_; }

  private:
    float ringValue_ = 0;
    float fraction_ = 0;
};

}  // namespace tickora
