/*
 * Checks the text folding used to compare names in search: FoldForSearch lowers Cyrillic, Latin
 * and Latin-1 letters, turns ё into е, makes each run of blanks, including tabs, line breaks and
 * no-break and thin spaces, a single space, and trims both ends. Signs such as × and № stay, and
 * bytes that are not valid UTF-8 are kept while the letters around them are still folded.
 */
#include "journal/folding.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace journal {
namespace {

struct FoldCase {
    const char* name;
    std::string text;
    std::string folded;
    friend void PrintTo(const FoldCase& c, std::ostream* os) { *os << c.name; }
};

class Folding : public testing::TestWithParam<FoldCase> {};

TEST_P(Folding, FoldsCaseYoAndBlanks) {
    EXPECT_EQ(FoldForSearch(GetParam().text), GetParam().folded);
}

// OnlyBlanks folds to empty text, the same as Empty, since trimming removes every blank.
INSTANTIATE_TEST_SUITE_P(
    Texts, Folding,
    testing::Values(FoldCase{"CyrillicCapitals", "УЛ. ЛЕНИНА", "ул. ленина"},
                    FoldCase{"WholeAlphabet", "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ",
                             "абвгдежзийклмнопрстуфхцчшщъыьэюя"},
                    FoldCase{"CapitalYo", "Ёлкино", "елкино"},
                    FoldCase{"SmallYo", "Лёвина", "левина"},
                    FoldCase{"Latin", "Office PARK Zeta", "office park zeta"},
                    FoldCase{"LatinOneSupplement", "ÉCOLE ÀÖ ×", "école àö ×"},
                    FoldCase{"OtherCyrillic", "ЇЖАК ІЄЎ", "їжак ієў"},
                    FoldCase{"RunsOfBlanks", "ул.  Ленина,\t\t5", "ул. ленина, 5"},
                    FoldCase{"TrimmedAtBothEnds", "  \n Бор \r\n", "бор"},
                    FoldCase{"NoBreakAndThinSpaces", "д.\u00A05\u202Fк\u20091", "д. 5 к 1"},
                    FoldCase{"OnlyBlanks", " \t\u00A0", ""}, FoldCase{"Empty", "", ""},
                    FoldCase{"DigitsAndSigns", "№ 5/2-А", "№ 5/2-а"},
                    FoldCase{"MalformedBytesKept",
                             "A\xFF"
                             "Б\xD0",
                             "a\xFF"
                             "б\xD0"}),
    [](const auto& info) { return std::string(info.param.name); });

// FoldedKey folds the locality and the address and joins them with a line feed, so differences in
// case and spacing give the same key.
TEST(FoldedKey, SameBuildingHowEverTyped) {
    EXPECT_EQ(FoldedKey("г. Нижний  Новгород", "ул. Ленина,  5"),
              FoldedKey("Г. нижний новгород ", "Ул. ленина, 5"));
    EXPECT_EQ(FoldedKey("Ёлкино", "ул. Садовая, 1"), "елкино\nул. садовая, 1");
    // The line break keeps the two fields apart: moving a word across them is another key.
    EXPECT_NE(FoldedKey("Бор ул", "Садовая"), FoldedKey("Бор", "ул Садовая"));
}

} // namespace
} // namespace journal
