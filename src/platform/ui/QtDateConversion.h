// Our Date (seconds since 2001) to and from Qt's date types, for the screens
// that put a Date into a Qt date or calendar control.
#pragma once

#include <QDateTime>

#include "platform/Date.h"

namespace tickora {

inline QDateTime toQDateTime(Date date) {
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(date.timeIntervalSince1970() * 1000.0));
}

inline Date fromQDateTime(const QDateTime& value) {
    return Date::fromTimeIntervalSince1970(static_cast<double>(value.toMSecsSinceEpoch()) / 1000.0);
}

}  // namespace tickora
