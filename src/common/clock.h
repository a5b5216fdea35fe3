#pragma once

#include "common/calendar_date.h"

#include <QDate>
#include <functional>

namespace common {

// Today's date as the program reads it (local time). Tests fix it, so that none of them
// depends on the day, or the midnight, it runs across.
using Clock = std::function<QDate()>;
QDate Today();
// Returns the clock it replaced; an empty clock restores the system's.
Clock SetClock(Clock clock);

// A date of Qt's as the core keeps dates.
inline Date DateOf(const QDate& date) {
    return {date.day(), date.month(), date.year()};
}
// Today's date as the core keeps dates.
inline Date TodayDate() {
    return DateOf(Today());
}

} // namespace common
