// The journal at the size of a lifetime of inspections: 10 000 buildings, 100 000 inspections of
// four fire cocks each, generated once into a scratch file on disk (real fsyncs) and reused.
// Measures what the user waits for: recording one inspection (target under 10 ms), loading the
// object list for the window (the window must show in under 150 ms in all), one search
// keystroke (under 16 ms), opening the journal; and beside them the same SQL run by the sqlite3
// shell on the same file, as a process and by its own timer (sqlite_ms).
//   NAPORIS_JOURNAL_BENCH_DIR  where the scratch journal lives (default: the temporary folder)
#include "common/utf8_path.h"
#include "journal/folding.h"
#include "journal/journal.h"
#include "journal/queries.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace {

constexpr int Objects = 10'000;
constexpr int InspectionsPerObject = 10;
constexpr common::Date Today{12, 12, 2026};
// What a keystroke's search looks like: part of a street and a house number.
constexpr const char* Search = "ленина, 1";

std::filesystem::path Folder() {
    const char* dir = std::getenv("NAPORIS_JOURNAL_BENCH_DIR");
    return dir ? std::filesystem::path(dir)
               : std::filesystem::temp_directory_path() / "naporis-journal-bench";
}

std::filesystem::path File() {
    return Folder() / "journal.sqlite";
}

const char* Streets[] = {"ул. Ленина",     "пр. Гагарина", "ул. Советская", "ул. Мира",
                         "ул. Садовая",    "ул. Лесная",   "ул. Школьная",  "ул. Молодёжная",
                         "ул. Набережная", "ул. Заводская"};
const char* Localities[] = {"г. Нижний Новгород", "г. Бор", "г. Дзержинск", "г. Кстово",
                            "г. Арзамас"};

// An inspection file's text of four rows and a conclusion, the size the program writes.
std::string InspectionText(int object, int i) {
    std::ostringstream text;
    text << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<naporis-inspection version=\"1\" "
            "step=\"4\">\n  <general Data=\"2026-03-05\" Mesto=\"г. Бор\" MestoProverki=\"ул. "
            "Ленина, "
         << object
         << "\" ObjName=\"жилой дом\" NameOrg=\"ООО «Пламя»\" Pribor=\"Ствол-водомер\" "
            "/>\n  <building type=\"Zhiloe\" NumEtazh=\"17\" V=\"0\" H50=\"false\" />\n"
            "  <requirement JetCount=\"2\" JetFlow=\"2.6\" />\n  <results rows=\"4\">\n";
    for (int row = 1; row <= 4; ++row)
        text << "    <row n=\"" << row << "\" cock=\"" << row
             << "\" location=\"лестничная клетка, этаж " << row
             << "\" defects=\"Нет\" pressure=\"2,4\" flow=\"2,6" << (i + row) % 10
             << "\" compliance=\"Да\" />\n";
    text << "  </results>\n  <conclusion Memo1=\"1. На момент проверки расход воды из пожарных "
            "кранов соответствует требованиям. 2. Рекомендации: проверять не реже двух раз в "
            "год.\" />\n</naporis-inspection>\n";
    return text.str();
}

// Straight through the schema in one transaction: recording 100 000 inspections one by one,
// each with its fsync, would take minutes.
void Generate() {
    std::filesystem::create_directories(Folder());
    for (const char* suffix : {"", "-wal", "-shm"})
        std::filesystem::remove(Folder() / (std::string("journal.sqlite") + suffix));
    journal::Journal journal = journal::Journal::Open(File());
    journal::Database& db = journal.Connection();
    journal::Transaction transaction(db);
    journal::Statement object(db, "INSERT INTO objects (id, locality, address, object_name, "
                                  "folded_key, folded_search) VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    journal::Statement inspection(
        db, "INSERT INTO inspections (id, inspection_id, object_id, date, year, number, "
            "organisation, jet_count, jet_flow, tested, failing, protocol_path, inspection_text, "
            "inspection_format, recorded_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, 2, 2.6, 4, ?8, "
            "?9, ?10, 1, '2026-12-12T10:00:00Z')");
    journal::Statement cock(db, "INSERT INTO cock_results VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    std::map<int, int> numbers;
    std::int64_t id = 0;
    for (int o = 1; o <= Objects; ++o) {
        const std::string locality = Localities[o % 5];
        const std::string address = std::string(Streets[o % 10]) + ", " +
                                    std::to_string(o / 10 + 1) + " к" + std::to_string(o % 10);
        const std::string name = o % 3 ? "жилой дом" : "школа № " + std::to_string(o % 97);
        object.BindInt(1, o)
            .BindText(2, locality)
            .BindText(3, address)
            .BindText(4, name)
            .BindText(5, journal::FoldedKey(locality, address))
            .BindText(6, journal::FoldedSearchText(locality, address, name))
            .Run();
        object.Reset();
        for (int i = 0; i < InspectionsPerObject; ++i) {
            // Twice a year from 2021 on, each building on its own day.
            common::Date date{1 + o % 28, 1 + (o % 6) + 6 * (i % 2), 2021 + i / 2};
            ++id;
            const int number = ++numbers[date.year];
            inspection.BindInt(1, id)
                .BindText(2, "insp-" + std::to_string(id))
                .BindInt(3, o)
                .BindText(4, common::IsoDate(date))
                .BindInt(5, date.year)
                .BindInt(6, number)
                .BindText(7, o % 4 ? "ООО «Пламя»" : "ИП Петров")
                .BindInt(8, (o + i) % 5 == 0)
                .BindText(9, "C:\\Users\\Инспектор\\Documents\\Протоколы проверки ПК\\" +
                                 std::to_string(id) + ".docx")
                .BindText(10, InspectionText(o, i))
                .Run();
            inspection.Reset();
            for (int row = 1; row <= 4; ++row) {
                cock.BindInt(1, id)
                    .BindInt(2, row)
                    .BindText(3, std::to_string(row))
                    .BindText(4, "лестничная клетка, этаж " + std::to_string(row))
                    .BindReal(5, 2.5 + ((o + i + row) % 10) / 20.0)
                    .BindInt(6, 1)
                    .Run();
                cock.Reset();
            }
        }
    }
    journal::Statement years(db, "INSERT INTO year_numbers VALUES (?1, ?2)");
    for (const auto& [year, last] : numbers) {
        years.BindInt(1, year).BindInt(2, last).Run();
        years.Reset();
    }
    transaction.Commit();
    db.Execute("PRAGMA wal_checkpoint(TRUNCATE)");
}

// The scratch journal, generated on first use and then reused while it is complete.
void EnsureJournal() {
    static bool ready = false;
    if (ready)
        return;
    ready = true;
    if (std::filesystem::exists(File())) {
        journal::Journal journal = journal::Journal::Open(File());
        journal::Statement count(journal.Connection(), "SELECT count(*) FROM inspections");
        count.Step();
        if (journal.Objects("", false, Today).size() == Objects &&
            count.Int(0) >= Objects * InspectionsPerObject)
            return;
    }
    Generate();
}

std::string Quoted(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

// Runs SQL in the sqlite3 shell on the journal with ?1 bound; the shell's own timer in ms.
double Shell(const std::string& parameter, const char* sql) {
    const std::filesystem::path script = Folder() / "query.sql";
    std::ofstream(script) << ".parameter set ?1 '" << parameter << "'\n.timer on\n" << sql << ";\n";
    const std::filesystem::path out = Folder() / "query.out";
    const std::string command =
        "sqlite3 " + Quoted(File()) + " < " + Quoted(script) + " > " + Quoted(out);
    if (std::system(command.c_str()) != 0)
        return -1;
    std::ifstream in(out);
    std::string line;
    std::smatch match;
    double ms = -1;
    while (std::getline(in, line))
        if (std::regex_search(line, match, std::regex("Run Time: real ([0-9.]+)")))
            ms = std::stod(match[1]) * 1000;
    return ms;
}

void RecordOne(benchmark::State& state) {
    EnsureJournal();
    journal::Journal journal = journal::Journal::Open(File());
    static int next = 0;
    for (auto _ : state) {
        journal::InspectionRecord r;
        r.inspectionId = "bench-" + std::to_string(++next) + "-" + std::to_string(std::rand());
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

// The same SQL in the sqlite3 shell, a process each time: `sqlite_ms` is the query alone, by
// the shell's own timer; the case's time includes starting the shell and printing the rows.
void ShellObjectList(benchmark::State& state) {
    EnsureJournal();
    double ms = 0;
    for (auto _ : state)
        ms = Shell("", journal::ObjectListSql);
    state.counters["sqlite_ms"] = ms;
}
BENCHMARK(ShellObjectList)->Unit(benchmark::kMillisecond)->Iterations(5);

void ShellSearchKeystroke(benchmark::State& state) {
    EnsureJournal();
    double ms = 0;
    for (auto _ : state)
        ms = Shell(journal::FoldForSearch(Search), journal::ObjectListSql);
    state.counters["sqlite_ms"] = ms;
}
BENCHMARK(ShellSearchKeystroke)->Unit(benchmark::kMillisecond)->Iterations(5);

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
