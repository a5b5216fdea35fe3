/*
 * Checks the sort keys of the journal's lists: each text is folded with FoldForSearch, turned into
 * a key with NaturalKey, and the keys are compared as plain strings. The parameterized cases each
 * give a pair that must sort strictly in the order written, covering house and building numbers by
 * value, the Cyrillic alphabet, ё, letter case, length, very long numbers and blanks. A separate
 * test checks that spellings of the same text give equal keys.
 */
#include "journal/folding.h"
#include "journal/list_order.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace journal {
namespace {

struct OrderCase {
    const char* name;
    std::string before, after; // as typed; folded before they are compared
    // gtest prints only the case name, not the two UTF-8 strings, when it reports a failing case.
    friend void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }
};

class Order : public testing::TestWithParam<OrderCase> {};

TEST_P(Order, ComesBefore) {
    const std::string a = NaturalKey(FoldForSearch(GetParam().before));
    const std::string b = NaturalKey(FoldForSearch(GetParam().after));
    // std::string compares byte by byte, so the key itself must carry the intended order in its
    // raw bytes.
    EXPECT_LT(a, b);
}

// Each case's name becomes the test's name, so the names must be unique and usable as identifiers.
INSTANTIATE_TEST_SUITE_P(
    Texts, Order,
    testing::Values(OrderCase{"HouseNumbersByValue", "ул. Ленина, 9", "ул. Ленина, 10"},
                    OrderCase{"BuildingAfterHouse", "ул. Ленина, 5", "ул. Ленина, 5 к2"},
                    OrderCase{"BuildingsByValue", "ул. Ленина, 5 к2", "ул. Ленина, 5 к10"},
                    OrderCase{"Alphabet", "Арзамас", "Бор"},
                    OrderCase{"AlphabetAcrossTheUtf8Pages", "ул. Оборонная", "ул. Рабочая"},
                    OrderCase{"YoAmongE", "ул. Ёлкина", "ул. Жукова"},
                    OrderCase{"CaseDoesNotCount", "бор", "Дзержинск"},
                    OrderCase{"ShorterFirst", "Бор", "Борок"},
                    OrderCase{"LongNumbers", "ПК 99999999999999999998", "ПК 99999999999999999999"},
                    OrderCase{"LongerNumberLater", "ПК 99999", "ПК 100000"},
                    OrderCase{"NumberBeforeLetter", "ПК 5", "ПК а"},
                    OrderCase{"BlankBeforeNumber", "ПК 5", "ПК5"}, OrderCase{"Empty", "", "а"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Order, TheSameNumberHoweverWrittenIsEqual) {
    // A doubled blank, a capital letter and Ё must fold to the same key as the plain lower-case
    // spelling.
    EXPECT_EQ(NaturalKey(FoldForSearch("Ул.  Ёлкина, 5")),
              NaturalKey(FoldForSearch("ул. елкина, 5")));
    // This is passed without FoldForSearch, so NaturalKey alone must ignore leading zeros: 007 and
    // 7 give one key, as do 0 and 000.
    EXPECT_EQ(NaturalKey("ПК 007"), NaturalKey("ПК 7"));
    EXPECT_EQ(NaturalKey("ПК 0"), NaturalKey("ПК 000"));
}

} // namespace
} // namespace journal
