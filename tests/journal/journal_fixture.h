/*
 * Shared helpers for the journal tests. ScratchFolder gives each test its own folder, which is
 * created in the constructor and removed in the destructor. Record builds a complete
 * InspectionRecord, and RecordNow passes it through BeginRecording and Commit. RawDatabase opens
 * the same file with a second SQLite connection, apart from Journal, to run SQL or read one value.
 * ReadBytes and WriteBytes copy whole files as raw bytes, so tests can compare a file before and
 * after or damage it on purpose.
 */
#pragma once

#include "common/utf8_path.h"
#include "journal/journal.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <sqlite3.h>
#include <sstream>
#include <string>
#include <string_view>

// What the journal's tests share: a scratch folder per test (its name in Cyrillic, as the
// user's profile may be), records to write, and a plain SQLite connection beside the journal's
// own to look at the file as the sqlite3 shell would.
namespace journal::testing_support {

class ScratchFolder {
public:
    // Two random_device draws are appended to the name, so parallel tests and repeated runs get
    // distinct folders under the temporary directory.
    ScratchFolder() {
        std::random_device seed;
        const std::string name =
            "напорис журнал " + std::to_string(seed()) + std::to_string(seed());
        path_ = std::filesystem::temp_directory_path() / common::PathFromUtf8(name);
        std::filesystem::create_directories(path_);
    }
    // Owner permissions are restored first, because the ReadOnly tests take write permission from
    // the folder, and remove_all cannot delete inside it otherwise. Errors are ignored so the
    // destructor never throws.
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }
    // The UTF-8 name goes through common::PathFromUtf8, so Cyrillic names like "журнал.sqlite"
    // build the path the same way common's Utf8FromPath reads it back.
    std::filesystem::path operator/(std::string_view utf8Name) const {
        return path_ / common::PathFromUtf8(utf8Name);
    }

private:
    std::filesystem::path path_;
};

// Three cocks: two measured (2.7 and 2.5 against a required 2.6) and one unmeasured. Hence tested
// 2 and failing 2 (the 2.5 and the unmeasured one). The protocol path and the inspection text are
// built from the id, so records stay distinguishable.
inline InspectionRecord Record(std::string id, common::Date date,
                               std::string address = "ул. Ленина, 5",
                               std::string locality = "г. Нижний Новгород") {
    InspectionRecord r;
    r.inspectionId = std::move(id);
    r.date = date;
    r.locality = std::move(locality);
    r.address = std::move(address);
    r.objectName = "Жилой дом";
    r.organisation = "ООО «Пламя»";
    r.jetCount = 2;
    r.jetFlow = 2.6;
    r.cocks = {{"1", "лестничная клетка, этаж 1", 2.7, true},
               {"2", "лестничная клетка, этаж 2", 2.5, false},
               {"3", "подвал", std::nullopt, false}};
    r.tested = 2;
    r.failing = 2;
    r.protocolPath = "/протоколы/" + r.inspectionId + ".docx";
    r.inspectionText = "<inspection id=\"" + r.inspectionId + "\"/>\n";
    r.inspectionFormat = 1;
    return r;
}

inline RecordId RecordNow(Journal& journal, const InspectionRecord& record,
                          std::string* number = nullptr) {
    // The number is taken before Commit, while the recording still exists. The function returns
    // the RecordId that Commit gives.
    Recording recording = journal.BeginRecording(record);
    if (number)
        *number = recording.Number();
    return recording.Commit();
}

// A connection of its own, as another tool would open the file.
class RawDatabase {
public:
    // Opens read-write, creating the file if needed. The 5000 ms busy timeout makes its statements
    // wait for the journal's locks instead of failing at once.
    explicit RawDatabase(const std::filesystem::path& file) {
        const int code = sqlite3_open_v2(common::Utf8FromPath(file).c_str(), &db_,
                                         SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        EXPECT_EQ(code, SQLITE_OK);
        sqlite3_busy_timeout(db_, 5000);
    }
    ~RawDatabase() { sqlite3_close_v2(db_); }
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;
    // Runs SQL; false (and the message in `error`) when SQLite refuses it.
    bool Exec(const std::string& sql, std::string* error = nullptr) {
        char* message = nullptr;
        const int code = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message);
        if (error && message)
            *error = message;
        sqlite3_free(message);
        return code == SQLITE_OK;
    }
    // The first column of the first row as text ("" for none).
    std::string Text(const std::string& sql) {
        sqlite3_stmt* stmt = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr), SQLITE_OK) << sql;
        std::string text;
        if (stmt && sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_text(stmt, 0))
            text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        sqlite3_finalize(stmt);
        return text;
    }
    // The "0" prefix makes an empty result parse as 0, and "12" becomes "012", which is 12.
    long long Int(const std::string& sql) { return std::stoll("0" + Text(sql)); }

private:
    sqlite3* db_ = nullptr;
};

inline std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

inline void WriteBytes(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

} // namespace journal::testing_support
