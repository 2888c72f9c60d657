// The texts and percentages of a statistics total, and the tint's top colour.
#include "practice/log/PLSummaryCellModel.h"

#include <algorithm>
#include <cmath>

#include "ui/helpers/timeHelperFunctions.h"

namespace tickora {
namespace {

// Singular only for exactly 1, so 0 gives "days".
std::string dayOrDays(std::int64_t count) { return count == 1 ? "day" : "days"; }

// sRGB ↔ linear, and linear RGB ↔ XYZ (D65) ↔ L*a*b*.
double toLinear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
// Inverse of toLinear, turning a linear channel back into sRGB.
double toGamma(double c) { return c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055; }
// D65 reference white; XYZ values are divided by it before the L*a*b* step and multiplied back
// after.
constexpr double kWhiteX = 0.95047, kWhiteY = 1.0, kWhiteZ = 1.08883;
// The CIE constants ε and κ, which split the cube-root part of the L*a*b* curve from its linear
// part.
constexpr double kEpsilon = 216.0 / 24389.0, kKappa = 24389.0 / 27.0;
double labF(double t) { return t > kEpsilon ? std::cbrt(t) : (kKappa * t + 16.0) / 116.0; }
// Reverses labF, using the same ε threshold on the cube.
double labFInverse(double f) {
    const double cube = f * f * f;
    return cube > kEpsilon ? cube : (116.0 * f - 16.0) / kKappa;
}

}  // namespace

void PLSummaryCellModel::updateData() {
    // Enabled unless the cell is a defined goal whose goalCellPeriod is neither 1 nor 2.
    previousFilterButtonEnabled = !(isDefinedGoal && goalCellPeriod != 1 && goalCellPeriod != 2);

    // Current against previous average: 30 against 60 seconds gives 50; with no previous average,
    // any current practice counts as 100.
    if (previousAverageSeconds >= 1)
        onTargetPercentage = float(currentAverageSeconds) * 100.0f / float(previousAverageSeconds);
    else
        onTargetPercentage = currentAverageSeconds > 0 ? 100.0f : 0.0f;

    // Floored: 125 of 300 seconds gives 41; with no previous time, at least one current second
    // gives 100.
    if (previousSeconds >= 1)
        percentageComplete = std::floor(float(currentSeconds) * 100.0f / float(previousSeconds));
    else
        percentageComplete = currentSeconds >= 1 ? 100.0f : 0.0f;

    std::string comparison;
    std::string average;
    // Labels containing "Today" compare against practised time and get no daily average.
    if (mainLabel.find("Today") != std::string::npos) {
        comparison = timeHelperFunctions::practisedTimeFormatted(previousSeconds);
    } else {
        comparison = showPreviousPeriodInDays ? timeHelperFunctions::timeFormattedDaysOnly(previousSeconds)
                                              : timeHelperFunctions::practisedTimeFormatted(previousSeconds);
        average = "(" + timeHelperFunctions::timeFormattedHoursAndMins(currentAverageSeconds) + " /day)";
    }
    averageTimeCurrent = average;
    timeCurrent = timeHelperFunctions::practisedTimeFormatted(currentSeconds);
    if (comparison.empty()) comparison = "--";
    if (timeCurrent.empty()) timeCurrent = "--";
    // With no previous value the goal label stays empty.
    goalLabel = previousSeconds != 0 ? goalDescription + ": " + comparison : "";

    // Streak and BPM cells reuse the seconds fields as day counts and tempo, overriding the texts
    // set above.
    if (isStreakCell) {
        timeCurrent = std::to_string(currentSeconds) + " " + dayOrDays(currentSeconds);
        goalLabel = "Longest Streak: " + std::to_string(previousSeconds) + " " + dayOrDays(previousSeconds);
    }
    if (isBPMCell) {
        timeCurrent = std::to_string(currentSeconds) + " BPM";
        goalLabel = previousSeconds != 0 ? "Target Tempo: " + std::to_string(previousSeconds) + " BPM" : "";
    }
}

// Keeps ring values between 0 and kMaxRingValue.
float PLSummaryCellModel::clampedRingValue(float value) { return std::clamp(value, 0.0f, kMaxRingValue); }

UIColor PLSummaryCellModel::outsideColorForColor(const UIColor& color) {
    const double r = toLinear(color.red), g = toLinear(color.green), b = toLinear(color.blue);
    const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / kWhiteX;
    const double y = (0.2126729 * r + 0.7151522 * g + 0.0721750 * b) / kWhiteY;
    const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / kWhiteZ;
    const double fx = labF(x), fy = labF(y), fz = labF(z);
    // Converts to L*a*b*, raises L* by 15 and converts back with a* and b* unchanged, giving a
    // lighter shade of the same hue.
    const double lightness = 116.0 * fy - 16.0 + 15.0;
    const double a = 500.0 * (fx - fy), bStar = 200.0 * (fy - fz);

    const double fy2 = (lightness + 16.0) / 116.0;
    const double fx2 = fy2 + a / 500.0, fz2 = fy2 - bStar / 200.0;
    const double x2 = labFInverse(fx2) * kWhiteX, z2 = labFInverse(fz2) * kWhiteZ;
    // Above a lightness of κε (8), Y is the cube of fy; below it the linear segment applies.
    const double y2 = lightness > kKappa * kEpsilon ? fy2 * fy2 * fy2 : lightness / kKappa;
    const double r2 = 3.2404542 * x2 - 1.5371385 * y2 - 0.4985314 * z2;
    const double g2 = -0.9692660 * x2 + 1.8760108 * y2 + 0.0415560 * z2;
    const double b2 = 0.0556434 * x2 - 0.2040259 * y2 + 1.0572252 * z2;
    // Channels are clamped because the lighter colour can fall outside sRGB.
    auto channel = [](double c) { return std::clamp(toGamma(c), 0.0, 1.0); };
    // Alpha rises by 0.8, capped at 1, so 0.1 becomes 0.9 and 0.5 becomes 1.
    return {channel(r2), channel(g2), channel(b2), std::min(1.0, color.alpha + 0.8)};
}

}  // namespace tickora
