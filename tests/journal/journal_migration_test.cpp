// Every earlier version of the journal's file opens in this program: from nothing (version 0)
// and from a committed dump of each version the program once wrote, made by that program's own
// code (NAPORIS_WRITE_JOURNAL_FIXTURE=1 writes the current version's into fixtures/).
#include "journal/journal.h"
#include "journal_fixture.h"

#include <cstdlib>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <ostream>

namespace journal {
namespace {

using namespace testing_support;
using testing::ElementsAre;

const std::filesystem::path FixtureFolder = NAPORIS_JOURNAL_FIXTURES;

TEST(JournalFromNothing, AnEmptyFileGetsTheSchema) {
    ScratchFolder folder;
    WriteBytes(folder / "j.sqlite", "");
    Journal journal = Journal::Open(folder / "j.sqlite");
    EXPECT_TRUE(journal.SetAside().empty());
    EXPECT_EQ(RawDatabase(folder / "j.sqlite").Int("PRAGMA user_version"), SchemaVersion());
}

TEST(JournalFromNothing, AnEmptyDatabaseOfVersionZeroGetsTheSchema) {
    ScratchFolder folder;
    {
        RawDatabase raw(folder / "j.sqlite");
        ASSERT_TRUE(raw.Exec("PRAGMA page_size = 1024; VACUUM"));
    }
    ASSERT_GT(std::filesystem::file_size(folder / "j.sqlite"), 0u);
    Journal journal = Journal::Open(folder / "j.sqlite");
    RecordNow(journal, Record("a", {5, 3, 2026}));
    EXPECT_EQ(RawDatabase(folder / "j.sqlite").Int("PRAGMA user_version"), SchemaVersion());
}

struct VersionCase {
    const char* name;
    int version;
    const char* dump;
    friend void PrintTo(const VersionCase& c, std::ostream* os) { *os << c.name; }
};

class FromVersion : public testing::TestWithParam<VersionCase> {};

// What every fixture holds (see WriteFixture): two buildings, three inspections in 2026, the
// numbering on.
TEST_P(FromVersion, OpensWithEverythingItHeld) {
    ScratchFolder folder;
    const std::filesystem::path file = folder / "журнал.sqlite";
    {
        RawDatabase raw(file);
        std::string error;
        ASSERT_TRUE(raw.Exec(ReadBytes(FixtureFolder / GetParam().dump), &error)) << error;
        ASSERT_EQ(raw.Int("PRAGMA user_version"), GetParam().version);
    }
    Journal journal = Journal::Open(file);
    EXPECT_EQ(RawDatabase(file).Int("PRAGMA user_version"), SchemaVersion());
    EXPECT_TRUE(journal.Numbering());
    const std::vector<ObjectSummary> objects = journal.Objects("ленина", false, {1, 1, 2027});
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(objects[0].lastDate, (common::Date{5, 9, 2026}));
    const std::vector<InspectionSummary> inspections = journal.Inspections(objects[0].id);
    ASSERT_EQ(inspections.size(), 2u);
    EXPECT_EQ(inspections[1].Number(), "1/2026");
    const std::optional<StoredInspection> stored = journal.Inspection(inspections[1].id);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->record.inspectionText, "<inspection id=\"a\"/>\n");
    EXPECT_EQ(stored->record.cocks.size(), 3u);
    EXPECT_EQ(journal.History(objects[0].id).cocks.size(), 3u);
    std::string number;
    RecordNow(journal, Record("d", {1, 12, 2026}), &number);
    EXPECT_EQ(number, "4/2026");

    // The addresses merged away are kept: a merge lasts in a file of any earlier version.
    const std::vector<ObjectSummary> all = journal.Objects("", false, {1, 1, 2027});
    ASSERT_EQ(all.size(), 2u);
    journal.MergeObjects(objects[0].id, all[0].id == objects[0].id ? all[1].id : all[0].id);
    RecordNow(journal, Record("e", {2, 12, 2026}, "пр. Мира, 10", "г. Бор"));
    EXPECT_EQ(journal.Objects("", false, {1, 1, 2027}).size(), 1u);
    EXPECT_EQ(journal.Inspections(objects[0].id).size(), 5u);
}

INSTANTIATE_TEST_SUITE_P(Journal, FromVersion,
                         testing::Values(VersionCase{"Version1", 1, "journal-v1.sql"},
                                         VersionCase{"Version2", 2, "journal-v2.sql"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Not a test: writes the current version's fixture when asked to, through the sqlite3 shell's
// .dump (which leaves out user_version: appended here).
TEST(JournalFixture, WriteWhenAsked) {
    if (!std::getenv("NAPORIS_WRITE_JOURNAL_FIXTURE"))
        GTEST_SKIP() << "NAPORIS_WRITE_JOURNAL_FIXTURE=1 writes fixtures/journal-v"
                     << SchemaVersion() << ".sql";
    ScratchFolder folder;
    const std::filesystem::path file = folder / "journal.sqlite";
    {
        Journal journal = Journal::Open(file);
        RecordNow(journal, Record("a", {5, 3, 2026}, "ул. Ленина, 5"));
        RecordNow(journal, Record("b", {5, 9, 2026}, "ул. Ленина, 5"));
        RecordNow(journal, Record("c", {6, 9, 2026}, "пр. Мира, 10", "г. Бор"));
        journal.SetNumbering(true);
    }
    const std::filesystem::path dump =
        FixtureFolder / ("journal-v" + std::to_string(SchemaVersion()) + ".sql");
    const std::string command = "sqlite3 '" + file.string() + "' .dump > '" + dump.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::ofstream(dump, std::ios::app) << "PRAGMA user_version = " << SchemaVersion() << ";\n";
}

} // namespace
} // namespace journal
