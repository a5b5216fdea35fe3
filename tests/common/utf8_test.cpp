/*
 * Checks the UTF-8 helpers against tables of cases: DecodeAt reading one character,
 * LastCharacterStart finding where the final character begins, and Shortened cutting a text to a
 * byte limit. Each table is a value-parameterized suite, and each case's name becomes its test
 * name. PrintTo prints that name in place of the raw bytes when a case fails.
 */
#include "common/utf8.h"

#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>

namespace common {
namespace {

// An empty character means the bytes are refused. length is the number of bytes DecodeAt consumed,
// which is 1 when it refuses.
struct DecodeCase {
    const char* name;
    std::string text;
    std::optional<char32_t> character;
    std::size_t length;
    friend void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }
};

class Decoding : public testing::TestWithParam<DecodeCase> {};

TEST_P(Decoding, ReadsOneCharacterOrRefusesOneByte) {
    const DecodeCase& c = GetParam();
    const Utf8Step step = DecodeAt(c.text, 0);
    EXPECT_EQ(step.character, c.character);
    EXPECT_EQ(step.length, c.length);
    // AppendUtf8 re-encodes an accepted character, and the result must equal exactly the bytes
    // consumed. So a decode and encode round trip loses nothing.
    if (step.character) {
        std::string encoded;
        AppendUtf8(encoded, *step.character);
        EXPECT_EQ(encoded, c.text.substr(0, c.length));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Utf8, Decoding,
    testing::Values(DecodeCase{"Ascii", "A", U'A', 1}, DecodeCase{"Cyrillic", "Я", U'Я', 2},
                    DecodeCase{"ThreeBytes", "€", U'€', 3},
                    DecodeCase{"FourBytes", "\xF0\x9F\x94\xA5", U'\U0001F525', 4},
                    DecodeCase{"HighestCodePoint", "\xF4\x8F\xBF\xBF", U'\U0010FFFF', 4}),
    [](const auto& info) { return std::string(info.param.name); });

// Each bad sequence is refused after one byte, so a caller can resume at the next byte. The
// MissingContinuation literal is split in two so that "A" stays a separate character and is not
// read as part of the hex escape before it.
INSTANTIATE_TEST_SUITE_P(
    Malformed, Decoding,
    testing::Values(DecodeCase{"StrayContinuation", "\x80", std::nullopt, 1},
                    DecodeCase{"OverlongTwo", "\xC0\x80", std::nullopt, 1},
                    DecodeCase{"OverlongThree", "\xE0\x80\x80", std::nullopt, 1},
                    DecodeCase{"Surrogate", "\xED\xA0\x80", std::nullopt, 1},
                    DecodeCase{"AboveRange", "\xF4\x90\x80\x80", std::nullopt, 1},
                    DecodeCase{"LeadF5", "\xF5\x80\x80\x80", std::nullopt, 1},
                    DecodeCase{"CutShort", "\xD0", std::nullopt, 1},
                    DecodeCase{"MissingContinuation",
                               "\xD0"
                               "A",
                               std::nullopt, 1}),
    [](const auto& info) { return std::string(info.param.name); });

struct LastCase {
    const char* name;
    std::string text;
    std::size_t start;
};

class LastCharacter : public testing::TestWithParam<LastCase> {};

TEST_P(LastCharacter, StartsAtItsFirstByte) {
    EXPECT_EQ(LastCharacterStart(GetParam().text), GetParam().start);
}

// The start is a byte offset. In "аб" each Cyrillic letter takes two bytes, so the second one
// starts at 2. A text made only of continuation bytes gives 0, the same as an empty text.
INSTANTIATE_TEST_SUITE_P(Utf8, LastCharacter,
                         testing::Values(LastCase{"Empty", "", 0}, LastCase{"Ascii", "ab", 1},
                                         LastCase{"Cyrillic", "аб", 2},
                                         LastCase{"FourBytes", "a\xF0\x9F\x94\xA5", 1},
                                         LastCase{"OnlyContinuations", "\x80\x80", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ShortCase {
    const char* name;
    std::string text;
    std::size_t longest;
    std::string shown;
};

class ShortenedText : public testing::TestWithParam<ShortCase> {};

TEST_P(ShortenedText, CutsBeforeTheCharacterThatPassesTheLimit) {
    EXPECT_EQ(Shortened(GetParam().text, GetParam().longest), GetParam().shown);
}

// The limit counts the bytes of the kept text, without the ellipsis. For example, "12жж" with
// limit 3 keeps "12" (2 bytes), because the first "ж" would bring it to 4, and then "…" is
// appended.
INSTANTIATE_TEST_SUITE_P(Utf8, ShortenedText,
                         testing::Values(ShortCase{"FitsWhole", "25", 4, "25"},
                                         ShortCase{"ExactlyTheLimit", "ж25", 4, "ж25"},
                                         ShortCase{"AsciiCut", "123456", 4, "1234…"},
                                         // The limit falls inside "ж": the letter goes whole.
                                         ShortCase{"CyrillicNotSplit", "12жж", 3, "12…"},
                                         ShortCase{"FourBytesNotSplit",
                                                   "a\xF0\x9F\x94\xA5"
                                                   "b",
                                                   3, "a…"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace common
