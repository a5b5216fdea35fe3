#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

// A thin owner of one SQLite connection, its statements and transactions. Every statement is
// prepared and takes its values through bound parameters; every failure is a JournalError
// naming the file.
namespace journal {

class Database {
public:
    // Opens or creates the file for reading and writing, with a busy timeout and extended
    // result codes, the WAL kept on closing (SetCheckpointOnClose); a file that opens for
    // reading alone is refused (ReadOnly). The journal mode, keys and schema are settled by
    // Journal::Open once it has judged the file.
    static Database Open(const std::filesystem::path& file);
    Database(Database&& other) noexcept;
    Database& operator=(Database&& other) noexcept;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    ~Database();

    sqlite3* Handle() const { return db_; }
    const std::filesystem::path& File() const { return file_; }
    // Runs statements that take no values (schema, pragmas, BEGIN and COMMIT).
    void Execute(const char* sql);
    // Whether the last connection to close folds the WAL into the file and deletes the -wal
    // and -shm: not while a file is being judged, so that a damaged one is set aside whole.
    void SetCheckpointOnClose(bool on);
    // The failure for `code`, with SQLite's message of the connection's last call.
    [[noreturn]] void Raise(int code) const;
    void Close();

private:
    Database(sqlite3* db, std::filesystem::path file) : db_(db), file_(std::move(file)) {}
    sqlite3* db_ = nullptr;
    std::filesystem::path file_;
};

class Statement {
public:
    Statement(const Database& db, std::string_view sql);
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&&) = delete;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement();

    // Parameters count from 1, as in the SQL's ?1, ?2.
    Statement& BindInt(int index, std::int64_t value);
    Statement& BindReal(int index, double value);
    Statement& BindReal(int index, std::optional<double> value); // none: NULL
    Statement& BindText(int index, std::string_view value);

    // True while there is a row to read.
    bool Step();
    // Steps to the end, for statements that return no rows.
    void Run();
    void Reset();

    // Columns count from 0.
    bool IsNull(int column) const;
    std::int64_t Int(int column) const;
    double Real(int column) const;
    std::optional<double> OptionalReal(int column) const;
    std::string Text(int column) const;

private:
    const Database* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

// BEGIN IMMEDIATE on construction: the write lock at once, so that what the transaction reads
// stays true until it commits (two recordings never take the same number); rolled back when
// destroyed without Commit.
class Transaction {
public:
    explicit Transaction(Database& db);
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction();
    void Commit();

private:
    Database* db_;
    bool open_ = true;
};

} // namespace journal
