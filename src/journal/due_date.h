#pragma once

#include "common/calendar_date.h"

// When a building's fire cocks are due for their next test: twice a year, six months after the
// last inspection.
namespace journal {

inline constexpr int TestIntervalMonths = 6;
// The list's "due" filter shows what is overdue or falls due within this many days.
inline constexpr int DueWithinDays = 30;

// The same day `months` later; where that month is shorter, its last day (31.08 + 6 months is
// 28.02, or 29.02 in a leap year).
common::Date AddMonths(const common::Date& date, int months);
common::Date AddDays(const common::Date& date, int days);
// Days from `from` to `to` (negative when `to` is earlier).
int DaysBetween(const common::Date& from, const common::Date& to);

struct DueState {
    common::Date nextDue;
    bool overdue = false; // today is past the due date
    bool due = false;     // overdue, or due within DueWithinDays of today
    friend bool operator==(const DueState&, const DueState&) = default;
};

DueState DueAfter(const common::Date& lastInspection, const common::Date& today);

} // namespace journal
