/*
 * Builds the journal's CSV text in memory, one string per export. Each export starts with the BOM
 * and a header row, then adds one row per record through AppendLine, which passes every field
 * through CsvField. The two InspectionsCsv overloads share InspectionsHeader and
 * AppendInspections, so the one-building and many-building files have the same columns.
 */
#include "journal/csv_export.h"

#include <initializer_list>

namespace journal {

namespace {

constexpr std::string_view Bom = "\xEF\xBB\xBF";

// Fields are joined by ';' and the line ends in CRLF. An empty list still writes a bare CRLF.
void AppendLine(std::string& out, std::initializer_list<std::string_view> fields) {
    bool first = true;
    for (std::string_view field : fields) {
        if (!first)
            out += ';';
        first = false;
        out += CsvField(field);
    }
    out += "\r\n";
}

} // namespace

std::string CsvField(std::string_view text) {
    std::string field;
    // Only the first character is checked. "-5" becomes "'-5", and an empty text gets nothing
    // added.
    if (!text.empty() && (text.front() == '=' || text.front() == '+' || text.front() == '-' ||
                          text.front() == '@' || text.front() == '\t' || text.front() == '\r'))
        field += '\'';
    field += text;
    // The apostrophe is added before the quoting check, so it ends up inside the quotes: "=a;b"
    // becomes "'=a;b" in quotes.
    if (field.find_first_of(";\"\r\n") == std::string::npos)
        return field;
    std::string quoted = "\"";
    // Each quote inside the field is doubled, so a"b becomes a""b before it is wrapped in quotes.
    for (char c : field) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

std::string ObjectsCsv(const std::vector<ObjectSummary>& objects) {
    std::string out(Bom);
    AppendLine(out, {"Населённый пункт", "Адрес", "Объект", "Последняя проверка", "Проверено ПК",
                     "Не соответствуют", "Следующая проверка", "Просрочена"});
    for (const ObjectSummary& o : objects)
        AppendLine(out, {o.locality, o.address, o.objectName, common::FormatDate(o.lastDate),
                         std::to_string(o.lastTested), std::to_string(o.lastFailing),
                         common::FormatDate(o.nextDue), o.overdue ? "да" : "нет"});
    return out;
}

namespace {

std::string InspectionsHeader() {
    std::string out(Bom);
    AppendLine(out, {"Населённый пункт", "Адрес", "Объект", "Дата проверки", "Номер протокола",
                     "Проверено ПК", "Не соответствуют", "Организация", "Протокол"});
    return out;
}

void AppendInspections(std::string& out, const ObjectSummary& object,
                       const std::vector<InspectionSummary>& inspections) {
    for (const InspectionSummary& s : inspections)
        AppendLine(out, {object.locality, object.address, object.objectName,
                         common::FormatDate(s.date), s.Number(), std::to_string(s.tested),
                         std::to_string(s.failing), s.organisation, s.protocolPath});
}

} // namespace

std::string InspectionsCsv(const ObjectSummary& object,
                           const std::vector<InspectionSummary>& inspections) {
    std::string out = InspectionsHeader();
    AppendInspections(out, object, inspections);
    return out;
}

std::string InspectionsCsv(const std::vector<ObjectInspections>& objects) {
    std::string out = InspectionsHeader();
    // An empty list gives the header alone.
    for (const ObjectInspections& o : objects)
        AppendInspections(out, o.object, o.inspections);
    return out;
}

} // namespace journal
