#pragma once

// The queries that the window waits for, as text of their own so that the benchmark runs the
// very same SQL in the sqlite3 shell beside the program.
namespace journal {

// Every building with its last inspection, those whose folded search text holds ?1 (the folded
// search; '' for all), by locality and address. The buildings are scanned first (CROSS JOIN)
// and the last inspection read from the covering index alone: an inspection's row holds the
// inspection's whole text, and reading 10 000 of them is what made the list slow. The matches
// are sorted afterwards (+): walking the whole key index in order costs more than sorting.
inline constexpr const char* ObjectListSql =
    "SELECT o.id, o.locality, o.address, o.object_name, i.date, i.tested, i.failing, "
    "o.folded_search "
    "FROM objects AS o CROSS JOIN inspections AS i INDEXED BY inspections_by_object "
    "ON i.object_id = o.id AND i.id = (SELECT id FROM inspections WHERE object_id = o.id "
    "ORDER BY date DESC, id DESC LIMIT 1) "
    "WHERE instr(o.folded_search, ?1) > 0 ORDER BY +o.folded_key";

} // namespace journal
