#include "rhythm/tools/DecimalTempoHelper.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace tickora {

std::string DecimalTempoHelper::decimalStringFrom(int decimalPortion) {
    if (decimalPortion == 0) return {};
    // Negative portions are hundredths with a leading zero; below -9 the digits
    // follow the zero as they are.
    if (decimalPortion < 0) return ".0" + std::to_string(-static_cast<long long>(decimalPortion));
    return "." + std::to_string(decimalPortion);
}

int DecimalTempoHelper::numberOfDecimalDigitsWithTempoDecimalPortion(int decimalPortion) {
    if (decimalPortion == 0) return 0;
    if (decimalPortion >= 1 && decimalPortion <= 9) return 1;
    return 2;
}

float DecimalTempoHelper::decimalSuffixFrom(int decimalPortion) {
    float fraction = 0.0f;
    if (decimalPortion >= 1 && decimalPortion <= 9) {
        fraction = static_cast<float>(decimalPortion) / 10.0f;
    } else if (decimalPortion >= 10) {
        fraction = static_cast<float>(decimalPortion) / 100.0f;
    } else if (decimalPortion < 0) {
        fraction = static_cast<float>(-static_cast<double>(decimalPortion)) / 100.0f;
    }
    return std::round(fraction * 100.0f) / 100.0f;
}

namespace {

// The tempo in whole hundredths, rounded in double precision: a tempo typed as
// 120.1 is held as 120.0999... and must still read as ten hundredths.
double tempoInHundredths(double tempo) {
    if (!std::isfinite(tempo)) return 0.0;
    return std::round(tempo * 100.0);
}

}  // namespace

int DecimalTempoHelper::getIntegerPortionFromTempoWithValue(double tempo) {
    const double whole = std::floor(tempoInHundredths(tempo) / 100.0);
    constexpr double lowest = std::numeric_limits<int>::min();
    constexpr double highest = std::numeric_limits<int>::max();
    return static_cast<int>(std::fmin(std::fmax(whole, lowest), highest));
}

int DecimalTempoHelper::getDecimalPortionFromTempoWithValue(double tempo) {
    // fmod is exact; a negative tempo's fraction is counted up from its floor.
    double remainder = std::fmod(tempoInHundredths(tempo), 100.0);
    if (remainder < 0) remainder += 100.0;
    const int fraction = static_cast<int>(remainder);
    // Below a tenth the portion is stored negative, for the leading zero.
    return fraction >= 10 ? fraction : -fraction;
}

}  // namespace tickora
