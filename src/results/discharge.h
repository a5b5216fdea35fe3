#pragma once

#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

// The nozzle discharge table and the conversions between typed numbers, flows and texts.
namespace results {

// Flow in l/s through nozzles of 4 … 18 mm at a pressure in bar.
struct DischargeRow {
    double bar;
    double r4, r6, r9, r10, r12, r13, r14, r16, r18;
};

inline constexpr std::size_t DischargeRowCount = 26;
extern const std::array<DischargeRow, DischargeRowCount> TBLbar;

// The diameters that have a column, in rising order.
inline constexpr std::array<int, 9> TableDiameters{4, 6, 9, 10, 12, 13, 14, 16, 18};

// Raised when a pressure inside the table's range meets a diameter without a column.
class NoColumnError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// Flow by straight-line interpolation in extended precision; -1 for a pressure outside
// 0.5 … 16 bar (or not a number), whatever the diameter. The table's zeros are cells without a
// value (14, 16 and 18 mm at 0.5 bar; 9 and 13 mm from 11 bar): a pressure on such a cell, or
// strictly between it and a neighbouring row, has no flow either (-1); on a row that holds a
// value the pressure gives exactly that value. Inside the range a diameter without a column
// raises NoColumnError.
double FlowFromPressure(int diameter, double pressure);

// The pressures, in bar, for which the table gives a nozzle a flow: every pressure from the
// lowest to the highest (13 mm: 0.5 … 10 bar; 18 mm: 1 … 16 bar). None for a diameter without
// a column.
struct PressureRange {
    double lowest;
    double highest;
};
std::optional<PressureRange> CoveredPressures(int diameter);

// Flow text with at most two decimals and the given separator, or "err".
std::string FormatFlow(double value, char separator);

// "," and "." become the separator; any other character but a digit gives "0".
std::string NormalizeNumber(std::string_view text, char separator);

// Converts what NormalizeNumber made: digits with at most one separator (a lone separator
// reads 0). Anything else, two separators included, fails.
std::optional<double> ConvertNumber(std::string_view text, char separator);

// A typed number that converts: digits with at most one "," or "." (which NormalizeNumber
// makes the separator), a lone separator reading 0. None for any other text, an empty one
// included, where NormalizeNumber's "0" would read as a number the user never typed.
std::optional<double> ReadNumber(std::string_view typed, char separator);

} // namespace results
