// What one total on the statistics page shows, without widgets: the owner sets
// the period's values, updateData works out the percentages and every text the
// row draws. The row widget (views/PLSummaryTableViewCell) only paints these.
#pragma once

#include <cstdint>
#include <string>

#include "ui/helpers/UIColor.h"

namespace tickora {

struct PLSummaryCellModel {
    // The ring's own colour and the colour it takes when the average is on target.
    static inline const UIColor kRingColor{0.519, 0.794, 1.0, 1.0};
    static inline const UIColor kDoneColor{0.471, 0.729, 0.51, 1.0};
    // The ring never shows more than this many percent.
    static constexpr float kMaxRingValue = 500.0f;
    static constexpr const char* kMainLabelHintKey = "PracticeLogMainLabelHint";
    static constexpr const char* kGoalLabelHintKey = "PracticeLogGoalLabelHint";
    static constexpr const char* kTapHint = "Tap totals to show related events";
    static constexpr const char* kDoneMark = "\n\u2713";

    // Set by the owner.
    std::int32_t goalCellPeriod = 0;
    std::string mainLabel;
    std::int64_t currentSeconds = 0;
    std::int64_t previousSeconds = 0;
    std::int64_t currentAverageSeconds = 0;
    std::int64_t previousAverageSeconds = 0;
    std::string goalDescription;
    std::string extraInfo;
    bool isStreakCell = false;
    bool isBPMCell = false;
    bool isDefinedGoal = false;
    bool showPreviousPeriodInDays = false;
    bool targetReached = false;
    bool hideProgressCircle = false;
    // The asset colour the row is tinted with.
    std::string cellColor;

    // Worked out by updateData.
    float percentageComplete = 0;
    float onTargetPercentage = 0;
    std::string timeCurrent;
    std::string goalLabel;
    std::string averageTimeCurrent;
    bool previousFilterButtonEnabled = true;

    void updateData();
    // The ring's value for a percentage: clamped to 0…500.
    static float clampedRingValue(float value);
    bool onTarget() const { return onTargetPercentage >= 100.0f; }
    // Shown under the ring's value when the average is on target.
    std::string progressLabel() const { return onTarget() ? kDoneMark : ""; }
    UIColor ringColor() const { return onTarget() ? kDoneColor : kRingColor; }
    // The tip after a load: only a today row that has practice in it.
    bool wantsTapHint() const { return currentSeconds > 0 && goalCellPeriod == 3; }

    // The lighter top of a tint: L* + 15 in CIE L*a*b* (D65), alpha + 0.8 capped at 1.
    static UIColor outsideColorForColor(const UIColor& color);
};

}  // namespace tickora
