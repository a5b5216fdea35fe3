#pragma once

#include "results/results_grid.h"

#include <string>
#include <string_view>
#include <vector>

// What "Отчет" looks at before it writes the protocol: every result row and the inspection as a
// whole, for anything that would put a wrong or empty statement into the protocol. Each problem
// is said in plain Russian with the place where the inspector puts it right.
namespace protocol {

// The window that lists the problems: its opening line and its two buttons, the first the
// default.
inline constexpr std::string_view ReportCheckIntro =
    "В протокол попадут неверные или пустые сведения:";
inline constexpr std::string_view ReturnToFixCaption = "Вернуться к исправлению";
inline constexpr std::string_view WriteAsItIsCaption = "Записать как есть";

// What the check reads besides the grid, as the window holds it.
struct ReportInputs {
    results::RowRules rules;     // the switches, the diameter, the separator, JetFlow
    std::string nozzle;          // the nozzle diameter field's text, as the protocol prints it
    std::string address;         // MestoProverki, which the conclusion names
    std::string conclusion;      // Memo1
    std::string conclusionBasis; // the conclusion as last composed
};

// One problem of a row and the cell that shows it.
struct CellProblem {
    int column;
    std::string text; // "давление «abc» не число"
};

// The problems of one data row, in the order of their columns.
struct RowProblems {
    int row;
    int column; // the cell to take the inspector to: the first problem's
    std::vector<CellProblem> problems;
    std::string line; // "Строка 3 (ПК № 3): давление «abc» не число; не указано место …"
};

// Where a problem of the whole inspection is put right.
enum class InspectionPlace { Diameter, Conclusion };

struct InspectionProblem {
    InspectionPlace place;
    std::string line;
};

struct ReportCheck {
    std::vector<InspectionProblem> inspection;
    std::vector<RowProblems> rows;
    std::string text; // the window's list: the inspection's lines, then the rows', one a line

    bool Passed() const { return inspection.empty() && rows.empty(); }
};

// Checks rows 1 … RowCount()-1 of the grid and the inspection:
// - with the flow computed (autoFlow on), a pressure that is no number, or one the table has no
//   flow at for this nozzle (saying which pressures it covers);
// - a fire cock not tested: neither pressure nor flow (a flow typed by hand counts as a test);
// - with the flow typed by hand (autoFlow off), a flow that is no number, or none beside a
//   pressure;
// - a row not marked "Да" whose location is blank (the conclusion names that fire cock by its
//   number alone);
// - a nozzle diameter text that is none of the table's diameters;
// - a conclusion edited by hand that composing now would change (the grid or the address
//   changed since it was composed).
ReportCheck CheckReport(const results::ResultsGrid& grid, const ReportInputs& inputs);

} // namespace protocol
