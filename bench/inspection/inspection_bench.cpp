// Saving and opening a 10 000-row inspection file, the core alone: a user must not wait.
#include "inspection/inspection_file.h"

#include <benchmark/benchmark.h>
#include <filesystem>

namespace {

// Builds an inspection at the last wizard step with `rows` result rows; each row's location
// carries its own number, so rows read back in the wrong order fail the equality check in
// OpenInspection.
inspection::Inspection Big(int rows) {
    inspection::Inspection x = inspection::NewInspection({5, 3, 2024});
    x.step = inspection::WizardStep::Conclusion;
    x.general = {
        {5, 3, 2024},           "г. Нижний Новгород",          "ул. Большая Покровская, 15",
        "жилой дом, 17 этажей", "ООО «Пожарная безопасность»", "Ствол-водомер"};
    x.building.type = requirement::BuildingType::Zhiloe;
    x.requirement = {3, 2.5};
    results::PrepareResultsGrid(x.grid, 3, {});
    // The grid's count is one more than the result rows, which are numbered from 1 as the loop
    // below fills them; for rows = 10 000, appending stops at a count of 10 001.
    while (x.grid.RowCount() - 1 < rows)
        results::AppendRow(x.grid, {});
    for (int r = 1; r <= rows; ++r) {
        x.grid.SetCell(results::ColLocation, r, "лестничная клетка, этаж " + std::to_string(r));
        x.grid.SetCell(results::ColPressure, r, "2,4");
        x.grid.SetCell(results::ColFlow, r, "2,59");
        x.grid.SetCell(results::ColCompliance, r, "Да");
    }
    x.conclusion = "1. На момент проверки расход воды соответствует требованиям.";
    return x;
}

std::filesystem::path File() {
    return std::filesystem::temp_directory_path() / "naporis-inspection-bench.naporis";
}

void SaveInspection(benchmark::State& state) {
    const inspection::Inspection x = Big(static_cast<int>(state.range(0)));
    for (auto _ : state)
        inspection::SaveInspectionFile(File(), x);
    // The size comes from the last save of the loop, read before the file is removed.
    state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(File()));
    std::filesystem::remove(File());
}
// The argument is the row count that reaches Big through state.range(0).
BENCHMARK(SaveInspection)->Arg(10'000)->Unit(benchmark::kMillisecond);

void OpenInspection(benchmark::State& state) {
    const inspection::Inspection x = Big(static_cast<int>(state.range(0)));
    // Saved once outside the timed loop, so only loading is measured; a failed or unequal read
    // ends the case with the reader's problem text.
    inspection::SaveInspectionFile(File(), x);
    for (auto _ : state) {
        const inspection::InspectionRead read = inspection::LoadInspectionFile(File());
        if (!read.inspection || !(*read.inspection == x))
            state.SkipWithError(("read back differently: " + read.problem).c_str());
    }
    std::filesystem::remove(File());
}
BENCHMARK(OpenInspection)->Arg(10'000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
