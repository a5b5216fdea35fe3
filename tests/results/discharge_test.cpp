/*
 * Checks the discharge table TBLbar and the functions built on it. FlowFromPressure reads the flow
 * for a nozzle diameter and a pressure by a straight line between the two neighbouring table rows.
 * It returns -1 where no value can be given and throws NoColumnError for a diameter without a
 * column. FormatFlow writes a flow with at most two decimals and a chosen separator, or "err".
 * CoveredPressures gives the pressure span a nozzle has flows for, and NormalizeNumber and
 * ConvertNumber read typed numbers. Zero cells mean no value, and any pressure strictly between a
 * valued row and a zero row yields -1.
 */
#include "results/discharge.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace results {
namespace {

// The pressures rise strictly: 0.5 to 10 in steps of 0.5, then 11 to 16 in steps of 1.
TEST(TBLbar, PressuresRiseInHalfThenWholeBars) {
    // Row i below 20 holds 0.5*(i+1), so row 19 is 10 bar; from row 20 each row adds a whole bar,
    // so row 20 is 11 and row 25 is 16.
    for (std::size_t i = 0; i < DischargeRowCount; ++i) {
        const double expected =
            i < 20 ? 0.5 * static_cast<double>(i + 1) : 10.0 + static_cast<double>(i - 19);
        EXPECT_EQ(TBLbar[i].bar, expected) << "row " << i;
    }
}

// Stored zeros and falling values are data of the nozzle and must not be smoothed away.
struct CellCase {
    const char* name;
    std::size_t row;
    // A pointer to a DischargeRow member, so one test body can read any diameter's column, for
    // example &DischargeRow::r14.
    double DischargeRow::*column;
    double value;
};

class TBLbarCells : public testing::TestWithParam<CellCase> {};

TEST_P(TBLbarCells, KeepsTheStoredValue) {
    const CellCase& c = GetParam();
    // Compared exactly: each stored double must equal the literal written in the case.
    EXPECT_EQ(TBLbar[c.row].*c.column, c.value);
}

// Row indices follow the pressure rule: row 14 is 7.5 bar, 15 is 8, 16 is 8.5, 20 is 11, 22 is 13,
// 24 is 15 and 25 is 16.
INSTANTIATE_TEST_SUITE_P(
    Discharge, TBLbarCells,
    testing::Values(CellCase{"ZeroAt14LowestPressure", 0, &DischargeRow::r14, 0},
                    CellCase{"ZeroAt16LowestPressure", 0, &DischargeRow::r16, 0},
                    CellCase{"ZeroAt18LowestPressure", 0, &DischargeRow::r18, 0},
                    CellCase{"ZeroAt9From11Bar", 20, &DischargeRow::r9, 0},
                    CellCase{"ZeroAt9At16Bar", 25, &DischargeRow::r9, 0},
                    CellCase{"ZeroAt13From11Bar", 20, &DischargeRow::r13, 0},
                    CellCase{"ZeroAt13At16Bar", 25, &DischargeRow::r13, 0},
                    CellCase{"FlatAt4At7_5Bar", 14, &DischargeRow::r4, 0.48},
                    CellCase{"FlatAt4At8Bar", 15, &DischargeRow::r4, 0.48},
                    CellCase{"At12Before16Bar", 24, &DischargeRow::r12, 6.42},
                    CellCase{"At12FallsAt16Bar", 25, &DischargeRow::r12, 6.25},
                    CellCase{"At14At8Bar", 15, &DischargeRow::r14, 6.33},
                    CellCase{"At14FallsAt8_5Bar", 16, &DischargeRow::r14, 6.25},
                    CellCase{"At14At13Bar", 22, &DischargeRow::r14, 8},
                    CellCase{"At14FlatAt14Bar", 23, &DischargeRow::r14, 8},
                    CellCase{"At16At7_5Bar", 14, &DischargeRow::r16, 8},
                    CellCase{"At16FallsAt8Bar", 15, &DischargeRow::r16, 7.92},
                    CellCase{"At16BackAt8_5Bar", 16, &DischargeRow::r16, 8},
                    CellCase{"At18Before16Bar", 24, &DischargeRow::r18, 13.67},
                    CellCase{"At18FallsAt16Bar", 25, &DischargeRow::r18, 13.08}),
    [](const auto& info) { return std::string(info.param.name); });

struct FlowCase {
    const char* name;
    double pressure;
    int diameter;
    double flow;      // expected to the nearest 1e-9
    const char* text; // FormatFlow with a comma
};

class FlowFromPressureTable : public testing::TestWithParam<FlowCase> {};

TEST_P(FlowFromPressureTable, GivesTheFlowAndItsText) {
    const FlowCase& c = GetParam();
    const double flow = FlowFromPressure(c.diameter, c.pressure);
    // The flow is compared within 1e-9 because interpolated values such as 1.335 are not exact
    // doubles; the text is compared exactly.
    EXPECT_NEAR(flow, c.flow, 1e-9);
    EXPECT_EQ(FormatFlow(flow, ','), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Discharge, FlowFromPressureTable,
    testing::Values(FlowCase{"LowestPressureAt13", 0.5, 13, 1.3, "1,3"},
                    FlowCase{"NoValueAtLowestPressure", 0.5, 18, -1, "-1"},
                    FlowCase{"JustBelowRange", 0.49999, 13, -1, "-1"},
                    FlowCase{"JustBelowRangeNoColumn", 0.49999, 5, -1, "-1"},
                    FlowCase{"JustAboveRange", 16.0001, 13, -1, "-1"},
                    FlowCase{"JustAboveRangeNoColumn", 16.0001, 5, -1, "-1"},
                    FlowCase{"HighestPressureLastRow18", 16, 18, 13.08, "13,08"},
                    FlowCase{"HighestPressureNoValue", 16, 13, -1, "-1"},
                    FlowCase{"HighestPressureLastRow4", 16, 4, 0.7, "0,7"},
                    FlowCase{"NoLineTowardsNoValue9", 10.5, 9, -1, "-1"},
                    FlowCase{"NoLineTowardsNoValue13", 10.5, 13, -1, "-1"},
                    FlowCase{"NoValueRowsAt9", 13, 9, -1, "-1"},
                    FlowCase{"NoLineFromNoValue14", 0.75, 14, -1, "-1"},
                    FlowCase{"NoLineFromNoValue18", 0.75, 18, -1, "-1"},
                    FlowCase{"LastRowWithValue13", 10, 13, 5.8, "5,8"},
                    FlowCase{"FirstRowWithValue14", 1, 14, 2.15, "2,15"},
                    FlowCase{"HalfwayCutDown12", 0.75, 12, 1.335, "1,33"},
                    FlowCase{"InsideFallingPair16", 7.75, 16, 7.96, "7,96"},
                    FlowCase{"FallingLastPair12", 15.5, 12, 6.335, "6,33"},
                    FlowCase{"FlatPair4", 7.75, 4, 0.48, "0,48"},
                    FlowCase{"RowValueExactly", 2, 13, 2.6, "2,6"},
                    FlowCase{"BetweenRows", 1.9, 13, 2.53, "2,53"},
                    FlowCase{"NaNPressure", std::nan(""), 13, -1, "-1"},
                    FlowCase{"NaNPressureNoColumn", std::nan(""), 5, -1, "-1"}),
    [](const auto& info) { return std::string(info.param.name); });

// The cut-downs that only the extended format gets right: the hundredfold of the flow lies
// just below the halfway point, where the same steps in double precision land on it exactly
// and round up to the even hundredth.
TEST(FlowFromPressure, HundredfoldInExtendedPrecisionStaysBelowHalfway) {
    struct Case {
        int diameter;
        double pressure;
        double flo, fhi, lo, hi; // the interval the pressure falls in
        const char* text;
        const char* doubleText;
    };
    // In double arithmetic both lines land exactly on a half hundredth: 1.1 + 0.47*0.25/0.5 gives
    // 133.5, and 6.42 - 0.17*0.5 gives 633.5.
    for (const Case& c : {Case{12, 0.75, 1.1, 1.57, 0.5, 1, "1,33", "1,34"},
                          Case{12, 15.5, 6.42, 6.25, 15, 16, "6,33", "6,34"}}) {
        const double flow = FlowFromPressure(c.diameter, c.pressure);
        EXPECT_EQ(FormatFlow(flow, ','), c.text) << c.pressure << " bar";
        // The same line and hundredfold in double precision: exactly halfway, up to even.
        const double inDouble = c.flo + ((c.fhi - c.flo) * (c.pressure - c.lo)) / (c.hi - c.lo);
        const double hundredfold = inDouble * 100.0;
        // Checks the premise: the hundredfold is exactly .5 in double, so a double-only
        // calculation would print doubleText.
        EXPECT_EQ(hundredfold, std::floor(hundredfold) + 0.5) << c.pressure << " bar";
        // nearbyint rounds halves to even under the default rounding mode, giving 134 and 634,
        // hence "1,34" and "6,34".
        const double even = std::nearbyint(hundredfold) / 100.0;
        EXPECT_EQ(FormatFlow(even, ','), c.doubleText) << c.pressure << " bar";
    }
}

// Around every cell without a value (the table's zeros): just below, on and just above each of
// its rows, and the row with a value next to them. A pressure on that row gives its value; a
// pressure strictly between it and a cell without a value gives none.
struct NoValueCase {
    std::string name;
    int diameter;
    double pressure;
    const char* text; // "-1": no flow, the grid shows "err"
};

// gtest prints a failing parameter through this, showing only the case name.
void PrintTo(const NoValueCase& c, std::ostream* os) {
    *os << c.name;
}

std::vector<NoValueCase> AroundCellsWithoutValue() {
    // Step is small enough to stay inside the half-bar interval on either side of each row tested.
    constexpr double Step = 0.00001;
    std::vector<NoValueCase> cases;
    auto add = [&](int diameter, double bar, const char* below, const char* on, const char* above) {
        // std::to_string writes six decimals, so 10.5 becomes "10.500000". Trailing zeros are cut
        // to "10.5" and the point becomes "_", giving "10_5". A whole bar such as 16 goes "16."
        // then "16_" and loses the underscore.
        std::string name = "Mm" + std::to_string(diameter) + "Bar" + std::to_string(bar);
        name.erase(name.find_last_not_of('0') + 1);
        std::replace(name.begin(), name.end(), '.', '_');
        if (name.back() == '_')
            name.pop_back();
        cases.push_back({name + "Below", diameter, bar - Step, below});
        cases.push_back({name + "On", diameter, bar, on});
        // Passing nullptr skips the above case; it is used at 16 bar, the top row.
        if (above)
            cases.push_back({name + "Above", diameter, bar + Step, above});
    };
    // 14, 16 and 18 mm have no value at 0.5 bar: nothing up to 1 bar, their first value.
    for (const auto& [diameter, first] :
         {std::pair{14, "2,15"}, std::pair{16, "2,78"}, std::pair{18, "3,52"}}) {
        // The 0.5 bar row is zero for these nozzles, so 0.5 and 0.75 give nothing. At 1 bar the
        // row has a value, but 1 - Step still lies between the zero row and it, so it gives -1.
        add(diameter, 0.5, "-1", "-1", "-1");
        add(diameter, 0.75, "-1", "-1", "-1");
        add(diameter, 1, "-1", first, first);
    }
    // 9 and 13 mm have no value from 11 bar on: nothing above 10 bar, their last value.
    for (const auto& [diameter, last] : {std::pair{9, "2,78"}, std::pair{13, "5,8"}}) {
        // Both 10 bar and just below it give the last value, while just above falls between it and
        // the zero cell at 11 bar.
        add(diameter, 10, last, last, "-1");
        add(diameter, 10.5, "-1", "-1", "-1");
        for (int bar = 11; bar <= 15; ++bar)
            add(diameter, bar, "-1", "-1", "-1");
        add(diameter, 16, "-1", "-1", nullptr);
    }
    // The other nozzles are not touched by those cells: the same rows interpolate as before.
    add(12, 0.5, "-1", "1,1", "1,1");
    // The 10 to 11 bar interval has values at 12 mm, so 10.5 and its neighbours interpolate and
    // round to the same text.
    add(12, 10.5, "5,06", "5,06", "5,06");
    add(4, 16, "0,7", "0,7", nullptr);
    return cases;
}

class FlowAroundCellsWithoutValue : public testing::TestWithParam<NoValueCase> {};

TEST_P(FlowAroundCellsWithoutValue, GivesNoFlowBesideTheMissingValue) {
    const NoValueCase& c = GetParam();
    const double flow = FlowFromPressure(c.diameter, c.pressure);
    EXPECT_EQ(FormatFlow(flow, ','), c.text);
    // Only the no-flow cases check the raw value; the others are judged by their rounded text.
    if (std::string(c.text) == "-1")
        EXPECT_EQ(flow, -1);
}

INSTANTIATE_TEST_SUITE_P(Discharge, FlowAroundCellsWithoutValue,
                         testing::ValuesIn(AroundCellsWithoutValue()),
                         [](const auto& info) { return info.param.name; });

struct RangeCase {
    const char* name;
    int diameter;
    double lowest;
    double highest;
};

class CoveredPressuresTable : public testing::TestWithParam<RangeCase> {};

// The range a nozzle has flows for, and a flow at every tenth of a bar inside it.
TEST_P(CoveredPressuresTable, SpansThePressuresWithAFlow) {
    const RangeCase& c = GetParam();
    // Present only for a diameter with a column, holding the lowest and highest bar that have a
    // value.
    const std::optional<PressureRange> range = CoveredPressures(c.diameter);
    ASSERT_TRUE(range.has_value());
    EXPECT_EQ(range->lowest, c.lowest);
    EXPECT_EQ(range->highest, c.highest);
    // Tenths from 0.5 to 16 bar: a positive flow exactly inside the range and -1 outside, so 9 mm
    // at 10.1 bar gives no flow.
    for (int tenth = 5; tenth <= 160; ++tenth) {
        const double bar = tenth / 10.0;
        const bool inside = bar >= c.lowest && bar <= c.highest;
        EXPECT_EQ(FlowFromPressure(c.diameter, bar) > 0, inside) << bar << " bar";
    }
}

INSTANTIATE_TEST_SUITE_P(Discharge, CoveredPressuresTable,
                         testing::Values(RangeCase{"Mm4", 4, 0.5, 16}, RangeCase{"Mm6", 6, 0.5, 16},
                                         RangeCase{"Mm9", 9, 0.5, 10},
                                         RangeCase{"Mm10", 10, 0.5, 16},
                                         RangeCase{"Mm12", 12, 0.5, 16},
                                         RangeCase{"Mm13", 13, 0.5, 10},
                                         RangeCase{"Mm14", 14, 1, 16}, RangeCase{"Mm16", 16, 1, 16},
                                         RangeCase{"Mm18", 18, 1, 16}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CoveredPressures, NoneForADiameterWithoutAColumn) {
    // A diameter without a column gives an empty optional here, whereas FlowFromPressure throws
    // for it.
    for (int diameter : {0, 5, 7, 11, 19, 260})
        EXPECT_FALSE(CoveredPressures(diameter).has_value()) << diameter << " mm";
}

struct NoColumnCase {
    const char* name;
    int diameter;
    double pressure;
};

class FlowFromPressureNoColumn : public testing::TestWithParam<NoColumnCase> {};

TEST_P(FlowFromPressureNoColumn, RaisesForAPressureInRange) {
    const NoColumnCase& c = GetParam();
    // Every pressure here lies inside the table's 0.5 to 16 bar, since an out-of-range pressure
    // gives -1 before the column check.
    EXPECT_THROW(FlowFromPressure(c.diameter, c.pressure), NoColumnError);
}

INSTANTIATE_TEST_SUITE_P(
    Discharge, FlowFromPressureNoColumn,
    testing::Values(NoColumnCase{"Five", 5, 2}, NoColumnCase{"SevenAtLowestPressure", 7, 0.5},
                    NoColumnCase{"ElevenAtHighestPressure", 11, 16}, NoColumnCase{"One", 1, 3},
                    NoColumnCase{"Zero", 0, 3}, NoColumnCase{"Negative", -13, 3},
                    // 260 would be 4 if only its low 8 bits were read.
                    NoColumnCase{"WideValue", 260, 3}, NoColumnCase{"Nineteen", 19, 3}),
    [](const auto& info) { return std::string(info.param.name); });

struct FormatCase {
    const char* name;
    double value;
    char separator;
    const char* text;
};

class FormatFlowTable : public testing::TestWithParam<FormatCase> {};

// Rounds half to even on the stored double (0.125 to "0,12", 0.375 to "0,38") and drops trailing
// zeros and a bare separator. It writes negative zero and tiny negatives as "0". Non-finite
// values, and values whose hundredfold does not fit in a 64-bit integer, give "err".
TEST_P(FormatFlowTable, WritesAtMostTwoDecimals) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(FormatFlow(c.value, c.separator), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Discharge, FormatFlowTable,
    testing::Values(
        FormatCase{"OneDecimal", 2.5, ',', "2,5"}, FormatCase{"Whole", 3, ',', "3"},
        FormatCase{"Zero", 0, ',', "0"}, FormatCase{"NegativeZero", -0.0, ',', "0"},
        FormatCase{"MinusOne", -1, ',', "-1"}, FormatCase{"TwoDecimals", 2.67, ',', "2,67"},
        FormatCase{"HalfwayDownToEven", 0.125, ',', "0,12"},
        FormatCase{"HalfwayUpToEven", 0.375, ',', "0,38"},
        // The stored doubles of 0.015 and 0.005 lie below and above the halfway point.
        FormatCase{"JustBelowHalfway", 0.015, ',', "0,01"},
        FormatCase{"JustAboveHalfway", 0.005, ',', "0,01"},
        FormatCase{"CutToTwoDecimals", 2.496, ',', "2,5"},
        FormatCase{"TinyNegativeIsZero", -0.001, ',', "0"},
        FormatCase{"NegativeFraction", -2.25, ',', "-2,25"},
        FormatCase{"PointSeparator", 2.67, '.', "2.67"},
        FormatCase{"PointSeparatorWhole", 13, '.', "13"},
        FormatCase{"LargeStillPlain", 123456789012.34, ',', "123456789012,34"},
        FormatCase{"NegativeLarge", -123456789012.34, ',', "-123456789012,34"},
        FormatCase{"OneHundredth", 0.01, ',', "0,01"}, FormatCase{"TenthsOnly", 0.1, ',', "0,1"},
        FormatCase{"WholeHundreds", 100, ',', "100"},
        // Sixteen significant digits are cut to fifteen.
        FormatCase{"BeyondFifteenDigits", 12345678901234.56, ',', "12345678901234,6"},
        FormatCase{"Infinite", std::numeric_limits<double>::infinity(), ',', "err"},
        FormatCase{"NegativeInfinite", -std::numeric_limits<double>::infinity(), ',', "err"},
        FormatCase{"NotANumber", std::numeric_limits<double>::quiet_NaN(), ',', "err"},
        // The hundredfold no longer fits in a 64-bit integer.
        FormatCase{"BeyondInt64", 1e17, ',', "err"}, FormatCase{"BelowInt64", -1e17, ',', "err"},
        FormatCase{"LargestDouble", std::numeric_limits<double>::max(), ',', "err"}),
    [](const auto& info) { return std::string(info.param.name); });

struct NormalizeCase {
    const char* name;
    const char* text;
    char separator;
    const char* result;
};

class NormalizeNumberTable : public testing::TestWithParam<NormalizeCase> {};

// Only digits and the two separators are kept, each separator becoming the requested one. Any
// other character, including a sign, a space or an exponent, gives "0", as does empty text.
// Separators are not counted, so "1.2.3" passes.
TEST_P(NormalizeNumberTable, KeepsDigitsAndSeparatorsOnly) {
    const NormalizeCase& c = GetParam();
    EXPECT_EQ(NormalizeNumber(c.text, c.separator), c.result);
}

INSTANTIATE_TEST_SUITE_P(
    Discharge, NormalizeNumberTable,
    testing::Values(NormalizeCase{"PointToComma", "2.5", ',', "2,5"},
                    NormalizeCase{"CommaStays", "2,5", ',', "2,5"},
                    NormalizeCase{"CommaToPoint", "2,5", '.', "2.5"},
                    NormalizeCase{"PointStays", "2.5", '.', "2.5"},
                    NormalizeCase{"Empty", "", ',', "0"}, NormalizeCase{"Minus", "-3", ',', "0"},
                    NormalizeCase{"Plus", "+3", ',', "0"},
                    NormalizeCase{"LeadingSpace", " 3", ',', "0"},
                    NormalizeCase{"TrailingSpace", "3 ", ',', "0"},
                    NormalizeCase{"Exponent", "1e3", ',', "0"},
                    NormalizeCase{"Letters", "abc", ',', "0"},
                    NormalizeCase{"CyrillicLetter", "2,5б", ',', "0"},
                    NormalizeCase{"SeparatorsAreNotCounted", "1.2.3", ',', "1,2,3"},
                    NormalizeCase{"MixedSeparators", "1,2.3", '.', "1.2.3"},
                    NormalizeCase{"LeadingZeros", "007", ',', "007"},
                    NormalizeCase{"LoneSeparator", ".", ',', ","}),
    [](const auto& info) { return std::string(info.param.name); });

struct ConvertCase {
    const char* name;
    const char* text;
    char separator;
    double value;
};

class ConvertNumberTable : public testing::TestWithParam<ConvertCase> {};

// At most one separator is accepted, and it must be the given one. It may stand at either end or
// alone, where "," reads as 0. Extra digits are rounded to the nearest double, so 2,4999...9 with
// twenty nines reads as 2.5.
TEST_P(ConvertNumberTable, ReadsTheNearestDouble) {
    const ConvertCase& c = GetParam();
    const std::optional<double> value = ConvertNumber(c.text, c.separator);
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(*value, c.value);
}

INSTANTIATE_TEST_SUITE_P(
    Discharge, ConvertNumberTable,
    testing::Values(ConvertCase{"Comma", "2,5", ',', 2.5}, ConvertCase{"Point", "2.5", '.', 2.5},
                    ConvertCase{"Whole", "16", ',', 16}, ConvertCase{"LeadingZeros", "007", ',', 7},
                    ConvertCase{"TrailingSeparator", "5,", ',', 5},
                    ConvertCase{"LeadingSeparator", ",75", ',', 0.75},
                    ConvertCase{"LoneSeparator", ",", ',', 0},
                    ConvertCase{"NearestDouble", "0,1", ',', 0.1},
                    ConvertCase{"ManyDigits", "2,49999999999999999999", ',', 2.5}),
    [](const auto& info) { return std::string(info.param.name); });

// More digits than any double can hold a value of.
const std::string beyondDouble(400, '9');

class ConvertNumberFailure : public testing::TestWithParam<ConvertCase> {};

TEST_P(ConvertNumberFailure, GivesNoNumber) {
    const ConvertCase& c = GetParam();
    // Each failure is nullopt rather than 0: empty text, two separators, the other separator, a
    // sign, a space, an exponent, letters, or 400 nines, which overflows a double.
    EXPECT_EQ(ConvertNumber(c.text, c.separator), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Discharge, ConvertNumberFailure,
    testing::Values(ConvertCase{"Empty", "", ',', 0}, ConvertCase{"TwoSeparators", "1,2,3", ',', 0},
                    ConvertCase{"TwoLoneSeparators", ",,", ',', 0},
                    ConvertCase{"OtherSeparator", "2.5", ',', 0}, ConvertCase{"Sign", "-2", ',', 0},
                    ConvertCase{"Space", "2 ", ',', 0}, ConvertCase{"Exponent", "1e3", ',', 0},
                    ConvertCase{"Letters", "abc", ',', 0},
                    ConvertCase{"BeyondDouble", beyondDouble.c_str(), ',', 0}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace results
