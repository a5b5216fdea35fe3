/*
 * Checks how BuildConclusion turns the rows of a ResultsGrid and an address into the conclusion
 * text, and the small text helpers it relies on. Each parameterised case fills grid rows from 1
 * upward with a location, a compliance mark and a cock number. It then compares the whole composed
 * text with one assembled from the shared fragments: the intro, the listed names, the address
 * clause and a verdict. Separate tables pin down BlankLastChar, TrimBlanks and IsBlank. A fixture
 * composes a basis once, and ConclusionEdited and ConclusionStale are checked against it.
 */
#include "results/conclusion.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace results {
namespace {

// Fixed fragments that the expected texts are assembled from. Every case compares whole strings
// with EXPECT_EQ, so these must match the builder's wording byte for byte.
const std::string Intro = "1. На момент проверки расход воды на внутреннее пожаротушение "
                          "пожарных кранов, располагающихся в следующих местах:";
const std::string Address = "здания, расположенного по адресу: ";
// Both verdicts start with a space, so they follow the address directly; with an empty address the
// verdict comes straight after the address clause.
const std::string Fails = " НЕ СООТВЕТСТВУЕТ требованиям СНиП 2.04.01-85* \"Внутренний "
                          "водопровод и канализация зданий\".";
const std::string Meets = " СООТВЕТСТВУЕТ требованиям СНиП 2.04.01-85* \"Внутренний "
                          "водопровод и канализация зданий\".";

// One data row as typed into the grid; cock defaults to empty so most cases give only a location
// and a mark.
struct ConclusionRow {
    std::string location;
    std::string mark;      // column 6
    std::string cock = ""; // "№ ПК"
};

// name becomes the test name suffix through the lambda in INSTANTIATE_TEST_SUITE_P, so it must be
// a valid identifier.
struct ConclusionCase {
    const char* name;
    std::vector<ConclusionRow> rows;
    std::string address;
    std::string expected;
};

class Conclusion : public testing::TestWithParam<ConclusionCase> {};

TEST_P(Conclusion, NamesTheCocksConcerned) {
    const ConclusionCase& c = GetParam();
    ResultsGrid grid;
    // Row 0 is left out, so the count is one more than the data rows and data starts at row 1. The
    // "ПК в строке N" names use this grid row number directly: the second data row is row 2.
    grid.SetRowCount(static_cast<int>(c.rows.size()) + 1);
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        grid.SetCell(ColLocation, row, c.rows[i].location);
        grid.SetCell(ColCompliance, row, c.rows[i].mark);
        grid.SetCell(ColCock, row, c.rows[i].cock);
    }
    EXPECT_EQ(BuildConclusion(grid, c.address), c.expected);
}

// The expected lists read as " name," per row with the last comma blanked. For example P2 and P3
// give " P2, P3 ", and no rows give nothing at all. When any mark fails, only the failing rows are
// named; otherwise every row is.
INSTANTIATE_TEST_SUITE_P(
    Results, Conclusion,
    testing::Values(
        ConclusionCase{"OneFailingRowDecides",
                       {{"P1", "Да"}, {"P2", "Нет"}, {"P3", "Нет"}},
                       "A",
                       Intro + " P2, P3 " + Address + "A" + Fails},
        ConclusionCase{"AllMeet",
                       {{"P1", "Да"}, {"P2", "Да"}},
                       "A",
                       Intro + " P1, P2 " + Address + "A" + Meets},
        ConclusionCase{
            "SingleFailingRow", {{"P1", "Нет"}}, "A", Intro + " P1 " + Address + "A" + Fails},
        // A fire cock without a location is named by its number, else by its row.
        ConclusionCase{"EmptyLocationByNumber",
                       {{"", "Нет", "3"}},
                       "A",
                       Intro + " ПК № 3 " + Address + "A" + Fails},
        ConclusionCase{"BlankLocationByTrimmedNumber",
                       {{"P1", "Нет", "1"}, {" \t\xC2\xA0", "Нет", "  12а "}},
                       "A",
                       Intro + " P1, ПК № 12а " + Address + "A" + Fails},
        ConclusionCase{"EmptyLocationAndNumberByRow",
                       {{"P1", "Да"}, {"", "Нет", ""}, {"", "Нет", " "}},
                       "A",
                       Intro + " ПК в строке 2, ПК в строке 3 " + Address + "A" + Fails},
        ConclusionCase{"EveryNamelessCockMeets",
                       {{"", "Да", "7"}, {"", "Да"}},
                       "A",
                       Intro + " ПК № 7, ПК в строке 2 " + Address + "A" + Meets},
        // A location is printed as typed, blanks inside and around it included.
        ConclusionCase{"LocationAsTyped",
                       {{" подвал ", "Нет", "1"}},
                       "A",
                       Intro + "  подвал  " + Address + "A" + Fails},
        ConclusionCase{"NoDataRow", {}, "A", Intro + Address + "A" + Meets},
        ConclusionCase{"EmptyAddress", {{"P1", "Нет"}}, "", Intro + " P1 " + Address + Fails},
        // Only an exact "Да" meets the requirement.
        ConclusionCase{"OtherMarksFail",
                       {{"P1", "да"}, {"P2", ""}, {"P3", "Да"}, {"P4", "err"}},
                       "A",
                       Intro + " P1, P2, P4 " + Address + "A" + Fails},
        ConclusionCase{"CyrillicTexts",
                       {{"1 этаж, лестница", "Да"}, {"подвал", "Да"}},
                       "г. Москва, ул. Ленина, д. 1",
                       Intro + " 1 этаж, лестница, подвал " + Address +
                           "г. Москва, ул. Ленина, д. 1" + Meets}),
    [](const auto& info) { return std::string(info.param.name); });

struct BlankCase {
    const char* name;
    std::string list;
    std::string blanked;
};

class BlankLastCharTable : public testing::TestWithParam<BlankCase> {};

// BlankLastChar turns the list's trailing comma into the space before the address clause. A
// multibyte UTF-8 letter is replaced as one character, so "этаж" keeps "эта" plus one space.
TEST_P(BlankLastCharTable, ReplacesTheLastCharacter) {
    EXPECT_EQ(BlankLastChar(GetParam().list), GetParam().blanked);
}

INSTANTIATE_TEST_SUITE_P(Results, BlankLastCharTable,
                         testing::Values(BlankCase{"Empty", "", ""},
                                         BlankCase{"TrailingComma", " P1, P2,", " P1, P2 "},
                                         BlankCase{"LoneComma", ",", " "},
                                         // A Cyrillic letter goes whole, not byte by byte.
                                         BlankCase{"CyrillicLetter", "этаж", "эта "},
                                         BlankCase{"OnlyCyrillic", "ж", " "}),
                         [](const auto& info) { return std::string(info.param.name); });

struct TrimCase {
    const char* name;
    std::string text;
    std::string trimmed;
};

class TrimBlanksTable : public testing::TestWithParam<TrimCase> {};

// IsBlank must agree with TrimBlanks: a text is blank exactly when trimming leaves nothing,
// counting tabs, line breaks and the two-byte no-break space.
TEST_P(TrimBlanksTable, CutsBlanksAtBothEnds) {
    const TrimCase& c = GetParam();
    EXPECT_EQ(TrimBlanks(c.text), c.trimmed);
    EXPECT_EQ(IsBlank(c.text), c.trimmed.empty());
}

INSTANTIATE_TEST_SUITE_P(Results, TrimBlanksTable,
                         testing::Values(TrimCase{"Empty", "", ""}, TrimCase{"Spaces", "   ", ""},
                                         TrimCase{"TabsAndBreaks", "\t\r\n\v\f", ""},
                                         TrimCase{"NoBreakSpaces", "\xC2\xA0\xC2\xA0", ""},
                                         TrimCase{"AroundAWord", " \xC2\xA0этаж 2\t", "этаж 2"},
                                         TrimCase{"InsideKept", "а  б", "а  б"},
                                         // A lone C2 is no no-break space: it stays.
                                         TrimCase{"BrokenNoBreakSpace", "\xC2", "\xC2"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The memo against the conclusion as last composed (its basis).
class ConclusionBasis : public testing::Test {
protected:
    // Rows are set without SetRowCount here. basis_ is the text composed from one meeting row at
    // address A, standing for the conclusion as last composed.
    void SetUp() override {
        grid_.SetCell(ColLocation, 1, "подвал");
        grid_.SetCell(ColCompliance, 1, "Да");
        basis_ = BuildConclusion(grid_, "A");
    }
    ResultsGrid grid_;
    std::string basis_;
};

// Edited is a plain difference from the basis: appended text and an emptied memo both count, an
// identical memo does not.
TEST_F(ConclusionBasis, EditedWhenTheMemoDiffersFromTheBasis) {
    EXPECT_FALSE(ConclusionEdited(basis_, basis_));
    EXPECT_TRUE(ConclusionEdited(basis_ + " Рекомендуется заменить рукава.", basis_));
    EXPECT_TRUE(ConclusionEdited("", basis_));
}

// Stale recomposes from the current grid and address and compares the result with the basis.
// Setting the mark back to "Да" makes it fresh again, so only the resulting text matters, not
// whether a cell was touched.
TEST_F(ConclusionBasis, StaleWhenComposingNowWouldDiffer) {
    EXPECT_FALSE(ConclusionStale(grid_, "A", basis_));
    EXPECT_TRUE(ConclusionStale(grid_, "B", basis_));
    grid_.SetCell(ColCompliance, 1, "Нет");
    EXPECT_TRUE(ConclusionStale(grid_, "A", basis_));
    grid_.SetCell(ColCompliance, 1, "Да");
    EXPECT_FALSE(ConclusionStale(grid_, "A", basis_));
    // A change that the conclusion does not show (a pressure) leaves it fresh.
    grid_.SetCell(ColPressure, 1, "2,5");
    EXPECT_FALSE(ConclusionStale(grid_, "A", basis_));
}

} // namespace
} // namespace results
