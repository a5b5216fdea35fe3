#pragma once

#include <optional>
#include <string>
#include <string_view>

// A day of the calendar, as the inspector dates an inspection, and its texts.
namespace common {

struct Date {
    int day = 1;
    int month = 1;
    int year = 2000;
    friend bool operator==(const Date&, const Date&) = default;
    // Earlier days first, whatever the field order. (No <=>: Qt's moc cannot read <compare>.)
    constexpr long long Key() const {
        return (static_cast<long long>(year) * 16 + month) * 32 + day;
    }
    friend constexpr bool operator<(const Date& a, const Date& b) { return a.Key() < b.Key(); }
    friend constexpr bool operator>(const Date& a, const Date& b) { return b < a; }
    friend constexpr bool operator<=(const Date& a, const Date& b) { return !(b < a); }
    friend constexpr bool operator>=(const Date& a, const Date& b) { return !(a < b); }
};

// Whether the day exists in the Gregorian calendar (month 1 … 12, day within the month).
bool IsCalendarDate(const Date& date);

// The days of a month (1 … 12) of the Gregorian calendar: February has 29 in a leap year.
int DaysInMonth(int year, int month);

// "05.03.2024": two-digit day and month, four-digit year, separated by points.
std::string FormatDate(const Date& date);

// "2024-03-05", as files and databases keep a date.
std::string IsoDate(const Date& date);
// The date of a "yyyy-mm-dd" text; none for any other text or a day the calendar lacks.
std::optional<Date> ParseIsoDate(std::string_view text);

} // namespace common
