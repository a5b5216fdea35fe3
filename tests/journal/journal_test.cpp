// The journal against a real SQLite file: what is recorded, numbered, listed and found.
#include "journal/folding.h"
#include "journal/journal.h"
#include "journal/journal_error.h"
#include "journal_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <ostream>

namespace journal {
namespace {

using namespace testing_support;
using testing::ElementsAre;

std::string QueryJournalMode(Journal& journal) {
    Statement mode(journal.Connection(), "PRAGMA journal_mode");
    return mode.Step() ? mode.Text(0) : std::string();
}

// Each test gets a new scratch folder and a journal opened at a Cyrillic file name in it. The
// members are initialised in declaration order, so the folder exists before the path is built and
// the path exists before the journal is opened; reordering them would break that.
class JournalTest : public testing::Test {
protected:
    ScratchFolder folder;
    std::filesystem::path file = folder / "журнал.sqlite";
    Journal journal = Journal::Open(file);

    // Collects the protocol numbers, such as "1/2026", in the order that Inspections lists them,
    // so tests can check both the numbering and the order.
    std::vector<std::string> Numbers(ObjectId object) {
        std::vector<std::string> numbers;
        for (const InspectionSummary& s : journal.Inspections(object))
            numbers.push_back(s.Number());
        return numbers;
    }
    ObjectId OnlyObject() {
        // An empty search with no due filter lists every building; the date is only the "today"
        // used for the due columns.
        const std::vector<ObjectSummary> objects = journal.Objects("", false, {1, 1, 2026});
        EXPECT_EQ(objects.size(), 1u);
        // After a failed count, this returns a default id instead of crashing, so the test goes on
        // and reports its own failures too.
        return objects.empty() ? ObjectId{} : objects.front().id;
    }
};

TEST_F(JournalTest, NewFileHasTheSchemaWalAndNothingElse) {
    EXPECT_TRUE(journal.SetAside().empty());
    EXPECT_TRUE(std::filesystem::exists(file)); // at its Cyrillic path
    RawDatabase raw(file);
    EXPECT_EQ(raw.Int("PRAGMA user_version"), SchemaVersion());
    EXPECT_EQ(raw.Text("PRAGMA journal_mode"), "wal");
    // Joining the alphabetically ordered table names into one string makes any extra or missing
    // table fail a single comparison.
    EXPECT_EQ(raw.Text("SELECT group_concat(name, ' ') FROM (SELECT name FROM sqlite_schema "
                       "WHERE type = 'table' ORDER BY name)"),
              "cock_results inspections merged_keys objects settings year_numbers");
    EXPECT_EQ(raw.Int("SELECT count(*) FROM objects"), 0);
}

#ifndef _WIN32
// SQLite's dot-file locking has no shared memory, as a network share has none: WAL cannot be
// had, and the journal falls back to a rollback journal and works the same.
TEST(JournalWithoutWal, FallsBackToTheRollbackJournal) {
    // Keeps the default VFS so it can be restored once the journal here is closed.
    sqlite3_vfs* usual = sqlite3_vfs_find(nullptr);
    // The second argument 1 makes the dot-file VFS the default, so Journal::Open below uses it
    // without being told.
    ASSERT_EQ(sqlite3_vfs_register(sqlite3_vfs_find("unix-dotfile"), 1), SQLITE_OK);
    ScratchFolder folder;
    const std::filesystem::path file = folder / "журнал.sqlite";
    {
        Journal journal = Journal::Open(file);
        EXPECT_EQ(QueryJournalMode(journal), "delete");
        RecordNow(journal, Record("a", {5, 3, 2026}));
        std::string number;
        RecordNow(journal, Record("b", {5, 3, 2026}), &number);
        // A second record numbered in sequence shows that numbering works the same in rollback
        // mode.
        EXPECT_EQ(number, "2/2026");
    }
    sqlite3_vfs_register(usual, 1);
    EXPECT_FALSE(std::filesystem::exists(folder / "журнал.sqlite-wal"));
    EXPECT_EQ(RawDatabase(file).Int("SELECT count(*) FROM inspections"), 2);
}
#endif

// The raw connection goes around the journal's code entirely, so each refusal below must come from
// the schema itself.
TEST_F(JournalTest, ConstraintsHoldForAnyWriterOfTheFile) {
    RecordNow(journal, Record("a", {5, 3, 2026}));
    RawDatabase raw(file);
    // SQLite turns foreign keys on per connection and leaves them off by default; without this,
    // the object check and the cascade below would not run.
    ASSERT_TRUE(raw.Exec("PRAGMA foreign_keys=ON"));
    // The same inspection and date twice, the same number twice, a record of no building.
    EXPECT_FALSE(raw.Exec("INSERT INTO inspections SELECT NULL, inspection_id, object_id, date, "
                          "year, number + 1, organisation, jet_count, jet_flow, tested, failing, "
                          "protocol_path, inspection_text, inspection_format, recorded_at "
                          "FROM inspections"));
    // Gives a new inspection_id but keeps year and number, so only the uniqueness of a year's
    // number can refuse it.
    EXPECT_FALSE(raw.Exec("INSERT INTO inspections SELECT NULL, 'b', object_id, date, year, "
                          "number, organisation, jet_count, jet_flow, tested, failing, "
                          "protocol_path, inspection_text, inspection_format, recorded_at "
                          "FROM inspections"));
    // No building has id 999, so only the foreign key can refuse this.
    EXPECT_FALSE(raw.Exec("UPDATE inspections SET object_id = 999"));
    // A record's fire cocks go with it.
    ASSERT_EQ(raw.Int("SELECT count(*) FROM cock_results"), 3);
    ASSERT_TRUE(raw.Exec("DELETE FROM inspections"));
    EXPECT_EQ(raw.Int("SELECT count(*) FROM cock_results"), 0);
}

TEST_F(JournalTest, StoredFoldingFindsABuildingWithPlainSql) {
    RecordNow(journal, Record("a", {5, 3, 2026}, "Ул. Лёвина,  5", "Ёлкино"));
    RawDatabase raw(file);
    // What the sqlite3 shell can run: the key and search columns hold the folded texts.
    EXPECT_EQ(raw.Text("SELECT address FROM objects WHERE folded_key = 'елкино' || char(10) || "
                       "'ул. левина, 5'"),
              "Ул. Лёвина,  5");
    // "жилой" comes from the default object name that Record folds into the search text, which is
    // the third line of foldedSearch.
    EXPECT_EQ(raw.Int("SELECT count(*) FROM objects WHERE instr(folded_search, 'жилой') > 0"), 1);
}

TEST_F(JournalTest, NumbersRunPerYearAcrossTheYearsEnd) {
    // Each number is "n/year", counted separately for each inspection year. "d" is dated 2026 but
    // recorded after the 2027 ones, and it still takes the next 2026 number, 3/2026.
    std::vector<std::string> numbers(5);
    RecordNow(journal, Record("a", {30, 12, 2026}), &numbers[0]);
    RecordNow(journal, Record("b", {31, 12, 2026}), &numbers[1]);
    RecordNow(journal, Record("c", {1, 1, 2027}), &numbers[2]);
    RecordNow(journal, Record("d", {15, 6, 2026}), &numbers[3]); // entered late
    RecordNow(journal, Record("e", {2, 1, 2027}), &numbers[4]);
    EXPECT_THAT(numbers, ElementsAre("1/2026", "2/2026", "1/2027", "3/2026", "2/2027"));
    // Newest first by the inspection's date, whatever the order of recording.
    EXPECT_THAT(Numbers(OnlyObject()),
                ElementsAre("2/2027", "1/2027", "2/2026", "1/2026", "3/2026"));
}

TEST_F(JournalTest, RecordingTheSameInspectionAndDateAgainReplacesItUnderItsNumber) {
    RecordNow(journal, Record("a", {5, 3, 2026}));
    RecordNow(journal, Record("b", {6, 3, 2026}));
    InspectionRecord again = Record("a", {5, 3, 2026});
    // Record gives three fire cocks (as asserted in the constraints test); dropping one leaves
    // two.
    again.cocks.pop_back();
    again.tested = 1;
    again.inspectionText = "<inspection id=\"a\" edited=\"1\"/>\n";
    // The same inspectionId with the same date is spotted when recording begins: Replaces() is
    // true and the old number is reused, not a new one drawn.
    Recording recording = journal.BeginRecording(again);
    EXPECT_TRUE(recording.Replaces());
    EXPECT_EQ(recording.Number(), "1/2026");
    const RecordId id = recording.Commit("/протоколы/a (2).docx");

    const std::optional<StoredInspection> stored = journal.Inspection(id);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->Number(), "1/2026");
    // The stored record carries the path given to Commit, so the expected record takes it before
    // the two are compared.
    again.protocolPath = "/протоколы/a (2).docx";
    EXPECT_EQ(stored->record, again);
    EXPECT_THAT(Numbers(OnlyObject()), ElementsAre("2/2026", "1/2026"));
    RawDatabase raw(file);
    EXPECT_EQ(raw.Int("SELECT count(*) FROM cock_results"), 5); // 2 + 3, the old rows gone
}

// Identity is inspectionId together with date. The same id on another day is a new inspection with
// the next number, and the first one stays.
TEST_F(JournalTest, AChangedDateMakesANewRecordAndKeepsTheOld) {
    RecordNow(journal, Record("a", {5, 3, 2026}));
    Recording recording = journal.BeginRecording(Record("a", {6, 3, 2026}));
    EXPECT_FALSE(recording.Replaces());
    EXPECT_EQ(recording.Number(), "2/2026");
    recording.Commit();
    EXPECT_THAT(Numbers(OnlyObject()), ElementsAre("2/2026", "1/2026"));
}

TEST_F(JournalTest, ARecordingNotCommittedLeavesNothingAndItsNumberFree) {
    RecordNow(journal, Record("a", {5, 3, 2026}));
    {
        // The Recording is destroyed without Commit, as when writing the protocol fails. Nothing
        // of it may remain: neither the new building nor the use of its number.
        Recording recording = journal.BeginRecording(Record("b", {6, 3, 2026}, "ул. Новая, 1"));
        EXPECT_EQ(recording.Number(), "2/2026");
    } // the protocol could not be written, say
    EXPECT_EQ(journal.Objects("", false, {1, 1, 2026}).size(), 1u);
    std::string number;
    RecordNow(journal, Record("c", {7, 3, 2026}), &number);
    // The number shown by the abandoned recording is handed out again.
    EXPECT_EQ(number, "2/2026");
}

TEST_F(JournalTest, ADeletedRecordsNumberIsNotGivenAgain) {
    RecordNow(journal, Record("a", {5, 3, 2026}));
    const RecordId second = RecordNow(journal, Record("b", {6, 3, 2026}));
    journal.DeleteInspection(second);
    std::string number;
    RecordNow(journal, Record("c", {7, 3, 2026}), &number);
    // The number of a deleted record is not handed out again, even though it was the highest of
    // its year.
    EXPECT_EQ(number, "3/2026"); // protocol 2/2026 is on paper somewhere
}

TEST_F(JournalTest, TheSameBuildingHowEverItsAddressIsTyped) {
    RecordNow(journal, Record("a", {5, 3, 2026}, "ул. Ленина,  5"));
    // The key folds away case and leading or doubled blanks, and "Г. НИЖНИЙ НОВГОРОД" folds to the
    // default locality, so both recordings fall on one building.
    RecordNow(journal, Record("b", {5, 9, 2026}, " Ул. ленина, 5", "Г. НИЖНИЙ НОВГОРОД"));
    const std::vector<ObjectSummary> objects = journal.Objects("", false, {1, 1, 2026});
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(objects[0].address, " Ул. ленина, 5"); // as last typed
    // What the window searches in, folded from the texts as last typed.
    EXPECT_EQ(objects[0].foldedSearch, "г. нижний новгород\nул. ленина, 5\nжилой дом");
    EXPECT_EQ(journal.Inspections(objects[0].id).size(), 2u);
}

TEST_F(JournalTest, ReRecordingUnderAnotherAddressMovesTheRecordAndDropsTheEmptyBuilding) {
    RecordNow(journal, Record("a", {5, 3, 2026}, "ул. Ленина, 5"));
    // Re-recording "a" on the same date replaces it under the new address. The building at number
    // 5 is left empty and is dropped, so only one remains.
    RecordNow(journal, Record("a", {5, 3, 2026}, "ул. Ленина, 7"));
    const std::vector<ObjectSummary> objects = journal.Objects("", false, {1, 1, 2026});
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(objects[0].address, "ул. Ленина, 7");
}

TEST_F(JournalTest, ObjectsShowTheLastInspectionAndWhenTheNextIsDue) {
    InspectionRecord older = Record("a", {31, 8, 2026}, "ул. Ленина, 5");
    older.tested = 9;
    RecordNow(journal, older);
    InspectionRecord latest = Record("b", {1, 9, 2026}, "ул. Ленина, 5");
    latest.tested = 7;
    latest.failing = 1;
    RecordNow(journal, latest);
    RecordNow(journal, Record("c", {31, 8, 2025}, "ул. Ленина, 5")); // entered late
    const std::vector<ObjectSummary> objects = journal.Objects("", false, {1, 3, 2027});
    ASSERT_EQ(objects.size(), 1u);
    // The last inspection is the latest by date. The 2025 record entered afterwards does not take
    // its place, and neither do the figures of the 31.08 record.
    EXPECT_EQ(objects[0].lastDate, (common::Date{1, 9, 2026}));
    EXPECT_EQ(objects[0].lastTested, 7);
    EXPECT_EQ(objects[0].lastFailing, 1);
    // The next check is due six months after the last one: 01.09.2026 becomes 01.03.2027. On that
    // very day the building is due but not yet overdue.
    EXPECT_EQ(objects[0].nextDue, (common::Date{1, 3, 2027}));
    EXPECT_FALSE(objects[0].overdue);
    EXPECT_TRUE(objects[0].due);
}

TEST_F(JournalTest, SearchFoldsAndMatchesAnyPartOfLocalityAddressOrName) {
    RecordNow(journal, Record("a", {5, 3, 2026}, "ул. Лёвина, 5", "Ёлкино"));
    InspectionRecord school = Record("b", {5, 3, 2026}, "пр. Мира, 10", "г. Бор");
    school.objectName = "Школа № 2";
    RecordNow(journal, school);
    // Returns the addresses listed for a search, in the journal's order, with today's date fixed
    // at 01.04.2026.
    auto found = [&](std::string_view search) {
        std::vector<std::string> addresses;
        for (const ObjectSummary& o : journal.Objects(search, false, {1, 4, 2026}))
            addresses.push_back(o.address);
        return addresses;
    };
    // With no search, buildings are ordered by locality: "г. Бор" comes before "Ёлкино".
    EXPECT_THAT(found(""), ElementsAre("пр. Мира, 10", "ул. Лёвина, 5")); // by locality
    EXPECT_THAT(found("ЛЕВИН"), ElementsAre("ул. Лёвина, 5"));
    EXPECT_THAT(found("  елкино "), ElementsAre("ул. Лёвина, 5"));
    EXPECT_THAT(found("школа  №"), ElementsAre("пр. Мира, 10"));
    EXPECT_THAT(found("мира, 1"), ElementsAre("пр. Мира, 10"));
    // "%" is matched as a character; it is not treated as a wildcard.
    EXPECT_THAT(found("%"), ElementsAre());      // no pattern language
    // The folded fields are joined by line feeds, so a blank typed in a search cannot span
    // locality and address.
    EXPECT_THAT(found("бор пр"), ElementsAre()); // not across locality and address
}

// Today is 02.07.2026. "overdue" was due the day before; "due soon" is due in 18 days, inside the
// 30 days; "not yet" is 61 days away and is left out.
TEST_F(JournalTest, DueFilterKeepsTheOverdueAndThoseDueWithinThirtyDays) {
    RecordNow(journal, Record("a", {1, 1, 2026}, "overdue"));   // due 01.07.2026
    RecordNow(journal, Record("b", {20, 1, 2026}, "due soon")); // due 20.07.2026
    RecordNow(journal, Record("c", {1, 3, 2026}, "not yet"));   // due 01.09.2026
    std::vector<std::string> due;
    for (const ObjectSummary& o : journal.Objects("", true, {2, 7, 2026}))
        due.push_back(o.address + (o.overdue ? " !" : ""));
    EXPECT_THAT(due, ElementsAre("due soon", "overdue !"));
}

TEST_F(JournalTest, StoredInspectionReopensExactly) {
    // 29.02.2028 is a real leap day and must be accepted, unlike 29.02.2026 in the last test.
    InspectionRecord record = Record("a", {29, 2, 2028});
    // The explicit length of 27 keeps the embedded NUL and the text after it, which a C string
    // would cut off. CR, LF and tab must survive as well.
    record.inspectionText = std::string("<x>\r\n\tтекст\0с нулём</x>", 27);
    record.inspectionFormat = 3;
    // This double has no short decimal form, so any rounding on the way through the file would
    // make the comparison fail.
    record.jetFlow = 2.5999999999999996;
    const RecordId id = RecordNow(journal, record);
    const std::optional<StoredInspection> stored = journal.Inspection(id);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->record, record);
    EXPECT_EQ(stored->recordedAt.size(), 20u); // 2026-12-12T14:05:01Z
    // The next id was never given, so looking it up yields no inspection rather than an error.
    EXPECT_FALSE(journal.Inspection(RecordId{static_cast<std::int64_t>(id) + 1}));
}

TEST_F(JournalTest, DeletingTheLastRecordOfABuildingDeletesTheBuilding) {
    const RecordId first = RecordNow(journal, Record("a", {5, 3, 2026}));
    const RecordId second = RecordNow(journal, Record("b", {5, 9, 2026}));
    journal.DeleteInspection(second);
    EXPECT_THAT(Numbers(OnlyObject()), ElementsAre("1/2026"));
    journal.DeleteInspection(first);
    EXPECT_TRUE(journal.Objects("", false, {1, 1, 2026}).empty());
    // Deleting an id that is gone is silently allowed.
    journal.DeleteInspection(first); // gone already: nothing happens
}

TEST_F(JournalTest, MergingMovesTheRecordsToTheBuildingKept) {
    RecordNow(journal, Record("a", {5, 3, 2026}, "ул. Ленина, 5"));
    RecordNow(journal, Record("b", {5, 9, 2026}, "Ленина ул., 5"));
    RecordNow(journal, Record("c", {5, 4, 2026}, "ул. Мира, 1"));
    // The two spellings of Ленина fold to different keys, so the search finds two buildings.
    const std::vector<ObjectSummary> objects = journal.Objects("ленина", false, {1, 1, 2026});
    ASSERT_EQ(objects.size(), 2u);
    // The first argument is the building kept and the second is merged into it, as the check on
    // after[0].id shows.
    journal.MergeObjects(objects[1].id, objects[0].id);
    const std::vector<ObjectSummary> after = journal.Objects("ленина", false, {1, 1, 2026});
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].id, objects[1].id);
    // "c" (3/2026) is at ул. Мира and stays there; the kept building holds 2/2026 (05.09) and
    // 1/2026 (05.03).
    EXPECT_THAT(Numbers(after[0].id), ElementsAre("2/2026", "1/2026"));
    // The merged building no longer exists, so merging it again throws.
    EXPECT_THROW(journal.MergeObjects(objects[1].id, objects[0].id), JournalError);
    EXPECT_EQ(journal.Objects("", false, {1, 1, 2026}).size(), 2u);
}

// A merge lasts: the merged building's inspection reopened from its text and recorded again,
// and a new one typed with its address however the typing differs, land on the building kept,
// also after the journal is opened again.
struct MergedSpelling {
    // Used only to name the instance and print it in failure messages.
    const char* name;
    const char* locality;
    const char* address;
    friend void PrintTo(const MergedSpelling& s, std::ostream* os) { *os << s.name; }
};

class AfterMerge : public JournalTest, public testing::WithParamInterface<MergedSpelling> {};

TEST_P(AfterMerge, TheMergedAddressFindsTheBuildingKept) {
    RecordNow(journal, Record("a", {5, 3, 2026}, "ул. Ленина, 5", "пос. Елкино"));
    const InspectionRecord moved = Record("b", {5, 9, 2026}, "Ленина ул., 5", "пос. Ёлкино");
    RecordNow(journal, moved);
    const std::vector<ObjectSummary> objects = journal.Objects("", false, {1, 1, 2026});
    ASSERT_EQ(objects.size(), 2u);
    // The kept building is found by its address, because the order of the list is not relied on
    // here.
    const ObjectId kept = objects[0].address == "ул. Ленина, 5" ? objects[0].id : objects[1].id;
    const ObjectId merged = objects[0].id == kept ? objects[1].id : objects[0].id;
    journal.MergeObjects(kept, merged);
    // Reopening shows that the merge is stored in the file and not held in the open journal.
    journal = Journal::Open(file);

    Recording again = journal.BeginRecording(moved);
    // The merged building's record, recorded again as typed, is still recognised as a replacement
    // and lands on the kept building.
    EXPECT_TRUE(again.Replaces());
    again.Commit();
    RecordNow(journal, Record("n", {1, 12, 2026}, GetParam().address, GetParam().locality));

    const std::vector<ObjectSummary> after = journal.Objects("", false, {1, 1, 2026});
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].id, kept);
    // Even though the re-recorded text says "пос. Ёлкино", the kept building keeps the locality
    // and address it had at the merge.
    EXPECT_EQ(after[0].locality, "пос. Елкино"); // the address chosen at the merge stays
    EXPECT_EQ(after[0].address, "ул. Ленина, 5");
    EXPECT_THAT(Numbers(kept), ElementsAre("3/2026", "2/2026", "1/2026"));
}

// Each spelling differs from the merged one only in what folding removes: case, "ё" against "е",
// and tabs or extra blanks. The lambda turns the name into the test's name.
INSTANTIATE_TEST_SUITE_P(
    Journal, AfterMerge,
    testing::Values(MergedSpelling{"AsTyped", "пос. Ёлкино", "Ленина ул., 5"},
                    MergedSpelling{"OtherCase", "ПОС. ЁЛКИНО", "ленина УЛ., 5"},
                    MergedSpelling{"EInsteadOfYo", "пос. Елкино", "Ленина ул., 5"},
                    MergedSpelling{"OtherBlanks", " пос.\tЁлкино  ", "Ленина  ул.,   5 "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(JournalTest, AddressesMergedIntoAMergedBuildingFollowItAndGoWithTheBuildingKept) {
    RecordNow(journal, Record("a", {5, 3, 2026}, "ул. Мира, 1"));
    RecordNow(journal, Record("b", {5, 4, 2026}, "Мира ул., 1"));
    RecordNow(journal, Record("c", {5, 5, 2026}, "Мира, 1"));
    // Finds a building by its displayed address. If none has it, the failure is recorded and a
    // default id is returned.
    const auto object = [&](std::string_view address) {
        for (const ObjectSummary& o : journal.Objects("", false, {1, 1, 2026}))
            if (o.address == address)
                return o.id;
        ADD_FAILURE() << address;
        return ObjectId{};
    };
    // "ул. Мира, 1" goes into "Мира ул., 1", and that building then goes into "Мира, 1". The first
    // spelling must follow the chain to the end.
    journal.MergeObjects(object("Мира ул., 1"), object("ул. Мира, 1"));
    journal.MergeObjects(object("Мира, 1"), object("Мира ул., 1"));
    RecordNow(journal, Record("d", {5, 6, 2026}, "ул. Мира, 1"));
    const ObjectId kept = OnlyObject();
    // a, b and c, plus d recorded under the first spelling.
    EXPECT_EQ(journal.Inspections(kept).size(), 4u);

    // The building kept deleted with its last inspection, the addresses merged into it are
    // free again: the next recording under one starts a building of its own.
    for (const InspectionSummary& s : journal.Inspections(kept))
        journal.DeleteInspection(s.id);
    // Deleting the last inspection of the kept building also frees every key that was merged into
    // it.
    EXPECT_EQ(RawDatabase(file).Int("SELECT count(*) FROM merged_keys"), 0);
    RecordNow(journal, Record("e", {5, 7, 2026}, "ул. Мира, 1"));
    const std::vector<ObjectSummary> objects = journal.Objects("", false, {1, 1, 2026});
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(objects[0].address, "ул. Мира, 1");
}

TEST_F(JournalTest, OrganisationsMostRecentFirstEachOnce) {
    auto withOrganisation = [](std::string id, common::Date date, std::string organisation) {
        InspectionRecord r = Record(std::move(id), date);
        r.organisation = std::move(organisation);
        return r;
    };
    RecordNow(journal, withOrganisation("a", {1, 3, 2026}, "ООО «Пламя»"));
    RecordNow(journal, withOrganisation("b", {1, 5, 2026}, "МЧС"));
    RecordNow(journal, withOrganisation("c", {1, 4, 2026}, "ооо  «ПЛАМЯ»"));
    RecordNow(journal, withOrganisation("d", {1, 6, 2026}, ""));
    // Organisations are the same when they fold alike. Each appears once, in the spelling of its
    // latest use by date, newest first ("МЧС" 01.05, then the 01.04 spelling). The empty one is
    // left out, even though it is the latest.
    EXPECT_THAT(journal.Organisations(), ElementsAre("МЧС", "ооо  «ПЛАМЯ»"));
}

TEST_F(JournalTest, HistoryFollowsEachFireCockAcrossInspections) {
    InspectionRecord first = Record("a", {5, 3, 2026});
    first.jetFlow = 2.5;
    first.cocks = {{"1", "этаж 1", 2.7, true}, {"2", "этаж 2", 2.4, false}};
    InspectionRecord second = Record("b", {5, 9, 2026});
    second.jetFlow = 2.6;
    second.cocks = {{"2", "этаж 2, у лифта", 2.65, true},
                    {"1", "этаж 1", std::nullopt, false},
                    {"", "подвал", 1.9, false},
                    {"", "", 1.0, false}};
    // Both lists are sorted by inspection date, so recording out of order must not change them.
    RecordNow(journal, second); // recorded out of order on purpose
    RecordNow(journal, first);
    const CockHistory history = journal.History(OnlyObject());
    ASSERT_EQ(history.required.size(), 2u);
    EXPECT_EQ(history.required[0].date, (common::Date{5, 3, 2026}));
    // The required flow for each inspection comes from its jetFlow, oldest first.
    EXPECT_EQ(history.required[0].jetFlow, 2.5);
    EXPECT_EQ(history.required[1].jetFlow, 2.6);
    ASSERT_EQ(history.cocks.size(), 4u);
    // Each point names its inspection as the required flow does, dates alike or not.
    EXPECT_EQ(history.required[0].record, history.cocks[0].points[0].record);
    EXPECT_EQ(history.required[1].record, history.cocks[0].points[1].record);
    EXPECT_NE(history.required[0].record, history.required[1].record);
    // The series follow the order of fire cocks in the latest inspection: "2", "1", then the two
    // without numbers.
    const CockSeries& two = history.cocks[0]; // the latest inspection's order
    EXPECT_EQ(two.cock, "2");
    // Fire cock "2" is matched by its number across both inspections, and it shows the location
    // typed last.
    EXPECT_EQ(two.location, "этаж 2, у лифта");
    ASSERT_EQ(two.points.size(), 2u);
    EXPECT_EQ(two.points[0].date, (common::Date{5, 3, 2026}));
    EXPECT_EQ(two.points[0].flow, 2.4);
    EXPECT_FALSE(two.points[0].compliant);
    EXPECT_EQ(two.points[1].flow, 2.65);
    const CockSeries& one = history.cocks[1];
    ASSERT_EQ(one.points.size(), 2u);
    // A missing flow is kept as missing; it is not read as zero.
    EXPECT_EQ(one.points[1].flow, std::nullopt);
    EXPECT_EQ(history.cocks[2].location, "подвал");
    // The cock with neither number nor location appears only in the second inspection.
    EXPECT_EQ(history.cocks[3].points.size(), 1u);
}

TEST_F(JournalTest, NumberingIsOffUntilTurnedOnAndStaysSo) {
    // A new file starts with numbering off.
    EXPECT_FALSE(journal.Numbering());
    journal.SetNumbering(true);
    // Opening another file in between shows that the setting lives in the file and not in the
    // process.
    journal = Journal::Open(folder / "другой.sqlite");
    journal = Journal::Open(file);
    EXPECT_TRUE(journal.Numbering());
    journal.SetNumbering(false);
    EXPECT_FALSE(journal.Numbering());
}

TEST_F(JournalTest, ACopyHoldsWhatIsStillInTheWalWhichTheFileAloneMisses) {
    RecordNow(journal, Record("a", {5, 3, 2026}));
    RecordNow(journal, Record("b", {6, 3, 2026}));
    // The two new records are still in the -wal file, which is what makes a plain file copy fall
    // short.
    ASSERT_GT(std::filesystem::file_size(folder / "журнал.sqlite-wal"), 0u);
    const std::filesystem::path copy = folder / "копии/журнал 2026.sqlite";
    std::filesystem::create_directories(copy.parent_path());
    // An existing file at the target must be replaced.
    WriteBytes(copy, "an older copy to replace");
    journal.SaveCopy(copy);
    // A copy of the main file alone, for comparison.
    std::filesystem::copy_file(file, folder / "копии/файл без wal.sqlite");

    EXPECT_EQ(RawDatabase(copy).Int("SELECT count(*) FROM inspections"), 2);
    EXPECT_EQ(RawDatabase(copy).Text("PRAGMA journal_mode"), "delete");
    RawDatabase alone(folder / "копии/файл без wal.sqlite");
    // The bare copy may not even hold the schema yet, so the table is checked for before it is
    // counted.
    const bool hasTable =
        alone.Int("SELECT count(*) FROM sqlite_schema WHERE name = 'inspections'") == 1;
    // With both records already in the main file, the bare copy would hold 2; the check needs
    // fewer.
    EXPECT_LT(hasTable ? alone.Int("SELECT count(*) FROM inspections") : 0, 2);
    // The copy is written under a ".part" name first, and nothing of that may remain.
    EXPECT_FALSE(std::filesystem::exists(folder / "копии/журнал 2026.sqlite.part"));
    Journal reopened = Journal::Open(copy);
    EXPECT_EQ(reopened.Objects("", false, {1, 1, 2026}).size(), 1u);
}

TEST_F(JournalTest, ACopyIntoAMissingFolderFailsNamingTheCopy) {
    try {
        // The parent folder does not exist, and the error must still name the copy.
        journal.SaveCopy(folder / "нет такой папки/копия.sqlite");
        FAIL() << "saved";
    } catch (const JournalError& error) {
        EXPECT_THAT(error.what(), testing::HasSubstr("копия.sqlite"));
    }
}

// The copy cannot take the place of a folder: the reason in Russian, nothing left beside it.
TEST_F(JournalTest, ACopyInPlaceOfAFolderFailsSayingWhy) {
    const std::filesystem::path target = folder / "копия.sqlite";
    // A folder with something in it cannot be replaced by a file.
    std::filesystem::create_directories(target / "внутри");
    try {
        journal.SaveCopy(target);
        FAIL() << "saved";
    } catch (const JournalError& error) {
        EXPECT_THAT(error.what(), testing::StartsWith("копия журнала не сохранена в " +
                                                      QuotedFile(target) + ": "));
#ifndef _WIN32
        EXPECT_THAT(error.what(), testing::EndsWith(": это папка"));
#endif
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "копия.sqlite.part"));
}

// The copy would be renamed over the journal open here: refused, under any name of the file.
TEST_F(JournalTest, ACopyIsNeverSavedOverTheJournalItself) {
    RecordNow(journal, Record("a", {5, 3, 2026}));
    std::filesystem::create_directories(folder / "папка");
    // The second path reaches the same file through "..", so the refusal must compare the files
    // themselves and not the spelling of the paths.
    for (const std::filesystem::path& target : {file, folder / "папка/../журнал.sqlite"}) {
        try {
            journal.SaveCopy(target);
            ADD_FAILURE() << "saved over " << target;
        } catch (const JournalError& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr("выбран сам файл журнала"));
        }
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "журнал.sqlite.part"));
    // The journal is left intact and can still record after the refusal.
    EXPECT_EQ(journal.Objects("", false, {1, 1, 2026}).size(), 1u);
    RecordNow(journal, Record("b", {6, 3, 2026}));
    EXPECT_EQ(RawDatabase(file).Int("SELECT count(*) FROM inspections"), 2);
}

TEST_F(JournalTest, RefusesARecordWithoutIdOrOfADayThatDoesNotExist) {
    // An empty inspectionId and a day that does not exist are both refused as soon as recording
    // begins, before anything is written.
    EXPECT_THROW(journal.BeginRecording(Record("", {5, 3, 2026})), JournalError);
    EXPECT_THROW(journal.BeginRecording(Record("a", {29, 2, 2026})), JournalError);
    EXPECT_TRUE(journal.Objects("", false, {1, 1, 2026}).empty());
}

} // namespace
} // namespace journal
