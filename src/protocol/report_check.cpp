/*
 * Checks the inputs and the result grid before a report and gathers every problem as lines of
 * text. The nozzle diameter and a stale hand-edited conclusion give inspection problems. Each grid
 * row from 1 on is passed through ProblemsOfRow, and RowLine turns the row's problems into one
 * line. CheckReport then joins the inspection lines and the row lines, in that order, into a
 * single text.
 */
#include "protocol/report_check.h"

#include "common/utf8.h"
#include "protocol/protocol.h"
#include "results/conclusion.h"
#include "results/discharge.h"

#include <algorithm>
#include <optional>

namespace protocol {
namespace {

// A cell's text as typed, shortened: a pasted page would make the line unreadable.
std::string Quoted(std::string_view text) {
    return "«" + common::Shortened(text, 40) + "»";
}

// With diameters A, B and C this gives "A, B или C мм"; with only A it gives "A мм".
std::string TableDiametersText() {
    std::string text;
    for (std::size_t i = 0; i < results::TableDiameters.size(); ++i) {
        // Only the last diameter is joined with " или "; the earlier ones are joined with ", ".
        if (i > 0)
            text += i + 1 == results::TableDiameters.size() ? " или " : ", ";
        text += std::to_string(results::TableDiameters[i]);
    }
    return text + " мм";
}

// This is an exact match with each diameter's decimal text, so a padded form such as " 13" or
// "013" does not count.
bool IsTableDiameterText(std::string_view text) {
    return std::any_of(results::TableDiameters.begin(), results::TableDiameters.end(),
                       [&](int diameter) { return text == std::to_string(diameter); });
}

// The pressure of a row whose flow is computed: none when it is fine or missing.
std::optional<std::string> PressureProblem(const std::string& pressure,
                                           const results::RowRules& rules) {
    if (pressure.empty())
        return std::nullopt;
    const std::optional<double> bar = results::ReadNumber(pressure, rules.separator);
    if (!bar)
        return "давление " + Quoted(pressure) + " не число";
    // Without a table diameter no row has a flow: the diameter is named once, for all of them.
    if (!rules.diameter || !results::CoveredPressures(*rules.diameter))
        return std::nullopt;
    // FlowFromPressure gives -1 when the table has no flow for this pressure, and any other value
    // means it has one.
    if (results::FlowFromPressure(*rules.diameter, *bar) != -1)
        return std::nullopt;
    // The range's existence was checked just above, so this gives the bounds of the pressures the
    // table covers.
    const results::PressureRange range = *results::CoveredPressures(*rules.diameter);
    return "при давлении " + Quoted(pressure) + " бар расхода нет: для насадки " +
           std::to_string(*rules.diameter) + " мм таблица даёт расход от " +
           FormatGeneral(range.lowest, rules.separator) + " до " +
           FormatGeneral(range.highest, rules.separator) + " бар";
}

std::vector<CellProblem> ProblemsOfRow(const results::ResultsGrid& grid, int row,
                                       const results::RowRules& rules) {
    using namespace results;
    std::vector<CellProblem> problems;
    const std::string& pressure = grid.Cell(ColPressure, row);
    const std::string& flow = grid.Cell(ColFlow, row);

    // A missing location is reported only for a row whose compliance cell is not Yes.
    if (grid.Cell(ColCompliance, row) != Yes && IsBlank(grid.Cell(ColLocation, row)))
        problems.push_back({ColLocation, "не указано место расположения"});
    if (rules.autoFlow) {
        if (const auto problem = PressureProblem(pressure, rules))
            problems.push_back({ColPressure, *problem});
    }
    // With the flow computed, an empty pressure leaves the flow empty too.
    const bool flowGiven = rules.autoFlow ? !pressure.empty() : !flow.empty();
    // When the flow is computed, an empty pressure always reaches this branch, because flowGiven
    // then depends on the pressure alone.
    if (pressure.empty() && !flowGiven)
        problems.push_back({ColPressure, "не проверен: нет ни давления, ни расхода"});
    // This check and the next apply only to a flow that is typed by hand.
    if (!rules.autoFlow && !pressure.empty() && flow.empty())
        problems.push_back({ColFlow, "расход не введён"});
    if (!rules.autoFlow && !flow.empty() && !ReadNumber(flow, rules.separator))
        problems.push_back({ColFlow, "расход " + Quoted(flow) + " не число"});
    return problems;
}

std::string RowLine(const results::ResultsGrid& grid, int row,
                    const std::vector<CellProblem>& problems) {
    std::string line = "Строка " + std::to_string(row);
    // The cock number is trimmed, so a blank one adds no "(ПК № …)" part.
    const std::string_view number = results::TrimBlanks(grid.Cell(results::ColCock, row));
    if (!number.empty())
        line += " (ПК № " + std::string(number) + ")";
    line += ": ";
    for (std::size_t i = 0; i < problems.size(); ++i) {
        if (i > 0)
            line += "; ";
        line += problems[i].text;
    }
    // For example, "Строка 3 (ПК № 12): расход не введён."
    return line + ".";
}

} // namespace

ReportCheck CheckReport(const results::ResultsGrid& grid, const ReportInputs& inputs) {
    ReportCheck check;
    // inputs.nozzle is compared untrimmed against the table diameters.
    if (!IsTableDiameterText(inputs.nozzle))
        check.inspection.push_back({InspectionPlace::Diameter,
                                    "Диаметр насадки " + Quoted(inputs.nozzle) +
                                        " не из таблицы расхода: " + TableDiametersText() + "."});
    // A warning needs both conditions: the conclusion was edited by hand, and the grid or the
    // address changed since its basis.
    if (results::ConclusionEdited(inputs.conclusion, inputs.conclusionBasis) &&
        results::ConclusionStale(grid, inputs.address, inputs.conclusionBasis))
        check.inspection.push_back(
            {InspectionPlace::Conclusion,
             "Выводы изменены вручную, а таблица результатов или адрес с тех пор изменились: "
             "выводы могут им не соответствовать."});

    // Rows start at 1, as in ResultRows, so grid row 0 is never checked.
    for (int row = 1; row < grid.RowCount(); ++row) {
        std::vector<CellProblem> problems = ProblemsOfRow(grid, row, inputs.rules);
        if (problems.empty())
            continue;
        // The sort is stable, so problems in the same column keep the order in which they were
        // found.
        std::stable_sort(
            problems.begin(), problems.end(),
            [](const CellProblem& a, const CellProblem& b) { return a.column < b.column; });
        // After sorting, the front problem's column is the leftmost column that has a problem.
        RowProblems found{row, problems.front().column, std::move(problems), {}};
        found.line = RowLine(grid, row, found.problems);
        check.rows.push_back(std::move(found));
    }

    for (const InspectionProblem& problem : check.inspection)
        check.text += problem.line + "\n";
    for (const RowProblems& row : check.rows)
        check.text += row.line + "\n";
    // This drops the final "\n"; with no problems the text stays empty.
    if (!check.text.empty())
        check.text.pop_back();
    return check;
}

} // namespace protocol
