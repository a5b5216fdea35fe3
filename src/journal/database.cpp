/*
 * Wraps a raw SQLite connection, its prepared statements and transactions in move-only owners.
 * Database::Open configures the connection. Statement borrows the Database to report errors
 * through Raise. Transaction brackets work with BEGIN IMMEDIATE and COMMIT. Every failing SQLite
 * code becomes a thrown error naming the file; none is returned.
 */
#include "journal/database.h"

#include "common/utf8_path.h"
#include "journal/journal_error.h"

#include <sqlite3.h>
#include <utility>

namespace journal {

namespace {

// Long enough for another program's recording (its protocol is written meanwhile).
constexpr int BusyTimeoutMs = 5000;

} // namespace

Database Database::Open(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    // SQLite takes UTF-8 file names on every system, Windows too.
    const std::string name = common::Utf8FromPath(file);
    const int code =
        sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code != SQLITE_OK) {
        // When open fails after allocating a handle, the connection's own message is used;
        // otherwise the generic text for the code.
        const std::string detail = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
        // A handle allocated on a failed open must still be released; closing a null pointer does
        // nothing.
        sqlite3_close(db);
        throw ErrorFromSqlite(code, file, detail);
    }
    // The handle is wrapped before any further setup, so a throw below closes it through the
    // destructor.
    Database opened(db, file);
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, BusyTimeoutMs);
    // Passing false sets SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE to 1, keeping the WAL when the
    // connection closes.
    opened.SetCheckpointOnClose(false);
    // A file the user may not write opens for reading alone, silently: say so now, not at the
    // first recording.
    if (sqlite3_db_readonly(db, "main") == 1)
        throw ErrorFromSqlite(SQLITE_READONLY, file, "read-only");
    return opened;
}

Database::Database(Database&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)), file_(std::move(other.file_)) {}

Database& Database::operator=(Database&& other) noexcept {
    if (this != &other) {
        // The connection this object already holds is closed before it takes over the other's; the
        // other is left null.
        Close();
        db_ = std::exchange(other.db_, nullptr);
        file_ = std::move(other.file_);
    }
    return *this;
}

Database::~Database() {
    Close();
}

void Database::Close() {
    // Statements are finalized by their owners first; close_v2 would wait for strays anyway.
    sqlite3_close_v2(std::exchange(db_, nullptr));
}

void Database::SetCheckpointOnClose(bool on) {
    // The flag is inverted: on=true clears "no checkpoint on close".
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, on ? 0 : 1, nullptr);
}

void Database::Execute(const char* sql) {
    const int code = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    if (code != SQLITE_OK)
        Raise(code);
}

void Database::Raise(int code) const {
    throw ErrorFromSqlite(code, file_, db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code));
}

Statement::Statement(const Database& db, std::string_view sql) : db_(&db) {
    // The length is passed, so `sql` need not end in a zero byte.
    const int code =
        sqlite3_prepare_v2(db.Handle(), sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr);
    if (code != SQLITE_OK)
        db.Raise(code);
}

Statement::Statement(Statement&& other) noexcept
    : db_(other.db_), stmt_(std::exchange(other.stmt_, nullptr)) {}

Statement::~Statement() {
    sqlite3_finalize(stmt_);
}

Statement& Statement::BindInt(int index, std::int64_t value) {
    const int code = sqlite3_bind_int64(stmt_, index, value);
    if (code != SQLITE_OK)
        db_->Raise(code);
    return *this;
}

Statement& Statement::BindReal(int index, double value) {
    const int code = sqlite3_bind_double(stmt_, index, value);
    if (code != SQLITE_OK)
        db_->Raise(code);
    return *this;
}

Statement& Statement::BindReal(int index, std::optional<double> value) {
    if (value)
        return BindReal(index, *value);
    const int code = sqlite3_bind_null(stmt_, index);
    if (code != SQLITE_OK)
        db_->Raise(code);
    return *this;
}

Statement& Statement::BindText(int index, std::string_view value) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the view may be destroyed right after the
    // call.
    const int code = sqlite3_bind_text64(stmt_, index, value.data(), value.size(), SQLITE_TRANSIENT,
                                         SQLITE_UTF8);
    if (code != SQLITE_OK)
        db_->Raise(code);
    return *this;
}

bool Statement::Step() {
    const int code = sqlite3_step(stmt_);
    if (code == SQLITE_ROW)
        return true;
    if (code == SQLITE_DONE)
        return false;
    // The statement is reset before the throw, so it can be stepped again later.
    sqlite3_reset(stmt_);
    db_->Raise(code);
}

void Statement::Run() {
    // Any error ends the loop by throwing from Step.
    while (Step()) {
    }
}

void Statement::Reset() {
    sqlite3_reset(stmt_);
    // Bound values are cleared to NULL too, so a reused statement carries none of the last call's
    // values.
    sqlite3_clear_bindings(stmt_);
}

bool Statement::IsNull(int column) const {
    return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

std::int64_t Statement::Int(int column) const {
    return sqlite3_column_int64(stmt_, column);
}

double Statement::Real(int column) const {
    return sqlite3_column_double(stmt_, column);
}

std::optional<double> Statement::OptionalReal(int column) const {
    if (IsNull(column))
        return std::nullopt;
    return Real(column);
}

std::string Statement::Text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    // The byte count read after sqlite3_column_text keeps the full UTF-8 length, zero bytes
    // included. A NULL column gives an empty string.
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)))
                : std::string();
}

Transaction::Transaction(Database& db) : db_(&db) {
    db.Execute("BEGIN IMMEDIATE");
}

Transaction::~Transaction() {
    // Autocommit 0 means a transaction is still open. If SQLite has already rolled it back after
    // an error, no ROLLBACK is sent.
    if (open_ && sqlite3_get_autocommit(db_->Handle()) == 0)
        sqlite3_exec(db_->Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void Transaction::Commit() {
    db_->Execute("COMMIT");
    // open_ is cleared only once COMMIT succeeds; if COMMIT throws, the destructor still rolls
    // back.
    open_ = false;
}

} // namespace journal
