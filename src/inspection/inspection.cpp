/*
 * Builds and checks the Inspection value: a fresh one for a day, a repeat carrying an earlier
 * inspection's building and grid row identities over, a comparison that ignores the wizard step,
 * and a check naming in Russian the first field the window could not show. Fresh and repeated
 * inspections both pass their grid through results::UpdateAllRows once their rows are set, so
 * derived cells come from the same rules either way. ShortestText and IsJetFlow are shared with
 * the file reading and writing code, which formats numbers and checks flows with them.
 */
#include "inspection/inspection.h"

#include "results/nozzle.h"

#include <array>
#include <charconv>
#include <cmath>
#include <random>

namespace inspection {

// 1.5, 2.5 and 5.0 are exact binary doubles, so a flow read back from its shortest text compares
// equal to them without any tolerance.
bool IsJetFlow(double flow) {
    return flow == 1.5 || flow == 2.5 || flow == 5.0;
}

// to_chars with no format gives the shortest text that reads back as the same double, so 2.5 gives
// "2.5" and 30.0 gives "30"; 64 characters hold any such output.
std::string ShortestText(double value) {
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

// Each of the 32 draws keeps four bits through % 16, so an id carries 128 random bits, written in
// lowercase.
std::string NewInspectionId() {
    static constexpr char digits[] = "0123456789abcdef";
    std::random_device random;
    std::string id;
    for (int i = 0; i < 32; ++i)
        id += digits[random() % 16];
    return id;
}

Inspection NewInspection(common::Date today) {
    Inspection inspection;
    inspection.id = NewInspectionId();
    inspection.general.date = today;
    // The grid at start: one data row, its compliance mark set by its first update.
    results::RowRules rules;
    rules.diameter = results::InitialDiameter;
    results::UpdateAllRows(inspection.grid, rules);
    return inspection;
}

Inspection RepeatOf(const Inspection& earlier, common::Date today) {
    // Starting from a fresh inspection gives a new id and leaves every field not copied below at
    // its start value: step 1, empty conclusion and basis, both Auto flags on.
    Inspection x = NewInspection(today);
    x.general = earlier.general;
    // general is copied whole, so the earlier date arrives with it and has to be set back to
    // today.
    x.general.date = today;
    x.equipmentSelected = earlier.equipmentSelected;
    x.building = earlier.building;
    x.requirement = earlier.requirement;
    x.nozzle = earlier.nozzle;
    const int rows = earlier.grid.RowCount();
    // RowCount counts the header row 0 as well, which is why the copy loop starts at row 1.
    x.grid.SetRowCount(rows);
    results::RowRules rules;
    rules.diameter = results::DiameterFromText(x.nozzle);
    for (int row = 1; row < rows; ++row) {
        // StoreEnteredCell marks the copied "№ ПК" and location as the user's, so UpdateAllRows
        // below leaves them as they are.
        x.grid.StoreEnteredCell(results::ColCock, row, earlier.grid.Cell(results::ColCock, row));
        x.grid.StoreEnteredCell(results::ColLocation, row,
                                earlier.grid.Cell(results::ColLocation, row));
        // Pressures and flows are never copied and stay empty; every row's defects start as
        // results::No.
        x.grid.SetCell(results::ColDefects, row, std::string(results::No));
    }
    // The diameter comes from the copied nozzle text, so recomputed cells use the earlier nozzle
    // rather than the initial one.
    results::UpdateAllRows(x.grid, rules);
    return x;
}

// Giving the copy b's step makes the defaulted == compare every other field, id and grid included;
// two values differing only in the shown step count as the same.
bool SameEntries(const Inspection& a, const Inspection& b) {
    Inspection left = a;
    left.step = b.step;
    return left == b;
}

std::optional<std::string> ProblemOf(const Inspection& x) {
    // The step is checked as an int so that a value outside the wizard's named steps, such as 7
    // from a file, is reported here.
    const int step = static_cast<int>(x.step);
    if (step < 1 || step > 4)
        return "шаг " + std::to_string(step) + " вне пределов 1–4";
    const common::Date& date = x.general.date;
    if (!common::IsCalendarDate(date) || date < EarliestDate || date > LatestDate)
        return "дата проверки " + std::to_string(date.day) + "." + std::to_string(date.month) +
               "." + std::to_string(date.year) + " невозможна";
    // Only item 0 of the equipment list can be selected; no selection, meaning typed text, passes.
    if (x.equipmentSelected && *x.equipmentSelected != 0)
        return "номер позиции оборудования " + std::to_string(*x.equipmentSelected) +
               " вне пределов 0–0";

    const requirement::BuildingState& b = x.building;
    // The floors are kept as typed, beyond what the rules take too: step 2 names those.
    if (!std::isfinite(b.floors.value) || b.floors.value != std::floor(b.floors.value))
        return "число этажей " + ShortestText(b.floors.value) + " не целое число";
    // For the volume only finiteness is checked; any finite value, fractional or negative, passes
    // here.
    if (!std::isfinite(b.volume.value))
        return "объём здания не является числом";
    // Degree items run 0–7 and category items 0–2; none selected means typed text and passes.
    if (b.degree.selected && (*b.degree.selected < 0 || *b.degree.selected >= 8))
        return "номер позиции степени огнестойкости " + std::to_string(*b.degree.selected) +
               " вне пределов 0–7";
    if (b.category.selected && (*b.category.selected < 0 || *b.category.selected >= 3))
        return "номер позиции категории " + std::to_string(*b.category.selected) +
               " вне пределов 0–2";

    if (x.requirement.JetCount < 0 || x.requirement.JetCount > 8)
        return "число струй " + std::to_string(x.requirement.JetCount) + " вне пределов 0–8";
    // A flow of 0 stands for one not yet determined; any other flow must be one of the three jet
    // flows.
    if (x.requirement.JetFlow != 0.0 && !IsJetFlow(x.requirement.JetFlow))
        return "расход струи " + ShortestText(x.requirement.JetFlow) +
               " л/с не из ряда 0; 1,5; 2,5; 5";
    // From step 3 on the requirement must be determined; on steps 1 and 2 an undetermined one is
    // allowed.
    if (step >= 3 && !x.requirement.Determined())
        return "шаг " + std::to_string(step) + " недостижим без определённого требуемого расхода";

    // One is subtracted for the header row: a grid of 2 rows has 1 data row.
    const int dataRows = x.grid.RowCount() - 1;
    if (dataRows < 1 || dataRows > MaxDataRows)
        return "число строк таблицы " + std::to_string(dataRows) + " вне пределов 1–" +
               std::to_string(MaxDataRows);
    // StoredRowCount can exceed RowCount when removed rows still hold text; those rows are written
    // to the file too, so they are bounded as well.
    if (x.grid.StoredRowCount() - 1 > MaxDataRows)
        return "номер строки таблицы " + std::to_string(x.grid.StoredRowCount() - 1) + " больше " +
               std::to_string(MaxDataRows);
    // Only digits, signs, comma and dot may appear: "13" passes, "13 мм" does not.
    for (const char c : x.nozzle)
        if (!((c >= '0' && c <= '9') || c == '+' || c == '-' || c == ',' || c == '.'))
            return "диаметр насадки «" + x.nozzle + "» содержит не только цифры";
    return std::nullopt;
}

} // namespace inspection
