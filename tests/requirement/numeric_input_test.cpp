/*
 * Checks the plain functions behind the number fields, apart from any widget. AcceptsCharacter
 * decides whether one key may join the kept text, ExamineText turns a whole text into a number or
 * none, and Step moves a value by whole steps and writes its new text. Each takes FloorsRules,
 * which allow only an optional leading minus and digits, or VolumeRules, which also allow one
 * decimal separator. Each also takes the separator character of the locale. A parameterized table
 * of rows drives each function.
 */
#include "requirement/numeric_input.h"

#include <gtest/gtest.h>
#include <limits>
#include <ostream>
#include <string>

namespace requirement {
namespace {

struct KeyCase {
    const char* name;
    bool decimal;
    // kept is the text the key would join. In FloorsMinusReplacingSelectedMinus it is "5", without
    // the selected minus, so a new minus is still accepted.
    const char* kept;
    char32_t key;
    char separator;
    bool accepted;
    friend void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }
};

class KeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyTest, AcceptsOnlyNumberCharacters) {
    const auto& c = GetParam();
    // decimal picks VolumeRules; otherwise FloorsRules is used.
    EXPECT_EQ(AcceptsCharacter(c.decimal ? VolumeRules : FloorsRules, c.kept, c.key, c.separator),
              c.accepted);
}

// Only digits, a minus while kept has none, and for VolumeRules a single separator that matches
// the given one are accepted. Enter, blanks, plus, letters, Cyrillic letters and the other
// locale's separator are refused.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyTest,
    ::testing::Values(KeyCase{"FloorsDigit", false, "1", U'7', ',', true},
                      KeyCase{"FloorsMinus", false, "", U'-', ',', true},
                      KeyCase{"FloorsSecondMinus", false, "-1", U'-', ',', false},
                      KeyCase{"FloorsMinusReplacingSelectedMinus", false, "5", U'-', ',', true},
                      KeyCase{"FloorsComma", false, "1", U',', ',', false},
                      KeyCase{"FloorsPoint", false, "1", U'.', '.', false},
                      KeyCase{"FloorsLetter", false, "1", U'a', ',', false},
                      KeyCase{"FloorsBlank", false, "1", U' ', ',', false},
                      KeyCase{"FloorsCyrillic", false, "1", U'б', ',', false},
                      KeyCase{"FloorsPlus", false, "1", U'+', ',', false},
                      KeyCase{"FloorsEnter", false, "1", U'\r', ',', false},
                      KeyCase{"VolumeDigit", true, "25", U'0', ',', true},
                      KeyCase{"VolumeSeparator", true, "25", U',', ',', true},
                      KeyCase{"VolumeSecondSeparator", true, "2,5", U',', ',', false},
                      KeyCase{"VolumeOtherSeparator", true, "25", U'.', ',', false},
                      KeyCase{"VolumePointLocale", true, "25", U'.', '.', true},
                      KeyCase{"VolumeCommaInPointLocale", true, "25", U',', '.', false},
                      KeyCase{"VolumeSecondMinus", true, "-2", U'-', ',', false},
                      KeyCase{"VolumeExponent", true, "2", U'e', ',', false}),
    [](const auto& info) { return std::string(info.param.name); });

struct TextCase {
    const char* name;
    bool decimal;
    std::string text;
    // nullopt means the text is not a number under the chosen rules.
    std::optional<double> value;
    friend void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }
};

class TextTest : public ::testing::TestWithParam<TextCase> {};

// A number is taken as typed: what the rules cannot take is refused when step 2 is left,
// never bounded in the field.
TEST_P(TextTest, TakesNumbersAsTyped) {
    const auto& c = GetParam();
    // Every row reads with a comma as separator; the point case is tested on its own below.
    EXPECT_EQ(ExamineText(c.decimal ? VolumeRules : FloorsRules, c.text, ','), c.value);
}

// Floors text is read without bounds: 30, 0 and -5 come back as they are, and "-0" gives 0. Four
// hundred nines overflow to plus or minus infinity instead of being refused.
INSTANTIATE_TEST_SUITE_P(
    Floors, TextTest,
    ::testing::Values(
        TextCase{"Inside", false, "17", 17.0}, TextCase{"Lowest", false, "1", 1.0},
        TextCase{"Highest", false, "25", 25.0}, TextCase{"LeadingZeroKept", false, "07", 7.0},
        TextCase{"AboveBound", false, "30", 30.0}, TextCase{"Zero", false, "0", 0.0},
        TextCase{"Negative", false, "-5", -5.0}, TextCase{"MinusZero", false, "-0", 0.0},
        TextCase{"Huge", false, std::string(400, '9'), std::numeric_limits<double>::infinity()},
        TextCase{"HugeNegative", false, "-" + std::string(400, '9'),
                 -std::numeric_limits<double>::infinity()}),
    [](const auto& info) { return std::string(info.param.name); });

// The volume takes a trailing separator ("5," gives 5) and a minus right before the separator
// ("-,5" gives -0.5). A fraction too small for a double reads as 0.
INSTANTIATE_TEST_SUITE_P(Volume, TextTest,
                         ::testing::Values(TextCase{"Whole", true, "25000", 25000.0},
                                           TextCase{"Decimals", true, "24999,99", 24999.99},
                                           TextCase{"TrailingSeparator", true, "5,", 5.0},
                                           TextCase{"Negative", true, "-12,5", -12.5},
                                           TextCase{"NegativeFraction", true, "-,5", -0.5},
                                           TextCase{"Large", true, "5000000000", 5e9},
                                           TextCase{"TinyIsZero", true,
                                                    ("0," + std::string(400, '0') + "1"), 0.0}),
                         [](const auto& info) { return std::string(info.param.name); });

// A misplaced minus, letter, blank, leading separator, second separator or the other locale's
// separator each give nullopt. Under VolumeRules, 400 nines also give nullopt, while the floors
// rows above return infinity.
INSTANTIATE_TEST_SUITE_P(
    NotNumbers, TextTest,
    ::testing::Values(TextCase{"Empty", false, "", std::nullopt},
                      TextCase{"MinusAlone", false, "-", std::nullopt},
                      TextCase{"MinusInside", false, "1-2", std::nullopt},
                      TextCase{"MinusTwice", false, "--2", std::nullopt},
                      TextCase{"Letters", false, "1a", std::nullopt},
                      TextCase{"FloorsSeparator", false, "1,5", std::nullopt},
                      TextCase{"Blank", false, " 5", std::nullopt},
                      TextCase{"VolumeLeadingSeparator", true, ",5", std::nullopt},
                      TextCase{"VolumeTwoSeparators", true, "1,2,3", std::nullopt},
                      TextCase{"VolumeOtherSeparator", true, "1.5", std::nullopt},
                      TextCase{"VolumeExponent", true, "1e5", std::nullopt},
                      TextCase{"VolumeInfinity", true, "inf", std::nullopt},
                      TextCase{"VolumeBeyondDouble", true, std::string(400, '9'), std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ExamineText, PointLocaleTakesPoint) {
    // With a point as separator, the roles swap: the point is taken and the comma refused.
    EXPECT_EQ(ExamineText(VolumeRules, "1.5", '.'), 1.5);
    EXPECT_EQ(ExamineText(VolumeRules, "1,5", '.'), std::nullopt);
}

struct StepCase {
    const char* name;
    bool decimal;
    double value;
    // Signed count of steps: positive goes up, negative goes down.
    int steps;
    char separator;
    double stepped;
    const char* text;
    friend void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }
};

class StepTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(StepTest, StepsWithinBoundsAndRewrites) {
    const auto& c = GetParam();
    const Stepped s = Step(c.decimal ? VolumeRules : FloorsRules, c.value, c.steps, c.separator);
    EXPECT_EQ(s.value, c.stepped);
    EXPECT_EQ(s.text, c.text);
}

// Floors stay within 1 to 25. The volume has no bound, keeps its fraction and always writes two
// decimals with the given separator. Adding 1 to 1e20 rounds back to 1e20 in a double, which is
// written out in full.
INSTANTIATE_TEST_SUITE_P(
    Steps, StepTest,
    ::testing::Values(StepCase{"FloorsUp", false, 17, 1, ',', 18, "18"},
                      StepCase{"FloorsDown", false, 17, -1, ',', 16, "16"},
                      StepCase{"FloorsAtTop", false, 25, 1, ',', 25, "25"},
                      StepCase{"FloorsAtBottom", false, 1, -1, ',', 1, "1"},
                      StepCase{"VolumeUp", true, 25000, 1, ',', 25001, "25001,00"},
                      StepCase{"VolumeDownBelowZero", true, 0, -1, ',', -1, "-1,00"},
                      StepCase{"VolumeKeepsDecimals", true, 24999.99, 1, ',', 25000.99, "25000,99"},
                      StepCase{"VolumePointLocale", true, 0.5, 1, '.', 1.5, "1.50"},
                      StepCase{"VolumeToZero", true, -1, 1, ',', 0, "0,00"},
                      StepCase{"VolumeHuge", true, 1e20, 1, ',', 1e20, "100000000000000000000,00"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace requirement
