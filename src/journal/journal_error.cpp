/*
 * Turns SQLite result codes into JournalError values, each with a kind and a Russian message that
 * names the journal file through QuotedFile. The kind lets callers choose a response, and the
 * message can be shown as it stands.
 */
#include "journal/journal_error.h"

#include "common/utf8_path.h"

#include <sqlite3.h>

namespace journal {

std::string QuotedFile(const std::filesystem::path& file) {
    return "«" + common::Utf8FromPath(file.lexically_normal().make_preferred()) + "»";
}

JournalError ErrorFromSqlite(int code, const std::filesystem::path& file,
                             const std::string& detail) {
    const std::string name = QuotedFile(file);
    // Extended codes keep their primary code in the low byte, so SQLITE_IOERR_WRITE falls into the
    // SQLITE_IOERR case. The full code is still compared below.
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return {ErrorKind::Busy, "журнал " + name +
                                     " занят другой программой Напорис дольше 5 секунд; "
                                     "повторите, когда она закончит запись"};
    case SQLITE_READONLY:
    case SQLITE_PERM:
        return {ErrorKind::ReadOnly,
                "файл журнала " + name + " или его папка доступны только для чтения"};
    case SQLITE_CANTOPEN: {
        std::error_code error;
        // A bare file name has an empty parent, so the current folder is checked instead. With the
        // error_code overload, a failed check returns false rather than throwing and is reported
        // as a missing folder.
        if (!std::filesystem::is_directory(file.parent_path().empty() ? "." : file.parent_path(),
                                           error))
            return {ErrorKind::Other, "файл журнала " + name + " не создаётся: папки для него нет"};
        return {ErrorKind::ReadOnly, "файл журнала " + name +
                                         " не открывается и не создаётся: нет доступа к нему "
                                         "или к его папке"};
    }
    case SQLITE_FULL:
        return {ErrorKind::DiskFull, "на диске нет места для журнала " + name};
    case SQLITE_IOERR:
        // Only the whole extended code tells a failed write or sync apart from a failed read.
        if (code == SQLITE_IOERR_WRITE || code == SQLITE_IOERR_FSYNC)
            return {ErrorKind::Other, "журнал " + name + " не записывается на диск: " + detail};
        return {ErrorKind::Other, "журнал " + name + " не читается с диска: " + detail};
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return {ErrorKind::Damaged, "файл журнала " + name + " повреждён"};
    default:
        return {ErrorKind::Other, "ошибка журнала " + name + ": " + detail};
    }
}

} // namespace journal
