/*
 * Calendar arithmetic for test dates. AddDays and DaysBetween convert dates to a day count since
 * 1970-01-01 and back, while AddMonths works on a month index and clamps the day. DueAfter
 * combines these: the next due date is six months after the last inspection, compared with today.
 */
#include "journal/due_date.h"

namespace journal {

namespace {

// Days since 1970-01-01 in the proleptic Gregorian calendar, and back (H. Hinnant's method).
long long DaysFromCivil(const common::Date& date) {
    // The year is counted from March, so February, with its leap day, comes last; January and
    // February belong to the year before.
    const int y = date.year - (date.month <= 2 ? 1 : 0);
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const int yearOfEra = static_cast<int>(y - era * 400);
    const int monthFromMarch = date.month > 2 ? date.month - 3 : date.month + 9;
    const int dayOfYear = (153 * monthFromMarch + 2) / 5 + date.day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 719468 shifts the count so that 1970-01-01 is day 0.
    return era * 146097 + dayOfEra - 719468;
}

common::Date CivilFromDays(long long days) {
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const int dayOfEra = static_cast<int>(days - era * 146097);
    const int yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int monthFromMarch = (5 * dayOfYear + 2) / 153;
    const int day = dayOfYear - (153 * monthFromMarch + 2) / 5 + 1;
    const int month = monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9;
    const int year = static_cast<int>(yearOfEra + era * 400) + (month <= 2 ? 1 : 0);
    return {day, month, year};
}

} // namespace

common::Date AddMonths(const common::Date& date, int months) {
    // 31.08.2023 plus 6 months gives index 2023*12+7+6 = 24289. That is year 2024 and month
    // 24289%12+1 = 2; February 2024 has 29 days, so the result is 29.02.2024.
    const int index = date.year * 12 + (date.month - 1) + months;
    const int year = index / 12;
    const int month = index % 12 + 1;
    const int last = common::DaysInMonth(year, month);
    return {date.day < last ? date.day : last, month, year};
}

common::Date AddDays(const common::Date& date, int days) {
    return CivilFromDays(DaysFromCivil(date) + days);
}

int DaysBetween(const common::Date& from, const common::Date& to) {
    return static_cast<int>(DaysFromCivil(to) - DaysFromCivil(from));
}

DueState DueAfter(const common::Date& lastInspection, const common::Date& today) {
    DueState state;
    state.nextDue = AddMonths(lastInspection, TestIntervalMonths);
    state.overdue = today > state.nextDue;
    // Overdue dates give a negative count, so they are always due too. For a last inspection on
    // 10.01 and today 20.06, the next due date is 10.07, 20 days away: due, but not overdue.
    state.due = DaysBetween(today, state.nextDue) <= DueWithinDays;
    return state;
}

} // namespace journal
