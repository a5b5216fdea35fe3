/*
 * Checks the inspection due dates: DueAfter puts the next inspection six months after the last,
 * moved to the month's last day when that day does not exist, and marks it due from 30 days before
 * that date and overdue from the day after. DaysBetween and AddDays are checked across years and
 * leap days, with 2000 a leap year and 2100 not.
 */
#include "journal/due_date.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace journal {
namespace {

struct DueCase {
    const char* name;
    common::Date last;
    common::Date today;
    common::Date nextDue;
    bool overdue;
    bool due;
    friend void PrintTo(const DueCase& c, std::ostream* os) { *os << c.name; }
};

class Due : public testing::TestWithParam<DueCase> {};

TEST_P(Due, SixMonthsAfterTheLastInspection) {
    const DueCase& c = GetParam();
    // The formatted date is streamed so that a failing row shows which date came out.
    EXPECT_EQ(DueAfter(c.last, c.today), (DueState{c.nextDue, c.overdue, c.due}))
        << common::FormatDate(DueAfter(c.last, c.today).nextDue);
}

// 31 August has no matching day six months on, so it falls to 28 February, or 29 in a leap year;
// 31 March likewise goes to 30 September.
INSTANTIATE_TEST_SUITE_P(
    MonthEnds, Due,
    testing::Values(
        DueCase{"SameDay", {15, 3, 2026}, {1, 4, 2026}, {15, 9, 2026}, false, false},
        DueCase{"August31ToFebruary28", {31, 8, 2026}, {1, 9, 2026}, {28, 2, 2027}, false, false},
        DueCase{
            "August31ToLeapFebruary29", {31, 8, 2027}, {1, 9, 2027}, {29, 2, 2028}, false, false},
        DueCase{"Year2100IsNoLeapYear", {31, 8, 2099}, {1, 9, 2099}, {28, 2, 2100}, false, false},
        DueCase{"Year2000IsALeapYear", {30, 8, 1999}, {1, 9, 1999}, {29, 2, 2000}, false, false},
        DueCase{"LeapDayToAugust29", {29, 2, 2028}, {1, 3, 2028}, {29, 8, 2028}, false, false},
        DueCase{"March31ToSeptember30", {31, 3, 2026}, {1, 4, 2026}, {30, 9, 2026}, false, false},
        DueCase{"December31ToJune30", {31, 12, 2026}, {1, 1, 2027}, {30, 6, 2027}, false, false},
        DueCase{"JulyToJanuaryNextYear", {1, 7, 2026}, {2, 7, 2026}, {1, 1, 2027}, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Due starts 30 days before the due date: 15.09.2026 less 30 days is 16.08.2026, which is due,
// while 15.08.2026 is not; across the leap February, 29.02.2028 less 30 days is 30.01.2028.
INSTANTIATE_TEST_SUITE_P(
    Today, Due,
    testing::Values(
        DueCase{"ThirtyOneDaysBefore", {15, 3, 2026}, {15, 8, 2026}, {15, 9, 2026}, false, false},
        DueCase{"ThirtyDaysBefore", {15, 3, 2026}, {16, 8, 2026}, {15, 9, 2026}, false, true},
        DueCase{"OnTheDueDate", {15, 3, 2026}, {15, 9, 2026}, {15, 9, 2026}, false, true},
        DueCase{"DayAfter", {15, 3, 2026}, {16, 9, 2026}, {15, 9, 2026}, true, true},
        DueCase{"YearsLater", {15, 3, 2026}, {1, 1, 2030}, {15, 9, 2026}, true, true},
        // 30 days across a year's end and a leap February.
        DueCase{"WithinAcrossNewYear", {10, 7, 2026}, {11, 12, 2026}, {10, 1, 2027}, false, true},
        DueCase{"OutsideAcrossNewYear", {10, 7, 2026}, {10, 12, 2026}, {10, 1, 2027}, false, false},
        DueCase{
            "WithinAcrossLeapFebruary", {31, 8, 2027}, {30, 1, 2028}, {29, 2, 2028}, false, true},
        DueCase{"OutsideAcrossLeapFebruary",
                {31, 8, 2027},
                {29, 1, 2028},
                {29, 2, 2028},
                false,
                false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Days, CountAcrossYearsAndLeapDays) {
    EXPECT_EQ(DaysBetween({1, 1, 2026}, {1, 1, 2027}), 365);
    EXPECT_EQ(DaysBetween({1, 1, 2028}, {1, 1, 2029}), 366);
    // The count is negative when the second date is earlier, and it is -2 here because 29.02.2028
    // lies between.
    EXPECT_EQ(DaysBetween({1, 3, 2028}, {28, 2, 2028}), -2);
    EXPECT_EQ(AddDays({31, 12, 2026}, 1), (common::Date{1, 1, 2027}));
    EXPECT_EQ(AddDays({28, 2, 2100}, 1), (common::Date{1, 3, 2100}));
    EXPECT_EQ(AddDays({1, 3, 2000}, -1), (common::Date{29, 2, 2000}));
}

} // namespace
} // namespace journal
