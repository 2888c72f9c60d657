/*
 * Day keys come from the shared raw-facade date formatter.
 */
#include "store/DayKey.h"

#include "ui/helpers/DateFormatter.h"

namespace tickora {

std::string dayKeyForDate(Date date) {
    return DateFormatter::dateFormatterRawFacade().stringFromDate(date);
}

}  // namespace tickora
