#include "journal/schema.h"

namespace journal {

namespace {

// Version 1. Texts are UTF-8; dates ISO "yyyy-mm-dd"; the folded columns are computed by the
// program (journal/folding.h) and stored, so that the sqlite3 shell finds with the same SQL.
constexpr const char* Version1 = R"sql(
CREATE TABLE objects (
    id            INTEGER PRIMARY KEY,
    locality      TEXT NOT NULL,
    address       TEXT NOT NULL,
    object_name   TEXT NOT NULL,
    folded_key    TEXT NOT NULL UNIQUE,
    folded_search TEXT NOT NULL
);
CREATE TABLE inspections (
    id                INTEGER PRIMARY KEY,
    inspection_id     TEXT NOT NULL,
    object_id         INTEGER NOT NULL REFERENCES objects (id),
    date              TEXT NOT NULL,
    year              INTEGER NOT NULL,
    number            INTEGER NOT NULL,
    organisation      TEXT NOT NULL,
    jet_count         INTEGER NOT NULL,
    jet_flow          REAL NOT NULL,
    tested            INTEGER NOT NULL,
    failing           INTEGER NOT NULL,
    protocol_path     TEXT NOT NULL,
    inspection_text   TEXT NOT NULL,
    inspection_format INTEGER NOT NULL,
    recorded_at       TEXT NOT NULL,
    UNIQUE (inspection_id, date),
    UNIQUE (year, number)
);
-- A building's inspections by date; covers the object list's last inspection (its id, tested
-- and failing) so that the list reads no inspection's row.
CREATE INDEX inspections_by_object ON inspections (object_id, date, id, tested, failing);
CREATE TABLE cock_results (
    inspection INTEGER NOT NULL REFERENCES inspections (id) ON DELETE CASCADE,
    row        INTEGER NOT NULL,
    cock       TEXT NOT NULL,
    location   TEXT NOT NULL,
    flow       REAL,
    compliant  INTEGER NOT NULL CHECK (compliant IN (0, 1)),
    PRIMARY KEY (inspection, row)
) WITHOUT ROWID;
-- The last number given in each year: a deleted record's number is not given again.
CREATE TABLE year_numbers (
    year INTEGER PRIMARY KEY,
    last INTEGER NOT NULL
);
CREATE TABLE settings (
    key   TEXT PRIMARY KEY,
    value TEXT NOT NULL
) WITHOUT ROWID;
PRAGMA user_version = 1;
)sql";

// Version 2: the folded keys of buildings merged into another, so that a later recording under
// a merged building's address (an inspection reopened from its text, or typed as before) lands
// on the building kept. A building's own key is never here; a key goes with its building.
constexpr const char* Version2 = R"sql(
CREATE TABLE merged_keys (
    folded_key TEXT PRIMARY KEY,
    object_id  INTEGER NOT NULL REFERENCES objects (id) ON DELETE CASCADE
) WITHOUT ROWID;
CREATE INDEX merged_keys_by_object ON merged_keys (object_id);
PRAGMA user_version = 2;
)sql";

constexpr Migration Steps[] = {
    {0, Version1},
    {1, Version2},
};

} // namespace

std::span<const Migration> Migrations() {
    return Steps;
}

} // namespace journal
