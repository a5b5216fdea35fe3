#pragma once

#include "common/calendar_date.h"
#include "journal/database.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The journal of inspections: one SQLite file in which "Отчет" records each inspection, so that
// the inspector sees which buildings are due, protocols get numbers "N/YYYY" and a fire cock's
// flow can be followed across inspections. The schema and its versions: docs/journal.md.
namespace journal {

enum class ObjectId : std::int64_t {};
enum class RecordId : std::int64_t {};

// One row of the results grid: a fire cock and how it did.
struct CockResult {
    std::string cock; // "№ ПК" as typed
    std::string location;
    std::optional<double> flow; // none: the row has no numeric flow
    bool compliant = false;     // marked "Да"
    friend bool operator==(const CockResult&, const CockResult&) = default;
};

// What one recording of an inspection carries.
struct InspectionRecord {
    std::string inspectionId; // the inspection's own id, new for each "Новая проверка"
    common::Date date;
    std::string locality, address, objectName, organisation;
    int jetCount = 0;
    double jetFlow = 0; // the required flow per jet, l/s
    int tested = 0;     // fire cocks whose flow is a number
    int failing = 0;    // rows not marked "Да"
    std::vector<CockResult> cocks;
    std::string protocolPath;   // UTF-8; may be given at Commit instead
    std::string inspectionText; // the inspection file's text, so that it reopens exactly
    int inspectionFormat = 0;   // that text's format version
    friend bool operator==(const InspectionRecord&, const InspectionRecord&) = default;
};

// "12/2026"
std::string ProtocolNumber(int number, int year);

struct ObjectSummary {
    ObjectId id{};
    std::string locality, address, objectName;
    // The folded locality, address and object name (FoldedSearchText), so that the window
    // searches its list as the journal does without folding every text again.
    std::string foldedSearch;
    common::Date lastDate;
    int lastTested = 0;
    int lastFailing = 0;
    common::Date nextDue;
    bool overdue = false;
    bool due = false; // overdue or due within DueWithinDays
};

struct InspectionSummary {
    RecordId id{};
    common::Date date;
    int number = 0;
    int year = 0;
    int tested = 0;
    int failing = 0;
    std::string organisation;
    std::string protocolPath;
    std::string Number() const { return ProtocolNumber(number, year); }
};

struct StoredInspection {
    RecordId id{};
    ObjectId object{};
    int number = 0;
    int year = 0;
    std::string recordedAt; // UTC, "2026-12-12T14:05:01Z"
    InspectionRecord record;
    std::string Number() const { return ProtocolNumber(number, year); }
};

// One fire cock across the inspections, oldest first.
struct CockPoint {
    common::Date date;
    std::optional<double> flow;
    bool compliant = false;
    RecordId record{};
};
struct CockSeries {
    std::string cock;     // as last typed
    std::string location; // as last typed
    std::vector<CockPoint> points;
};
struct RequiredFlow {
    common::Date date;
    double jetFlow = 0;
    RecordId record{}; // the inspection: a fire cock's points name theirs
};
struct CockHistory {
    std::vector<CockSeries> cocks;      // in the order of the latest inspection's rows
    std::vector<RequiredFlow> required; // per inspection, oldest first
};

class Journal;

// One recording in progress: the write lock is held and the number taken. The caller writes
// the protocol with Number() and then commits; destroyed without Commit, nothing is recorded
// and the number stays free. Must not outlive its Journal.
class Recording {
public:
    Recording(Recording&&) noexcept;
    Recording& operator=(Recording&&) = delete;
    ~Recording();

    std::string Number() const { return ProtocolNumber(number_, year_); }
    // Whether an earlier record of the same inspection and date is replaced.
    bool Replaces() const { return existing_.has_value(); }

    // Records the inspection with the protocol's path (empty: the one given at the start) and
    // commits. Throws JournalError; then nothing is recorded.
    RecordId Commit(const std::string& protocolPath = {});

private:
    friend class Journal;
    Recording(Database& db, InspectionRecord record);
    Database* db_;
    std::unique_ptr<Transaction> transaction_;
    InspectionRecord record_;
    std::optional<RecordId> existing_;
    int number_ = 0;
    int year_ = 0;
};

class Journal {
public:
    // Opens or creates the journal; a damaged file is set aside under a dated name and a new
    // one started (see SetAside). Throws JournalError: busy, read-only, disk full, newer
    // schema, other.
    static Journal Open(const std::filesystem::path& file);

    Journal(Journal&&) noexcept;
    Journal& operator=(Journal&&) noexcept;
    ~Journal();

    const std::filesystem::path& File() const;
    // Where Open set a damaged journal aside; empty when it found none.
    const std::filesystem::path& SetAside() const;
    // What the program tells the user then: "Журнал «…» был повреждён; он сохранён как «…», и
    // начат новый журнал." Empty when nothing was set aside.
    std::string SetAsideNotice() const;

    // BEGIN IMMEDIATE, and the number: the record of the same inspection id and date keeps its
    // own (and is replaced at Commit); any other gets the next of its year.
    Recording BeginRecording(const InspectionRecord& record);

    // Every building with its last inspection; `search` (folded like the stored texts) matches
    // any part of the locality, address or object name; `onlyDue` keeps the due and overdue.
    std::vector<ObjectSummary> Objects(std::string_view search, bool onlyDue,
                                       const common::Date& today);
    // A building's inspections, newest first.
    std::vector<InspectionSummary> Inspections(ObjectId object);
    std::optional<StoredInspection> Inspection(RecordId record);
    // A building left without inspections goes too.
    void DeleteInspection(RecordId record);
    // The inspections of `merged` move to `keep`, and `merged` goes; a later recording under
    // its address (however folded alike), or under one merged into it before, lands on `keep`.
    void MergeObjects(ObjectId keep, ObjectId merged);
    // The organisations of earlier inspections, the most recent first, each once.
    std::vector<std::string> Organisations();
    CockHistory History(ObjectId object);

    // Whether protocols carry the journal's number; off until the user turns it on.
    bool Numbering();
    void SetNumbering(bool on);

    // A consistent copy of the whole journal (VACUUM INTO), replacing `target`; never the
    // journal's own file. (A copy of the file alone, without its -wal, may miss the latest
    // records.)
    void SaveCopy(const std::filesystem::path& target);

    Database& Connection();

private:
    struct State;
    explicit Journal(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

// The schema version this program writes; a file of a higher one is refused.
int SchemaVersion();

// Test hook: a pause inside every recording's transaction, after its writes and before COMMIT,
// so that a test can kill the program there. Off (zero) unless a test asks for it.
void SetPauseInsideRecording(std::chrono::milliseconds pause);

} // namespace journal
