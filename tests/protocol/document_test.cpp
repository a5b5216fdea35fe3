// How the in-memory document carries out the operations: the end of the document, open
// paragraphs, joining tables, whole-cell formatting and the errors for cells that do not exist.
#include "protocol/document.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace protocol {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

constexpr std::string_view Tnr = "Times New Roman";

// Collects the table blocks in document order, so tables[0] is the first table on the page.
std::vector<const Table*> Tables(const Document& document) {
    std::vector<const Table*> tables;
    for (const Block& block : document.Blocks())
        if (const auto* table = std::get_if<Table>(&block))
            tables.push_back(table);
    return tables;
}

// Gives the text of each top-level paragraph in order, including the empty open paragraph a
// document ends with; paragraphs inside table cells are not included.
std::vector<std::string> ParagraphTexts(const Document& document) {
    std::vector<std::string> texts;
    for (const Block& block : document.Blocks())
        if (const auto* paragraph = std::get_if<Paragraph>(&block))
            texts.push_back(paragraph->Text());
    return texts;
}

// Gives the cells per row; for example, {7, 1, 7} is a seven-cell row, a one-cell row and another
// seven-cell row joined into one table.
std::vector<std::size_t> CellCounts(const Table& table) {
    std::vector<std::size_t> counts;
    for (const Row& row : table.rows)
        counts.push_back(row.cells.size());
    return counts;
}

class DocumentTest : public ::testing::Test {
protected:
    // The show callback only counts its calls, so a test can check how often ShowWordDocument
    // handed the document over; every test starts from a new document.
    DocumentTest() : document([this](const Document&) { ++shown; }) { document.NewWordDocument(); }
    // Rows and columns count from 1 and the font is always Times New Roman; the formatting ints
    // are passed as 0 or 1 flags.
    void Write(int row, int column, std::string_view text, int bold, int italic, int strike,
               int underline, int size, Alignment alignment = Alignment::Center) {
        document.WriteCell(row, column, text, Tnr, bold, italic, strike, underline, size,
                           alignment);
    }
    Document document;
    int shown = 0;
};

TEST_F(DocumentTest, TwoJoinsMakeOneTableAndReformatTheEarlierRows) {
    document.AppendParagraph("Результаты:\r\n", Tnr, 1, 0, 0, 0, 12, Alignment::Left);
    // A table added straight after another joins it, so these three calls make one table of 1 + 1
    // + 3 rows. Row numbers in WriteCell run across the joined table, which is why row 5, column 7
    // is the last cell.
    document.AddTable(1, 7, 1);
    document.AddTable(1, 1, 1);
    Write(2, 1, "Требуемый расход", 1, 1, 1, 1, 12);
    document.AddTable(3, 7, 1);
    Write(5, 7, "Да", 0, 0, 0, 0, 12);

    const auto tables = Tables(document);
    ASSERT_EQ(tables.size(), 1u);
    const Table& table = *tables[0];
    // CurrentTable is the joined table itself, not only its last added part.
    EXPECT_EQ(document.CurrentTable(), &table);
    EXPECT_THAT(CellCounts(table), ElementsAre(7, 1, 7, 7, 7));
    EXPECT_EQ(table.borders, 1);
    EXPECT_TRUE(table.verticalCentre);
    EXPECT_TRUE(table.rowsCentred);
    // Row height, vertical centring, centred rows and rows kept whole hold for the whole joined
    // table.
    EXPECT_FLOAT_EQ(table.rowHeight, 13);
    EXPECT_TRUE(table.rowsKeptWhole);

    // The third addition gave row 2 the table's font; its strike, underline and alignment stay.
    const Paragraph& sentence = table.rows[1].cells[0].paragraphs[0];
    ASSERT_EQ(sentence.runs.size(), 1u);
    const Font& font = sentence.runs[0].font;
    EXPECT_EQ(font.name, "Arial");
    EXPECT_EQ(font.size, 11);
    EXPECT_FALSE(font.bold);
    EXPECT_FALSE(font.italic);
    EXPECT_TRUE(font.strikeThrough);
    EXPECT_TRUE(font.underline);
    EXPECT_EQ(sentence.alignment, Alignment::Center);
    EXPECT_EQ(table.rows[4].cells[6].Text(), "Да");
    // The document still ends in an open, empty paragraph after the table.
    ASSERT_TRUE(std::holds_alternative<Paragraph>(document.Blocks().back()));
    EXPECT_TRUE(std::get<Paragraph>(document.Blocks().back()).runs.empty());
}

TEST_F(DocumentTest, AParagraphBetweenTwoTablesKeepsThemApart) {
    document.AddTable(1, 2, 0);
    Write(1, 1, "Первая", 1, 0, 0, 0, 12);
    document.AppendParagraph("Между\r\n", Tnr, 0, 0, 0, 0, 12, Alignment::Left);
    // The AppendParagraph call between the tables ends the first one, so this call starts a second
    // table with its own borders value. The call separates the tables even though its "\r\n"
    // leaves only an empty open paragraph.
    document.AddTable(2, 3, 1);
    Write(1, 1, "Вторая", 1, 0, 0, 0, 12);

    const auto tables = Tables(document);
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_THAT(CellCounts(*tables[0]), ElementsAre(2));
    EXPECT_THAT(CellCounts(*tables[1]), ElementsAre(3, 3));
    EXPECT_EQ(tables[0]->borders, 0);
    EXPECT_EQ(tables[1]->borders, 1);
    EXPECT_EQ(tables[0]->rows[0].cells[0].Text(), "Первая");
    EXPECT_EQ(tables[1]->rows[0].cells[0].Text(), "Вторая");
    // The second addition did not reach the first table's text.
    EXPECT_TRUE(tables[0]->rows[0].cells[0].paragraphs[0].runs[0].font.bold);
    // CurrentTable moves to the newest table; row and column numbers given to Write now count
    // within it.
    EXPECT_EQ(document.CurrentTable(), tables[1]);
}

TEST_F(DocumentTest, TwoWritesToOneCellLeaveTwoParagraphsInTheSecondFormatting) {
    document.AddTable(1, 2, 0);
    // The first text ends in a line break, so the second write starts a new paragraph in the same
    // cell.
    Write(1, 2, "/________________/\r\n", 1, 0, 0, 0, 12, Alignment::Right);
    Write(1, 2, "ФИО", 0, 1, 0, 0, 10, Alignment::Right);

    const Cell& cell = document.CurrentTable()->rows[0].cells[1];
    ASSERT_EQ(cell.paragraphs.size(), 2u);
    EXPECT_EQ(cell.paragraphs[0].Text(), "/________________/");
    EXPECT_EQ(cell.paragraphs[1].Text(), "ФИО");
    // Both paragraphs, the first included, carry the second write's size 10, italic and no bold: a
    // write's formatting covers the whole cell.
    for (const Paragraph& paragraph : cell.paragraphs) {
        EXPECT_EQ(paragraph.alignment, Alignment::Right);
        for (const protocol::Run& run : paragraph.runs) {
            EXPECT_EQ(run.font.size, 10);
            EXPECT_TRUE(run.font.italic);
            EXPECT_FALSE(run.font.bold);
            EXPECT_EQ(run.font.name, Tnr);
        }
    }
}

TEST_F(DocumentTest, TextWithoutLineBreakLeavesItsParagraphOpenForTheNext) {
    // There is no line break here, so "ул. Ленина" joins this paragraph as a second run.
    document.AppendParagraph("Адрес: ", Tnr, 1, 0, 0, 0, 12, Alignment::Left);
    document.AppendParagraph("ул. Ленина\r\n", Tnr, 0, 1, 0, 1, 12, Alignment::Right);
    document.AppendParagraph("Дальше\r\n", Tnr, 0, 0, 0, 0, 12, Alignment::Justify);

    // Each "\r\n" closes a paragraph and opens a new one, hence the trailing empty string.
    EXPECT_THAT(ParagraphTexts(document), ElementsAre("Адрес: ул. Ленина", "Дальше", ""));
    const Paragraph& first = std::get<Paragraph>(document.Blocks()[0]);
    // The later text's alignment covers the whole paragraph; each text keeps its own font.
    EXPECT_EQ(first.alignment, Alignment::Right);
    ASSERT_EQ(first.runs.size(), 2u);
    EXPECT_TRUE(first.runs[0].font.bold);
    EXPECT_FALSE(first.runs[0].font.italic);
    EXPECT_TRUE(first.runs[1].font.italic);
    EXPECT_TRUE(first.runs[1].font.underline);
    EXPECT_EQ(std::get<Paragraph>(document.Blocks()[1]).alignment, Alignment::Justify);
}

struct BreakCase {
    const char* name;
    std::string_view text;
    std::vector<std::string> paragraphs; // the document's paragraphs afterwards
};

class LineBreaks : public DocumentTest, public ::testing::WithParamInterface<BreakCase> {};

TEST_P(LineBreaks, EveryFormOfLineBreakEndsAParagraph) {
    // The text goes into the empty paragraph a new document starts with, so a text without breaks
    // still gives exactly one paragraph.
    document.AppendParagraph(GetParam().text, Tnr, 0, 0, 0, 0, 12, Alignment::Justify);
    EXPECT_THAT(ParagraphTexts(document), ElementsAreArray(GetParam().paragraphs));
}

// "\r\n" is one break but "\n\r" is two. In EmptyLines, two breaks leave two empty paragraphs and
// "Выводы" goes into the third. The next two breaks leave one closed empty paragraph and one open
// one, five in all. Empty text leaves the single empty paragraph.
INSTANTIATE_TEST_SUITE_P(
    Document, LineBreaks,
    ::testing::Values(BreakCase{"CrLf", "один\r\nдва", {"один", "два"}},
                      BreakCase{"Lf", "один\nдва", {"один", "два"}},
                      BreakCase{"Cr", "один\rдва", {"один", "два"}},
                      BreakCase{"LfCrIsTwoBreaks", "один\n\rдва", {"один", "", "два"}},
                      BreakCase{"EmptyLines", "\r\n\r\nВыводы\r\n\r\n", {"", "", "Выводы", "", ""}},
                      BreakCase{"TabStaysInText", "а\tб\r\n", {"а\tб", ""}},
                      BreakCase{"EmptyText", "", {""}}),
    [](const auto& info) { return std::string(info.param.name); });

// The same bytes come back from a paragraph and from a cell, so neither path recodes the Cyrillic
// letters, dash, numero sign or guillemets.
TEST_F(DocumentTest, CyrillicReachesTheDocumentAsTheSameLetters) {
    const std::string text = "Ёлка, щётка, объём — №7 «ПК»";
    document.AppendParagraph(text + "\r\n", Tnr, 0, 0, 0, 0, 12, Alignment::Left);
    document.AddTable(1, 1, 1);
    Write(1, 1, text, 0, 0, 0, 0, 12);
    EXPECT_EQ(ParagraphTexts(document)[0], text);
    EXPECT_EQ(document.CurrentTable()->rows[0].cells[0].Text(), text);
}

// The header is the table's first rows, whatever joins the table later; a new table has none.
TEST_F(DocumentTest, HeaderRowsBelongToTheCurrentTable) {
    // A freshly added table has no header rows.
    document.AddTable(1, 7, 1);
    EXPECT_EQ(document.CurrentTable()->headerRows, 0);
    // The header is set on the two-row table; the join that follows adds three rows, and the count
    // of 1 stays with the grown table.
    document.AddTable(1, 1, 1);
    document.RepeatHeaderRows(1);
    document.AddTable(3, 7, 1);
    EXPECT_EQ(document.CurrentTable()->headerRows, 1);
    // 5 equals the joined table's row count, so the whole table may be header; 0 clears it.
    document.RepeatHeaderRows(5);
    EXPECT_EQ(document.CurrentTable()->headerRows, 5);
    document.RepeatHeaderRows(0);
    EXPECT_EQ(document.CurrentTable()->headerRows, 0);

    // Setting 2 before the paragraph and the new table changes only the old table; the new one
    // starts at 0 and still keeps its rows whole.
    document.RepeatHeaderRows(2);
    document.AppendParagraph("\r\n", Tnr, 0, 0, 0, 0, 12, Alignment::Left);
    document.AddTable(1, 2, 0);
    const auto tables = Tables(document);
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_EQ(tables[0]->headerRows, 2);
    EXPECT_EQ(tables[1]->headerRows, 0);
    EXPECT_TRUE(tables[1]->rowsKeptWhole);
}

TEST_F(DocumentTest, SetCellWidthChangesOneCellOnly) {
    document.AddTable(2, 3, 1);
    // This is the width a new cell gets. Only row 2, column 3 (rows[1].cells[2]) changes; its
    // neighbours in the same row and the same column keep the default.
    const float defaultWidth = document.CurrentTable()->rows[1].cells[2].width;
    document.SetCellWidth(2, 3, 115);
    EXPECT_FLOAT_EQ(document.CurrentTable()->rows[1].cells[2].width, 115);
    EXPECT_FLOAT_EQ(document.CurrentTable()->rows[0].cells[2].width, defaultWidth);
    EXPECT_FLOAT_EQ(document.CurrentTable()->rows[1].cells[1].width, defaultWidth);
}

TEST_F(DocumentTest, ReleaseLetsTheDocumentGoAndNewStartsAfresh) {
    // Proofing disabled here must be on again after NewWordDocument, which also leaves one block
    // and no current table.
    document.DisableProofing();
    document.AddTable(1, 1, 1);
    document.ShowWordDocument();
    // ShowWordDocument calls the constructor's callback exactly once.
    EXPECT_EQ(shown, 1);
    document.ReleaseWord();
    // After ReleaseWord every edit throws DocumentError until NewWordDocument is called.
    EXPECT_FALSE(document.IsOpen());
    EXPECT_THROW(document.AppendParagraph("x", Tnr, 0, 0, 0, 0, 12, Alignment::Left),
                 DocumentError);
    document.NewWordDocument();
    EXPECT_EQ(document.Blocks().size(), 1u);
    EXPECT_EQ(document.CurrentTable(), nullptr);
    EXPECT_FALSE(document.ProofingDisabled());
}

// Calls that name no cell, or come where there is nothing to write to.
struct FailureCase {
    const char* name;
    std::function<void(Document&)> call;
    std::string message; // part of the error's text
};

class DocumentFailures : public ::testing::TestWithParam<FailureCase> {};

TEST_P(DocumentFailures, FailWithAClearError) {
    // Each case gets its own document of two rows, the first with seven cells and the second with
    // one, so row 2 has only column 1.
    Document document([](const Document&) {});
    document.NewWordDocument();
    document.AddTable(1, 7, 1);
    document.AddTable(1, 1, 1);
    // A call that returns instead of throwing fails the test; only the given part of the message
    // is checked.
    try {
        GetParam().call(document);
        FAIL() << "no error";
    } catch (const DocumentError& error) {
        EXPECT_THAT(error.what(), HasSubstr(GetParam().message));
    }
}

// Writes "x" into the given cell of the current table with a fixed font, so a case names only the
// cell.
void Cell(Document& d, int row, int column) {
    d.WriteCell(row, column, "x", "Arial", 0, 0, 0, 0, 12, Alignment::Left);
}

// Valid values for this document are rows 1 to 2, columns 1 to 7 in row 1 and only 1 in row 2, and
// header rows 0 to 2. Messages name the bad value and, where a count applies, the actual count in
// brackets. For example, row 0 gives "нет строки 0 (строк 2)".
INSTANTIATE_TEST_SUITE_P(
    Document, DocumentFailures,
    ::testing::Values(
        FailureCase{"RowZero", [](Document& d) { Cell(d, 0, 1); }, "нет строки 0 (строк 2)"},
        FailureCase{"RowPastTheEnd", [](Document& d) { Cell(d, 3, 1); }, "нет строки 3"},
        FailureCase{"ColumnPastAOneCellRow", [](Document& d) { Cell(d, 2, 2); },
                    "В строке 2 таблицы нет столбца 2 (столбцов 1)"},
        FailureCase{"ColumnPastSeven", [](Document& d) { Cell(d, 1, 8); }, "нет столбца 8"},
        FailureCase{"ColumnZero", [](Document& d) { Cell(d, 1, 0); }, "нет столбца 0"},
        FailureCase{"WidthOfMissingCell", [](Document& d) { d.SetCellWidth(2, 7, 35); },
                    "нет столбца 7"},
        FailureCase{"TableWithoutRows", [](Document& d) { d.AddTable(0, 7, 1); },
                    "хотя бы одну строку"},
        FailureCase{"MoreHeaderRowsThanRows", [](Document& d) { d.RepeatHeaderRows(3); },
                    "нет 3 строк заголовка (строк 2)"},
        FailureCase{"NegativeHeaderRows", [](Document& d) { d.RepeatHeaderRows(-1); },
                    "нет -1 строк заголовка"},
        FailureCase{"HeaderBeforeAnyTable",
                    [](Document& d) {
                        // NewWordDocument discards the fixture's table, so there is no current
                        // table to take header rows.
                        d.NewWordDocument();
                        d.RepeatHeaderRows(1);
                    },
                    "нет таблицы"},
        FailureCase{
            "BadSize",
            [](Document& d) { d.AppendParagraph("x", "Arial", 0, 0, 0, 0, 0, Alignment::Left); },
            "размер шрифта"},
        FailureCase{"CellBeforeAnyTable",
                    [](Document& d) {
                        d.NewWordDocument();
                        Cell(d, 1, 1);
                    },
                    "нет таблицы"},
        FailureCase{"AfterRelease",
                    [](Document& d) {
                        // After ReleaseWord there is no document at all, which gives a different
                        // error from having no table.
                        d.ReleaseWord();
                        d.AddTable(1, 1, 1);
                    },
                    "не создан"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace protocol
