// The journal's failures: a newer schema, a damaged file, files it may not write, and two
// programs at once.
#include "journal/file_lock.h"
#include "journal/journal.h"
#include "journal/journal_error.h"
#include "journal_fixture.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <ostream>
#include <regex>
#include <set>
#include <thread>

namespace journal {
namespace {

using namespace testing_support;
using testing::HasSubstr;

// The kind of the JournalError that `open` throws, and its message; Other with "" when none.
template <typename Open> std::pair<ErrorKind, std::string> Failure(Open open) {
    // Only JournalError is caught. Any other exception leaves this function and fails the test
    // through gtest.
    try {
        open();
    } catch (const JournalError& error) {
        return {error.Kind(), error.what()};
    }
    return {ErrorKind::Other, ""};
}

// The file holds a table and a user_version one past SchemaVersion. Open must refuse it with
// NewerSchema, name the file and ask for an update. It must leave the bytes as they were and the
// journal mode at delete, so the refusal changed nothing in the file.
TEST(NewerSchema, IsRefusedAndTheFileLeftAsItWas) {
    ScratchFolder folder;
    const std::filesystem::path file = folder / "журнал.sqlite";
    {
        RawDatabase raw(file);
        ASSERT_TRUE(raw.Exec("CREATE TABLE later (x); PRAGMA user_version = " +
                             std::to_string(SchemaVersion() + 1)));
    }
    const std::string before = ReadBytes(file);
    const auto [kind, message] = Failure([&] { Journal::Open(file); });
    EXPECT_EQ(kind, ErrorKind::NewerSchema);
    EXPECT_THAT(message, HasSubstr("журнал.sqlite"));
    EXPECT_THAT(message, HasSubstr("обновите программу"));
    EXPECT_EQ(ReadBytes(file), before);
    EXPECT_EQ(RawDatabase(file).Text("PRAGMA journal_mode"), "delete");
}

// The name is what PrintTo shows and what the instantiation uses as the test's suffix.
struct DamageCase {
    const char* name;
    // Damages the journal at `file`, made with a few records and closed.
    void (*damage)(const std::filesystem::path& file);
    bool sideFiles; // -wal and -shm of its own beside it
    friend void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }
};

// Appends to the whole file name, as SQLite names its side files: "журнал.sqlite" with "-wal"
// gives "журнал.sqlite-wal".
std::filesystem::path Side(const std::filesystem::path& file, const char* suffix) {
    std::filesystem::path side = file;
    side += suffix;
    return side;
}

// Replaces the file with 500 repetitions of a phrase that is no SQLite header. It also plants a
// -wal and a 32768-byte -shm of its own, so this case checks that side files move aside with the
// file.
void Garbage(const std::filesystem::path& file) {
    std::string bytes;
    for (int i = 0; i < 500; ++i)
        bytes += "это не база данных ";
    WriteBytes(file, bytes);
    WriteBytes(Side(file, "-wal"), "журнал изменений из мусора");
    WriteBytes(Side(file, "-shm"), std::string(32768, '\x7f'));
}

// A header that still says SQLite, pages behind it overwritten: only the check finds it.
void TornPages(const std::filesystem::path& file) {
    // Keeps the first 4096 bytes, header included, and overwrites everything after them with a
    // pattern computed from the offset. Sixty records make the file larger than 8192 bytes, so
    // more than 4096 bytes of pages are torn.
    std::string bytes = ReadBytes(file);
    ASSERT_GT(bytes.size(), 8192u);
    for (std::size_t at = 4096; at < bytes.size(); ++at)
        bytes[at] = static_cast<char>(at * 7 % 251);
    WriteBytes(file, bytes);
}

// Keeps half the file plus 100 bytes: a 40960-byte file becomes 20580 bytes.
void Truncated(const std::filesystem::path& file) {
    const std::string bytes = ReadBytes(file);
    WriteBytes(file, bytes.substr(0, bytes.size() / 2 + 100));
}

class Damaged : public testing::TestWithParam<DamageCase> {};

// The journal is filled with 60 records and closed, then damaged. Reopening must rename the
// damaged file in the same folder to a name with the date and a six-digit time, its bytes
// unchanged. A fresh journal starts in its place, empty, and its first number is again 1/2026.
TEST_P(Damaged, IsSetAsideUnderADatedNameAndANewJournalStarted) {
    ScratchFolder folder;
    const std::filesystem::path file = folder / "журнал.sqlite";
    {
        Journal journal = Journal::Open(file);
        for (int i = 0; i < 60; ++i)
            RecordNow(journal, Record("r" + std::to_string(i), {5, 3, 2026},
                                      "ул. Ленина, " + std::to_string(i)));
    }
    GetParam().damage(file);
    const std::string damaged = ReadBytes(file);
    const std::string damagedWal = ReadBytes(Side(file, "-wal"));

    Journal journal = Journal::Open(file);
    const std::string aside = common::Utf8FromPath(journal.SetAside().filename());
    EXPECT_TRUE(std::regex_match(
        aside, std::regex("журнал\\.damaged-20\\d\\d-\\d\\d-\\d\\d-\\d{6}\\.sqlite")))
        << aside;
    EXPECT_EQ(journal.SetAside().parent_path(), folder.Path());
    EXPECT_EQ(ReadBytes(journal.SetAside()), damaged); // never deleted, nor changed
    if (GetParam().sideFiles) { // moved along: a -wal left behind would be read into the new one
        EXPECT_EQ(ReadBytes(Side(journal.SetAside(), "-wal")), damagedWal);
        EXPECT_TRUE(std::filesystem::exists(Side(journal.SetAside(), "-shm")));
    }
    EXPECT_THAT(journal.SetAsideNotice(), HasSubstr(aside));
    EXPECT_TRUE(journal.Objects("", false, {1, 1, 2026}).empty());
    std::string number;
    RecordNow(journal, Record("new", {5, 3, 2026}), &number);
    EXPECT_EQ(number, "1/2026");
}

INSTANTIATE_TEST_SUITE_P(Journal, Damaged,
                         testing::Values(DamageCase{"Garbage", Garbage, true},
                                         DamageCase{"TornPages", TornPages, false},
                                         DamageCase{"Truncated", Truncated, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Another program that has the journal open holds its lock shared (overwriting the file under
// its open connection instead would answer differently on each system).
TEST(DamagedJournal, HeldOpenByAnotherProgramIsNotSetAsideUntilItCloses) {
    ScratchFolder folder;
    const std::filesystem::path file = folder / "журнал.sqlite";
    Garbage(file);
    // The lock file is the journal's name plus "-lock". With no other holder, a zero-wait shared
    // lock must succeed at once.
    auto other = std::make_unique<FileLock>(Side(file, "-lock"));
    ASSERT_TRUE(other->LockShared(std::chrono::milliseconds(0)));

    // While the lock is held shared, Open may not rename the file. It fails with Damaged, and the
    // folder still holds exactly the file, its two side files and the lock file. Once the lock is
    // released, Open sets the file aside.
    const auto [kind, message] = Failure([&] { Journal::Open(file); });
    EXPECT_EQ(kind, ErrorKind::Damaged) << message;
    EXPECT_THAT(message, HasSubstr("журнал.sqlite"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 4)
        << "the file, its -wal and -shm and the lock file, nothing set aside";

    other.reset();
    Journal journal = Journal::Open(file);
    EXPECT_FALSE(journal.SetAside().empty());
}

// Two threads open the same damaged file at once. Both must succeed, and exactly one reports a
// set-aside file (the empties differ). A record made through the first must be seen through the
// second, so both use one new file, and only one damaged copy exists.
TEST(DamagedJournal, TwoProgramsOpeningAtOnceSetItAsideOnce) {
    ScratchFolder folder;
    const std::filesystem::path file = folder / "журнал.sqlite";
    Garbage(file);
    std::optional<Journal> first, second;
    std::string failures[2];
    auto open = [&](std::optional<Journal>& journal, std::string& failure) {
        try {
            journal.emplace(Journal::Open(file));
        } catch (const JournalError& error) {
            failure = error.what();
        }
    };
    std::thread a(open, std::ref(first), std::ref(failures[0]));
    std::thread b(open, std::ref(second), std::ref(failures[1]));
    a.join();
    b.join();
    ASSERT_TRUE(first && second) << failures[0] << failures[1];
    EXPECT_NE(first->SetAside().empty(), second->SetAside().empty());
    RecordNow(*first, Record("a", {5, 3, 2026}));
    EXPECT_EQ(second->Objects("", false, {1, 1, 2026}).size(), 1u); // the same new file
    int setAside = 0;
    // Counts names containing "damaged" that end in ".sqlite". The -wal and -shm moved beside the
    // copy have other extensions and are not counted.
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        setAside +=
            common::Utf8FromPath(entry.path().filename()).find("damaged") != std::string::npos &&
            entry.path().extension() == ".sqlite";
    EXPECT_EQ(setAside, 1);
}

// Write permission taken away from everyone, as a read-only file or folder has it.
void TakeAwayWriting(const std::filesystem::path& path) {
    using std::filesystem::perms;
    // Removes owner, group and others write bits, leaving every other bit as it was.
    std::filesystem::permissions(path,
                                 perms::owner_write | perms::group_write | perms::others_write,
                                 std::filesystem::perm_options::remove);
}

// Whether this user can still write where permissions say no (root can, and Wine's files follow
// the Unix permissions): then those cases prove nothing here.
bool WritesAnyway(const std::filesystem::path& probe) {
    // Append mode opens without truncating, so probing the journal file itself leaves its contents
    // alone. In a folder the probe file is created only if writing there is allowed.
    std::ofstream out(probe, std::ios::app);
    return out.good();
}

// The journal is created first, then its file is made read-only. Reopening must fail with ReadOnly
// and name the file.
TEST(ReadOnly, AFileThatMayNotBeWrittenIsRefusedAtOpen) {
    ScratchFolder folder;
    const std::filesystem::path file = folder / "журнал.sqlite";
    Journal::Open(file);
    TakeAwayWriting(file);
    if (WritesAnyway(file))
        GTEST_SKIP() << "this user writes read-only files anyway";
    const auto [kind, message] = Failure([&] { Journal::Open(file); });
    EXPECT_EQ(kind, ErrorKind::ReadOnly);
    EXPECT_THAT(message, HasSubstr("журнал.sqlite"));
}

TEST(ReadOnly, AFolderThatMayNotBeWrittenIsRefusedAtOpen) {
    ScratchFolder folder;
    const std::filesystem::path file = folder / "журнал.sqlite";
    Journal::Open(file);
    TakeAwayWriting(folder.Path());
    if (WritesAnyway(folder / "probe"))
        GTEST_SKIP() << "this user writes into read-only folders anyway";
    // With the folder read-only, the refusal may come at Open or at the first recording, so both
    // run inside the lambda. Either way the kind must be ReadOnly.
    const auto [kind, message] = Failure([&] {
        Journal journal = Journal::Open(file);
        RecordNow(journal, Record("a", {5, 3, 2026}));
    });
    EXPECT_EQ(kind, ErrorKind::ReadOnly);
    EXPECT_THAT(message, HasSubstr("журнал.sqlite"));
}

// The damaged file cannot be renamed there: it stays, and the reason is said in Russian.
TEST(ReadOnly, ADamagedFileInAFolderThatMayNotBeWrittenStaysWhereItIs) {
    ScratchFolder folder;
    const std::filesystem::path file = folder / "журнал.sqlite";
    Journal::Open(file); // its lock file is there from now on
    std::string garbage;
    for (int i = 0; i < 500; ++i)
        garbage += "это не база данных ";
    WriteBytes(file, garbage);
    TakeAwayWriting(folder.Path());
    if (WritesAnyway(folder / "probe"))
        GTEST_SKIP() << "this user writes into read-only folders anyway";
    // Open finds garbage it cannot rename in the read-only folder. It must fail with Damaged, say
    // in Russian that the file is not set aside for lack of permissions, and leave the garbage
    // bytes untouched.
    const auto [kind, message] = Failure([&] { Journal::Open(file); });
    EXPECT_EQ(kind, ErrorKind::Damaged);
    EXPECT_THAT(message, HasSubstr("не откладывается в сторону (нет прав доступа)"));
    EXPECT_EQ(ReadBytes(file), garbage);
}

// Neither a path in a missing folder nor one under a regular file can be created. Both fail with
// Other and a message naming the journal file.
TEST(CannotBeCreated, AFileInAMissingFolderOrUnderAFile) {
    ScratchFolder folder;
    WriteBytes(folder / "файл", "not a folder");
    for (const char* name : {"нет такой папки/журнал.sqlite", "файл/журнал.sqlite"}) {
        const auto [kind, message] = Failure([&] { Journal::Open(folder / name); });
        EXPECT_EQ(kind, ErrorKind::Other) << name;
        EXPECT_THAT(message, HasSubstr("журнал.sqlite")) << name;
    }
}

TEST(DiskFull, ARecordingThatDoesNotFitLeavesNothingAndSaysSo) {
    ScratchFolder folder;
    const std::filesystem::path file = folder / "журнал.sqlite";
    Journal journal = Journal::Open(file);
    RecordNow(journal, Record("a", {5, 3, 2026}));
    // SQLite's own limit on the file's pages answers as a full disk does.
    const long long pages = RawDatabase(file).Int("PRAGMA page_count");
    // Set on the journal's own connection, the limit is two pages above the current count, so the
    // 200000-byte text cannot fit. Afterwards one row remains and the next recording gets 2/2026,
    // so the failed recording kept no row and no number.
    journal.Connection().Execute(("PRAGMA max_page_count = " + std::to_string(pages + 2)).c_str());
    InspectionRecord big = Record("b", {6, 3, 2026});
    big.inspectionText.assign(200'000, 'x');
    const auto [kind, message] = Failure([&] { RecordNow(journal, big); });
    EXPECT_EQ(kind, ErrorKind::DiskFull);
    EXPECT_THAT(message, HasSubstr("журнал.sqlite"));
    EXPECT_EQ(RawDatabase(file).Int("SELECT count(*) FROM inspections"), 1);
    std::string number;
    RecordNow(journal, Record("c", {7, 3, 2026}), &number);
    EXPECT_EQ(number, "2/2026");
}

TEST(TwoPrograms, RecordAtOnceEachWaitingForTheOther) {
    ScratchFolder folder;
    const std::filesystem::path file = folder / "журнал.sqlite";
    Journal::Open(file);
    constexpr int Each = 15;
    std::vector<std::string> numbers[2];
    std::string failures[2];
    // Each thread opens its own Journal and records 15 times, holding each recording 2 ms between
    // BeginRecording and Commit. Addresses "дом 0" and "дом 1" make two objects.
    auto program = [&](int which) {
        try {
            Journal journal = Journal::Open(file);
            for (int i = 0; i < Each; ++i) {
                Recording recording =
                    journal.BeginRecording(Record(std::to_string(which) + "-" + std::to_string(i),
                                                  {5, 3, 2026}, "дом " + std::to_string(which)));
                numbers[which].push_back(recording.Number());
                // The protocol is written meanwhile.
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                recording.Commit();
            }
        } catch (const JournalError& error) {
            failures[which] = error.what();
        }
    };
    std::thread a(program, 0);
    std::thread b(program, 1);
    a.join();
    b.join();
    // No thread may fail, and the 30 numbers must be distinct, running from 1/2026 to 30/2026, so
    // no two recordings shared a number.
    EXPECT_EQ(failures[0] + failures[1], "");
    std::set<std::string> all(numbers[0].begin(), numbers[0].end());
    all.insert(numbers[1].begin(), numbers[1].end());
    EXPECT_EQ(all.size(), 2u * Each);
    EXPECT_TRUE(all.count("1/2026") && all.count(std::to_string(2 * Each) + "/2026"));
    Journal journal = Journal::Open(file);
    const std::vector<ObjectSummary> objects = journal.Objects("", false, {1, 1, 2026});
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(journal.Inspections(objects[0].id).size() + journal.Inspections(objects[1].id).size(),
              2u * Each);
}

TEST(TwoPrograms, OneReadsWhileTheOtherRecords) {
    ScratchFolder folder;
    const std::filesystem::path file = folder / "журнал.sqlite";
    Journal recorder = Journal::Open(file);
    Journal reader = Journal::Open(file);
    RecordNow(recorder, Record("a", {5, 3, 2026}));
    Recording recording = recorder.BeginRecording(Record("b", {5, 3, 2026}, "ул. Мира, 1"));
    // The reader must answer within a second while the recorder holds a recording open, and it
    // sees only the committed one. After Commit it sees both objects.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(reader.Objects("", false, {1, 1, 2026}).size(), 1u);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    recording.Commit();
    EXPECT_EQ(reader.Objects("", false, {1, 1, 2026}).size(), 2u);
}

TEST(TwoPrograms, ARecordingHeldLongerThanTheBusyTimeoutIsReportedBusy) {
    ScratchFolder folder;
    const std::filesystem::path file = folder / "журнал.sqlite";
    Journal holder = Journal::Open(file);
    Journal waiting = Journal::Open(file);
    // The holder keeps its recording open. The other connection's BeginRecording must wait at
    // least 4 seconds, then fail with Busy and name the file. Once the holder commits, the same
    // connection records normally.
    Recording held = holder.BeginRecording(Record("a", {5, 3, 2026}));
    const auto start = std::chrono::steady_clock::now();
    const auto [kind, message] = Failure([&] {
        waiting.BeginRecording(Record("b", {5, 3, 2026}));
    });
    EXPECT_EQ(kind, ErrorKind::Busy);
    EXPECT_THAT(message, HasSubstr("журнал.sqlite"));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));
    held.Commit();
    RecordNow(waiting, Record("b", {5, 3, 2026}));
}

} // namespace
} // namespace journal
