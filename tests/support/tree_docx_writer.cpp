// The package as the writer built it before it streamed: a pugixml tree of the whole document,
// serialised into one string and deflated at libzip's default level. Kept only as a yardstick:
// the benchmarks measure the streaming writer against it and the document fuzzer holds the
// streaming writer's parts to its bytes. The program never uses it.
#include "support/tree_docx_writer.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <pugixml.hpp>
#include <utility>
#include <zip.h>

namespace protocol::yardstick {
namespace {

// Namespace bound to the "w:" prefix on each WordprocessingML root; every element and attribute
// name below is written with that prefix spelled out, so the prefix and this binding must stay in
// step.
constexpr const char* MainNs = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
constexpr const char* RelNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr const char* PackageRelNs = "http://schemas.openxmlformats.org/package/2006/relationships";
// The same margin is written into the table properties in WriteTable, so cells keep it without any
// per-cell margin.
constexpr int CellMargin = 108; // twips, left and right inside every cell

// Points to twentieths of a point, rounded to the nearest whole twip: 12.5 points gives 250, and
// 0.03 points gives 1.
long Twips(float points) {
    return std::lround(points * 20.0);
}

std::string Str(long value) {
    return std::to_string(value);
}

class StringWriter : public pugi::xml_writer {
public:
    void write(const void* data, size_t size) override {
        out.append(static_cast<const char*>(data), size);
    }
    std::string out;
};

// pugixml writes the tree with no indentation and no declaration of its own; the standalone
// declaration and a CRLF are put in front by hand, so every part starts with the same bytes.
std::string Serialise(const pugi::xml_document& xml) {
    StringWriter writer;
    xml.save(writer, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
           "\r\n" +
           writer.out;
}

// Appends at the end of the parent, so the order of calls is the order of the elements in the
// part, and schema order depends on it.
pugi::xml_node Child(pugi::xml_node parent, const char* name) {
    return parent.append_child(name);
}

// The element gets the single attribute w:val; the value is copied into the tree before the
// temporary string goes away.
void Val(pugi::xml_node parent, const char* name, const std::string& value) {
    Child(parent, name).append_attribute("w:val") = value.c_str();
}

// Justify maps to the schema's "both"; Left and any value outside the listed cases fall through to
// "left".
const char* JcValue(Alignment alignment) {
    switch (alignment) {
    case Alignment::Center:
        return "center";
    case Alignment::Right:
        return "right";
    case Alignment::Justify:
        return "both";
    case Alignment::Left:
        break;
    }
    return "left";
}

// Children in the order the schema demands: rFonts, b, bCs, i, iCs, strike, sz, szCs, u.
void WriteFont(pugi::xml_node rPr, const Font& font) {
    pugi::xml_node fonts = Child(rPr, "w:rFonts");
    for (const char* script : {"w:ascii", "w:hAnsi", "w:eastAsia", "w:cs"})
        fonts.append_attribute(script) = font.name.c_str();
    if (font.bold) {
        Child(rPr, "w:b");
        Child(rPr, "w:bCs");
    }
    if (font.italic) {
        Child(rPr, "w:i");
        Child(rPr, "w:iCs");
    }
    if (font.strikeThrough)
        Child(rPr, "w:strike");
    Val(rPr, "w:sz", Str(font.size * 2));
    Val(rPr, "w:szCs", Str(font.size * 2));
    if (font.underline)
        Val(rPr, "w:u", "single");
}

// Splits the text at tabs into w:t and w:tab children, with no empty w:t. "a\tb" gives t "a", tab,
// t "b"; "\ta" gives tab, t "a"; "a\t" ends in a tab; an empty text leaves the run with no text
// child.
void WriteText(pugi::xml_node run, const std::string& text) {
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t tab = std::min(text.find('\t', start), text.size());
        // Each w:t keeps xml:space="preserve" so leading and trailing spaces of a piece survive
        // reading.
        if (tab > start) {
            pugi::xml_node t = Child(run, "w:t");
            t.append_attribute("xml:space") = "preserve";
            t.text() = text.substr(start, tab - start).c_str();
        }
        // The last piece has been written; without this break the loop would add a tab that the
        // text does not have.
        if (tab == text.size())
            break;
        Child(run, "w:tab");
        start = tab + 1;
    }
}

// The paragraph mark's font goes into pPr/rPr, ahead of the runs, and each run carries its own
// full font, with no style inheritance relied on.
void WriteParagraph(pugi::xml_node parent, const Paragraph& paragraph) {
    pugi::xml_node p = Child(parent, "w:p");
    pugi::xml_node pPr = Child(p, "w:pPr");
    Val(pPr, "w:jc", JcValue(paragraph.alignment));
    WriteFont(Child(pPr, "w:rPr"), paragraph.mark);
    for (const Run& run : paragraph.runs) {
        pugi::xml_node r = Child(p, "w:r");
        WriteFont(Child(r, "w:rPr"), run.font);
        WriteText(r, run.text);
    }
}

// Rows of different cell counts share one grid: the columns of the first row with the most
// cells. A row with fewer cells spreads them over the grid by their widths, so it covers the
// table's full width (a one-cell row spans every column).
struct Layout {
    std::vector<long> grid;
    std::vector<std::vector<int>> spans; // per row, per cell
};

// Needs at least one row. Only a strictly larger count replaces widest, so among rows with equal
// counts the first one sets the grid. Grid columns are at least one twip wide.
Layout LayOut(const Table& table) {
    Layout layout;
    const Row* widest = &table.rows.front();
    for (const Row& row : table.rows)
        if (row.cells.size() > widest->cells.size())
            widest = &row;
    for (const Cell& cell : widest->cells)
        layout.grid.push_back(std::max(1L, Twips(cell.width)));
    const int columns = static_cast<int>(layout.grid.size());
    // Column edges from the left: grid 1000, 2000, 1000 gives boundaries 0, 1000, 3000, 4000 and a
    // total of 4000.
    std::vector<long> boundary{0};
    for (long width : layout.grid)
        boundary.push_back(boundary.back() + width);
    const double total = static_cast<double>(boundary.back());

    for (const Row& row : table.rows) {
        const int cells = static_cast<int>(row.cells.size());
        std::vector<int> spans(cells, 1);
        // Rows with as many cells as the grid keep a span of 1 per cell; only shorter rows are
        // spread.
        if (cells < columns) {
            // Cell widths are used only as shares of the row, so points here and twips in the grid
            // do not clash; a width under 1 counts as 1.
            double rowWidth = 0;
            for (const Cell& cell : row.cells)
                rowWidth += std::max(1.0, static_cast<double>(cell.width));
            double edge = 0;
            int previous = 0;
            for (int c = 0; c < cells; ++c) {
                edge += std::max(1.0, static_cast<double>(row.cells[c].width));
                // Each cell's right edge, as a share of the row, is moved onto the nearest grid
                // boundary. Cells of 50 and 150 points over the grid above: the first edge is
                // 50/200 of 4000 = 1000, which lands on boundary 1, giving spans 1 and 2.
                const double target = edge / rowWidth * total;
                int index = static_cast<int>(
                    std::lower_bound(boundary.begin(), boundary.end(), target) - boundary.begin());
                // lower_bound finds the first boundary at or past the target; stepping back one
                // index when the previous boundary is strictly nearer rounds to the nearest edge,
                // and a tie keeps the later one.
                if (index > 0 && target - boundary[index - 1] < boundary[index] - target)
                    --index;
                // Each cell takes at least one column and leaves one for each cell after it.
                index = std::clamp(index, previous + 1, columns - (cells - 1 - c));
                // The last cell always ends at the right edge, so the spans of a short row add up
                // to the column count.
                if (c == cells - 1)
                    index = columns;
                spans[c] = index - previous;
                previous = index;
            }
        }
        layout.spans.push_back(std::move(spans));
    }
    return layout;
}

// A zero value writes "nil" on all six sides; any other value draws the same single line on every
// side and between all cells. Width 4 is in eighths of a point, half a point in all.
void WriteBorders(pugi::xml_node tblPr, std::int32_t borders) {
    pugi::xml_node node = Child(tblPr, "w:tblBorders");
    for (const char* side : {"w:top", "w:left", "w:bottom", "w:right", "w:insideH", "w:insideV"}) {
        pugi::xml_node border = Child(node, side);
        if (borders == 0) {
            border.append_attribute("w:val") = "nil";
            continue;
        }
        border.append_attribute("w:val") = "single";
        border.append_attribute("w:sz") = "4";
        border.append_attribute("w:space") = "0";
        border.append_attribute("w:color") = "auto";
    }
}

void WriteTable(pugi::xml_node body, const Table& table) {
    // Width type dxa is twips, so the table width is the sum of the grid columns.
    const Layout layout = LayOut(table);
    long total = 0;
    for (long width : layout.grid)
        total += width;

    pugi::xml_node tbl = Child(body, "w:tbl");
    pugi::xml_node tblPr = Child(tbl, "w:tblPr");
    pugi::xml_node tblW = Child(tblPr, "w:tblW");
    tblW.append_attribute("w:w") = Str(total).c_str();
    tblW.append_attribute("w:type") = "dxa";
    Val(tblPr, "w:jc", table.rowsCentred ? "center" : "left");
    WriteBorders(tblPr, table.borders);
    Child(tblPr, "w:tblLayout").append_attribute("w:type") = "fixed";
    pugi::xml_node margins = Child(tblPr, "w:tblCellMar");
    for (const char* side : {"w:left", "w:right"}) {
        pugi::xml_node margin = Child(margins, side);
        margin.append_attribute("w:w") = Str(CellMargin).c_str();
        margin.append_attribute("w:type") = "dxa";
    }

    pugi::xml_node tblGrid = Child(tbl, "w:tblGrid");
    for (long width : layout.grid)
        Child(tblGrid, "w:gridCol").append_attribute("w:w") = Str(width).c_str();

    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const Row& row = table.rows[r];
        pugi::xml_node tr = Child(tbl, "w:tr");
        // Rows below headerRows get tblHeader, which repeats them at the top of each page the
        // table runs onto.
        const bool header = r < static_cast<std::size_t>(table.headerRows);
        // trPr is written only when it has a child. Its children come in schema order: cantSplit,
        // trHeight, tblHeader.
        if (table.rowsKeptWhole || table.rowHeight > 0 || header) {
            pugi::xml_node trPr = Child(tr, "w:trPr");
            if (table.rowsKeptWhole)
                Child(trPr, "w:cantSplit");
            if (table.rowHeight > 0) {
                pugi::xml_node trHeight = Child(trPr, "w:trHeight");
                trHeight.append_attribute("w:val") = Str(Twips(table.rowHeight)).c_str();
                // "atLeast" lets a row grow past rowHeight when its text needs more room.
                trHeight.append_attribute("w:hRule") = "atLeast";
            }
            if (header)
                Child(trPr, "w:tblHeader");
        }
        // Index of the first grid column taken by the current cell, moved on by each span so that
        // a spread cell adds up exactly the columns it covers.
        std::size_t column = 0;
        for (std::size_t c = 0; c < row.cells.size(); ++c) {
            const int span = layout.spans[r][c];
            long width = Twips(row.cells[c].width);
            // A full row keeps each cell's own width; a short row's cell takes the sum of its
            // spanned columns, so that row matches the table's width.
            if (row.cells.size() < layout.grid.size()) {
                width = 0;
                for (int k = 0; k < span; ++k)
                    width += layout.grid[column + k];
            }
            column += span;
            pugi::xml_node tc = Child(tr, "w:tc");
            pugi::xml_node tcPr = Child(tc, "w:tcPr");
            pugi::xml_node tcW = Child(tcPr, "w:tcW");
            tcW.append_attribute("w:w") = Str(width).c_str();
            tcW.append_attribute("w:type") = "dxa";
            if (span > 1)
                Val(tcPr, "w:gridSpan", Str(span));
            // The vertical centring applies to every cell of the table or to none.
            if (table.verticalCentre)
                Val(tcPr, "w:vAlign", "center");
            for (const Paragraph& paragraph : row.cells[c].paragraphs)
                WriteParagraph(tc, paragraph);
        }
    }
}

// Blocks are written in the document's order, each either a paragraph or a table; sectPr must be
// the last child of the body, so it follows them all.
std::string DocumentXml(const Document& document) {
    pugi::xml_document xml;
    pugi::xml_node root = xml.append_child("w:document");
    root.append_attribute("xmlns:w") = MainNs;
    root.append_attribute("xmlns:r") = RelNs;
    pugi::xml_node body = Child(root, "w:body");
    for (const Block& block : document.Blocks()) {
        if (const auto* paragraph = std::get_if<Paragraph>(&block))
            WriteParagraph(body, *paragraph);
        else
            WriteTable(body, std::get<Table>(block));
    }
    pugi::xml_node sectPr = Child(body, "w:sectPr");
    pugi::xml_node pgSz = Child(sectPr, "w:pgSz");
    pgSz.append_attribute("w:w") = Str(Twips(PageWidth)).c_str();
    pgSz.append_attribute("w:h") = Str(Twips(PageHeight)).c_str();
    const PageMargins& m = document.Margins();
    pugi::xml_node pgMar = Child(sectPr, "w:pgMar");
    pgMar.append_attribute("w:top") = Str(Twips(m.top)).c_str();
    pgMar.append_attribute("w:right") = Str(Twips(m.right)).c_str();
    pgMar.append_attribute("w:bottom") = Str(Twips(m.bottom)).c_str();
    pgMar.append_attribute("w:left") = Str(Twips(m.left)).c_str();
    // Header and footer distances are fixed at 709 twips, and there is no gutter.
    pgMar.append_attribute("w:header") = "709";
    pgMar.append_attribute("w:footer") = "709";
    pgMar.append_attribute("w:gutter") = "0";
    return Serialise(xml);
}

// The default Font sets the run defaults of the whole document, so runs that repeat it change
// nothing.
std::string StylesXml() {
    pugi::xml_document xml;
    pugi::xml_node root = xml.append_child("w:styles");
    root.append_attribute("xmlns:w") = MainNs;
    pugi::xml_node defaults = Child(root, "w:docDefaults");
    pugi::xml_node rPr = Child(Child(defaults, "w:rPrDefault"), "w:rPr");
    WriteFont(rPr, Font{});
    pugi::xml_node lang = Child(rPr, "w:lang");
    lang.append_attribute("w:val") = "ru-RU";
    lang.append_attribute("w:eastAsia") = "ru-RU";
    lang.append_attribute("w:bidi") = "ar-SA";
    // Single spacing and no space between paragraphs: the protocol spaces itself with empty
    // paragraphs.
    pugi::xml_node spacing = Child(Child(Child(defaults, "w:pPrDefault"), "w:pPr"), "w:spacing");
    spacing.append_attribute("w:after") = "0";
    // 240 with "auto" is one line, in 240ths of a line.
    spacing.append_attribute("w:line") = "240";
    spacing.append_attribute("w:lineRule") = "auto";

    pugi::xml_node normal = Child(root, "w:style");
    normal.append_attribute("w:type") = "paragraph";
    normal.append_attribute("w:default") = "1";
    normal.append_attribute("w:styleId") = "Normal";
    Val(normal, "w:name", "Normal");
    Child(normal, "w:qFormat");
    return Serialise(xml);
}

// Only the proofing flag depends on the document; the rest of the part is the same for every
// document.
std::string SettingsXml(const Document& document) {
    pugi::xml_document xml;
    pugi::xml_node root = xml.append_child("w:settings");
    root.append_attribute("xmlns:w") = MainNs;
    if (document.ProofingDisabled()) {
        // The document's own switch for the wavy underlines of spelling and grammar.
        Child(root, "w:hideSpellingErrors");
        Child(root, "w:hideGrammaticalErrors");
    }
    // Tab stops fall every 708 twips where a paragraph sets none.
    Val(root, "w:defaultTabStop", "708");
    Val(root, "w:characterSpacingControl", "doNotCompress");
    pugi::xml_node setting = Child(Child(root, "w:compat"), "w:compatSetting");
    setting.append_attribute("w:name") = "compatibilityMode";
    setting.append_attribute("w:uri") = "http://schemas.microsoft.com/office/word";
    setting.append_attribute("w:val") = "15";
    return Serialise(xml);
}

// Parts ending in .rels or .xml get default types, and the three word parts override the plain XML
// type; a part added to the package needs an entry here.
std::string ContentTypesXml() {
    pugi::xml_document xml;
    pugi::xml_node root = xml.append_child("Types");
    root.append_attribute("xmlns") = "http://schemas.openxmlformats.org/package/2006/content-types";
    auto add = [&](const char* kind, const char* key, const char* value, const char* type) {
        pugi::xml_node node = Child(root, kind);
        node.append_attribute(key) = value;
        node.append_attribute("ContentType") = type;
    };
    add("Default", "Extension", "rels", "application/vnd.openxmlformats-package.relationships+xml");
    add("Default", "Extension", "xml", "application/xml");
    add("Override", "PartName", "/word/document.xml",
        "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml");
    add("Override", "PartName", "/word/styles.xml",
        "application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml");
    add("Override", "PartName", "/word/settings.xml",
        "application/vnd.openxmlformats-officedocument.wordprocessingml.settings+xml");
    return Serialise(xml);
}

// Ids are numbered from rId1 in the order given, so in document.xml.rels the styles part is rId1
// and settings is rId2.
std::string RelationshipsXml(std::initializer_list<std::pair<const char*, const char*>> targets) {
    pugi::xml_document xml;
    pugi::xml_node root = xml.append_child("Relationships");
    root.append_attribute("xmlns") = PackageRelNs;
    int id = 1;
    for (const auto& [type, target] : targets) {
        pugi::xml_node node = Child(root, "Relationship");
        node.append_attribute("Id") = ("rId" + std::to_string(id++)).c_str();
        node.append_attribute("Type") = type;
        node.append_attribute("Target") = target;
    }
    return Serialise(xml);
}

// Turns a libzip error into the same DocumentError the rest of the writer raises, with libzip's
// text appended.
[[noreturn]] void ZipFailure(zip_error_t* error) {
    const std::string message = zip_error_strerror(error);
    throw DocumentError("Не удалось упаковать протокол: " + message);
}

// Builds the archive in memory: an empty buffer source is opened as a new archive, the parts are
// added in order, zip_close writes the archive into that buffer, and the buffer is then read back
// whole.
std::string Zip(const std::vector<std::pair<const char*, std::string>>& parts) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (!buffer)
        ZipFailure(&error);
    // Our reference to the buffer is released on every path out of the function, thrown errors
    // included.
    std::unique_ptr<zip_source_t, decltype(&zip_source_free)> source(buffer, zip_source_free);
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    if (!archive)
        ZipFailure(&error);
    zip_source_keep(buffer); // the archive's close frees one reference, we read the other
    for (const auto& [name, content] : parts) {
        // The buffer source refers to content rather than owning it; the caller's strings outlive
        // zip_close, where the bytes are read and deflated.
        zip_source_t* part = zip_source_buffer(archive, content.data(), content.size(), 0);
        if (!part || zip_file_add(archive, name, part, ZIP_FL_ENC_UTF_8) < 0) {
            // A source that zip_file_add refused still belongs to the caller, so it is freed here
            // before the archive is dropped.
            if (part)
                zip_source_free(part);
            zip_error_t* failure = zip_get_error(archive);
            const std::string message = zip_error_strerror(failure);
            // zip_discard drops the archive without writing it; the buffer is then freed by the
            // unique_ptr.
            zip_discard(archive);
            throw DocumentError("Не удалось упаковать протокол: " + message);
        }
    }
    if (zip_close(archive) < 0) {
        const std::string message = zip_error_strerror(zip_get_error(archive));
        zip_discard(archive);
        throw DocumentError("Не удалось упаковать протокол: " + message);
    }
    // After the close the buffer holds the whole archive; stat gives its size, so the read can be
    // checked to have got every byte.
    zip_stat_t stat;
    if (zip_source_open(buffer) < 0 || zip_source_stat(buffer, &stat) < 0)
        ZipFailure(zip_source_error(buffer));
    std::string bytes(stat.size, '\0');
    const zip_int64_t read = zip_source_read(buffer, bytes.data(), bytes.size());
    zip_source_close(buffer);
    if (read < 0 || static_cast<zip_uint64_t>(read) != stat.size)
        ZipFailure(zip_source_error(buffer));
    return bytes;
}

} // namespace

std::string TreeDocxPackage(const Document& document) {
    // A document that was never opened is refused before any part is built.
    if (!document.IsOpen())
        throw DocumentError("Документ протокола не создан");
    const char* officeDocument =
        "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument";
    const char* styles =
        "http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles";
    const char* settings =
        "http://schemas.openxmlformats.org/officeDocument/2006/relationships/settings";
    // Six parts, with [Content_Types].xml first in the archive; each one is built in full before
    // zipping starts.
    return Zip({
        {"[Content_Types].xml", ContentTypesXml()},
        {"_rels/.rels", RelationshipsXml({{officeDocument, "word/document.xml"}})},
        {"word/_rels/document.xml.rels",
         RelationshipsXml({{styles, "styles.xml"}, {settings, "settings.xml"}})},
        {"word/document.xml", DocumentXml(document)},
        {"word/styles.xml", StylesXml()},
        {"word/settings.xml", SettingsXml(document)},
    });
}

} // namespace protocol::yardstick
