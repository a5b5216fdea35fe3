/*
 * Checks the results grid's core with no window. UpdateRow writes a row's flow from its pressure
 * and its compliance mark from that flow, under a RowRules of diameter, two switches, required
 * flow per jet and decimal separator, and reports whether any cell changed. SetCell writes as the
 * program, EnterCell as the user and StoreCell as a restored file; HoldsUsersText,
 * RowHoldsUsersText and EnteredByUser tell these apart. PrepareResultsGrid sizes the grid to the
 * jet count but keeps each present row that holds the user's text, and RemoveLastRow and AppendRow
 * take the last row away and bring it back with its texts. Data rows count from 1, row 0 being the
 * header, and RowCount includes the header.
 */
#include "requirement/requirement.h"
#include "results/conclusion.h"
#include "results/results_grid.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace results {
namespace {

// One data row before and after its update.
struct RowCase {
    // The case's label; each instantiation's name generator turns it into the test name, so it
    // must be unique within its suite and made only of letters, digits and underscores.
    const char* name;
    // On, the flow column is computed from the pressure; off, the flow as typed stands and the
    // pressure is not read at all.
    bool autoFlow;
    // On, the mark is judged from the flow and any earlier mark is overwritten; off, a mark of
    // exactly "Да" or "Нет" stays and any other text, empty or lower case included, becomes "Нет".
    bool autoCompliance;
    const char* pressure;   // column 4 as typed
    const char* flowBefore; // column 5
    const char* markBefore; // column 6
    // Expected flow after the update: a figure written with the separator, "err" when the pressure
    // gives no flow, or empty when the pressure is empty.
    const char* flowAfter;
    const char* markAfter;
    // Nozzle diameter in millimetres; std::nullopt means none was given, which the NoDiameter case
    // expects to give "err", as does a diameter of 5 in DiameterWithoutColumn.
    std::optional<int> diameter = 13;
    // Required flow per jet in l/s; the mark is "Да" only when the written flow reaches it, so at
    // 18 mm with 5.0 the flow 5,57 meets it and 4,97 falls short.
    double JetFlow = 2.5;
    // Decimal separator of the written flow: ',' gives "2,9" and '.' gives "2.9" for the same 2,5
    // bar. Typed pressures are read with either separator whatever this is, and under '.' a typed
    // flow "2,5" still reads as 2.5.
    char separator = ',';
};

// Each instantiation below fixes one combination of the two switches, so a failing test's suite
// name tells which rules were in force.
class RowUpdate : public testing::TestWithParam<RowCase> {};

TEST_P(RowUpdate, FillsFlowAndCompliance) {
    const RowCase& c = GetParam();
    // A fresh grid already has one data row, row 1, beside the header, so cells of row 1 can be
    // written without preparing the grid.
    ResultsGrid grid;
    // SetCell makes these texts the program's, so the outcome depends on the switches alone; a
    // flow "9" put in this way is replaced when the flow is automatic.
    grid.SetCell(ColPressure, 1, c.pressure);
    grid.SetCell(ColFlow, 1, c.flowBefore);
    grid.SetCell(ColCompliance, 1, c.markBefore);
    // Aggregate order is diameter, autoFlow, autoCompliance, JetFlow, separator; Defaults below
    // follows the same order.
    const RowRules rules{c.diameter, c.autoFlow, c.autoCompliance, c.JetFlow, c.separator};

    // UpdateRow returns true when it altered the flow or the mark, false when both already held
    // what it would write.
    const bool changed = UpdateRow(grid, 1, rules);

    EXPECT_EQ(grid.Cell(ColFlow, 1), c.flowAfter);
    EXPECT_EQ(grid.Cell(ColCompliance, 1), c.markAfter);
    // The pressure is only read, never rewritten, even when it is "2 " or "abc" and gives "err".
    EXPECT_EQ(grid.Cell(ColPressure, 1), c.pressure);
    // The change flag must match a text difference exactly: in LowerCaseMarkIsRejudged the flow
    // stays "1,83" but "да" becoming "Нет" still counts as a change.
    EXPECT_EQ(changed,
              std::string(c.flowBefore) != c.flowAfter || std::string(c.markBefore) != c.markAfter);
    // The update is settled: a second run finds nothing to change.
    EXPECT_FALSE(UpdateRow(grid, 1, rules));
}

// With both switches on, any pressure that is not a plain non-negative number within the
// diameter's range gives "err" and so "Нет", whatever the mark was; a lone "," reads as zero bar,
// which is below the range. An empty pressure empties the flow instead of giving "err".
INSTANTIATE_TEST_SUITE_P(
    BothAuto, RowUpdate,
    testing::Values(RowCase{"ValueMeets", true, true, "2", "", "Нет", "2,6", "Да"},
                    RowCase{"ValueFallsShort", true, true, "1", "", "Нет", "1,83", "Нет"},
                    RowCase{"PointSeparatorTyped", true, true, "2.5", "", "Нет", "2,9", "Да"},
                    RowCase{"CommaSeparatorTyped", true, true, "2,5", "", "Нет", "2,9", "Да"},
                    // 13 mm has no value at 16 bar: no flow, and so no "Да".
                    RowCase{"HighestPressureNoValue", true, true, "16", "", "Да", "err", "Нет"},
                    RowCase{"AboveLastValueAt13", true, true, "10,5", "", "Нет", "err", "Нет"},
                    RowCase{"LastValueAt13", true, true, "10", "", "Нет", "5,8", "Да"},
                    RowCase{"FlowTypedByHandIsReplaced", true, true, "2", "9", "Нет", "2,6", "Да"},
                    RowCase{"LowerCaseMarkIsRejudged", true, true, "1", "1,83", "да", "1,83",
                            "Нет"},
                    // A flow cut to 2,5 meets 2.5 l/s though the flow itself is 2.496.
                    RowCase{"CutFlowMeetsJetFlow", true, true, "1,8514", "", "Нет", "2,5", "Да"},
                    RowCase{"CutFlowJustShort", true, true, "1,848", "", "Нет", "2,49", "Нет"},
                    RowCase{"EmptyPressureEmptiesFlow", true, true, "", "2,6", "Нет", "", "Нет"},
                    RowCase{"EmptyPressureNewRow", true, true, "", "", "Нет", "", "Нет"},
                    // A flow that is gone takes its "Да" with it.
                    RowCase{"DeletedPressureDropsYes", true, true, "", "2,6", "Да", "", "Нет"},
                    RowCase{"OutOfRangeDropsYes", true, true, "30", "2,6", "Да", "err", "Нет"},
                    RowCase{"BelowRange", true, true, "0.3", "", "Нет", "err", "Нет"},
                    RowCase{"NegativeIsNoNumber", true, true, "-2", "", "Да", "err", "Нет"},
                    RowCase{"TrailingSpace", true, true, "2 ", "", "Нет", "err", "Нет"},
                    RowCase{"Letters", true, true, "abc", "", "Нет", "err", "Нет"},
                    RowCase{"TwoSeparators", true, true, "1.2.3", "", "Да", "err", "Нет"},
                    RowCase{"LoneSeparatorIsZeroBar", true, true, ",", "", "Нет", "err", "Нет"},
                    RowCase{"NoDiameter", true, true, "2", "2,6", "Да", "err", "Нет", std::nullopt},
                    RowCase{"DiameterWithoutColumn", true, true, "2", "", "Да", "err", "Нет", 5},
                    RowCase{"PointLocale", true, true, "2,5", "", "Нет", "2.9", "Да", 13, 2.5, '.'},
                    RowCase{"FiveLitresMet", true, true, "2,5", "", "Нет", "5,57", "Да", 18, 5.0},
                    RowCase{"FiveLitresShort", true, true, "2", "", "Нет", "4,97", "Нет", 18, 5.0}),
    [](const auto& info) { return std::string(info.param.name); });

// Flow computed, mark the user's: "Да" or "Нет" survives every outcome, even "err", while any
// other mark text is replaced by "Нет".
INSTANTIATE_TEST_SUITE_P(
    AutoFlowOnly, RowUpdate,
    testing::Values(RowCase{"MarkKeptNo", true, false, "2", "", "Нет", "2,6", "Нет"},
                    RowCase{"MarkKeptYes", true, false, "1", "", "Да", "1,83", "Да"},
                    RowCase{"ErrKeepsUsersMark", true, false, "30", "2,6", "Да", "err", "Да"},
                    RowCase{"EmptyPressureKeepsMark", true, false, "", "2,6", "Да", "", "Да"},
                    RowCase{"TwoSeparators", true, false, "1.2.3", "", "Нет", "err", "Нет"},
                    RowCase{"Letters", true, false, "abc", "2,6", "Да", "err", "Да"},
                    RowCase{"LowerCaseMarkForced", true, false, "2", "", "да", "2,6", "Нет"},
                    RowCase{"EmptyMarkForced", true, false, "2", "", "", "2,6", "Нет"}),
    [](const auto& info) { return std::string(info.param.name); });

// Flow typed, mark judged: the typed flow is read as a number with either separator, and any text
// that is not one (letters, two separators, "err", empty) counts as zero and gives "Нет". An equal
// flow meets the requirement, as "2.5" against 2.5 shows.
INSTANTIATE_TEST_SUITE_P(
    AutoComplianceOnly, RowUpdate,
    testing::Values(RowCase{"TypedFlowMeets", false, true, "1", "3", "Нет", "3", "Да"},
                    RowCase{"TypedFlowEqual", false, true, "", "2.5", "Нет", "2.5", "Да"},
                    RowCase{"TypedFlowShort", false, true, "2", "2,4", "Да", "2,4", "Нет"},
                    RowCase{"TypedLettersCountAsZero", false, true, "2", "abc", "Да", "abc", "Нет"},
                    RowCase{"TypedTwoSeparators", false, true, "2", "1,2,3", "Да", "1,2,3", "Нет"},
                    RowCase{"EmptyFlow", false, true, "2", "", "Да", "", "Нет"},
                    RowCase{"ErrFlow", false, true, "2", "err", "Да", "err", "Нет"},
                    // The pressure is not read while the flow is typed by hand.
                    RowCase{"PressureOutOfRange", false, true, "30", "2,6", "Нет", "2,6", "Да"},
                    RowCase{"PressureLetters", false, true, "abc", "3", "Нет", "3", "Да"},
                    RowCase{"PressureTwoSeparators", false, true, "1.2.3", "2", "Да", "2", "Нет"},
                    RowCase{"PointLocaleReadsComma", false, true, "", "2,5", "Нет", "2,5", "Да", 13,
                            2.5, '.'}),
    [](const auto& info) { return std::string(info.param.name); });

// Neither switch on: the flow stays untouched and only a mark outside "Да" and "Нет" is changed,
// to "Нет".
INSTANTIATE_TEST_SUITE_P(
    NeitherAuto, RowUpdate,
    testing::Values(RowCase{"BothKept", false, false, "2", "abc", "Да", "abc", "Да"},
                    RowCase{"EmptyKept", false, false, "", "", "Нет", "", "Нет"},
                    RowCase{"ErrKept", false, false, "30", "err", "Да", "err", "Да"},
                    RowCase{"PressureLetters", false, false, "abc", "2,6", "Нет", "2,6", "Нет"},
                    RowCase{"PressureTwoSeparators", false, false, "1.2.3", "", "Да", "", "Да"},
                    RowCase{"ForeignMarkForced", false, false, "2", "2,6", "Yes", "2,6", "Нет"}),
    [](const auto& info) { return std::string(info.param.name); });

// 13 mm nozzle, both switches on, 2.5 l/s per jet and comma as the written separator, the rules
// most tests start from.
const RowRules Defaults{13, true, true, 2.5, ','};

// A grid of three fire cocks with every column typed by the inspector; the flows and marks
// computed.
class FilledGrid : public testing::Test {
protected:
    // Preparing for three jets gives the header and three data rows; EnterCell then makes the four
    // texts of each row the user's, and at 13 mm a pressure of 2 gives a flow of 2,6 and so "Да".
    void SetUp() override {
        PrepareResultsGrid(grid_, 3, Defaults);
        for (int row = 1; row <= 3; ++row) {
            const std::string n = std::to_string(row);
            grid_.EnterCell(ColCock, row, "ПК-" + n);
            grid_.EnterCell(ColLocation, row, "этаж " + n);
            grid_.EnterCell(ColDefects, row, "течь " + n);
            grid_.EnterCell(ColPressure, row, "2");
        }
        UpdateAllRows(grid_, Defaults);
    }

    // Checks every text that should come back with a row; the mark is left out because it depends
    // on whether the row has been updated since it returned.
    void ExpectKept(int row) const {
        EXPECT_EQ(grid_.Cell(ColCock, row), "ПК-" + std::to_string(row));
        EXPECT_EQ(grid_.Cell(ColLocation, row), "этаж " + std::to_string(row));
        EXPECT_EQ(grid_.Cell(ColDefects, row), "течь " + std::to_string(row));
        EXPECT_EQ(grid_.Cell(ColPressure, row), "2");
        EXPECT_EQ(grid_.Cell(ColFlow, row), "2,6");
    }

    ResultsGrid grid_;
};

TEST_F(FilledGrid, RemovedRowComesBackWithItsTexts) {
    // RowCount counts the header, so 3 here means two data rows remain; the removed row's texts
    // are held by the grid, not dropped.
    RemoveLastRow(grid_);
    EXPECT_EQ(grid_.RowCount(), 3);
    // AppendRow restores the stored texts of row 3, flow included, rather than the program's fresh
    // texts for a new row.
    AppendRow(grid_, Defaults);
    ASSERT_EQ(grid_.RowCount(), 4);
    ExpectKept(3);
    // The compliance mark is the program's while it is automatic: "Нет" until the update.
    EXPECT_EQ(grid_.Cell(ColCompliance, 3), "Нет");
    UpdateRow(grid_, 3, Defaults);
    EXPECT_EQ(grid_.Cell(ColCompliance, 3), "Да");
}

TEST_F(FilledGrid, RemovingStopsAtOneDataRow) {
    // Three data rows can lose one; after two removals only row 1 is left and CanRemoveRow turns
    // false.
    EXPECT_TRUE(CanRemoveRow(grid_));
    RemoveLastRow(grid_);
    RemoveLastRow(grid_);
    EXPECT_FALSE(CanRemoveRow(grid_));
    // A removal past that point is expected to leave the grid as it is rather than raise.
    RemoveLastRow(grid_);
    EXPECT_EQ(grid_.RowCount(), 2);
    ExpectKept(1);
}

TEST_F(FilledGrid, PrepareKeepsEveryTypedText) {
    // Preparing again for the same jet count must not replace typed texts with the program's
    // initial ones.
    PrepareResultsGrid(grid_, 3, Defaults);
    EXPECT_EQ(grid_.RowCount(), 4);
    for (int row = 1; row <= 3; ++row)
        ExpectKept(row);
}

TEST_F(FilledGrid, PrepareForFewerJetsKeepsTheRowsHoldingTypedTexts) {
    // One jet would mean two rows, but rows 2 and 3 hold the user's text, so all three data rows
    // stay.
    PrepareResultsGrid(grid_, 1, Defaults);
    EXPECT_EQ(grid_.RowCount(), 4);
    for (int row = 1; row <= 3; ++row)
        ExpectKept(row);
}

// Rows that hold only the program's texts go with a smaller jet count and come back, with
// their initial texts, with a larger one.
TEST(PrepareResultsGrid, RowsOfProgramTextsFollowTheJetCount) {
    ResultsGrid grid;
    // Rows made by preparation hold only the program's texts: the cock number equal to the row,
    // "Нет" for defects and for the mark.
    PrepareResultsGrid(grid, 3, Defaults);
    UpdateAllRows(grid, Defaults);
    // Rows 2 and 3 hold nothing of the user's, so preparing for one jet drops them, leaving header
    // and row 1.
    PrepareResultsGrid(grid, 1, Defaults);
    EXPECT_EQ(grid.RowCount(), 2);
    // Growing again gives rows 2 and 3 the initial texts of new rows, not what they held before.
    PrepareResultsGrid(grid, 3, Defaults);
    ASSERT_EQ(grid.RowCount(), 4);
    for (int row = 1; row <= 3; ++row) {
        EXPECT_EQ(grid.Cell(ColCock, row), std::to_string(row));
        EXPECT_EQ(grid.Cell(ColDefects, row), "Нет");
        EXPECT_EQ(grid.Cell(ColCompliance, row), "Нет");
    }
}

TEST(PrepareResultsGrid, PreFillsEveryRowOfALargeGrid) {
    ResultsGrid grid;
    // 1000 jets give 1001 rows with the header; ASSERT stops at the first bad row so a failure
    // does not print a thousand lines.
    PrepareResultsGrid(grid, 1000, Defaults);
    ASSERT_EQ(grid.RowCount(), 1001);
    for (int row = 1; row <= 1000; ++row) {
        ASSERT_EQ(grid.Cell(ColCock, row), std::to_string(row)) << "row " << row;
        ASSERT_EQ(grid.Cell(ColDefects, row), "Нет") << "row " << row;
        ASSERT_EQ(grid.Cell(ColCompliance, row), "Нет") << "row " << row;
    }
}

// A diameter change reaches every row, not only those on screen.
TEST(UpdateAllRows, BringsEveryRowUpToDateAndNamesTheChangedOnes) {
    ResultsGrid grid;
    PrepareResultsGrid(grid, 1000, Defaults);
    for (int row = 1; row <= 1000; ++row) {
        // Row 500 keeps an empty pressure, so its flow stays empty and its "Нет" already fits: it
        // is the one row the updates never change.
        grid.EnterCell(ColPressure, row, row == 500 ? "" : "2");
    }
    RowRules rules = Defaults;
    // The first update writes flow and mark in each of the other 999 rows.
    EXPECT_EQ(UpdateAllRows(grid, rules).size(), 999u);

    // At 12 mm a pressure of 2 gives 2,22, below 2.5, so every row with a pressure changes both
    // its flow and its "Да".
    rules.diameter = 12;
    const std::vector<int> changed = UpdateAllRows(grid, rules);
    ASSERT_EQ(changed.size(), 999u);
    // The changed rows come back in ascending order, first row 1 and last row 1000, row 500 left
    // out.
    EXPECT_EQ(changed.front(), 1);
    EXPECT_EQ(changed.back(), 1000);
    for (int row = 1; row <= 1000; ++row) {
        ASSERT_EQ(grid.Cell(ColFlow, row), row == 500 ? "" : "2,22") << "row " << row;
        ASSERT_EQ(grid.Cell(ColCompliance, row), "Нет") << "row " << row;
    }
    // Once the rows are up to date, a further run names no row.
    EXPECT_TRUE(UpdateAllRows(grid, rules).empty());
}

TEST(ResultsGrid, NeverWrittenCellsReadEmpty) {
    ResultsGrid grid;
    // A fresh grid holds the header and one data row.
    EXPECT_EQ(grid.RowCount(), 2);
    EXPECT_EQ(grid.Cell(ColLocation, 1), "");
    // Reading never raises: a row past RowCount, the row-number column, a column past the last and
    // negative indices all read as empty, unlike writing, which raises.
    EXPECT_EQ(grid.Cell(ColLocation, 1000), "");
    EXPECT_EQ(grid.Cell(ColNumber, 1), "");
    EXPECT_EQ(grid.Cell(ColumnCount, 1), "");
    EXPECT_EQ(grid.Cell(-1, -1), "");
}

struct CellCase {
    const char* name;
    int column;
    int row;
};

class SetCellOutsideData : public testing::TestWithParam<CellCase> {};

// Writing is allowed only in data rows 1 to the last and in columns other than ColNumber, up to
// but not including ColumnCount; elsewhere both writers raise std::out_of_range and the cell stays
// unwritten.
TEST_P(SetCellOutsideData, Raises) {
    ResultsGrid grid;
    PrepareResultsGrid(grid, 3, Defaults);
    const CellCase& c = GetParam();
    EXPECT_THROW(grid.SetCell(c.column, c.row, "x"), std::out_of_range);
    EXPECT_THROW(grid.EnterCell(c.column, c.row, "x"), std::out_of_range);
    EXPECT_EQ(grid.Cell(c.column, c.row), "");
    // A cell outside the data area is never counted as holding the user's text, so it cannot make
    // preparation keep a row.
    EXPECT_FALSE(grid.HoldsUsersText(c.column, c.row, Defaults));
}

INSTANTIATE_TEST_SUITE_P(ResultsGrid, SetCellOutsideData,
                         testing::Values(CellCase{"NumberColumn", ColNumber, 1},
                                         CellCase{"PastLastColumn", ColumnCount, 1},
                                         CellCase{"NegativeColumn", -1, 1},
                                         CellCase{"HeaderRow", ColLocation, 0},
                                         CellCase{"PastLastRow", ColLocation, 4},
                                         CellCase{"NegativeRow", ColLocation, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

class UpdateRowOutsideData : public testing::TestWithParam<int> {};

TEST_P(UpdateRowOutsideData, Raises) {
    ResultsGrid grid;
    PrepareResultsGrid(grid, 3, Defaults);
    // UpdateRow takes only data rows: -1, the header row 0 and row 4 of a three-row grid each
    // raise std::out_of_range.
    EXPECT_THROW(UpdateRow(grid, GetParam(), Defaults), std::out_of_range);
}

INSTANTIATE_TEST_SUITE_P(ResultsGrid, UpdateRowOutsideData, testing::Values(-1, 0, 4));

struct JetCountCase {
    const char* name;
    // An int32 so that INT32_MAX names the largest jet count, whose rows plus the header row would
    // not fit in that type.
    std::int32_t JetCount;
};

class PrepareWithoutJets : public testing::TestWithParam<JetCountCase> {};

TEST_P(PrepareWithoutJets, RaisesAndLeavesTheGrid) {
    ResultsGrid grid;
    PrepareResultsGrid(grid, 2, Defaults);
    // Zero, negative and INT32_MAX jet counts raise std::invalid_argument before anything is
    // touched, so the grid keeps its two data rows and header.
    EXPECT_THROW(PrepareResultsGrid(grid, GetParam().JetCount, Defaults), std::invalid_argument);
    EXPECT_EQ(grid.RowCount(), 3);
}

INSTANTIATE_TEST_SUITE_P(ResultsGrid, PrepareWithoutJets,
                         testing::Values(JetCountCase{"NotDetermined", 0},
                                         JetCountCase{"Negative", -1},
                                         JetCountCase{"NoRoomForHeader", INT32_MAX}),
                         [](const auto& info) { return std::string(info.param.name); });

struct CaptionCase {
    const char* name;
    double JetFlow;
    char separator;
    const char* figure;
};

class RequiredFlow : public testing::TestWithParam<CaptionCase> {};

TEST_P(RequiredFlow, StatesTheFlowPerJet) {
    const CaptionCase& c = GetParam();
    // The flow is written with the given separator and without trailing zeros: 2.5 with ',' gives
    // "2,5", 1.5 with '.' gives "1.5" and 5.0 gives "5".
    EXPECT_EQ(RequiredFlowCaption(c.JetFlow, c.separator),
              std::string("Требуемый расход воды на внутреннее пожаротушение в пож. кранах не "
                          "менее ") +
                  c.figure + " л/с");
}

INSTANTIATE_TEST_SUITE_P(ResultsGrid, RequiredFlow,
                         testing::Values(CaptionCase{"TwoAndAHalf", 2.5, ',', "2,5"},
                                         CaptionCase{"OneAndAHalfPoint", 1.5, '.', "1.5"},
                                         CaptionCase{"Five", 5.0, ',', "5"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Litres per second in Cyrillic letters: "с" is D1 81 in UTF-8, not the Latin c.
TEST(GridHeaders, FlowHeaderEndsInCyrillicEs) {
    EXPECT_EQ(GridHeaders[ColFlow], "Расход воды, л/с");
    // Compares the last two bytes of the UTF-8 header, the encoding of one Cyrillic letter, so a
    // Latin c there would fail even where the two look alike.
    EXPECT_EQ(GridHeaders[ColFlow].substr(GridHeaders[ColFlow].size() - 2), "\xD1\x81");
}

// Whose text a cell holds: the user's when it came from the user, or when it differs from what
// the program writes there; a switch that is on makes its column the program's.
struct UsersTextCase {
    const char* name;
    int column;
    const char* text;
    bool entered; // through EnterCell, else SetCell
    bool autoFlow;
    bool autoCompliance;
    // Expected from both HoldsUsersText and RowHoldsUsersText: only one cell of row 3 is touched
    // and the rest hold the program's texts, so the row's answer equals the cell's.
    bool users;
};

class HoldsUsersTextTable : public testing::TestWithParam<UsersTextCase> {};

TEST_P(HoldsUsersTextTable, TellsTheUsersTextFromTheProgramsOwn) {
    const UsersTextCase& c = GetParam();
    ResultsGrid grid;
    // After preparing for three jets row 3 holds the program's texts: cock "3", defects "Нет" and
    // mark "Нет".
    PrepareResultsGrid(grid, 3, Defaults);
    if (c.entered)
        grid.EnterCell(c.column, 3, c.text);
    else
        grid.SetCell(c.column, 3, c.text);
    RowRules rules = Defaults;
    rules.autoFlow = c.autoFlow;
    rules.autoCompliance = c.autoCompliance;
    EXPECT_EQ(grid.HoldsUsersText(c.column, 3, rules), c.users);
    EXPECT_EQ(RowHoldsUsersText(grid, 3, rules), c.users);
    // Whoever wrote last is recorded apart from ownership: a flow typed while the flow is
    // automatic is EnteredByUser yet not the user's text.
    EXPECT_EQ(grid.EnteredByUser(c.column, 3), c.entered);
}

// A text the program would write itself counts as the program's only when the program put it
// there: "3" in row 3's cock column set by SetCell is not the user's, typed it is. "Нет" is the
// program's mark even with the mark by hand, but "Да" then is the user's; with the flow automatic
// a typed flow is still the program's.
INSTANTIATE_TEST_SUITE_P(
    ResultsGrid, HoldsUsersTextTable,
    testing::Values(
        UsersTextCase{"CockRowNumber", ColCock, "3", false, true, true, false},
        UsersTextCase{"CockOtherNumber", ColCock, "7", false, true, true, true},
        UsersTextCase{"CockEmptiedByProgram", ColCock, "", false, true, true, false},
        UsersTextCase{"CockEmptiedByUser", ColCock, "", true, true, true, true},
        UsersTextCase{"CockRowNumberTyped", ColCock, "3", true, true, true, true},
        UsersTextCase{"LocationEmpty", ColLocation, "", false, true, true, false},
        UsersTextCase{"LocationWritten", ColLocation, "подвал", false, true, true, true},
        UsersTextCase{"DefectsNone", ColDefects, "Нет", false, true, true, false},
        UsersTextCase{"DefectsNoneTyped", ColDefects, "Нет", true, true, true, true},
        UsersTextCase{"DefectsFound", ColDefects, "Подтекание", false, true, true, true},
        UsersTextCase{"DefectsEmptiedByProgram", ColDefects, "", false, true, true, false},
        UsersTextCase{"PressureWritten", ColPressure, "2,5", false, true, true, true},
        UsersTextCase{"FlowComputed", ColFlow, "2,6", false, true, true, false},
        UsersTextCase{"FlowTypedWhileAuto", ColFlow, "3", true, true, true, false},
        UsersTextCase{"FlowByHand", ColFlow, "3", false, false, true, true},
        UsersTextCase{"FlowByHandEmpty", ColFlow, "", false, false, true, false},
        UsersTextCase{"FlowByHandEmptied", ColFlow, "", true, false, true, true},
        UsersTextCase{"MarkComputed", ColCompliance, "Да", false, true, true, false},
        UsersTextCase{"MarkByHandYes", ColCompliance, "Да", false, true, false, true},
        UsersTextCase{"MarkByHandNo", ColCompliance, "Нет", false, true, false, false},
        UsersTextCase{"MarkByHandNoTyped", ColCompliance, "Нет", true, true, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ResultsGrid, TheProgramsWriteTakesTheCellFromTheUser) {
    ResultsGrid grid;
    // EnterCell marks the cell as written by the user.
    grid.EnterCell(ColFlow, 1, "3");
    EXPECT_TRUE(grid.EnteredByUser(ColFlow, 1));
    // SetCell returns false because the text stays "3", yet it still takes the cell over from the
    // user.
    EXPECT_FALSE(grid.SetCell(ColFlow, 1, "3")); // the same text, now the program's
    EXPECT_FALSE(grid.EnteredByUser(ColFlow, 1));
    // EnterCell returns true since the text changes from "3" to empty, and an emptied cell still
    // counts as the user's.
    EXPECT_TRUE(grid.EnterCell(ColFlow, 1, ""));
    EXPECT_TRUE(grid.EnteredByUser(ColFlow, 1));
    // Asking about a row past the grid or about the row-number column gives false without raising.
    EXPECT_FALSE(grid.EnteredByUser(ColFlow, 99));
    EXPECT_FALSE(grid.EnteredByUser(ColNumber, 1));
}

// What an opened or restored file brings is the user's, and a copy of the grid keeps it so;
// the marks take no part in comparing grids.
TEST(ResultsGrid, RestoredAndCopiedTextsStayTheUsers) {
    ResultsGrid grid;
    // StoreCell marks a text as the user's even when it is what the program itself writes there,
    // so a restored "1" and "Нет" count as the user's.
    grid.StoreCell(ColCock, 1, "1");
    grid.StoreCell(ColDefects, 1, "Нет");
    // StoreCell accepts row 5 of a grid with one data row, filling the store that removed rows
    // come back from.
    grid.StoreCell(ColLocation, 5, "подвал"); // a removed row
    // Storing an empty text leaves the cell not written by the user.
    grid.StoreCell(ColPressure, 1, "");
    EXPECT_TRUE(grid.HoldsUsersText(ColCock, 1, Defaults));
    EXPECT_TRUE(grid.HoldsUsersText(ColDefects, 1, Defaults));
    EXPECT_TRUE(grid.EnteredByUser(ColLocation, 5));
    EXPECT_FALSE(grid.EnteredByUser(ColPressure, 1));

    // Copying the grid carries the written-by-user marks along with the texts.
    const ResultsGrid copy = grid;
    EXPECT_TRUE(copy.EnteredByUser(ColCock, 1));
    EXPECT_TRUE(copy.EnteredByUser(ColLocation, 5));

    ResultsGrid programs;
    programs.SetCell(ColCock, 1, "1");
    programs.SetCell(ColDefects, 1, "Нет");
    programs.StoreCell(ColLocation, 5, "подвал");
    // Grids compare by text alone: the program's "1" and "Нет" equal the stored ones, and the
    // stored empty pressure equals a cell never written.
    EXPECT_EQ(programs, grid);
}

// The row count on preparation: the jet count, or one past the last present row holding the
// user's text. Removed rows do not count, whatever they hold.
struct PrepareCase {
    const char* name;
    std::function<void(ResultsGrid&)> enter; // on a grid of 4 data rows, prepared for 4 jets
    bool autoFlow;
    bool autoCompliance;
    int JetCount;
    // Expected RowCount after the second preparation, the header included.
    int rowCount;
};

class PrepareRowCount : public testing::TestWithParam<PrepareCase> {};

TEST_P(PrepareRowCount, KeepsEveryRowWithTheUsersText) {
    const PrepareCase& c = GetParam();
    RowRules rules = Defaults;
    rules.autoFlow = c.autoFlow;
    rules.autoCompliance = c.autoCompliance;
    ResultsGrid grid;
    PrepareResultsGrid(grid, 4, rules);
    // The update gives rows 1 to 4 their computed flows and marks, so only the case's own entry
    // can hold the user's text.
    UpdateAllRows(grid, rules);
    c.enter(grid);
    PrepareResultsGrid(grid, c.JetCount, rules);
    EXPECT_EQ(grid.RowCount(), c.rowCount);
}

// Entries in row 4 keep four data rows (5 with the header) and one in row 3 keeps three. Program
// texts and a computed "Да" keep nothing, but "Да" set while the mark is by hand counts as the
// user's even via SetCell, and an emptied cock number counts too. A row removed after typing does
// not count, so two jets then give 3.
INSTANTIATE_TEST_SUITE_P(
    ResultsGrid, PrepareRowCount,
    testing::Values(
        PrepareCase{"ProgramTextsOnly", [](ResultsGrid&) {}, true, true, 2, 3},
        PrepareCase{"MoreJetsThanRows", [](ResultsGrid&) {}, true, true, 6, 7},
        PrepareCase{"LocationInRowFour",
                    [](ResultsGrid& g) { g.EnterCell(ColLocation, 4, "чердак"); }, true, true, 2,
                    5},
        PrepareCase{"PressureInRowThree",
                    [](ResultsGrid& g) { g.EnterCell(ColPressure, 3, "0,7"); }, true, true, 1, 4},
        PrepareCase{"EmptiedCockNumber", [](ResultsGrid& g) { g.EnterCell(ColCock, 4, ""); }, true,
                    true, 2, 5},
        PrepareCase{"DefectsNoneAsWritten", [](ResultsGrid& g) { g.SetCell(ColDefects, 4, "Нет"); },
                    true, true, 2, 3},
        PrepareCase{"ComputedYesWhileAuto",
                    [](ResultsGrid& g) { g.SetCell(ColCompliance, 4, "Да"); }, true, true, 2, 3},
        PrepareCase{"YesByHand", [](ResultsGrid& g) { g.SetCell(ColCompliance, 4, "Да"); }, true,
                    false, 2, 5},
        PrepareCase{"FlowByHand", [](ResultsGrid& g) { g.EnterCell(ColFlow, 3, "3"); }, false, true,
                    1, 4},
        PrepareCase{"TypedTextInARemovedRow",
                    [](ResultsGrid& g) {
                        g.EnterCell(ColLocation, 4, "чердак");
                        RemoveLastRow(g);
                    },
                    true, true, 2, 3}),
    [](const auto& info) { return std::string(info.param.name); });

// The inspector's sequences, as the window runs them through the core.
class InspectorsEntries : public testing::Test {
protected:
    // Step 2 gives the requirement; forward to step 3 prepares the grid and brings it up to date.
    void ForwardToResults(const requirement::BuildingParameters& building) {
        const requirement::Requirement required =
            requirement::CalcRequirement(building, requirement::Requirement{});
        // The required flow per jet from step 2 becomes the rules' JetFlow before preparing, so
        // every mark is judged against it.
        rules_.JetFlow = required.JetFlow;
        // The jet count sizes the grid, subject to keeping rows with the user's text.
        PrepareResultsGrid(grid_, required.JetCount, rules_);
        // Brings every flow and mark up to date under the new rules, as going forward to step 3
        // does.
        UpdateAllRows(grid_, rules_);
    }
    // Each typed text is followed by an update of its row, as the window does after an edit.
    void Type(int column, int row, const std::string& text) {
        grid_.EnterCell(column, row, text);
        UpdateRow(grid_, row, rules_);
    }

    ResultsGrid grid_;
    RowRules rules_ = Defaults;
};

// A residential building of 17 floors with a long corridor needs three jets; without the
// corridor two. The third fire cock, tested at 0,7 bar, fails: going back to step 2 and
// forward again with two jets keeps it, and the conclusion keeps saying so.
TEST_F(InspectorsEntries, ARowBeyondTheJetCountStaysAndStillFails) {
    requirement::BuildingParameters building;
    building.type = requirement::BuildingType::Zhiloe;
    building.floors = 17;
    building.longCorridor = true;
    ForwardToResults(building);
    // Three jets for this building: the header and three data rows.
    ASSERT_EQ(grid_.RowCount(), 4);
    Type(ColPressure, 1, "2");
    Type(ColPressure, 2, "2,5");
    Type(ColPressure, 3, "0,7");
    // At 0,7 bar the flow is below 2.5 l/s, so the row fails.
    ASSERT_EQ(grid_.Cell(ColCompliance, 3), "Нет");
    ASSERT_NE(BuildConclusion(grid_, "ул. Ленина, 5").find("НЕ СООТВЕТСТВУЕТ"), std::string::npos);

    building.longCorridor = false;
    // Now two jets, yet row 3 holds the user's pressure, so the grid keeps four rows.
    ForwardToResults(building);
    ASSERT_EQ(grid_.RowCount(), 4);
    EXPECT_EQ(grid_.Cell(ColPressure, 3), "0,7");
    // Row 3 keeps its pressure and is recomputed to 1,51, still below 2.5, so the conclusion still
    // states non-compliance.
    EXPECT_EQ(grid_.Cell(ColFlow, 3), "1,51");
    EXPECT_EQ(grid_.Cell(ColCompliance, 3), "Нет");
    EXPECT_NE(BuildConclusion(grid_, "ул. Ленина, 5").find("НЕ СООТВЕТСТВУЕТ"), std::string::npos);
}

TEST_F(InspectorsEntries, TypedDefectsSurviveTheNextPreparation) {
    requirement::BuildingParameters building;
    building.type = requirement::BuildingType::Zhiloe;
    // Floors and the long corridor keep their default values here.
    ForwardToResults(building);
    Type(ColDefects, 1, "Подтекание");
    ForwardToResults(building);
    EXPECT_EQ(grid_.Cell(ColDefects, 1), "Подтекание");
}

TEST_F(InspectorsEntries, ARemovedAndAddedRowShowsItsDefects) {
    requirement::BuildingParameters building;
    building.type = requirement::BuildingType::Zhiloe;
    ForwardToResults(building);
    // The removal below brings RowCount back to 2, so this building gets one jet and the appended
    // row is row 2.
    AppendRow(grid_, rules_);
    Type(ColDefects, 2, "Сорвана пломба");
    // An empty cock number typed by the user counts as the user's text and must stay empty when
    // the row returns.
    Type(ColCock, 2, "");
    RemoveLastRow(grid_);
    ASSERT_EQ(grid_.RowCount(), 2);
    AppendRow(grid_, rules_);
    EXPECT_EQ(grid_.Cell(ColDefects, 2), "Сорвана пломба");
    EXPECT_EQ(grid_.Cell(ColCock, 2), ""); // emptied by the inspector, and so it stays
}

// With the compliance mark set by hand, neither preparation nor a returning row resets it.
TEST_F(InspectorsEntries, MarksSetByHandStay) {
    // The mark by hand before the first preparation, so every preparation and update runs with it
    // off.
    rules_.autoCompliance = false;
    requirement::BuildingParameters building;
    building.type = requirement::BuildingType::Zhiloe;
    ForwardToResults(building);
    AppendRow(grid_, rules_);
    // Typed while the mark is by hand, "Да" is the user's text and is not rejudged.
    Type(ColCompliance, 2, "Да");
    RemoveLastRow(grid_);
    AppendRow(grid_, rules_);
    EXPECT_EQ(grid_.Cell(ColCompliance, 2), "Да");
    ForwardToResults(building);
    // Row 2 holds the user's "Да", so preparing for one jet keeps it: header plus two data rows.
    EXPECT_EQ(grid_.RowCount(), 3);
    EXPECT_EQ(grid_.Cell(ColCompliance, 2), "Да");
}

} // namespace
} // namespace results
