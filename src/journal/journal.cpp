/*
 * Keeps the inspection journal in one SQLite file that several programs share. Journal::Open takes
 * the file lock shared and opens the file through OpenChecked and Migrate. When the file is
 * damaged, Open sets it aside under the exclusive lock and starts a new file. Recording writes in
 * two steps: its constructor opens a transaction and fixes the protocol number, and Commit writes
 * the building, the inspection and its fire-cock rows inside that same transaction. The other
 * Journal methods read lists, single inspections and a building's history, delete and merge, keep
 * the numbering setting and copy the file, all on the connection held in State.
 */
#include "journal/journal.h"

#include "common/file_failure.h"
#include "common/utf8_path.h"
#include "journal/due_date.h"
#include "journal/file_lock.h"
#include "journal/folding.h"
#include "journal/journal_error.h"
#include "journal/queries.h"
#include "journal/schema.h"

#include <algorithm>
#include <atomic>
#include <ctime>
#include <map>
#include <random>
#include <set>
#include <system_error>
#include <thread>

namespace journal {

namespace {

// Open waits this long for the shared lock, and also keeps retrying a damaged journal that another
// program holds open for this long in all.
constexpr std::chrono::milliseconds LockTimeout{5000};
constexpr const char* NumberingKey = "numbering";

// This is the number of milliseconds Commit sleeps just before committing; 0, the start value,
// means no pause.
std::atomic<long long> pauseInsideRecording{0};

std::filesystem::path WithSuffix(const std::filesystem::path& file, const char* suffix) {
    std::filesystem::path result = file;
    result += suffix;
    return result;
}

int QueryInt(const Database& db, const char* sql) {
    Statement query(db, sql);
    // When the query returns no row, the result is 0.
    return query.Step() ? static_cast<int>(query.Int(0)) : 0;
}

std::string QueryText(const Database& db, const char* sql) {
    Statement query(db, sql);
    return query.Step() ? query.Text(0) : std::string();
}

common::Date StoredDate(const Statement& query, int column, const std::filesystem::path& file) {
    const std::optional<common::Date> date = common::ParseIsoDate(query.Text(column));
    if (!date)
        throw JournalError(ErrorKind::Damaged, "в журнале " + QuotedFile(file) +
                                                   " неверная дата «" + query.Text(column) + "»");
    return *date;
}

// Takes a file of any earlier version to the current one, in one transaction that re-reads the
// version (another program may have just done it).
void Migrate(Database& db) {
    const std::span<const Migration> steps = Migrations();
    // Checking the version outside the transaction skips the transaction when the file is already
    // current.
    if (QueryInt(db, "PRAGMA user_version") == SchemaVersion())
        return;
    Transaction transaction(db);
    int version = QueryInt(db, "PRAGMA user_version");
    // Steps run in list order, and each runs only when its from matches the version read back
    // after the previous step. A file at version 1 with steps from 1 and from 2 goes through both.
    // Each step's SQL must set user_version itself, or no later step will match.
    for (const Migration& step : steps) {
        if (step.from != version)
            continue;
        db.Execute(step.sql);
        version = QueryInt(db, "PRAGMA user_version");
    }
    // When no step leads on from the reached version, an error is thrown and the transaction is
    // never committed.
    if (version != SchemaVersion())
        throw JournalError(ErrorKind::Other, "журнал " + QuotedFile(db.File()) + " версии " +
                                                 std::to_string(version) +
                                                 " не переводится в текущую версию");
    transaction.Commit();
}

// Opens the file and judges it before anything is written: a newer schema is refused, a file
// that is no database or fails its check is damaged; then the journal mode, keys and schema.
Database OpenChecked(const std::filesystem::path& file) {
    Database db = Database::Open(file);
    const int version = QueryInt(db, "PRAGMA user_version");
    // A newer schema is refused before anything is written, so this program never changes a file
    // of a newer version.
    if (version > SchemaVersion())
        throw JournalError(ErrorKind::NewerSchema,
                           "журнал " + QuotedFile(file) +
                               " записан более новой версией Напорис (версия журнала " +
                               std::to_string(version) + ", эта программа знает версии до " +
                               std::to_string(SchemaVersion()) + "); обновите программу");
    if (QueryText(db, "PRAGMA quick_check") != "ok")
        throw JournalError(ErrorKind::Damaged, "файл журнала " + QuotedFile(file) + " повреждён");
    db.SetCheckpointOnClose(true);
    // WAL lets one program read while another records; where it cannot be had (a network
    // share, a file system without shared memory) the pragma answers the mode it kept.
    if (QueryText(db, "PRAGMA journal_mode=WAL") != "wal")
        QueryText(db, "PRAGMA journal_mode=DELETE");
    db.Execute("PRAGMA foreign_keys=ON");
    // Migrate runs after foreign keys are switched on, so migration steps run with them enforced.
    Migrate(db);
    return db;
}

std::string LocalStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    char text[32];
    // The stamp gives year, month, day and time to the second. Two set-asides within the same
    // second are told apart by SetAsideDamaged's numbered tail.
    std::strftime(text, sizeof text, "%Y-%m-%d-%H%M%S", &local);
    return text;
}

// journal.sqlite → journal.damaged-2026-12-12-140501.sqlite, its -wal, -shm and -journal alike
// (a -wal left behind would be replayed into the new file). Nothing is deleted.
std::filesystem::path SetAsideDamaged(const std::filesystem::path& file) {
    const std::string stem = common::Utf8FromPath(file.stem()) + ".damaged-" + LocalStamp();
    const std::string extension = common::Utf8FromPath(file.extension());
    std::filesystem::path target;
    // This tries the plain name, then "-2", "-3" and so on, until neither the file nor a -wal of
    // that name exists.
    for (int attempt = 1;; ++attempt) {
        const std::string tail = attempt == 1 ? "" : "-" + std::to_string(attempt);
        target = file.parent_path() / common::PathFromUtf8(stem + tail + extension);
        std::error_code error;
        if (!std::filesystem::exists(target, error) &&
            !std::filesystem::exists(WithSuffix(target, "-wal"), error))
            break;
    }
    const char* sideSuffixes[] = {"-wal", "-shm", "-journal"};
    std::vector<const char*> moved;
    auto undo = [&] {
        std::error_code ignored;
        for (const char* suffix : moved)
            std::filesystem::rename(WithSuffix(target, suffix), WithSuffix(file, suffix), ignored);
    };
    std::error_code error;
    // The side files move first and the main file last. When any rename fails, undo moves back the
    // side files already moved, and the main file stays where it was.
    for (const char* suffix : sideSuffixes) {
        if (!std::filesystem::exists(WithSuffix(file, suffix), error))
            continue;
        std::filesystem::rename(WithSuffix(file, suffix), WithSuffix(target, suffix), error);
        if (error)
            break;
        moved.push_back(suffix);
    }
    if (!error)
        std::filesystem::rename(file, target, error);
    if (error) {
        undo();
        throw JournalError(ErrorKind::Damaged, "файл журнала " + QuotedFile(file) +
                                                   " повреждён и не откладывается в сторону (" +
                                                   common::ReasonOf(error) +
                                                   "); закройте другие окна Напорис и повторите");
    }
    return target;
}

} // namespace

std::string ProtocolNumber(int number, int year) {
    return std::to_string(number) + "/" + std::to_string(year);
}

int SchemaVersion() {
    // The current version is one past the last step's from: with steps from 1, 2 and 3 it is 4.
    return Migrations().back().from + 1;
}

void SetPauseInsideRecording(std::chrono::milliseconds pause) {
    pauseInsideRecording = pause.count();
}

struct Journal::State {
    std::filesystem::path file;
    std::unique_ptr<FileLock> lock; // declared before the connection: released after it closes
    std::optional<Database> db;
    std::filesystem::path setAside;
};

Journal::Journal(std::unique_ptr<State> state) : state_(std::move(state)) {}
Journal::Journal(Journal&&) noexcept = default;
Journal& Journal::operator=(Journal&&) noexcept = default;
Journal::~Journal() = default;

Journal Journal::Open(const std::filesystem::path& file) {
    std::error_code error;
    // A file with no folder in its path is checked against the current folder.
    if (!std::filesystem::is_directory(file.parent_path().empty() ? "." : file.parent_path(),
                                       error))
        throw JournalError(ErrorKind::Other, "файл журнала " + QuotedFile(file) +
                                                 " не создаётся: папки для него нет");
    auto state = std::make_unique<State>();
    state->file = file;
    // Every program holds the lock shared while it has the journal open; setting a damaged
    // file aside takes it exclusively, so that no other program is writing into that file
    // then, and two programs finding it damaged at once set it aside once.
    // "-lock", not ".lock": SQLite's dot-file locking takes that name for its own.
    state->lock = std::make_unique<FileLock>(WithSuffix(file, "-lock"));
    // The random pauses keep two programs that retry at the same moment from waking in step.
    std::minstd_rand jitter(std::random_device{}());
    const auto deadline = std::chrono::steady_clock::now() + LockTimeout;
    for (;;) {
        // The lock is taken again each round after the Unlock below, so each attempt waits up to
        // LockTimeout.
        if (!state->lock->LockShared(LockTimeout))
            throw JournalError(ErrorKind::Busy, "журнал " + QuotedFile(file) +
                                                    " занят другой программой Напорис, которая "
                                                    "откладывает его повреждённый файл");
        try {
            state->db.emplace(OpenChecked(file));
            break;
        } catch (const JournalError& error) {
            // Only damage leads to the retry; any other JournalError reaches the caller unchanged.
            if (error.Kind() != ErrorKind::Damaged)
                throw;
        }
        // Damaged: set aside only while no other program has the journal open.
        if (state->lock->LockExclusive(std::chrono::milliseconds(0))) {
            try {
                // Another program may have set it aside and started a new one meanwhile.
                state->db.emplace(OpenChecked(file));
            } catch (const JournalError& error) {
                if (error.Kind() != ErrorKind::Damaged)
                    throw;
                state->setAside = SetAsideDamaged(file);
                // OpenChecked runs again on the same path once the damaged files have been moved
                // out of it.
                state->db.emplace(OpenChecked(file));
            }
            // The exclusive lock goes back to shared, so other programs can open the journal while
            // this one has it.
            if (!state->lock->LockShared(LockTimeout))
                throw JournalError(ErrorKind::Busy, "журнал " + QuotedFile(file) +
                                                        " занят другой программой Напорис");
            break;
        }
        // Another program has it open, or is setting it aside just now: look again shortly.
        state->lock->Unlock();
        if (std::chrono::steady_clock::now() >= deadline)
            throw JournalError(ErrorKind::Damaged,
                               "файл журнала " + QuotedFile(file) +
                                   " повреждён, а другое окно Напорис держит его открытым; "
                                   "закройте его и повторите");
        // The pause is 20 to 69 milliseconds.
        std::this_thread::sleep_for(std::chrono::milliseconds(20 + jitter() % 50));
    }
    return Journal(std::move(state));
}

const std::filesystem::path& Journal::File() const {
    return state_->file;
}

const std::filesystem::path& Journal::SetAside() const {
    return state_->setAside;
}

std::string Journal::SetAsideNotice() const {
    if (state_->setAside.empty())
        return {};
    return "Журнал " + QuotedFile(state_->file) + " был повреждён; он сохранён как " +
           QuotedFile(state_->setAside) + ", и начат новый журнал";
}

Database& Journal::Connection() {
    return *state_->db;
}

Recording::Recording(Database& db, InspectionRecord record)
    : db_(&db), transaction_(std::make_unique<Transaction>(db)), record_(std::move(record)) {
    const std::string date = common::IsoDate(record_.date);
    // An inspection with the same id and date is recorded again in place, keeping its number and
    // year.
    Statement same(db, "SELECT id, number, year FROM inspections "
                       "WHERE inspection_id = ?1 AND date = ?2");
    same.BindText(1, record_.inspectionId).BindText(2, date);
    if (same.Step()) {
        existing_ = RecordId{same.Int(0)};
        number_ = static_cast<int>(same.Int(1));
        year_ = static_cast<int>(same.Int(2));
        return;
    }
    year_ = record_.date.year;
    // The next number is one past the higher of the year's last issued number and its highest
    // recorded one. A last of 12 and a highest of 10 give 13. After number 13 is deleted, the
    // stored last of 13 still gives 14, so a deleted number is not issued again.
    Statement next(db, "SELECT max(coalesce((SELECT last FROM year_numbers WHERE year = ?1), 0), "
                       "coalesce((SELECT max(number) FROM inspections WHERE year = ?1), 0)) + 1");
    next.BindInt(1, year_);
    next.Step();
    number_ = static_cast<int>(next.Int(0));
    // The number is stored as the year's last, inserting the year's row or replacing its last
    // value.
    Statement take(db, "INSERT INTO year_numbers (year, last) VALUES (?1, ?2) "
                       "ON CONFLICT (year) DO UPDATE SET last = excluded.last");
    take.BindInt(1, year_).BindInt(2, number_).Run();
}

Recording::Recording(Recording&&) noexcept = default;
Recording::~Recording() = default;

RecordId Recording::Commit(const std::string& protocolPath) {
    // transaction_ is reset after a successful commit, so a second call to Commit stops here.
    if (!transaction_)
        throw JournalError(ErrorKind::Other,
                           "запись в журнал " + QuotedFile(db_->File()) + " уже завершена");
    if (!protocolPath.empty())
        record_.protocolPath = protocolPath;
    const InspectionRecord& r = record_;

    // The building of that folded key, else the one a building of that key was merged into
    // (which keeps the address the user chose then), else a new one.
    const std::string key = FoldedKey(r.locality, r.address);
    std::int64_t objectId = 0;
    // A merged key is used only while no building has that key itself; a building that now holds
    // the key takes precedence.
    Statement merged(*db_, "SELECT object_id FROM merged_keys WHERE folded_key = ?1 "
                           "AND NOT EXISTS (SELECT 1 FROM objects WHERE folded_key = ?1)");
    merged.BindText(1, key);
    if (merged.Step()) {
        objectId = merged.Int(0);
    } else {
        // This upserts on folded_key: an existing building takes the latest spelling of locality,
        // address and name, and RETURNING gives its id in both cases.
        Statement object(*db_,
                         "INSERT INTO objects (locality, address, object_name, folded_key, "
                         "folded_search) VALUES (?1, ?2, ?3, ?4, ?5) "
                         "ON CONFLICT (folded_key) DO UPDATE SET locality = excluded.locality, "
                         "address = excluded.address, object_name = excluded.object_name, "
                         "folded_search = excluded.folded_search RETURNING id");
        object.BindText(1, r.locality)
            .BindText(2, r.address)
            .BindText(3, r.objectName)
            .BindText(4, key)
            .BindText(5, FoldedSearchText(r.locality, r.address, r.objectName));
        object.Step();
        objectId = object.Int(0);
        object.Run();
    }

    std::int64_t recordId = 0;
    if (existing_) {
        recordId = static_cast<std::int64_t>(*existing_);
        // The building the record belonged to before is kept, so it can be removed below if this
        // record was its last.
        Statement before(*db_, "SELECT object_id FROM inspections WHERE id = ?1");
        before.BindInt(1, recordId).Step();
        const std::int64_t previousObject = before.Int(0);
        Statement update(*db_, "UPDATE inspections SET object_id = ?2, organisation = ?3, "
                               "jet_count = ?4, jet_flow = ?5, tested = ?6, failing = ?7, "
                               "protocol_path = ?8, inspection_text = ?9, inspection_format = ?10, "
                               "recorded_at = strftime('%Y-%m-%dT%H:%M:%SZ', 'now') WHERE id = ?1");
        update.BindInt(1, recordId)
            .BindInt(2, objectId)
            .BindText(3, r.organisation)
            .BindInt(4, r.jetCount)
            .BindReal(5, r.jetFlow)
            .BindInt(6, r.tested)
            .BindInt(7, r.failing)
            .BindText(8, r.protocolPath)
            .BindText(9, r.inspectionText)
            .BindInt(10, r.inspectionFormat)
            .Run();
        // The fire-cock rows are replaced as a whole, not matched one by one, so a grid with fewer
        // rows leaves no old rows behind.
        Statement(*db_, "DELETE FROM cock_results WHERE inspection = ?1")
            .BindInt(1, recordId)
            .Run();
        // This runs only when the record moved to another building. The old building is deleted
        // only when no inspection points at it any more.
        if (previousObject != objectId)
            Statement(*db_, "DELETE FROM objects WHERE id = ?1 AND NOT EXISTS "
                            "(SELECT 1 FROM inspections WHERE object_id = ?1)")
                .BindInt(1, previousObject)
                .Run();
    } else {
        Statement insert(*db_,
                         "INSERT INTO inspections (inspection_id, object_id, date, year, number, "
                         "organisation, jet_count, jet_flow, tested, failing, protocol_path, "
                         "inspection_text, inspection_format, recorded_at) VALUES (?1, ?2, ?3, "
                         "?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, "
                         "strftime('%Y-%m-%dT%H:%M:%SZ', 'now')) RETURNING id");
        insert.BindText(1, r.inspectionId)
            .BindInt(2, objectId)
            .BindText(3, common::IsoDate(r.date))
            .BindInt(4, year_)
            .BindInt(5, number_)
            .BindText(6, r.organisation)
            .BindInt(7, r.jetCount)
            .BindReal(8, r.jetFlow)
            .BindInt(9, r.tested)
            .BindInt(10, r.failing)
            .BindText(11, r.protocolPath)
            .BindText(12, r.inspectionText)
            .BindInt(13, r.inspectionFormat);
        insert.Step();
        recordId = insert.Int(0);
        insert.Run();
    }

    // One statement is reused for every row, bound, run and reset each time. Rows are numbered
    // from 1 in grid order, which History and Inspection sort by.
    Statement cock(*db_, "INSERT INTO cock_results (inspection, row, cock, location, flow, "
                         "compliant) VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    for (std::size_t row = 0; row < r.cocks.size(); ++row) {
        const CockResult& c = r.cocks[row];
        cock.BindInt(1, recordId)
            .BindInt(2, static_cast<std::int64_t>(row) + 1)
            .BindText(3, c.cock)
            .BindText(4, c.location)
            .BindReal(5, c.flow)
            .BindInt(6, c.compliant ? 1 : 0)
            .Run();
        cock.Reset();
    }

    // The pause falls inside the open transaction, after every write, so the transaction stays
    // open for its whole length.
    if (const long long pause = pauseInsideRecording.load(); pause > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(pause));
    transaction_->Commit();
    transaction_.reset();
    return RecordId{recordId};
}

Recording Journal::BeginRecording(const InspectionRecord& record) {
    // The record is checked before any transaction is opened, so a rejected record leaves the
    // journal untouched.
    if (!common::IsCalendarDate(record.date))
        throw JournalError(ErrorKind::Other, "проверка от " + common::FormatDate(record.date) +
                                                 " не записывается в журнал " + QuotedFile(File()) +
                                                 ": такой даты нет");
    if (record.inspectionId.empty())
        throw JournalError(ErrorKind::Other,
                           "проверка без идентификатора не записывается в журнал " +
                               QuotedFile(File()));
    return Recording(*state_->db, record);
}

std::vector<ObjectSummary> Journal::Objects(std::string_view search, bool onlyDue,
                                            const common::Date& today) {
    // The search text is folded in the same way as the stored folded_search values it is compared
    // with.
    Statement query(*state_->db, ObjectListSql);
    query.BindText(1, FoldForSearch(search));
    std::vector<ObjectSummary> objects;
    while (query.Step()) {
        ObjectSummary o;
        // The last date is read first because the due filter needs only that column; a building
        // that is filtered out is skipped before its other columns are read.
        o.lastDate = StoredDate(query, 4, File());
        const DueState due = DueAfter(o.lastDate, today);
        if (onlyDue && !due.due)
            continue;
        o.id = ObjectId{query.Int(0)};
        o.locality = query.Text(1);
        o.address = query.Text(2);
        o.objectName = query.Text(3);
        o.foldedSearch = query.Text(7);
        o.lastTested = static_cast<int>(query.Int(5));
        o.lastFailing = static_cast<int>(query.Int(6));
        o.nextDue = due.nextDue;
        o.overdue = due.overdue;
        o.due = due.due;
        objects.push_back(std::move(o));
    }
    return objects;
}

std::vector<InspectionSummary> Journal::Inspections(ObjectId object) {
    // Inspections come newest first; id breaks ties between inspections on the same day.
    Statement query(*state_->db, "SELECT id, date, number, year, tested, failing, organisation, "
                                 "protocol_path FROM inspections WHERE object_id = ?1 "
                                 "ORDER BY date DESC, id DESC");
    query.BindInt(1, static_cast<std::int64_t>(object));
    std::vector<InspectionSummary> inspections;
    while (query.Step()) {
        InspectionSummary s;
        s.id = RecordId{query.Int(0)};
        s.date = StoredDate(query, 1, File());
        s.number = static_cast<int>(query.Int(2));
        s.year = static_cast<int>(query.Int(3));
        s.tested = static_cast<int>(query.Int(4));
        s.failing = static_cast<int>(query.Int(5));
        s.organisation = query.Text(6);
        s.protocolPath = query.Text(7);
        inspections.push_back(std::move(s));
    }
    return inspections;
}

std::optional<StoredInspection> Journal::Inspection(RecordId record) {
    Statement query(*state_->db,
                    "SELECT i.object_id, i.number, i.year, i.recorded_at, i.inspection_id, "
                    "i.date, o.locality, o.address, o.object_name, i.organisation, "
                    "i.jet_count, i.jet_flow, i.tested, i.failing, i.protocol_path, "
                    "i.inspection_text, i.inspection_format FROM inspections AS i "
                    "JOIN objects AS o ON o.id = i.object_id WHERE i.id = ?1");
    query.BindInt(1, static_cast<std::int64_t>(record));
    // An unknown record gives nullopt, not an error.
    if (!query.Step())
        return std::nullopt;
    StoredInspection s;
    s.id = record;
    s.object = ObjectId{query.Int(0)};
    s.number = static_cast<int>(query.Int(1));
    s.year = static_cast<int>(query.Int(2));
    s.recordedAt = query.Text(3);
    InspectionRecord& r = s.record;
    r.inspectionId = query.Text(4);
    r.date = StoredDate(query, 5, File());
    r.locality = query.Text(6);
    r.address = query.Text(7);
    r.objectName = query.Text(8);
    r.organisation = query.Text(9);
    r.jetCount = static_cast<int>(query.Int(10));
    r.jetFlow = query.Real(11);
    r.tested = static_cast<int>(query.Int(12));
    r.failing = static_cast<int>(query.Int(13));
    r.protocolPath = query.Text(14);
    r.inspectionText = query.Text(15);
    r.inspectionFormat = static_cast<int>(query.Int(16));
    Statement cocks(*state_->db, "SELECT cock, location, flow, compliant FROM cock_results "
                                 "WHERE inspection = ?1 ORDER BY row");
    cocks.BindInt(1, static_cast<std::int64_t>(record));
    while (cocks.Step())
        r.cocks.push_back({cocks.Text(0), cocks.Text(1), cocks.OptionalReal(2), cocks.Int(3) != 0});
    return s;
}

void Journal::DeleteInspection(RecordId record) {
    Transaction transaction(*state_->db);
    Statement object(*state_->db, "DELETE FROM inspections WHERE id = ?1 RETURNING object_id");
    object.BindInt(1, static_cast<std::int64_t>(record));
    // When nothing was deleted, the record was not there, and the transaction is left uncommitted.
    if (!object.Step())
        return;
    const std::int64_t objectId = object.Int(0);
    object.Run();
    // The building is deleted too when this was its last inspection.
    Statement(*state_->db, "DELETE FROM objects WHERE id = ?1 AND NOT EXISTS "
                           "(SELECT 1 FROM inspections WHERE object_id = ?1)")
        .BindInt(1, objectId)
        .Run();
    transaction.Commit();
}

void Journal::MergeObjects(ObjectId keep, ObjectId merged) {
    if (keep == merged)
        return;
    Transaction transaction(*state_->db);
    Statement count(*state_->db, "SELECT count(*) FROM objects WHERE id IN (?1, ?2)");
    count.BindInt(1, static_cast<std::int64_t>(keep))
        .BindInt(2, static_cast<std::int64_t>(merged))
        .Step();
    // Both buildings must still exist; if one is missing, the merge stops before anything is
    // written.
    if (count.Int(0) != 2)
        throw JournalError(ErrorKind::Other,
                           "объекты не объединены: одного из них уже нет в журнале " +
                               QuotedFile(File()));
    // The merged building's key, and the keys once merged into it, now find the one kept.
    Statement(*state_->db, "UPDATE merged_keys SET object_id = ?1 WHERE object_id = ?2")
        .BindInt(1, static_cast<std::int64_t>(keep))
        .BindInt(2, static_cast<std::int64_t>(merged))
        .Run();
    // Repointing the existing merged_keys first, and adding the merged building's own key after,
    // makes every key that led to the merged building lead to the kept one.
    Statement(*state_->db, "INSERT INTO merged_keys (folded_key, object_id) "
                           "SELECT folded_key, ?1 FROM objects WHERE id = ?2")
        .BindInt(1, static_cast<std::int64_t>(keep))
        .BindInt(2, static_cast<std::int64_t>(merged))
        .Run();
    // Inspections move before the merged building is deleted, so none is left pointing at a
    // building that no longer exists.
    Statement(*state_->db, "UPDATE inspections SET object_id = ?1 WHERE object_id = ?2")
        .BindInt(1, static_cast<std::int64_t>(keep))
        .BindInt(2, static_cast<std::int64_t>(merged))
        .Run();
    Statement(*state_->db, "DELETE FROM objects WHERE id = ?1")
        .BindInt(1, static_cast<std::int64_t>(merged))
        .Run();
    transaction.Commit();
}

std::vector<std::string> Journal::Organisations() {
    // Names are grouped by exact text and ordered by latest use, so among spellings that fold to
    // the same text, the first one met is the latest.
    Statement query(*state_->db, "SELECT organisation FROM inspections WHERE organisation <> '' "
                                 "GROUP BY organisation ORDER BY max(date) DESC, max(id) DESC");
    std::vector<std::string> organisations;
    std::set<std::string> seen; // spelt apart only by case or blanks: the latest spelling
    while (query.Step()) {
        std::string name = query.Text(0);
        if (seen.insert(FoldForSearch(name)).second)
            organisations.push_back(std::move(name));
    }
    return organisations;
}

CockHistory Journal::History(ObjectId object) {
    Statement query(*state_->db,
                    "SELECT i.id, i.date, i.jet_flow, c.row, c.cock, c.location, c.flow, "
                    "c.compliant FROM inspections AS i LEFT JOIN cock_results AS c "
                    "ON c.inspection = i.id WHERE i.object_id = ?1 "
                    "ORDER BY i.date DESC, i.id DESC, c.row");
    query.BindInt(1, static_cast<std::int64_t>(object));
    CockHistory history;
    // Maps each fire cock's key to its index in history.cocks.
    std::map<std::string, std::size_t> seriesOf;
    std::int64_t lastRecord = 0;
    // Newest first, so that each fire cock keeps its latest number and location and the series
    // come in the order of the latest inspection's rows; reversed to oldest first at the end.
    while (query.Step()) {
        const std::int64_t record = query.Int(0);
        const common::Date date = StoredDate(query, 1, File());
        // Rows of one inspection arrive together, since they are ordered by date and then id, so
        // its required figure is pushed once, on its first row.
        if (record != lastRecord)
            history.required.push_back({date, query.Real(2), RecordId{record}});
        lastRecord = record;
        // Through the LEFT JOIN, an inspection with no fire-cock rows still appears in required,
        // with one row of NULLs.
        if (query.IsNull(3))
            continue;
        const std::string cock = query.Text(4);
        const std::string location = query.Text(5);
        // A fire cock is its number; one without a number is its location, or else its row.
        std::string key = "#" + FoldForSearch(cock);
        if (key == "#")
            key = "@" + FoldForSearch(location);
        if (key == "@")
            key = "=" + std::to_string(query.Int(3));
        auto [at, added] = seriesOf.try_emplace(key, history.cocks.size());
        if (added)
            history.cocks.push_back({cock, location, {}});
        history.cocks[at->second].points.push_back(
            {date, query.OptionalReal(6), query.Int(7) != 0, RecordId{record}});
    }
    std::reverse(history.required.begin(), history.required.end());
    for (CockSeries& series : history.cocks)
        std::reverse(series.points.begin(), series.points.end());
    return history;
}

bool Journal::Numbering() {
    Statement query(*state_->db, "SELECT value FROM settings WHERE key = ?1");
    query.BindText(1, NumberingKey);
    // When no setting is stored, numbering is off.
    return query.Step() && query.Text(0) == "1";
}

void Journal::SetNumbering(bool on) {
    Transaction transaction(*state_->db);
    Statement(*state_->db, "INSERT INTO settings (key, value) VALUES (?1, ?2) "
                           "ON CONFLICT (key) DO UPDATE SET value = excluded.value")
        .BindText(1, NumberingKey)
        .BindText(2, on ? "1" : "0")
        .Run();
    transaction.Commit();
}

void Journal::SaveCopy(const std::filesystem::path& target) {
    std::error_code ignored;
    // The copy would be renamed over the journal the program has open.
    if (std::filesystem::equivalent(target, File(), ignored))
        throw JournalError(ErrorKind::Other, "выбран сам файл журнала " + QuotedFile(File()));
    // VACUUM INTO writes only a new file: into a scratch name beside the target, then over it.
    const std::filesystem::path part = WithSuffix(target, ".part");
    // A scratch file left from an earlier attempt is removed first, because VACUUM INTO does not
    // write over an existing file.
    std::filesystem::remove(part, ignored);
    try {
        Statement(*state_->db, "VACUUM INTO ?1").BindText(1, common::Utf8FromPath(part)).Run();
    } catch (const JournalError& error) {
        std::filesystem::remove(part, ignored);
        const ErrorKind kind =
            error.Kind() == ErrorKind::Other ? ErrorKind::ReadOnly : error.Kind();
        const std::string why = kind == ErrorKind::DiskFull ? "на диске нет места"
                                : kind == ErrorKind::ReadOnly
                                    ? "папка недоступна для записи или её нет"
                                    : error.what();
        throw JournalError(kind, "копия журнала не сохранена в " + QuotedFile(target) + ": " + why);
    }
    std::error_code error;
    // The copy is renamed over the target only once it is complete, so a failed copy never
    // replaces an existing file.
    std::filesystem::rename(part, target, error);
    if (error) {
        std::filesystem::remove(part, ignored);
        throw JournalError(ErrorKind::Other, "копия журнала не сохранена в " + QuotedFile(target) +
                                                 ": " + common::ReasonOf(error));
    }
}

} // namespace journal
