// The journal at the size of a lifetime of inspections (generated_journal.h): 10 000
// buildings, 100 000 inspections of four fire cocks each. Measures what the user waits for:
// recording one inspection (target under 10 ms), loading the object list for the window (the
// window must show in under 150 ms in all), one search keystroke (under 16 ms), opening the
// journal. The same SQL in the sqlite3 shell, the reference, runs once, in
// journal_window_bench.cpp beside the window's figures; bench/journal/run runs both.
//   NAPORIS_JOURNAL_BENCH_DIR  where the scratch journal lives (default: the temporary folder)
#include "generated_journal.h"

#include <benchmark/benchmark.h>

namespace {

using namespace generated_journal;

// Into a copy of the generated journal: recording into the shared one would grow it at every
// run, and later runs would measure a larger file.
void RecordOne(benchmark::State& state) {
    const std::filesystem::path copy = ScratchCopy();
    journal::Journal journal = journal::Journal::Open(copy);
    int next = 0;
    for (auto _ : state) {
        journal::InspectionRecord r;
        r.inspectionId = "bench-" + std::to_string(++next);
        r.date = Today;
        // Buildings of the generated journal, so that the list keeps its size.
        r.locality = "г. Нижний Новгород";
        r.address = "ул. Ленина, " + std::to_string(next % 50 + 2) + " к0";
        r.objectName = "жилой дом";
        r.organisation = "ООО «Пламя»";
        r.jetCount = 2;
        r.jetFlow = 2.6;
        for (int row = 1; row <= 4; ++row)
            r.cocks.push_back({std::to_string(row), "этаж " + std::to_string(row), 2.6, true});
        r.tested = 4;
        r.inspectionText = InspectionText(next, 0);
        r.inspectionFormat = 1;
        journal::Recording recording = journal.BeginRecording(r);
        recording.Commit("/протоколы/" + recording.Number() + ".docx");
    }
}
BENCHMARK(RecordOne)->Unit(benchmark::kMillisecond)->Iterations(100);

// What the program pays once at its start, not at each showing of the window.
void OpenJournal(benchmark::State& state) {
    EnsureJournal();
    for (auto _ : state)
        benchmark::DoNotOptimize(journal::Journal::Open(File()));
    state.counters["MiB"] = static_cast<double>(std::filesystem::file_size(File())) / (1 << 20);
}
BENCHMARK(OpenJournal)->Unit(benchmark::kMillisecond);

void ObjectList(benchmark::State& state) {
    EnsureJournal();
    journal::Journal journal = journal::Journal::Open(File());
    const bool onlyDue = state.range(0) != 0;
    std::size_t rows = 0;
    for (auto _ : state)
        rows = journal.Objects("", onlyDue, Today).size();
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(ObjectList)->Arg(0)->Arg(1)->ArgName("onlyDue")->Unit(benchmark::kMillisecond);

void SearchKeystroke(benchmark::State& state) {
    EnsureJournal();
    journal::Journal journal = journal::Journal::Open(File());
    std::size_t rows = 0;
    for (auto _ : state)
        rows = journal.Objects(Search, false, Today).size();
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(SearchKeystroke)->Unit(benchmark::kMillisecond);

void InspectionsAndHistory(benchmark::State& state) {
    EnsureJournal();
    journal::Journal journal = journal::Journal::Open(File());
    for (auto _ : state) {
        benchmark::DoNotOptimize(journal.Inspections(journal::ObjectId{5000}));
        benchmark::DoNotOptimize(journal.History(journal::ObjectId{5000}));
    }
}
BENCHMARK(InspectionsAndHistory)->Unit(benchmark::kMillisecond);

// Not a time: the file's size per inspection recorded.
void SizePerInspection(benchmark::State& state) {
    EnsureJournal();
    journal::Journal journal = journal::Journal::Open(File());
    journal::Statement count(journal.Connection(), "SELECT count(*) FROM inspections");
    count.Step();
    const double inspections = static_cast<double>(count.Int(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(inspections);
    state.counters["inspections"] = inspections;
    state.counters["bytes_per_inspection"] =
        static_cast<double>(std::filesystem::file_size(File())) / inspections;
}
BENCHMARK(SizePerInspection)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
