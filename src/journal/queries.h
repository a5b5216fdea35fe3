#pragma once

// The queries that the window waits for, as text of their own so that the benchmark runs the
// very same SQL in the sqlite3 shell beside the program.
namespace journal {

// Every building with its last inspection (through the index on object_id and date), those
// whose folded search text holds ?1 (the folded search; '' for all), by locality and address.
inline constexpr const char* ObjectListSql =
    "SELECT o.id, o.locality, o.address, o.object_name, i.date, i.tested, i.failing "
    "FROM objects AS o JOIN inspections AS i ON i.id = "
    "(SELECT id FROM inspections WHERE object_id = o.id ORDER BY date DESC, id DESC LIMIT 1) "
    "WHERE instr(o.folded_search, ?1) > 0 ORDER BY o.folded_key";

} // namespace journal
