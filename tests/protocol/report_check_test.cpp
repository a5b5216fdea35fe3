// The check before "Отчет" writes: each case starts from three tested fire cocks that pass and
// changes what the inspector could have left wrong.
#include "protocol/report_check.h"
#include "results/conclusion.h"

#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace protocol {
namespace {

using results::ColCompliance;
using results::ColFlow;
using results::ColLocation;
using results::ColPressure;

// The address every case starts with; EditedConclusionAddressChanged replaces it to make a
// hand-edited conclusion stale.
constexpr std::string_view Address = "ул. Ленина, 5";

// What the window holds when the check runs.
struct Inspection {
    // The results table the check walks row by row, with flows already derived from the pressures.
    results::ResultsGrid grid;
    // Rules, nozzle, address and both conclusion texts, as step 4 would pass them to the check.
    ReportInputs inputs;

    // The baseline has three rows, each with a location and pressure "2", under diameter 13 and a
    // comma separator. EverythingTested proves this start raises no line, so each other case sees
    // only what its change adds.
    Inspection() {
        inputs.rules = {13, true, true, 2.5, ','};
        inputs.nozzle = "13";
        inputs.address = Address;
        // The grid is prepared for three rows before any cell is entered; rows are numbered from
        // 1.
        results::PrepareResultsGrid(grid, 3, inputs.rules);
        for (int row = 1; row <= 3; ++row) {
            grid.EnterCell(ColLocation, row, "этаж " + std::to_string(row));
            grid.EnterCell(ColPressure, row, "2");
        }
        // Update comes before Compose so the conclusion is built from rows whose flows are already
        // derived.
        Update();
        Compose();
    }
    // Recomputes every row under the current rules; a case that changes the diameter needs it so
    // the flows follow the new table.
    void Update() { results::UpdateAllRows(grid, inputs.rules); }
    // The conclusion composed on the move to step 4, as the memo shows it.
    void Compose() {
        // Basis and conclusion start equal. A case that appends to the conclusion makes them
        // differ, and the check treats that difference as a hand edit.
        inputs.conclusionBasis = results::BuildConclusion(grid, inputs.address);
        inputs.conclusion = inputs.conclusionBasis;
    }
    // Updates only the edited row and does not recompose, so the conclusion basis keeps the older
    // table; the stale-conclusion cases depend on this.
    void Type(int column, int row, const std::string& text) {
        grid.EnterCell(column, row, text);
        results::UpdateRow(grid, row, inputs.rules);
    }
};

// A row line reduced to row, column and text so whole lists can be compared; PrintTo makes a
// mismatch readable.
struct ExpectedRow {
    int row;
    int column;
    std::string line;
    friend bool operator==(const ExpectedRow&, const ExpectedRow&) = default;
    friend void PrintTo(const ExpectedRow& r, std::ostream* os) {
        *os << r.row << "," << r.column << " " << r.line;
    }
};

// The same for lines about the inspection as a whole; the place prints as its integer value.
struct ExpectedInspection {
    InspectionPlace place;
    std::string line;
    friend bool operator==(const ExpectedInspection&, const ExpectedInspection&) = default;
    friend void PrintTo(const ExpectedInspection& p, std::ostream* os) {
        *os << static_cast<int>(p.place) << " " << p.line;
    }
};

// The name also becomes the generated test name; change is applied to a fresh Inspection, and both
// lists are expected in order.
struct CheckCase {
    const char* name;
    std::function<void(Inspection&)> change;
    std::vector<ExpectedInspection> inspection;
    std::vector<ExpectedRow> rows;
};

class ReportCheckTable : public testing::TestWithParam<CheckCase> {};

TEST_P(ReportCheckTable, ListsWhatWouldBeWrongInTheProtocol) {
    const CheckCase& c = GetParam();
    // A fresh Inspection per case, so no change leaks into another case.
    Inspection x;
    c.change(x);
    const ReportCheck check = CheckReport(x.grid, x.inputs);

    std::vector<ExpectedInspection> inspection;
    for (const InspectionProblem& p : check.inspection)
        inspection.push_back({p.place, p.line});
    std::vector<ExpectedRow> rows;
    for (const RowProblems& r : check.rows) {
        rows.push_back({r.row, r.column, r.line});
        // Each row entry must carry a problem, and its column is that of its first problem. In
        // EveryProblemOfARowInColumnOrder, location comes before pressure, so the entry points at
        // ColLocation.
        ASSERT_FALSE(r.problems.empty());
        EXPECT_EQ(r.column, r.problems.front().column);
    }
    // ElementsAreArray checks order as well as content.
    EXPECT_THAT(inspection, testing::ElementsAreArray(c.inspection));
    EXPECT_THAT(rows, testing::ElementsAreArray(c.rows));
    // Passed must hold exactly when both lists are empty.
    EXPECT_EQ(check.Passed(), c.inspection.empty() && c.rows.empty());
}

// The tail shared by every diameter line, so the cases state only the typed nozzle text.
const std::string Diameters = "4, 6, 9, 10, 12, 13, 14, 16 или 18 мм.";

INSTANTIATE_TEST_SUITE_P(
    Protocol, ReportCheckTable,
    testing::Values(
        CheckCase{"EverythingTested", [](Inspection&) {}, {}, {}},
        CheckCase{"PressureNoNumber",
                  [](Inspection& x) { x.Type(ColPressure, 2, "2,5а"); },
                  {},
                  {{2, ColPressure, "Строка 2 (ПК № 2): давление «2,5а» не число."}}},
        CheckCase{"PressureTwoSeparators",
                  [](Inspection& x) { x.Type(ColPressure, 1, "1.2.3"); },
                  {},
                  {{1, ColPressure, "Строка 1 (ПК № 1): давление «1.2.3» не число."}}},
        CheckCase{"PressureWithoutFlowAt13",
                  [](Inspection& x) { x.Type(ColPressure, 3, "11"); },
                  {},
                  {{3, ColPressure,
                    "Строка 3 (ПК № 3): при давлении «11» бар расхода нет: для насадки 13 мм "
                    "таблица даёт расход от 0,5 до 10 бар."}}},
        CheckCase{"PressureWithoutFlowAt18",
                  [](Inspection& x) {
                      // Moving to 18 mm: Update rederives the flows and Compose rebuilds the
                      // conclusion, so the only line left is the pressure. The 18 mm table runs
                      // from 1 to 16 bar, so 0.75 falls below it.
                      x.inputs.rules.diameter = 18;
                      x.inputs.nozzle = "18";
                      x.Update();
                      x.Compose();
                      x.Type(ColPressure, 1, "0.75");
                  },
                  {},
                  {{1, ColPressure,
                    "Строка 1 (ПК № 1): при давлении «0.75» бар расхода нет: для насадки 18 мм "
                    "таблица даёт расход от 1 до 16 бар."}}},
        CheckCase{"PointLocale",
                  [](Inspection& x) {
                      // With '.' as separator the range prints as 0.5, and 30 lies above the 13 mm
                      // upper bound of 10.
                      x.inputs.rules.separator = '.';
                      x.Type(ColPressure, 2, "30");
                  },
                  {},
                  {{2, ColPressure,
                    "Строка 2 (ПК № 2): при давлении «30» бар расхода нет: для насадки 13 мм "
                    "таблица даёт расход от 0.5 до 10 бар."}}},
        CheckCase{
            "NotTested",
            [](Inspection& x) { x.Type(ColPressure, 2, ""); },
            {},
            {{2, ColPressure, "Строка 2 (ПК № 2): не проверен: нет ни давления, ни расхода."}}},
        CheckCase{"FlowTypedByHandCountsAsTested",
                  [](Inspection& x) {
                      // With autoFlow off the flow column is read as typed, and a typed flow alone
                      // counts the cock as tested.
                      x.inputs.rules.autoFlow = false;
                      x.Type(ColPressure, 2, "");
                      x.Type(ColFlow, 2, "2,7");
                  },
                  {},
                  {}},
        CheckCase{
            "NeitherTypedByHand",
            [](Inspection& x) {
                x.inputs.rules.autoFlow = false;
                x.Type(ColPressure, 2, "");
                x.Type(ColFlow, 2, "");
            },
            {},
            {{2, ColPressure, "Строка 2 (ПК № 2): не проверен: нет ни давления, ни расхода."}}},
        CheckCase{"FlowByHandNoNumber",
                  [](Inspection& x) {
                      // A hand-typed "err" is reported in the flow column.
                      x.inputs.rules.autoFlow = false;
                      x.Type(ColFlow, 1, "err");
                  },
                  {},
                  {{1, ColFlow, "Строка 1 (ПК № 1): расход «err» не число."}}},
        CheckCase{"FlowByHandMissingBesideAPressure",
                  [](Inspection& x) {
                      // Row 3 keeps its pressure "2", but with autoFlow off the flow must be
                      // typed, so an empty flow is reported.
                      x.inputs.rules.autoFlow = false;
                      x.Type(ColFlow, 3, "");
                  },
                  {},
                  {{3, ColFlow, "Строка 3 (ПК № 3): расход не введён."}}},
        // The pressure is not read while the flow is typed by hand.
        CheckCase{"PressureNotReadWhileFlowByHand",
                  [](Inspection& x) {
                      x.inputs.rules.autoFlow = false;
                      x.Type(ColPressure, 1, "abc");
                  },
                  {},
                  {}},
        CheckCase{"BlankLocationOfAFailingCock",
                  [](Inspection& x) {
                      // A location of only whitespace counts as blank. Pressure "1" makes this the
                      // failing cock the case name describes, and Compose keeps the conclusion in
                      // step with the table.
                      x.Type(ColLocation, 2, " \t");
                      x.Type(ColPressure, 2, "1");
                      x.Compose();
                  },
                  {},
                  {{2, ColLocation, "Строка 2 (ПК № 2): не указано место расположения."}}},
        CheckCase{"BlankLocationOfAPassingCock",
                  [](Inspection& x) {
                      // A blank location is reported only for a failing cock; this one keeps its
                      // passing pressure.
                      x.Type(ColLocation, 2, "");
                      x.Compose();
                  },
                  {},
                  {}},
        CheckCase{"EveryProblemOfARowInColumnOrder",
                  [](Inspection& x) {
                      // The typed cock number replaces the row number inside the parentheses, and
                      // both problems of the row join in one line with "; ".
                      x.Type(results::ColCock, 3, "ПК-17");
                      x.Type(ColPressure, 3, "abc");
                      x.Type(ColLocation, 3, "");
                  },
                  {},
                  {{3, ColLocation,
                    "Строка 3 (ПК № ПК-17): не указано место расположения; давление «abc» не "
                    "число."}}},
        CheckCase{"RowWithoutNumber",
                  [](Inspection& x) {
                      // A cock number of only a space drops the parenthesised part, leaving
                      // "Строка 1:".
                      x.Type(results::ColCock, 1, " ");
                      x.Type(ColPressure, 1, "x");
                  },
                  {},
                  {{1, ColPressure, "Строка 1: давление «x» не число."}}},
        CheckCase{"DiameterTextNotInTheTable",
                  [](Inspection& x) { x.inputs.nozzle = "013"; },
                  {{InspectionPlace::Diameter,
                    "Диаметр насадки «013» не из таблицы расхода: " + Diameters}},
                  {}},
        // Without a table diameter every flow is "err": the diameter is named once.
        CheckCase{
            "NoDiameterNamedOnce",
            [](Inspection& x) {
                // No table diameter and an empty nozzle: the diameter is reported once as an
                // inspection line, and only row 2 gets a row line, for its non-numeric pressure.
                x.inputs.nozzle = "";
                x.inputs.rules.diameter = std::nullopt;
                x.Update();
                x.Type(ColPressure, 2, "abc");
            },
            {{InspectionPlace::Diameter, "Диаметр насадки «» не из таблицы расхода: " + Diameters}},
            {{2, ColPressure, "Строка 2 (ПК № 2): давление «abc» не число."}}},
        CheckCase{"EditedConclusionGoneStale",
                  [](Inspection& x) {
                      // The appended text makes the conclusion differ from its basis, and pressure
                      // "1" on row 1 changes the table after the basis was built, so the stale
                      // line appears.
                      x.inputs.conclusion += "\n2. Заменить рукав.";
                      x.Type(ColPressure, 1, "1");
                  },
                  {{InspectionPlace::Conclusion,
                    "Выводы изменены вручную, а таблица результатов или адрес с тех пор "
                    "изменились: выводы могут им не соответствовать."}},
                  {}},
        CheckCase{"EditedConclusionAddressChanged",
                  [](Inspection& x) {
                      // Only the address changes, and that is enough to make the edited conclusion
                      // stale.
                      x.inputs.conclusion += " Рукава заменить.";
                      x.inputs.address = "ул. Ленина, 7";
                  },
                  {{InspectionPlace::Conclusion,
                    "Выводы изменены вручную, а таблица результатов или адрес с тех пор "
                    "изменились: выводы могут им не соответствовать."}},
                  {}},
        CheckCase{"EditedConclusionStillFresh",
                  [](Inspection& x) {
                      // The edit alone raises nothing while the table would still give the same
                      // conclusion.
                      x.inputs.conclusion += " Рукава заменить.";
                      x.Type(ColPressure, 1, "2,5"); // still "Да": the conclusion is the same
                  },
                  {},
                  {}},
        CheckCase{"UneditedConclusionGoneStale",
                  [](Inspection& x) { x.Type(ColPressure, 1, "1"); },
                  {},
                  {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The window's list: the inspection's lines first, then a line per row in row order.
TEST(ReportCheck, TheListHasALinePerProblemRow) {
    Inspection x;
    // "7" is not in the diameter list, but rules.diameter stays 13, so row 1's message still
    // quotes the 13 mm range.
    x.inputs.nozzle = "7";
    // Row 3 is emptied before row 1 is edited, yet the text lists row 1 first, because rows follow
    // row order, not the order of edits.
    x.Type(ColPressure, 3, "");
    x.Type(ColPressure, 1, "17");
    const ReportCheck check = CheckReport(x.grid, x.inputs);
    // The text joins the inspection line and then the row lines with "\n", with no newline after
    // the last line.
    EXPECT_EQ(check.text, "Диаметр насадки «7» не из таблицы расхода: " + Diameters +
                              "\n"
                              "Строка 1 (ПК № 1): при давлении «17» бар расхода нет: для насадки "
                              "13 мм таблица даёт расход от 0,5 до 10 бар.\n"
                              "Строка 3 (ПК № 3): не проверен: нет ни давления, ни расхода.");
    // Two fresh baseline Inspections give empty text, so a passing check leaves the window's list
    // blank.
    EXPECT_TRUE(CheckReport(Inspection().grid, Inspection().inputs).text.empty());
}

} // namespace
} // namespace protocol
