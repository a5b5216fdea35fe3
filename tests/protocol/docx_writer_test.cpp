// The .docx package read back: what a word processor finds in it, and where it is saved.
#include "docx_reader.h"
#include "protocol/docx_writer.h"

#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <map>

namespace protocol {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing::ParsePart;

constexpr std::string_view Tnr = "Times New Roman";

// pugixml gives an empty attribute for a missing name, so this returns "" instead of failing; a
// check on an absent element therefore compares against "".
std::string Attr(pugi::xml_node node, const char* name) {
    return node.attribute(name).value();
}

// Returns the element names of the direct children in order; for example, a run holding a tab
// gives rPr, t, tab, t.
std::vector<std::string> ChildNames(pugi::xml_node node) {
    std::vector<std::string> names;
    for (pugi::xml_node child : node.children())
        names.emplace_back(child.name());
    return names;
}

// Word drops or rejects children out of the schema's order.
const std::map<std::string, std::vector<std::string>> SchemaOrder = {
    {"w:rPr",
     {"w:rFonts", "w:b", "w:bCs", "w:i", "w:iCs", "w:strike", "w:sz", "w:szCs", "w:u", "w:lang"}},
    {"w:pPr", {"w:spacing", "w:jc", "w:rPr"}},
    {"w:tblPr", {"w:tblW", "w:jc", "w:tblBorders", "w:tblLayout", "w:tblCellMar"}},
    {"w:tblBorders", {"w:top", "w:left", "w:bottom", "w:right", "w:insideH", "w:insideV"}},
    {"w:tcPr", {"w:tcW", "w:gridSpan", "w:tcBorders", "w:vAlign"}},
    {"w:sectPr", {"w:pgSz", "w:pgMar"}},
    {"w:tbl", {"w:tblPr", "w:tblGrid", "w:tr"}},
    {"w:tc", {"w:tcPr", "w:p"}},
    {"w:tr", {"w:trPr", "w:tc"}},
    {"w:trPr", {"w:cantSplit", "w:trHeight", "w:tblHeader"}},
};

// Walks the whole tree. For each element listed in SchemaOrder, every child must appear in the
// list and its list position must never go back. Repeats of one name, such as several w:tc, pass
// because equal positions are allowed. Unlisted elements are not checked themselves, but their
// children are.
void ExpectSchemaOrder(pugi::xml_node node) {
    const auto order = SchemaOrder.find(node.name());
    if (order != SchemaOrder.end()) {
        std::size_t last = 0;
        for (pugi::xml_node child : node.children()) {
            const auto& names = order->second;
            const auto at = std::find(names.begin(), names.end(), child.name());
            // An ASSERT in a helper returns only from this call: the remaining children of this
            // element are skipped, but the callers go on checking their siblings.
            ASSERT_NE(at, names.end()) << child.name() << " in " << node.name();
            const auto index = static_cast<std::size_t>(at - names.begin());
            EXPECT_GE(index, last) << child.name() << " out of order in " << node.name();
            last = index;
        }
    }
    for (pugi::xml_node child : node.children())
        ExpectSchemaOrder(child);
}

class DocxTest : public ::testing::Test {
protected:
    // The show callback does nothing, because Body() builds the package directly. The margins set
    // here are the ones MarginsInTwipsOnAnA4Page expects, and DisableProofing produces the
    // settings checked below.
    DocxTest() : document([](const Document&) {}) {
        document.NewWordDocument();
        document.DisableProofing();
        document.SetPageMargins(35.01f, 29.01f, 70.875f, 35.01f);
    }
    pugi::xml_node Body() {
        package = DocxPackage(document);
        xml = ParsePart(package, "word/document.xml");
        return xml.child("w:document").child("w:body");
    }
    Document document;
    std::string package;
    pugi::xml_document xml;
};

TEST_F(DocxTest, PackageHasTheMainPartWhereTheRelationshipsSayItIs) {
    Body();
    // The main part must be declared with the wordprocessing content type and also be the target
    // of the officeDocument relationship.
    const auto types = ParsePart(package, "[Content_Types].xml");
    const auto override =
        types.child("Types").find_child_by_attribute("Override", "PartName", "/word/document.xml");
    EXPECT_EQ(Attr(override, "ContentType"),
              "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml");
    const auto rels = ParsePart(package, "_rels/.rels");
    const auto main = rels.child("Relationships").child("Relationship");
    EXPECT_THAT(Attr(main, "Type"), HasSubstr("/officeDocument"));
    EXPECT_EQ(Attr(main, "Target"), "word/document.xml");
    const auto settings = ParsePart(package, "word/settings.xml");
    // Both hide elements come from the fixture's DisableProofing call.
    EXPECT_TRUE(settings.child("w:settings").child("w:hideSpellingErrors"));
    EXPECT_TRUE(settings.child("w:settings").child("w:hideGrammaticalErrors"));
}

TEST_F(DocxTest, MarginsInTwipsOnAnA4Page) {
    const auto sectPr = Body().last_child();
    ASSERT_STREQ(sectPr.name(), "w:sectPr");
    // A4 in twips, 20 per point: 11906 by 16838.
    EXPECT_EQ(Attr(sectPr.child("w:pgSz"), "w:w"), "11906");
    EXPECT_EQ(Attr(sectPr.child("w:pgSz"), "w:h"), "16838");
    const auto pgMar = sectPr.child("w:pgMar");
    // The margins are the fixture's points times 20, rounded to nearest. So 35.01 gives 700.2,
    // written as 700; 29.01 gives 580; and 70.875 gives 1417.5, written as 1418.
    EXPECT_EQ(Attr(pgMar, "w:top"), "700");
    EXPECT_EQ(Attr(pgMar, "w:bottom"), "580");
    EXPECT_EQ(Attr(pgMar, "w:left"), "1418");
    EXPECT_EQ(Attr(pgMar, "w:right"), "700");
}

TEST_F(DocxTest, ParagraphsAndRunsCarryTheirFormatting) {
    document.AppendParagraph("П Р О Т О К О Л\r\n", Tnr, 1, 0, 0, 0, 14, Alignment::Center);
    document.AppendParagraph(" ул. Ленина,\tкорп. 2 ", "Arial", 0, 1, 1, 1, 12, Alignment::Justify);
    const auto body = Body();
    ExpectSchemaOrder(xml.document_element());

    const auto title = body.child("w:p");
    EXPECT_EQ(Attr(title.child("w:pPr").child("w:jc"), "w:val"), "center");
    const auto titleRun = title.child("w:r");
    EXPECT_EQ(Attr(titleRun.child("w:rPr").child("w:rFonts"), "w:ascii"), Tnr);
    EXPECT_EQ(Attr(titleRun.child("w:rPr").child("w:rFonts"), "w:hAnsi"), Tnr);
    EXPECT_TRUE(titleRun.child("w:rPr").child("w:b"));
    EXPECT_FALSE(titleRun.child("w:rPr").child("w:i"));
    // w:sz counts half-points, so size 14 becomes 28 and size 12 becomes 24.
    EXPECT_EQ(Attr(titleRun.child("w:rPr").child("w:sz"), "w:val"), "28");
    EXPECT_EQ(std::string(titleRun.child("w:t").text().get()), "П Р О Т О К О Л");

    const auto second = title.next_sibling("w:p");
    // Justify is written as "both".
    EXPECT_EQ(Attr(second.child("w:pPr").child("w:jc"), "w:val"), "both");
    const auto run = second.child("w:r");
    const auto rPr = run.child("w:rPr");
    EXPECT_EQ(Attr(rPr.child("w:rFonts"), "w:ascii"), "Arial");
    EXPECT_TRUE(rPr.child("w:i"));
    EXPECT_TRUE(rPr.child("w:strike"));
    EXPECT_EQ(Attr(rPr.child("w:u"), "w:val"), "single");
    EXPECT_EQ(Attr(rPr.child("w:sz"), "w:val"), "24");
    // The tab is a tab element between two texts that keep their blanks.
    EXPECT_THAT(ChildNames(run), ElementsAre("w:rPr", "w:t", "w:tab", "w:t"));
    EXPECT_EQ(std::string(run.child("w:t").text().get()), " ул. Ленина,");
    // The leading and trailing blanks of " ул. Ленина," and "корп. 2 " survive only with
    // xml:space="preserve".
    EXPECT_EQ(Attr(run.child("w:t"), "xml:space"), "preserve");
    EXPECT_EQ(std::string(run.last_child().text().get()), "корп. 2 ");
}

TEST_F(DocxTest, JoinedTableHasOneGridAndTheOneCellRowSpansIt) {
    document.AppendParagraph("4. Результаты проверки:\r\n\r\n", Tnr, 1, 0, 0, 0, 12,
                             Alignment::Left);
    document.AddTable(1, 7, 1);
    document.AddTable(1, 1, 1);
    document.WriteCell(2, 1, "Требуемый расход", Tnr, 1, 1, 0, 0, 12, Alignment::Center);
    document.AddTable(2, 7, 1);
    // The widths add up to 500 points, which is 10000 twips, the table width checked below; row 2,
    // the one-cell row, gets no width of its own.
    const float widths[] = {35, 35, 100, 90, 75, 50, 115};
    for (int r : {1, 3, 4})
        for (int c = 1; c <= 7; ++c)
            document.SetCellWidth(r, c, widths[c - 1]);
    const auto body = Body();
    ExpectSchemaOrder(xml.document_element());

    const auto tables = body.select_nodes("w:tbl");
    ASSERT_EQ(tables.size(), 1u);
    const auto tbl = tables.first().node();
    const auto tblPr = tbl.child("w:tblPr");
    EXPECT_EQ(Attr(tblPr.child("w:jc"), "w:val"), "center");
    // The table was added with borders 1, so it has a fixed layout and six borders that are all
    // single.
    EXPECT_EQ(Attr(tblPr.child("w:tblW"), "w:w"), "10000");
    EXPECT_EQ(Attr(tblPr.child("w:tblLayout"), "w:type"), "fixed");
    for (pugi::xml_node border : tblPr.child("w:tblBorders").children())
        EXPECT_EQ(Attr(border, "w:val"), "single") << border.name();
    EXPECT_EQ(tblPr.child("w:tblBorders").select_nodes("*").size(), 6u);

    std::vector<std::string> grid;
    for (pugi::xml_node col : tbl.child("w:tblGrid").children("w:gridCol"))
        grid.push_back(Attr(col, "w:w"));
    // The grid columns are the seven widths times 20, so 35 gives 700 and 115 gives 2300; the
    // one-cell row adds no grid column.
    EXPECT_THAT(grid, ElementsAre("700", "700", "2000", "1800", "1500", "1000", "2300"));

    std::vector<std::size_t> cellsPerRow;
    for (pugi::xml_node tr : tbl.children("w:tr")) {
        cellsPerRow.push_back(tr.select_nodes("w:tc").size());
        const auto height = tr.child("w:trPr").child("w:trHeight");
        // The 13-point row height is 260 twips, given as a minimum so a taller cell can still
        // grow.
        EXPECT_EQ(Attr(height, "w:val"), "260");
        EXPECT_EQ(Attr(height, "w:hRule"), "atLeast");
        for (pugi::xml_node tc : tr.children("w:tc")) {
            EXPECT_EQ(Attr(tc.child("w:tcPr").child("w:vAlign"), "w:val"), "center");
            EXPECT_STREQ(tc.last_child().name(), "w:p"); // every cell ends in a paragraph
        }
    }
    EXPECT_THAT(cellsPerRow, ElementsAre(7, 1, 7, 7));
    // The second row's single cell spans all seven grid columns and takes the full 10000 twips.
    const auto spanning = tbl.child("w:tr").next_sibling("w:tr").child("w:tc");
    EXPECT_EQ(Attr(spanning.child("w:tcPr").child("w:gridSpan"), "w:val"), "7");
    EXPECT_EQ(Attr(spanning.child("w:tcPr").child("w:tcW"), "w:w"), "10000");
    EXPECT_EQ(std::string(spanning.child("w:p").child("w:r").child("w:t").text().get()),
              "Требуемый расход");
    // The body closes with a paragraph after the table, then the section.
    EXPECT_STREQ(tbl.next_sibling().name(), "w:p");
}

// The header rows the document names repeat on every page; no row of any table breaks across
// a page.
TEST_F(DocxTest, HeaderRowsRepeatAndNoRowBreaks) {
    // The three additions make one five-row table whose first row is header; after the paragraph,
    // a second, borderless one-row table follows.
    document.AddTable(1, 7, 1);
    document.AddTable(1, 1, 1);
    document.AddTable(3, 7, 1);
    document.RepeatHeaderRows(1);
    document.AppendParagraph("\r\n", Tnr, 0, 0, 0, 0, 12, Alignment::Left);
    document.AddTable(1, 2, 0);
    const auto body = Body();
    ExpectSchemaOrder(xml.document_element());

    std::vector<std::vector<bool>> headers;
    for (pugi::xml_node tbl : body.children("w:tbl")) {
        headers.emplace_back();
        for (pugi::xml_node tr : tbl.children("w:tr")) {
            const pugi::xml_node trPr = tr.child("w:trPr");
            EXPECT_TRUE(trPr.child("w:cantSplit"));
            // Records, for each table and row, whether w:tblHeader is present, while every row
            // must carry w:cantSplit.
            headers.back().push_back(static_cast<bool>(trPr.child("w:tblHeader")));
        }
    }
    // Only the first row of the first table repeats; the second table has no header row.
    EXPECT_THAT(headers,
                ElementsAre(ElementsAre(true, false, false, false, false), ElementsAre(false)));
}

TEST_F(DocxTest, BorderlessTableHasNoLines) {
    document.AddTable(1, 2, 0);
    const auto tblPr = Body().child("w:tbl").child("w:tblPr");
    // The borders are still written, each with the value nil.
    for (pugi::xml_node border : tblPr.child("w:tblBorders").children())
        EXPECT_EQ(Attr(border, "w:val"), "nil") << border.name();
}

TEST_F(DocxTest, TextThatXmlCannotCarryNeverReachesThePackage) {
    // Control bytes, a stray 0xFF and an embedded zero go into a paragraph; the explicit length
    // keeps the zero and the bytes after it.
    constexpr char typed[] = "Адрес\x01\x1B: \xFF\x00ул.\x0B";
    document.AppendParagraph(std::string_view(typed, sizeof typed - 1), Tnr, 0, 0, 0, 0, 12,
                             Alignment::Left);
    document.AddTable(1, 1, 1);
    document.WriteCell(1, 1, "ПК\x02-1\xD0", Tnr, 0, 0, 0, 0, 12, Alignment::Center);
    const auto body = Body(); // parses, so the part is well-formed
    // Control characters and the zero byte disappear, and the stray byte becomes one U+FFFD
    // replacement character with the letters around it kept in order. In the cell, the lone
    // trailing 0xD0 is replaced the same way.
    EXPECT_EQ(std::string(body.child("w:p").child("w:r").child("w:t").text().get()),
              "Адрес: \xEF\xBF\xBDул.");
    EXPECT_EQ(std::string(body.child("w:tbl").select_node(".//w:t").node().text().get()),
              "ПК-1\xEF\xBF\xBD");
}

// A table of so many rows that the writer reports on it, and the calls it makes.
TEST_F(DocxTest, WritingReportsTheRowsAsItGoes) {
    // reports is the list of (written, all) pairs the callback is expected to receive.
    struct RowsCase {
        int rows;
        std::vector<std::pair<std::size_t, std::size_t>> reports;
    };
    // The callback fires after each full 500 rows and gives the total. So 499 rows give no call,
    // 500 give one, and 1200 give calls at 500 and 1000 but none for the last 200.
    for (const RowsCase& rows : {RowsCase{499, {}}, RowsCase{500, {{500, 500}}},
                                 RowsCase{1'200, {{500, 1'200}, {1'000, 1'200}}}}) {
        document.NewWordDocument();
        document.AddTable(rows.rows, 2, 1);
        std::vector<std::pair<std::size_t, std::size_t>> reports;
        DocxPackage(document, [&](std::size_t written, std::size_t all) {
            reports.emplace_back(written, all);
        });
        EXPECT_EQ(reports, rows.reports) << rows.rows << " rows";
    }
}

// Fields as the raw bytes hold them: the version needed to extract in the central and local
// headers, and the local extra field's length.
struct ZipHeaders {
    std::string name;
    int centralVersionNeeded;
    int localVersionNeeded;
    int localExtraLength;
};

// Reads size bytes from position at as a little-endian number, shifting in the highest byte first;
// bytes.at throws if the field runs past the end.
std::uint32_t Little(const std::string& bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes.at(at + i));
    return value;
}

// The headers as the package's bytes have them: libzip's reader hides its own Zip64 fields.
std::vector<ZipHeaders> RawHeaders(const std::string& zip) {
    // The end-of-central-directory record is searched from the back; it holds the entry count at
    // +10 and the central directory's offset at +16.
    const std::size_t end = zip.rfind(std::string("PK\x05\x06", 4));
    std::size_t at = Little(zip, end + 16, 4);
    std::vector<ZipHeaders> headers;
    for (std::uint32_t n = Little(zip, end + 10, 2); n > 0; --n) {
        EXPECT_EQ(zip.substr(at, 4), std::string("PK\x01\x02", 4));
        // Central header fields: the version needed is at +6, the name length at +28, the local
        // header's offset at +42, and the name starts at +46.
        const std::size_t nameLength = Little(zip, at + 28, 2);
        const std::size_t local = Little(zip, at + 42, 4);
        EXPECT_EQ(zip.substr(local, 4), std::string("PK\x03\x04", 4));
        // Local header fields: the version needed is at +4 and the extra field length at +28.
        headers.push_back({zip.substr(at + 46, nameLength),
                           static_cast<int>(Little(zip, at + 6, 2)),
                           static_cast<int>(Little(zip, local + 4, 2)),
                           static_cast<int>(Little(zip, local + 28, 2))});
        // The next central header follows this one's name, extra field (+30) and comment (+32).
        at += 46 + nameLength + Little(zip, at + 30, 2) + Little(zip, at + 32, 2);
    }
    return headers;
}

// Older readers of the format may refuse Zip64 headers: the writer tells libzip each part's
// size before it writes the part, so none needs more than plain deflate (version 2.0) and none
// carries an extra field, the streamed main part included.
TEST_F(DocxTest, PartsAreDeflatedWithPlainHeaders) {
    // A 600-row table makes the main part large; each part, this one included, must still be
    // deflated and smaller than its raw size.
    document.AddTable(600, 7, 1);
    package = DocxPackage(document);
    const auto archive = testing::OpenPackage(package);
    // Checks the first six entries by index; the count of six is confirmed from the raw headers
    // below.
    for (zip_uint64_t i = 0; i < 6; ++i) {
        zip_stat_t stat;
        ASSERT_EQ(zip_stat_index(archive.get(), i, 0, &stat), 0);
        EXPECT_EQ(stat.comp_method, ZIP_CM_DEFLATE) << stat.name;
        EXPECT_LT(stat.comp_size, stat.size) << stat.name;
    }
    const std::vector<ZipHeaders> headers = RawHeaders(package);
    ASSERT_EQ(headers.size(), 6u);
    for (const ZipHeaders& header : headers) {
        // 20 means version 2.0, which is enough for plain deflate; Zip64 headers would need a
        // higher version and an extra field.
        EXPECT_EQ(header.centralVersionNeeded, 20) << header.name;
        EXPECT_EQ(header.localVersionNeeded, 20) << header.name;
        EXPECT_EQ(header.localExtraLength, 0) << header.name;
    }
}

class SaveTest : public ::testing::Test {
protected:
    SaveTest() : document([](const Document&) {}) {
        // The folder name includes the run's random seed and the test's name so separate runs and
        // tests do not share it; the folder is emptied before each test and removed after it.
        folder =
            std::filesystem::temp_directory_path() /
            ("naporis-save-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        document.NewWordDocument();
        document.AppendParagraph("Протокол\r\n", Tnr, 1, 0, 0, 0, 14, Alignment::Center);
    }
    ~SaveTest() override { std::filesystem::remove_all(folder); }
    std::filesystem::path folder;
    Document document;
};

// Paths and their texts in UTF-8 on every system: a narrow std::string is the ANSI code page
// on Windows, where Cyrillic names would not survive it.
std::filesystem::path U8(std::string_view text) {
    // Takes the text's bytes as UTF-8 through std::u8string, bypassing the narrow-string
    // conversion.
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

std::string Utf8(const std::filesystem::path& path) {
    // Gives the path back as UTF-8 bytes in a plain std::string, so it compares with the UTF-8
    // literals here.
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

std::string Slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST_F(SaveTest, EachSaveMakesAFurtherFileAndNeverReplacesOne) {
    const std::string stem = "Протокол проверки ПК 05.03.2024";
    // A file the writer did not make already holds number (2).
    std::ofstream(folder / std::filesystem::path(u8"Протокол проверки ПК 05.03.2024 (2).docx"))
        << "чужой файл";
    // The first save takes the bare stem. The second finds both the bare name and (2) taken and
    // uses (3), while the foreign file keeps its content.
    const auto first = SaveAsNewFile(document, folder, stem);
    const auto second = SaveAsNewFile(document, folder, stem);
    EXPECT_EQ(Utf8(first.filename()), "Протокол проверки ПК 05.03.2024.docx");
    EXPECT_EQ(Utf8(second.filename()), "Протокол проверки ПК 05.03.2024 (3).docx");
    EXPECT_EQ(Slurp(folder / std::filesystem::path(u8"Протокол проверки ПК 05.03.2024 (2).docx")),
              "чужой файл");
    // What was saved is the package, whole.
    const auto body = ParsePart(Slurp(second), "word/document.xml");
    EXPECT_TRUE(body.child("w:document").child("w:body").child("w:p"));
}

// A failure while the package is written (here the progress's own) stops the saving with that
// failure, and no file is left: the package is complete before the file is created.
TEST_F(SaveTest, FailureWhileWritingLeavesNoFile) {
    // 1000 rows make the writer call the progress callback, which throws on its first call.
    document.AddTable(1'000, 7, 1);
    try {
        SaveAsNewFile(document, folder, "Протокол",
                      [](std::size_t, std::size_t) { throw DocumentError("прервано"); });
        FAIL() << "no error";
    } catch (const DocumentError& error) {
        EXPECT_STREQ(error.what(), "прервано");
    }
    // Nothing, not even a partial file, may be left in the folder.
    EXPECT_TRUE(std::filesystem::is_empty(folder));
    // The document is as it was: the next saving succeeds.
    EXPECT_EQ(Utf8(SaveAsNewFile(document, folder, "Протокол").filename()), "Протокол.docx");
}

TEST_F(SaveTest, FolderThatCannotTakeTheFileFailsNamingThePath) {
    // The folder does not exist and saving does not create it; the error must carry the full
    // target path in UTF-8.
    const auto missing = folder / U8("нет такой папки");
    try {
        SaveAsNewFile(document, missing, "Протокол");
        FAIL() << "no error";
    } catch (const DocumentError& error) {
        EXPECT_THAT(error.what(), HasSubstr(Utf8(missing / U8("Протокол.docx"))));
    }
}

TEST_F(SaveTest, NoFolderIsAFailureNotTheWorkingFolder) {
    // An empty folder fails instead of falling back to the working directory, where no file may
    // appear.
    EXPECT_THROW(SaveAsNewFile(document, {}, "Протокол"), DocumentError);
    EXPECT_FALSE(std::filesystem::exists(U8("Протокол.docx")));
}

TEST_F(SaveTest, ShowingHandsTheSavedFileToTheOpener) {
    std::filesystem::path opened;
    // ShowAsFile gives a show callback that saves under folder and stem, then hands the saved path
    // to the opener, whose bool says whether opening worked. Here the opener records the path and
    // reports success only if the file already exists.
    Document shown(ShowAsFile(folder, "Протокол", [&](const std::filesystem::path& path) {
        opened = path;
        return std::filesystem::exists(path);
    }));
    shown.NewWordDocument();
    shown.ShowWordDocument();
    EXPECT_EQ(opened, folder / U8("Протокол.docx"));
}

TEST_F(SaveTest, OpenerThatFailsIsAFailureNamingTheFile) {
    // An opener that returns false makes ShowWordDocument throw a DocumentError that names the
    // file.
    Document shown(
        ShowAsFile(folder, "Протокол", [](const std::filesystem::path&) { return false; }));
    shown.NewWordDocument();
    try {
        shown.ShowWordDocument();
        FAIL() << "no error";
    } catch (const DocumentError& error) {
        EXPECT_THAT(error.what(), HasSubstr("Не удалось открыть"));
        EXPECT_THAT(error.what(), HasSubstr(Utf8(folder / U8("Протокол.docx"))));
    }
}

} // namespace
} // namespace protocol
