// A tempo is stored as an integer tempo plus a small integer decimal portion d:
//   0        no fractional part
//   1 to 9   tenths (".5")
//   10 up    hundredths (".25", ".50")
//   -1 to -9 hundredths below a tenth, shown with a leading zero (".05")
// Fractions taken from a typed tempo are always stored in hundredths.
#pragma once

#include <string>

namespace tickora {

class DecimalTempoHelper {
  public:
    static std::string decimalStringFrom(int decimalPortion);
    // 0 for 0, 1 for tenths, 2 for everything else.
    static int numberOfDecimalDigitsWithTempoDecimalPortion(int decimalPortion);
    // The fraction the stored portion stands for, to the nearest hundredth.
    static float decimalSuffixFrom(int decimalPortion);

    // Both portions come from the tempo rounded to hundredths, so they always
    // add up to it: 120.996 is 121 and 0, and 120.1 is 120 and 10 (".10").
    static int getIntegerPortionFromTempoWithValue(double tempo);
    static int getDecimalPortionFromTempoWithValue(double tempo);
};

}  // namespace tickora
