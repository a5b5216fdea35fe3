/*
 * Turns an Inspection into an XML document and back, and loads and saves it as a file. Writing
 * always uses format InspectionFormat with the version-2 names; reading accepts versions 1 up to
 * InspectionFormat, picks names through KeysOf, fills a fresh NewInspection attribute by attribute
 * and throws Problem with a Russian message at the first bad value. ReadInspection turns each
 * Problem, and running out of memory, into an InspectionRead with a message and no value;
 * LoadInspectionFile adds size and read checks, and SaveInspectionFile writes atomically and
 * rewords a system error. Texts XML cannot carry go as hexadecimal under the name with "-hex"
 * added.
 */
#include "inspection/inspection_file.h"

#include "common/calendar_date.h"
#include "common/file_failure.h"
#include "common/utf8.h"
#include "inspection/atomic_file.h"
#include "results/conclusion.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <pugixml.hpp>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace inspection {
namespace {

// Besides naming the root element, it tells a damaged inspection file from another file when
// parsing fails, and seeds the second hash of DerivedId.
constexpr const char* RootName = "naporis-inspection";
// Added to an attribute's name when its text is written as hexadecimal; a reader accepts either
// form of an attribute, but never both at once.
constexpr std::string_view HexSuffix = "-hex";

// The grid's data columns as the file names them, columns 1 … 6.
constexpr std::array<const char*, 6> CellNames = {"cock",     "location", "defects",
                                                  "pressure", "flow",     "compliance"};

// The names the file gives the entries. Version 1 took the names of the window's controls;
// version 2 says what each entry is. Sections, rows and cells are named alike in both.
struct Keys {
    // Each field is an attribute name only; which section it sits in is fixed by Read and
    // WriteInspection, not by this struct.
    const char* date;
    const char* locality;
    const char* address;
    const char* object;
    const char* organisation;
    const char* equipment;
    const char* equipmentItem;
    const char* floors;
    const char* floorsValue;
    const char* volume;
    const char* volumeValue;
    const char* over50m;
    const char* longCorridor;
    const char* equipment38mm;
    const char* crowdedHall;
    const char* steelFrame;
    const char* combustibleInsulation;
    const char* degree;
    const char* degreeItem;
    const char* category;
    const char* categoryItem;
    const char* categoryList;
    const char* jetCount;
    const char* jetFlow;
    const char* nozzle;
    const char* autoFlow;
    const char* autoCompliance;
    const char* conclusion;
    // The building types, in the order of requirement::BuildingType.
    std::array<const char*, 6> types;
};

// Only reading uses these names: WriteInspection always takes Version2Keys.
constexpr Keys Version1Keys{"Data",
                            "Mesto",
                            "MestoProverki",
                            "ObjName",
                            "NameOrg",
                            "Oborud",
                            "Oborud-item",
                            "NumEtazh",
                            "NumEtazh-value",
                            "V",
                            "V-value",
                            "H50",
                            "DlCor",
                            "Oborud38",
                            "ZalLudOtd",
                            "CheckBox6",
                            "CheckBox4",
                            "stepogn",
                            "stepogn-item",
                            "rategoriya",
                            "rategoriya-item",
                            "rategoriya-list",
                            "JetCount",
                            "JetFlow",
                            "Dnas",
                            "CheckBox8",
                            "CheckBox7",
                            "Memo1",
                            {"none", "Zhiloe", "Uprava", "Obshaga", "Administr", "Proisv"}};

constexpr Keys Version2Keys{
    "date",
    "locality",
    "address",
    "object",
    "organisation",
    "equipment",
    "equipment-item",
    "floors",
    "floors-value",
    "volume",
    "volume-value",
    "over-50-m",
    "corridor-over-10-m",
    "equipment-38-mm",
    "crowded-hall",
    "steel-frame",
    "combustible-insulation",
    "degree",
    "degree-item",
    "category",
    "category-item",
    "category-list",
    "jets",
    "jet-flow",
    "nozzle",
    "auto-flow",
    "auto-compliance",
    "text",
    {"none", "residential", "administration", "public", "industrial-amenities", "industrial"}};

// Any format but 1 gets the version-2 names; Read has already rejected formats below 1 and above
// InspectionFormat before calling this.
const Keys& KeysOf(long long format) {
    return format == 1 ? Version1Keys : Version2Keys;
}

// A problem found in the file; its text says what, in Russian.
struct Problem : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Every sequence must decode for the text to count; an empty text passes.
bool IsUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const common::Utf8Step step = common::DecodeAt(text, i);
        if (!step.character)
            return false;
        i += step.length;
    }
    return true;
}

// Whether an XML 1.0 attribute can carry the text (tab, line feed and carriage return go as
// character references); anything else is written in hexadecimal instead.
bool XmlCanCarry(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const common::Utf8Step step = common::DecodeAt(text, i);
        if (!step.character)
            return false;
        const char32_t code = *step.character;
        // XML 1.0 admits no control character except tab, line feed and carriage return, nor
        // U+FFFE or U+FFFF; surrogates and malformed bytes were already refused by DecodeAt.
        if ((code < 0x20 && code != '\t' && code != '\n' && code != '\r') || code == 0xFFFE ||
            code == 0xFFFF)
            return false;
        i += step.length;
    }
    return true;
}

// Two lowercase digits per byte, high half first: byte 0x1F becomes "1f", the form GetText reads
// back.
std::string Hex(std::string_view bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        hex += digits[static_cast<unsigned char>(c) >> 4];
        hex += digits[static_cast<unsigned char>(c) & 0xF];
    }
    return hex;
}

// Only one of the plain attribute and its "-hex" twin is ever written, which is what GetText
// insists on when reading.
void PutText(pugi::xml_node node, const char* name, std::string_view text) {
    if (XmlCanCarry(text)) {
        node.append_attribute(name).set_value(std::string(text).c_str());
    } else {
        node.append_attribute((std::string(name) + std::string(HexSuffix)).c_str())
            .set_value(Hex(text).c_str());
    }
}

void PutBool(pugi::xml_node node, const char* name, bool value) {
    node.append_attribute(name).set_value(value ? "true" : "false");
}

void PutInt(pugi::xml_node node, const char* name, long long value) {
    node.append_attribute(name).set_value(std::to_string(value).c_str());
}

// The shortest text that reads back as the same double.
void PutDouble(pugi::xml_node node, const char* name, double value) {
    node.append_attribute(name).set_value(ShortestText(value).c_str());
}

// No selection writes no attribute, which GetSelected reads back as none.
void PutSelected(pugi::xml_node node, const char* name, std::optional<int> selected) {
    if (selected)
        PutInt(node, name, *selected);
}

// Reading.

std::string Quoted(std::string_view text) {
    // Shown counts bytes, so 40 bytes of Cyrillic hold at most 20 letters; the ellipsis is added
    // whenever the text was longer than them.
    constexpr std::size_t Shown = 40;
    std::string shown(text.substr(0, Shown));
    // Never cut a letter in two, never show what is no text.
    while (!shown.empty() && !IsUtf8(shown))
        shown.pop_back();
    // Control characters never reach a message: the whole quote is replaced instead, since the
    // text may have been read from a hex attribute.
    if (!XmlCanCarry(shown))
        return "(недопустимые символы)";
    return "«" + shown + (text.size() > Shown ? "…" : "") + "»";
}

// Names the attribute by its element, as "<general> date" in messages.
std::string Where(pugi::xml_node node, std::string_view name) {
    return "<" + std::string(node.name()) + "> " + std::string(name);
}

// None when neither form is present, so callers keep their default; both forms present is a
// Problem rather than a choice between them.
std::optional<std::string> GetText(pugi::xml_node node, const char* name) {
    const pugi::xml_attribute plain = node.attribute(name);
    const pugi::xml_attribute hex =
        node.attribute((std::string(name) + std::string(HexSuffix)).c_str());
    if (plain && hex)
        throw Problem("атрибут " + Where(node, name) + " указан дважды");
    if (plain) {
        const std::string_view value = plain.value();
        // A plain value must already be UTF-8, as everything written plain passed XmlCanCarry; hex
        // values are decoded without this check.
        if (!IsUtf8(value))
            throw Problem("атрибут " + Where(node, name) + " не в кодировке UTF-8");
        return std::string(value);
    }
    if (!hex)
        return std::nullopt;
    const std::string_view digits = hex.value();
    // Hex writes two digits per byte, so an odd count cannot be its output.
    if (digits.size() % 2 != 0)
        throw Problem("атрибут " + Where(node, std::string(name) + "-hex") +
                      " не шестнадцатеричная запись");
    std::string bytes;
    bytes.reserve(digits.size() / 2);
    for (std::size_t i = 0; i < digits.size(); i += 2) {
        unsigned value = 0;
        // The end check rejects a pair in which only the first character is a digit, such as "f ".
        const auto result = std::from_chars(digits.data() + i, digits.data() + i + 2, value, 16);
        if (result.ec != std::errc() || result.ptr != digits.data() + i + 2)
            throw Problem("атрибут " + Where(node, std::string(name) + "-hex") +
                          " не шестнадцатеричная запись");
        bytes += static_cast<char>(value);
    }
    return bytes;
}

// The target changes only when the attribute exists, so an entry the file leaves out keeps
// NewInspection's value.
void GetText(pugi::xml_node node, const char* name, std::string& target) {
    if (auto text = GetText(node, name))
        target = std::move(*text);
}

// Only the exact words true and false are accepted; "1" or "True" is a Problem, and a missing
// attribute keeps the target.
void GetBool(pugi::xml_node node, const char* name, bool& target) {
    const pugi::xml_attribute a = node.attribute(name);
    if (!a)
        return;
    const std::string_view value = a.value();
    if (value == "true")
        target = true;
    else if (value == "false")
        target = false;
    else
        throw Problem("атрибут " + Where(node, name) + " " + Quoted(value) + " не true и не false");
}

// The whole value must be a number: "12 " and "" fail, "+5" fails as from_chars takes no plus
// sign, and a number beyond Int's range gets its own message.
template <class Int> Int ParseInt(pugi::xml_node node, const char* name, std::string_view value) {
    Int result{};
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), result);
    if (error == std::errc::result_out_of_range)
        throw Problem("атрибут " + Where(node, name) + " " + Quoted(value) + " слишком велик");
    if (error != std::errc() || end != value.data() + value.size() || value.empty())
        throw Problem("атрибут " + Where(node, name) + " " + Quoted(value) + " не целое число");
    return result;
}

template <class Int> void GetInt(pugi::xml_node node, const char* name, Int& target) {
    if (const pugi::xml_attribute a = node.attribute(name))
        target = ParseInt<Int>(node, name, a.value());
}

// Unlike GetInt, the target is reset first, so a missing attribute means nothing selected rather
// than the start value.
void GetSelected(pugi::xml_node node, const char* name, std::optional<int>& target) {
    target.reset();
    if (const pugi::xml_attribute a = node.attribute(name))
        target = ParseInt<int>(node, name, a.value());
}

// "2.5" and "1e3" parse, "+2.5" and "2,5" do not; "inf" and "nan" parse too, and ProblemOf refuses
// them afterwards.
double ParseDouble(pugi::xml_node node, const char* name, std::string_view value) {
    double result = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), result);
    if (error != std::errc() || end != value.data() + value.size() || value.empty())
        throw Problem("атрибут " + Where(node, name) + " " + Quoted(value) + " не число");
    return result;
}

void GetDouble(pugi::xml_node node, const char* name, double& target) {
    if (const pugi::xml_attribute a = node.attribute(name))
        target = ParseDouble(node, name, a.value());
}

// Each section must occur exactly once under the root: child() returns only the first, so a
// repeated section is a Problem rather than left unread.
pugi::xml_node Section(pugi::xml_node root, const char* name) {
    const pugi::xml_node node = root.child(name);
    if (!node)
        throw Problem(std::string("нет раздела <") + name + ">");
    if (node.next_sibling(name))
        throw Problem(std::string("раздел <") + name + "> повторяется");
    return node;
}

// Only the shape is checked here, four, two and two digits around dashes; whether the day exists
// is ProblemOf's check, made once everything is read.
common::Date ParseDate(pugi::xml_node node, const char* name, std::string_view text) {
    const auto bad = [&] {
        return Problem("атрибут " + Where(node, name) + " " + Quoted(text) +
                       " не дата вида ГГГГ-ММ-ДД");
    };
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        throw bad();
    const auto part = [&](std::size_t from, std::size_t length) {
        int value = 0;
        const auto result = std::from_chars(text.data() + from, text.data() + from + length, value);
        if (result.ec != std::errc() || result.ptr != text.data() + from + length)
            throw bad();
        return value;
    };
    // common::Date takes day, month and year in that order, so the parts are read from offsets 8,
    // 5 and 0.
    return {part(8, 2), part(5, 2), part(0, 4)};
}

// The position in keys.types is the BuildingType value, so both arrays list the types in the
// enum's order.
requirement::BuildingType ParseType(const Keys& keys, std::string_view text) {
    for (std::size_t i = 0; i < keys.types.size(); ++i)
        if (text == keys.types[i])
            return static_cast<requirement::BuildingType>(i);
    throw Problem("тип здания " + Quoted(text) + " неизвестен");
}

// A type beyond the array is written as the first name, "none".
const char* TypeText(const Keys& keys, requirement::BuildingType type) {
    const auto i = static_cast<std::size_t>(type);
    return i < keys.types.size() ? keys.types[i] : keys.types[0];
}

void ReadRows(pugi::xml_node results, int dataRows, results::ResultsGrid& grid) {
    // dataRows + 1 includes the header row 0.
    grid.SetRowCount(dataRows + 1);
    // Rows left out hold no text; the start's compliance mark of row 1 is no stored text.
    for (int row = 1; row < grid.StoredRowCount(); ++row)
        for (int column = 1; column < results::ColumnCount; ++column)
            grid.StoreCell(column, row, {});
    // previous starts at 0, so the first row may carry any number from 1; each next one must be
    // larger, which also rules out a number given twice.
    int previous = 0;
    for (pugi::xml_node row = results.child("row"); row; row = row.next_sibling("row")) {
        int n = 0;
        if (!row.attribute("n"))
            throw Problem("у строки таблицы нет номера n");
        // n exists, as checked just above, so GetInt always assigns it; a value that is no integer
        // throws from ParseInt.
        GetInt(row, "n", n);
        if (n < 1 || n > MaxDataRows)
            throw Problem("номер строки таблицы " + std::to_string(n) + " вне пределов 1–" +
                          std::to_string(MaxDataRows));
        if (n <= previous)
            throw Problem("строки таблицы не по возрастанию номеров: " + std::to_string(n) +
                          " после " + std::to_string(previous));
        previous = n;
        // Every text the file keeps is the user's: an empty one is there only when the user
        // emptied the cell.
        for (int column = 1; column < results::ColumnCount; ++column) {
            // Cells missing from a row stay empty and not entered, so the rules may fill them; a
            // row numbered above the rows count is stored too, as WriteInspection writes removed
            // rows that still hold text.
            if (std::optional<std::string> text =
                    GetText(row, CellNames[static_cast<std::size_t>(column - 1)]))
                grid.StoreEnteredCell(column, n, std::move(*text));
        }
    }
}

// FNV-1a over the bytes, 64 bits, from the given offset basis.
std::uint64_t Fnv1a(std::string_view bytes, std::uint64_t hash) {
    // Each byte is XORed in before the multiply, the order that makes it FNV-1a; the unsigned
    // multiply wraps modulo 2^64.
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3;
    }
    return hash;
}

// The id of a file that names none (every version-1 file): its bytes decide it, so reading the
// same file again, to import or report it, gives the same inspection and no second record.
// Two hashes from different bases make 32 hexadecimal digits, as a written id has.
std::string DerivedId(std::string_view bytes) {
    constexpr std::uint64_t Basis = 0xcbf29ce484222325;
    std::string id;
    // The second hash starts from the hash of RootName instead of the plain basis; each gives 16
    // digits, high half first, so the id has 32 like NewInspectionId's.
    for (const std::uint64_t hash : {Fnv1a(bytes, Basis), Fnv1a(bytes, Fnv1a(RootName, Basis))})
        for (int shift = 60; shift >= 0; shift -= 4)
            id += "0123456789abcdef"[(hash >> shift) & 0xF];
    return id;
}

// A version-1 file's "prepared-for": a flow of the rules, and on step 3 or 4 the requirement's.
// Checked after ProblemOf, whose message comes first.
void CheckPreparedFor(const Inspection& x, std::optional<double> preparedFor) {
    // preparedFor is set only for version-1 files. An absent value compares unequal to any flow,
    // so a version-1 file on step 3 or 4 without it fails too.
    if (preparedFor && !IsJetFlow(*preparedFor))
        throw Problem("расход, для которого подготовлена таблица, " + ShortestText(*preparedFor) +
                      " л/с не из ряда 1,5; 2,5; 5");
    const int step = static_cast<int>(x.step);
    if (step >= 3 && preparedFor != x.requirement.JetFlow)
        throw Problem("шаг " + std::to_string(step) +
                      " недостижим без определённого требуемого расхода");
}

Inspection Read(std::string_view bytes, std::string& file) {
    // An empty buffer is refused before parsing so that it gets a message of its own.
    if (bytes.empty())
        throw Problem("файл пуст");
    pugi::xml_document document;
    const pugi::xml_parse_result parsed =
        document.load_buffer(bytes.data(), bytes.size(),
                             pugi::parse_default | pugi::parse_declaration, pugi::encoding_utf8);
    // The root name within the first 512 bytes marks a damaged inspection file; only then is the
    // parser's byte offset shown, any other file being called no inspection file at all.
    const bool ours = bytes.find(RootName) != std::string_view::npos && bytes.find(RootName) < 512;
    if (!parsed) {
        if (ours)
            throw Problem("файл обрезан или повреждён (ошибка XML в байте " +
                          std::to_string(parsed.offset) + ")");
        throw Problem("это не файл проверки Напориса");
    }
    const pugi::xml_node root = document.document_element();
    if (std::string_view(root.name()) != RootName)
        throw Problem("это не файл проверки Напориса");
    const pugi::xml_attribute version = root.attribute("version");
    if (!version)
        throw Problem("не указана версия формата");
    // Read as long long, so that a large version number still reaches the newer-format message
    // rather than an out-of-range one.
    const long long format = ParseInt<long long>(root, "version", version.value());
    if (format > InspectionFormat)
        throw Problem("файл записан более новой версией Напориса (формат " +
                      std::to_string(format) + "), эта версия читает формат " +
                      std::to_string(InspectionFormat));
    if (format < 1)
        throw Problem("версия формата " + std::to_string(format) + " неизвестна");

    const Keys& k = KeysOf(format);
    // NewInspection supplies every default; its date is always replaced below, as a missing date
    // is a Problem, and its random id is replaced at the end.
    Inspection x = NewInspection({});
    GetText(root, "file", file);
    // A missing step means step 1.
    int step = 1;
    GetInt(root, "step", step);
    if (step < 1 || step > 4)
        throw Problem("шаг " + std::to_string(step) + " вне пределов 1–4");
    x.step = static_cast<WizardStep>(step);

    const pugi::xml_node general = Section(root, "general");
    if (const pugi::xml_attribute date = general.attribute(k.date))
        x.general.date = ParseDate(general, k.date, date.value());
    else
        throw Problem("не указана дата проверки");
    GetText(general, k.locality, x.general.locality);
    GetText(general, k.address, x.general.address);
    GetText(general, k.object, x.general.objectName);
    GetText(general, k.organisation, x.general.organisation);
    GetText(general, k.equipment, x.general.equipment);
    GetSelected(general, k.equipmentItem, x.equipmentSelected);

    const pugi::xml_node building = Section(root, "building");
    requirement::BuildingState& b = x.building;
    // A missing type keeps NewInspection's.
    if (const pugi::xml_attribute type = building.attribute("type"))
        b.type = ParseType(k, type.value());
    GetText(building, k.floors, b.floors.text);
    GetDouble(building, k.floorsValue, b.floors.value);
    GetText(building, k.volume, b.volume.text);
    GetDouble(building, k.volumeValue, b.volume.value);
    GetBool(building, k.over50m, b.over50m);
    GetBool(building, k.longCorridor, b.longCorridor);
    GetBool(building, k.equipment38mm, b.equipment38mm);
    GetBool(building, k.crowdedHall, b.crowdedHall);
    GetBool(building, k.steelFrame, b.steelFrame);
    GetBool(building, k.combustibleInsulation, b.combustibleInsulation);
    GetText(building, k.degree, b.degree.text);
    // Version 1 wrote the last degree as "VI", a misprint of "V".
    if (format == 1 && b.degree.text == "VI")
        b.degree.text = "V";
    GetSelected(building, k.degreeItem, b.degree.selected);
    GetText(building, k.category, b.category.text);
    GetSelected(building, k.categoryItem, b.category.selected);
    // The category list is written as 1 or 2 and means the first when missing.
    int list = 1;
    GetInt(building, k.categoryList, list);
    if (list != 1 && list != 2)
        throw Problem("список категорий " + std::to_string(list) + " вне пределов 1–2");
    b.categories = list == 1 ? requirement::CategoryList::First : requirement::CategoryList::Second;

    const pugi::xml_node requirement = Section(root, "requirement");
    GetInt(requirement, k.jetCount, x.requirement.JetCount);
    GetDouble(requirement, k.jetFlow, x.requirement.JetFlow);

    const pugi::xml_node results = Section(root, "results");
    // A missing count means one data row.
    int dataRows = 1;
    GetInt(results, "rows", dataRows);
    if (dataRows < 1 || dataRows > MaxDataRows)
        throw Problem("число строк таблицы " + std::to_string(dataRows) + " вне пределов 1–" +
                      std::to_string(MaxDataRows));
    // Version 1 kept the flow the grid was prepared for beside the requirement, the same
    // figure twice: it must agree, as it did when it was written.
    std::optional<double> preparedFor;
    // A version-2 file's prepared-for attribute is not read.
    if (const pugi::xml_attribute prepared = results.attribute("prepared-for");
        prepared && format == 1)
        preparedFor = ParseDouble(results, "prepared-for", prepared.value());
    GetText(results, k.nozzle, x.nozzle);
    GetBool(results, k.autoFlow, x.autoFlow);
    GetBool(results, k.autoCompliance, x.autoCompliance);
    // ReadRows sizes the grid from dataRows, so the count must be read and bounded before it.
    ReadRows(results, dataRows, x.grid);

    const pugi::xml_node conclusion = Section(root, "conclusion");
    GetText(conclusion, k.conclusion, x.conclusion);
    // Version 1 kept no basis: the conclusion its grid composes stands in for it. An empty memo
    // there was never composed (that version composed it on every entry to step 4), so it
    // stands against an empty basis and is composed on the next entry like a new one.
    if (format == 1)
        x.conclusionBasis =
            x.conclusion.empty() ? "" : results::BuildConclusion(x.grid, x.general.address);
    else
        GetText(conclusion, "basis", x.conclusionBasis);
    // A file that names no id (version 1 never did) has the one its bytes decide.
    std::string id;
    // Only version 2 and later may name an id; an id attribute in a version-1 file is not read.
    if (format >= 2)
        GetText(root, "id", id);
    // An empty id counts as none and is also derived from the bytes.
    x.id = id.empty() ? DerivedId(bytes) : std::move(id);

    // ProblemOf runs on the finished value, so the bounds the window needs are checked in one
    // place for files and memory alike.
    if (const auto problem = ProblemOf(x))
        throw Problem(*problem);
    if (format == 1)
        CheckPreparedFor(x, preparedFor);
    return x;
}

} // namespace

// The file name is written only when non-empty; Read then leaves its caller's string as it was.
std::string WriteInspection(const Inspection& x, std::string_view file) {
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version").set_value("1.0");
    declaration.append_attribute("encoding").set_value("UTF-8");

    pugi::xml_node root = document.append_child(RootName);
    PutInt(root, "version", InspectionFormat);
    PutInt(root, "step", static_cast<int>(x.step));
    PutText(root, "id", x.id);
    if (!file.empty())
        PutText(root, "file", file);

    const Keys& k = Version2Keys;
    pugi::xml_node general = root.append_child("general");
    // The date is written only as a plain attribute, since Read looks for no hex form of it.
    general.append_attribute(k.date).set_value(common::IsoDate(x.general.date).c_str());
    PutText(general, k.locality, x.general.locality);
    PutText(general, k.address, x.general.address);
    PutText(general, k.object, x.general.objectName);
    PutText(general, k.organisation, x.general.organisation);
    PutText(general, k.equipment, x.general.equipment);
    PutSelected(general, k.equipmentItem, x.equipmentSelected);

    const requirement::BuildingState& b = x.building;
    pugi::xml_node building = root.append_child("building");
    building.append_attribute("type").set_value(TypeText(k, b.type));
    PutText(building, k.floors, b.floors.text);
    PutDouble(building, k.floorsValue, b.floors.value);
    PutText(building, k.volume, b.volume.text);
    PutDouble(building, k.volumeValue, b.volume.value);
    PutBool(building, k.over50m, b.over50m);
    PutBool(building, k.longCorridor, b.longCorridor);
    PutBool(building, k.equipment38mm, b.equipment38mm);
    PutBool(building, k.crowdedHall, b.crowdedHall);
    PutBool(building, k.steelFrame, b.steelFrame);
    PutBool(building, k.combustibleInsulation, b.combustibleInsulation);
    PutText(building, k.degree, b.degree.text);
    PutSelected(building, k.degreeItem, b.degree.selected);
    PutText(building, k.category, b.category.text);
    PutSelected(building, k.categoryItem, b.category.selected);
    // CategoryList::First is written as 1 and any other list as 2, matching the 1–2 range Read
    // accepts.
    PutInt(building, k.categoryList, b.categories == requirement::CategoryList::First ? 1 : 2);

    pugi::xml_node requirement = root.append_child("requirement");
    PutInt(requirement, k.jetCount, x.requirement.JetCount);
    PutDouble(requirement, k.jetFlow, x.requirement.JetFlow);

    pugi::xml_node results = root.append_child("results");
    // The header row is left out of the count, as Read adds it back.
    PutInt(results, "rows", x.grid.RowCount() - 1);
    PutText(results, k.nozzle, x.nozzle);
    PutBool(results, k.autoFlow, x.autoFlow);
    PutBool(results, k.autoCompliance, x.autoCompliance);
    // Every row that holds text, removed ones too: adding them again brings their texts back.
    const int rows = std::max(x.grid.RowCount(), x.grid.StoredRowCount());
    // An empty text is kept where the user emptied a cell, so that it stays empty.
    const auto kept = [&x](int column, int r) {
        // A cell is written when it holds text, whether typed or filled in by the rules, or when
        // the user entered it, even empty.
        return !x.grid.Cell(column, r).empty() || x.grid.EnteredByUser(column, r);
    };
    // Row 0, the header, is never written.
    for (int r = 1; r < rows; ++r) {
        bool any = false;
        // Scanning stops at the first kept cell; a row with none is left out, and Read then leaves
        // it empty.
        for (int column = 1; column < results::ColumnCount && !any; ++column)
            any = kept(column, r);
        if (!any)
            continue;
        pugi::xml_node row = results.append_child("row");
        PutInt(row, "n", r);
        for (int column = 1; column < results::ColumnCount; ++column)
            if (kept(column, r))
                PutText(row, CellNames[static_cast<std::size_t>(column - 1)],
                        x.grid.Cell(column, r));
    }

    pugi::xml_node conclusion = root.append_child("conclusion");
    PutText(conclusion, k.conclusion, x.conclusion);
    PutText(conclusion, "basis", x.conclusionBasis);

    std::ostringstream out;
    // The declaration node appended first gives the file its XML header; children are indented by
    // two spaces.
    document.save(out, "  ", pugi::format_indent, pugi::encoding_utf8);
    return std::move(out).str();
}

// The file name Read found is returned only with a value; a failure returns the message alone.
InspectionRead ReadInspection(std::string_view bytes) {
    try {
        std::string file;
        Inspection inspection = Read(bytes, file);
        return {std::move(inspection), {}, std::move(file)};
    } catch (const Problem& problem) {
        return {std::nullopt, problem.what(), {}};
    } catch (const std::bad_alloc&) {
        // Only Problem and running out of memory become messages; any other exception passes on to
        // the caller.
        return {std::nullopt, "не хватает памяти, чтобы прочитать файл", {}};
    }
}

InspectionRead LoadInspectionFile(const std::filesystem::path& path) {
    std::error_code error;
    // The size is taken before opening, so an oversized file is refused unread; the megabytes
    // shown are size / 1048576, rounded down.
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error)
        return {std::nullopt, "файл не читается (" + common::ReasonOf(error) + ")", {}};
    if (size > MaxInspectionFileSize)
        return {std::nullopt,
                "файл слишком большой (" + std::to_string(size / (1024 * 1024)) +
                    " МБ); проверка занимает не больше " +
                    std::to_string(MaxInspectionFileSize / (1024 * 1024)) + " МБ",
                {}};
    std::ifstream in(path, std::ios::binary);
    // The buffer is sized from file_size, so a file that has since become shorter fails read() and
    // gives the plain message.
    std::string bytes(static_cast<std::size_t>(size), '\0');
    if (!in || !in.read(bytes.data(), static_cast<std::streamsize>(bytes.size())))
        return {std::nullopt, "файл не читается", {}};
    return ReadInspection(bytes);
}

void SaveInspectionFile(const std::filesystem::path& path, const Inspection& inspection) {
    try {
        // Only std::system_error is reworded; WriteFileAtomically raises it on any failure, its
        // temporary file already removed.
        WriteFileAtomically(path, WriteInspection(inspection));
    } catch (const std::system_error& error) {
        throw std::runtime_error(common::SaveFailureMessage("проверку", path, error.code()));
    }
}

std::string OpenFailureMessage(std::string_view fileName, std::string_view problem) {
    return "Не удалось открыть проверку «" + std::string(fileName) + "»: " + std::string(problem);
}

std::string SuggestedFileName(const Inspection& inspection) {
    std::string name;
    // Works on bytes: the characters no file system takes become spaces, while UTF-8 letters,
    // whose bytes are all 0x80 or above, pass unchanged.
    for (const char c : inspection.general.address) {
        const auto u = static_cast<unsigned char>(c);
        // What no file system takes, and control characters, become a space.
        if (u < 0x20 || std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos)
            name += ' ';
        else
            name += c;
    }
    // Spaces and dots are trimmed from both ends, so ". x ." becomes "x".
    while (!name.empty() && (name.back() == ' ' || name.back() == '.'))
        name.pop_back();
    while (!name.empty() && (name.front() == ' ' || name.front() == '.'))
        name.erase(name.begin());
    // The name is capped at 120 bytes, then bytes are dropped from the end until it is whole UTF-8
    // again.
    if (name.size() > 120) {
        name.resize(120);
        while (!name.empty() && !IsUtf8(name))
            name.pop_back();
    }
    // An address that leaves nothing gives the name "Проверка"; the formatted date and the
    // .naporis ending follow after a space.
    return (name.empty() ? std::string("Проверка") : name) + " " +
           common::FormatDate(inspection.general.date) + ".naporis";
}

} // namespace inspection
