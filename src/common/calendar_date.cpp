/*
 * Checks, formats and parses Gregorian dates held as plain day, month and year fields.
 * ParseIsoDate reads the three numeric parts of a fixed "yyyy-mm-dd" layout, then passes the date
 * to IsCalendarDate, which uses DaysInMonth and the leap rule, so only days that exist come back.
 */
#include "common/calendar_date.h"

#include <array>
#include <charconv>
#include <cstdio>

namespace common {
namespace {

bool IsLeap(int year) {
    // Every fourth year is leap except centuries not divisible by 400: 2024 and 2000 are leap,
    // 1900 is not.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

} // namespace

int DaysInMonth(int year, int month) {
    static constexpr std::array<int, 12> days = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must lie in 1 … 12, as IsCalendarDate checks before calling; January is index 0 of
    // the table.
    return month == 2 && IsLeap(year) ? 29 : days[static_cast<std::size_t>(month - 1)];
}

bool IsCalendarDate(const Date& d) {
    if (d.month < 1 || d.month > 12 || d.day < 1)
        return false;
    return d.day <= DaysInMonth(d.year, d.month);
}

std::string FormatDate(const Date& d) {
    std::array<char, 48> text{};
    std::snprintf(text.data(), text.size(), "%02d.%02d.%04d", d.day, d.month, d.year);
    return text.data();
}

std::string IsoDate(const Date& d) {
    std::array<char, 48> text{};
    std::snprintf(text.data(), text.size(), "%04d-%02d-%02d", d.year, d.month, d.day);
    return text.data();
}

std::optional<Date> ParseIsoDate(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    const auto part = [&](std::size_t from, std::size_t length) -> std::optional<int> {
        int value = 0;
        const char* first = text.data() + from;
        const auto result = std::from_chars(first, first + length, value);
        // The part must be digits only: ptr must reach its end, and a leading sign is refused,
        // since from_chars reads "-001" as -1 and "-001-02-03" would otherwise parse.
        if (result.ec != std::errc() || result.ptr != first + length || *first == '-' ||
            *first == '+')
            return std::nullopt;
        return value;
    };
    const auto year = part(0, 4);
    const auto month = part(5, 2);
    const auto day = part(8, 2);
    if (!year || !month || !day)
        return std::nullopt;
    const Date date{*day, *month, *year};
    // "2023-02-29" and "2024-13-01" yield numbers but no date here.
    if (!IsCalendarDate(date))
        return std::nullopt;
    return date;
}

} // namespace common
