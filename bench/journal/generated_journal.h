#pragma once

// The journal at the size of a lifetime of inspections, shared by the journal's benchmarks:
// 10 000 buildings, 100 000 inspections of four fire cocks each, generated once into a scratch
// file on disk (real fsyncs) and reused while it is complete; and the sqlite3 shell that runs
// the same SQL on the same file as the reference.
//   NAPORIS_JOURNAL_BENCH_DIR  where the scratch journal lives (default: the temporary folder)
#include "common/utf8_path.h"
#include "journal/folding.h"
#include "journal/journal.h"
#include "journal/queries.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

namespace generated_journal {

constexpr int Objects = 10'000;
constexpr int InspectionsPerObject = 10;
constexpr common::Date Today{12, 12, 2026};
// What a keystroke's search looks like: part of a street and a house number.
constexpr const char* Search = "ленина, 1";

inline std::filesystem::path Folder() {
    const char* dir = std::getenv("NAPORIS_JOURNAL_BENCH_DIR");
    return dir ? std::filesystem::path(dir)
               : std::filesystem::temp_directory_path() / "naporis-journal-bench";
}

inline std::filesystem::path File() {
    return Folder() / "journal.sqlite";
}

inline const char* Streets[] = {"ул. Ленина",     "пр. Гагарина", "ул. Советская", "ул. Мира",
                                "ул. Садовая",    "ул. Лесная",   "ул. Школьная",  "ул. Молодёжная",
                                "ул. Набережная", "ул. Заводская"};
inline const char* Localities[] = {"г. Нижний Новгород", "г. Бор", "г. Дзержинск", "г. Кстово",
                                   "г. Арзамас"};

// An inspection file's text of four rows and a conclusion, the size the program writes.
inline std::string InspectionText(int object, int i) {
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
inline void Generate() {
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
inline void EnsureJournal() {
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

// A copy of the generated journal, made afresh for each run of a case that records: what it
// adds stays out of the shared journal, so that every run measures the same file.
inline std::filesystem::path ScratchCopy() {
    EnsureJournal();
    const std::filesystem::path copy = Folder() / "recording.sqlite";
    for (const char* suffix : {"", "-wal", "-shm"})
        std::filesystem::remove(Folder() / (std::string("recording.sqlite") + suffix));
    std::filesystem::copy_file(File(), copy);
    return copy;
}

inline std::string Quoted(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

// Runs SQL in the sqlite3 shell on the journal with ?1 bound; the shell's own timer in ms.
inline double Shell(const std::string& parameter, const char* sql) {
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

} // namespace generated_journal
