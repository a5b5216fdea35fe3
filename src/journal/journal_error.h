#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

// The one failure of the journal: what went wrong, for the program to choose what to say, and a
// plain Russian message that names the database file ("Проверка не записана в журнал: …").
namespace journal {

enum class ErrorKind {
    Busy,        // another program holds the journal longer than the busy timeout
    ReadOnly,    // the file or its folder cannot be written
    DiskFull,    // no room left on the disk
    Damaged,     // the file is not a database or fails its check
    NewerSchema, // written by a newer program; left untouched
    Other,
};

class JournalError : public std::runtime_error {
public:
    JournalError(ErrorKind kind, const std::string& message)
        : std::runtime_error(message), kind_(kind) {}
    ErrorKind Kind() const { return kind_; }

private:
    ErrorKind kind_;
};

// The error for an SQLite result code (primary or extended), with the message of the failing
// call (`detail`, SQLite's own words, kept for the kinds that have no plainer text).
JournalError ErrorFromSqlite(int code, const std::filesystem::path& file,
                             const std::string& detail);

// «/home/user/.local/share/Напорис/journal.sqlite», as the messages name the file.
std::string QuotedFile(const std::filesystem::path& file);

} // namespace journal
