// Blocks of cells between the grid and a spreadsheet's clipboard, and what copying, pasting
// and clearing a block does to the grid.
#include "results/cell_block.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace results {
namespace {

struct TextCase {
    const char* name;
    std::string text;
    CellBlock block;
};

class ClipboardText : public testing::TestWithParam<TextCase> {};

TEST_P(ClipboardText, ReadsAsASpreadsheetWroteIt) {
    EXPECT_EQ(BlockFromText(GetParam().text), GetParam().block);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClipboardText,
    testing::Values(
        TextCase{"Empty", "", {}}, TextCase{"OneCell", "подвал", {{"подвал"}}},
        TextCase{"OneCellWithLineFeed", "подвал\n", {{"подвал"}}},
        TextCase{"RowOfCells", "1\tподвал\tНет\t2,5\n", {{"1", "подвал", "Нет", "2,5"}}},
        // Windows' spreadsheets end lines with CR LF, old Mac ones with CR.
        TextCase{"CrLf", "1\t2\r\n3\t4\r\n", {{"1", "2"}, {"3", "4"}}},
        TextCase{"Cr", "1\t2\r3\t4", {{"1", "2"}, {"3", "4"}}},
        TextCase{"EmptyCellsKept", "\t\tx\t\n", {{"", "", "x", ""}}},
        TextCase{"EmptyLineInside", "a\n\nb\n", {{"a"}, {""}, {"b"}}},
        TextCase{"QuotedTab", "\"a\tb\"\tc\n", {{"a\tb", "c"}}},
        TextCase{"QuotedDoubledQuote", "\"ПК \"\"А\"\"\"\tx", {{"ПК \"А\"", "x"}}},
        // A grid cell holds one line.
        TextCase{
            "QuotedLineBreakBecomesSpace", "\"1 этаж\r\nслева\"\t2\n", {{"1 этаж слева", "2"}}},
        // A quote that closes nothing is a character of the cell.
        TextCase{"UnclosedQuote", "\"abc\tdef\n", {{"\"abc", "def"}}},
        TextCase{"QuoteInsideCell", "a\"b\tc", {{"a\"b", "c"}}},
        // Quotes around a word at both ends of a cell, as typed in an editor: kept whole.
        TextCase{"QuotedWordsNotAQuotedCell",
                 "\"Склад\" корпус \"Б\"\t1\n",
                 {{"\"Склад\" корпус \"Б\"", "1"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ClipboardText, WrittenTextReadsBackTheSameBlock) {
    const CellBlock block{{"1", "подвал, слева", "Нет", "2,5", "2,9", "Да"},
                          {"", "a\tb", "\"кавычки\"", "", "err", "Нет"}};
    const std::string text = BlockToText(block);
    EXPECT_EQ(text, "1\tподвал, слева\tНет\t2,5\t2,9\tДа\n"
                    "\t\"a\tb\"\t\"\"\"кавычки\"\"\"\t\terr\tНет\n");
    EXPECT_EQ(BlockFromText(text), block);
}

// A grid of three data rows with the program's initial texts.
ResultsGrid ThreeRows(const RowRules& rules) {
    ResultsGrid grid;
    PrepareResultsGrid(grid, 3, rules);
    UpdateAllRows(grid, rules);
    return grid;
}

struct PasteCase {
    const char* name;
    bool autoFlow;
    bool autoCompliance;
    int column;
    int row;
    CellBlock block;
    std::vector<std::vector<std::string>> expected; // rows 1 … 3, columns 1 … 6
};

class Paste : public testing::TestWithParam<PasteCase> {};

TEST_P(Paste, WritesTheWritableCellsAsTheUsers) {
    const PasteCase& c = GetParam();
    const RowRules rules{13, c.autoFlow, c.autoCompliance, 2.5, ','};
    ResultsGrid grid = ThreeRows(rules);
    PasteBlock(grid, c.column, c.row, c.block, rules);
    for (int row = 1; row <= 3; ++row)
        for (int column = 1; column <= 6; ++column)
            EXPECT_EQ(
                grid.Cell(column, row),
                c.expected[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)])
                << "column " << column << ", row " << row;
    EXPECT_EQ(grid.RowCount(), 4) << "a paste adds no rows of its own";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Paste,
    testing::Values(PasteCase{"LocationsDown",
                              true,
                              true,
                              2,
                              1,
                              {{"подвал"}, {"1 этаж"}},
                              {{"1", "подвал", "Нет", "", "", "Нет"},
                               {"2", "1 этаж", "Нет", "", "", "Нет"},
                               {"3", "", "Нет", "", "", "Нет"}}},
                    // The flow and the mark are the program's while "Авто" is on; the pressure
                    // pasted computes them.
                    PasteCase{"WholeRowUnderAuto",
                              true,
                              true,
                              1,
                              2,
                              {{"7", "чердак", "Подтекание", "2", "9,9", "Нет"}},
                              {{"1", "", "Нет", "", "", "Нет"},
                               {"7", "чердак", "Подтекание", "2", "2,6", "Да"},
                               {"3", "", "Нет", "", "", "Нет"}}},
                    PasteCase{"WholeRowByHand",
                              false,
                              false,
                              1,
                              2,
                              {{"7", "чердак", "Подтекание", "2", "9,9", "Да"}},
                              {{"1", "", "Нет", "", "", "Нет"},
                               {"7", "чердак", "Подтекание", "2", "9,9", "Да"},
                               {"3", "", "Нет", "", "", "Нет"}}},
                    // What lies past the last column or the last row has no cell to go to.
                    PasteCase{"CutAtTheEdges",
                              true,
                              true,
                              4,
                              3,
                              {{"1", "x", "y", "z"}, {"5", "6"}},
                              {{"1", "", "Нет", "", "", "Нет"},
                               {"2", "", "Нет", "", "", "Нет"},
                               {"3", "", "Нет", "1", "1,83", "Нет"}}},
                    PasteCase{"EmptyTextsEmptyCells",
                              true,
                              true,
                              1,
                              1,
                              {{"", "", ""}},
                              {{"", "", "", "", "", "Нет"},
                               {"2", "", "Нет", "", "", "Нет"},
                               {"3", "", "Нет", "", "", "Нет"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Pasted texts are the user's: preparing the grid for fewer jets keeps their rows, and an
// emptied "№ ПК" stays empty.
TEST(PasteAndClear, CountAsTyped) {
    const RowRules rules{13, true, true, 2.5, ','};
    ResultsGrid grid = ThreeRows(rules);
    PasteBlock(grid, 1, 3, {{"5", "подвал"}}, rules);
    ClearBlock(grid, 1, 2, 1, 2, rules);
    EXPECT_TRUE(grid.EnteredByUser(ColCock, 3));
    EXPECT_TRUE(grid.EnteredByUser(ColCock, 2));
    PrepareResultsGrid(grid, 1, rules);
    EXPECT_EQ(grid.RowCount(), 4);
    EXPECT_EQ(grid.Cell(ColCock, 3), "5");
    EXPECT_EQ(grid.Cell(ColLocation, 3), "подвал");
    EXPECT_EQ(grid.Cell(ColCock, 2), "");
    EXPECT_EQ(grid.Cell(ColCock, 1), "1");
}

TEST(PasteAndClear, ClearLeavesTheComputedColumnsUnderAuto) {
    const RowRules rules{13, true, true, 2.5, ','};
    ResultsGrid grid = ThreeRows(rules);
    PasteBlock(grid, 2, 1, {{"подвал", "Подтекание", "2"}}, rules);
    ASSERT_EQ(grid.Cell(ColFlow, 1), "2,6");
    // Clearing the whole row: the pressure goes, and with it the flow the program computed;
    // the mark is judged again.
    const std::vector<int> changed = ClearBlock(grid, 0, 1, 6, 1, rules);
    EXPECT_EQ(changed, std::vector<int>{1});
    for (const Column column : {ColCock, ColLocation, ColDefects, ColPressure, ColFlow})
        EXPECT_EQ(grid.Cell(column, 1), "") << column;
    EXPECT_EQ(grid.Cell(ColCompliance, 1), "Нет");
    EXPECT_FALSE(grid.EnteredByUser(ColFlow, 1));

    const RowRules byHand{13, false, false, 2.5, ','};
    PasteBlock(grid, 5, 2, {{"3", "Да"}}, byHand);
    ClearBlock(grid, 5, 2, 6, 2, byHand);
    EXPECT_EQ(grid.Cell(ColFlow, 2), "");
    // An empty mark is no mark: the row does not meet the requirement.
    EXPECT_EQ(grid.Cell(ColCompliance, 2), "Нет");
}

TEST(CopyBlockTest, TakesThePresentDataCells) {
    const RowRules rules{13, true, true, 2.5, ','};
    ResultsGrid grid = ThreeRows(rules);
    PasteBlock(grid, 2, 1, {{"подвал", "Нет", "2"}}, rules);
    EXPECT_EQ(CopyBlock(grid, 0, 1, 6, 1), (CellBlock{{"1", "подвал", "Нет", "2", "2,6", "Да"}}));
    EXPECT_EQ(CopyBlock(grid, 2, 1, 2, 9), (CellBlock{{"подвал"}, {""}, {""}}));
}

TEST(PasteRows, AsManyAsTheBlockNeedsWithinTheLimit) {
    ResultsGrid grid = ThreeRows({});
    EXPECT_EQ(RowCountForPaste(grid, 1, CellBlock(2), 100), 4) << "fits: no row added";
    EXPECT_EQ(RowCountForPaste(grid, 3, CellBlock(2), 100), 5);
    EXPECT_EQ(RowCountForPaste(grid, 3, CellBlock(200), 100), 101);
}

} // namespace
} // namespace results
