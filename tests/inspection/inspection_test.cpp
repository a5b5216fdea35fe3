// The inspection value: a repetition of an earlier inspection.
#include "inspection/inspection.h"
#include "results/conclusion.h"

#include <gtest/gtest.h>

namespace inspection {
namespace {

// Every part of the earlier inspection is set to a non-default value, so each field RepeatOf must
// keep or reset is actually tested.
TEST(RepeatOf, KeepsTheBuildingAndItsFireCocksAndClearsTheReadings) {
    Inspection earlier = NewInspection({10, 4, 2026});
    earlier.step = WizardStep::Conclusion;
    earlier.general = {{10, 4, 2026}, "г. Тула", "ул. Ленина, 5", "Школа", "ООО «ПБ»", "Ствол"};
    earlier.equipmentSelected = 0;
    earlier.building.type = requirement::BuildingType::Zhiloe;
    earlier.building.floors = {"17", 17};
    earlier.building.longCorridor = true;
    earlier.requirement = {3, 2.5};
    earlier.nozzle = "16";
    earlier.autoFlow = false;
    earlier.autoCompliance = false;
    // Three jets give three rows and AppendRow adds a fourth. Rows 1 to 4 are filled below, and
    // the grid then reports a RowCount of 5.
    results::PrepareResultsGrid(earlier.grid, 3, {});
    results::AppendRow(earlier.grid, {});
    // Each row's cock number and location differ, so a reordering of rows during the repeat would
    // fail the checks.
    for (int row = 1; row <= 4; ++row) {
        earlier.grid.EnterCell(results::ColCock, row, std::to_string(10 + row));
        earlier.grid.EnterCell(results::ColLocation, row, "этаж " + std::to_string(row));
        earlier.grid.EnterCell(results::ColDefects, row, "Подтекание");
        earlier.grid.EnterCell(results::ColPressure, row, "2,5");
        earlier.grid.EnterCell(results::ColFlow, row, "4,35");
        earlier.grid.EnterCell(results::ColCompliance, row, "Да");
    }
    earlier.conclusion = earlier.conclusionBasis = "Вывод.";

    // Judging by the checks, the repeat gets a new id, restarts at GeneralData with the new date,
    // and keeps the address, organisation, equipment, building and nozzle. It turns both automatic
    // switches back on and clears the conclusion.
    const Inspection next = RepeatOf(earlier, {12, 12, 2026});
    EXPECT_NE(next.id, earlier.id);
    EXPECT_EQ(next.step, WizardStep::GeneralData);
    EXPECT_EQ(next.general.date, (common::Date{12, 12, 2026}));
    EXPECT_EQ(next.general.address, "ул. Ленина, 5");
    EXPECT_EQ(next.general.organisation, "ООО «ПБ»");
    EXPECT_EQ(next.equipmentSelected, 0);
    EXPECT_TRUE(next.building == earlier.building);
    EXPECT_EQ(next.nozzle, "16");
    EXPECT_TRUE(next.autoFlow);
    EXPECT_TRUE(next.autoCompliance);
    EXPECT_EQ(next.conclusion, "");
    EXPECT_EQ(next.conclusionBasis, "");
    // Cock numbers and locations carry over. Defects and compliance come back as "Нет" rather than
    // empty, while pressure and flow are blank.
    ASSERT_EQ(next.grid.RowCount(), 5);
    for (int row = 1; row <= 4; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(next.grid.Cell(results::ColCock, row), std::to_string(10 + row));
        EXPECT_EQ(next.grid.Cell(results::ColLocation, row), "этаж " + std::to_string(row));
        EXPECT_EQ(next.grid.Cell(results::ColDefects, row), "Нет");
        EXPECT_EQ(next.grid.Cell(results::ColPressure, row), "");
        EXPECT_EQ(next.grid.Cell(results::ColFlow, row), "");
        EXPECT_EQ(next.grid.Cell(results::ColCompliance, row), "Нет");
    }
    // The numbers count as typed: preparing the grid for fewer jets keeps every row, renumbers
    // none.
    Inspection prepared = next;
    // Two jets are fewer than the four rows present. The repeated cock numbers count as typed, so
    // no row is dropped or renumbered.
    results::PrepareResultsGrid(prepared.grid, 2, {});
    EXPECT_EQ(prepared.grid.RowCount(), 5);
    EXPECT_EQ(prepared.grid.Cell(results::ColCock, 1), "11");
    // A fresh repeat has no problem to report, even though its readings are empty.
    EXPECT_EQ(ProblemOf(next), std::nullopt);
}

} // namespace
} // namespace inspection
