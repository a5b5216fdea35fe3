// The protocol: the date line, the numbers it prints, and the whole composition, checked
// against a writer that records every call and against the in-memory document.
#include "protocol/document.h"
#include "protocol/protocol.h"
#include "results/results_grid.h"

#include <cstdio>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace protocol {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsSupersetOf;

// DatePhrase

struct PhraseCase {
    const char* name;
    std::string_view date;
    std::string_view phrase;
};

class DatePhraseTest : public ::testing::TestWithParam<PhraseCase> {};

// Each case feeds a dd.mm.yyyy text to DatePhrase and compares the whole sentence, quotes around
// the day and the closing full stop included, so any change to the phrase's punctuation breaks
// every case at once.
TEST_P(DatePhraseTest, GivesTheMonthInTheGenitive) {
    EXPECT_EQ(DatePhrase(GetParam().date), GetParam().phrase);
}

// The last two cases show the year is taken as the five characters after the month's dot, not as a
// number. In "31.12.10000" that is "10000", kept whole. In "01.01.2024 г." it is "2024 " with its
// trailing blank, which is why the expected phrase has two blanks before "года". The test's name
// generator turns each case's name into the test name, so names must stay unique identifiers.
INSTANTIATE_TEST_SUITE_P(
    Protocol, DatePhraseTest,
    ::testing::Values(PhraseCase{"January", "01.01.2024", "\"01\" января 2024 года."},
                      PhraseCase{"February", "29.02.2024", "\"29\" февраля 2024 года."},
                      PhraseCase{"March", "05.03.2024", "\"05\" марта 2024 года."},
                      PhraseCase{"April", "10.04.2023", "\"10\" апреля 2023 года."},
                      PhraseCase{"May", "09.05.2025", "\"09\" мая 2025 года."},
                      PhraseCase{"June", "30.06.2024", "\"30\" июня 2024 года."},
                      PhraseCase{"July", "15.07.2024", "\"15\" июля 2024 года."},
                      PhraseCase{"August", "31.08.2024", "\"31\" августа 2024 года."},
                      PhraseCase{"September", "01.09.2024", "\"01\" сентября 2024 года."},
                      PhraseCase{"October", "12.10.2024", "\"12\" октября 2024 года."},
                      PhraseCase{"November", "07.11.2024", "\"07\" ноября 2024 года."},
                      PhraseCase{"December", "31.12.2024", "\"31\" декабря 2024 года."},
                      PhraseCase{"FiveDigitYearKept", "31.12.10000", "\"31\" декабря 10000 года."},
                      PhraseCase{"YearCutAtFiveCharacters", "01.01.2024 г.",
                                 "\"01\" января 2024  года."}),
    [](const auto& info) { return std::string(info.param.name); });

struct BadDateCase {
    const char* name;
    std::string_view date;
};

class DatePhraseFailure : public ::testing::TestWithParam<BadDateCase> {};

// DatePhrase reports a month it cannot read, or one outside 1 to 12, by throwing DocumentError
// rather than printing a wrong month name; an empty date must throw too.
TEST_P(DatePhraseFailure, MonthThatIsNoNumberIsAnError) {
    EXPECT_THROW(DatePhrase(GetParam().date), DocumentError);
}

// The cases cover a month of letters, a month only half made of digits, a date in another order
// with slashes, the out-of-range months 13 and 0, and empty input.
INSTANTIATE_TEST_SUITE_P(Protocol, DatePhraseFailure,
                         ::testing::Values(BadDateCase{"Letters", "05.ab.2024"},
                                           BadDateCase{"HalfNumber", "05.1x.2024"},
                                           BadDateCase{"AmericanOrder", "3/5/24"},
                                           BadDateCase{"MonthThirteen", "05.13.2024"},
                                           BadDateCase{"MonthZero", "05.00.2024"},
                                           BadDateCase{"Empty", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// FormatDate pads day and month to two digits, so {5, 3, 2024} gives "05.03.2024". Its text feeds
// DatePhrase unchanged. An empty address still leaves exactly one blank between the fixed prefix
// and the date.
TEST(ProtocolDate, TheDateLineAndTheFileNameComeFromTheDateItself) {
    EXPECT_EQ(FormatDate({5, 3, 2024}), "05.03.2024");
    EXPECT_EQ(DatePhrase(FormatDate({1, 12, 2026})), "\"01\" декабря 2026 года.");
    EXPECT_EQ(ProtocolFileStem("", {31, 1, 2025}), "Протокол проверки ПК 31.01.2025");
}

// The file's name: the address made fit for any file system, then the date.
struct StemCase {
    const char* name;
    // Raw bytes, not necessarily valid UTF-8, so that malformed sequences and embedded NULs can be
    // passed in.
    std::string address;
    std::string stem; // before the date
};

class ProtocolFileStemTable : public ::testing::TestWithParam<StemCase> {};

// Every case uses the same date, so the expected value is the case's stem followed by
// "05.03.2024".
TEST_P(ProtocolFileStemTable, NamesTheAddressAndTheDate) {
    const StemCase& c = GetParam();
    EXPECT_EQ(ProtocolFileStem(c.address, {5, 3, 2024}), c.stem + "05.03.2024");
}

// Concatenates a UTF-8 sequence the given number of times; with multi-byte letters the byte length
// is a multiple of the count, which the length cases below rely on.
std::string Repeated(const std::string& character, int times) {
    std::string text;
    for (int i = 0; i < times; ++i)
        text += character;
    return text;
}

// 59, 60 and 61 characters: Cyrillic letters are two bytes each, and the cut never splits one.
const std::string Letters59 = Repeated("ж", 59);

// The address is cleaned before use. Leading and trailing blanks, including the no-break space
// "\xC2\xA0", are dropped, along with trailing dots. File-system-forbidden characters, control
// characters and bytes that are not valid UTF-8 each become "_". Then the text is cut to 60
// characters and at most 150 bytes. Worked example: 59 "ж" plus "ёя" is 61 characters, so "я" is
// dropped. 59 "ж" plus " я" cut at 60 ends in a blank, which is trimmed again. 37 four-byte emoji
// make 148 bytes, and a 38th would make 152, so 37 stay.
INSTANTIATE_TEST_SUITE_P(
    Protocol, ProtocolFileStemTable,
    ::testing::Values(
        StemCase{"Empty", "", "Протокол проверки ПК "},
        StemCase{"AllBlank", "  \xC2\xA0 ", "Протокол проверки ПК "},
        StemCase{"Cyrillic", "г. Тверь, ул. Советская, д. 7",
                 "Протокол проверки ПК г. Тверь, ул. Советская, д. 7 "},
        StemCase{"EveryForbiddenCharacter", "a<b>c:d\"e/f\\g|h?i*j",
                 "Протокол проверки ПК a_b_c_d_e_f_g_h_i_j "},
        StemCase{"ControlCharacters",
                 std::string("ул.\t1\n2\x7F"
                             "3\xC2\x85") +
                     '\0' + "4",
                 "Протокол проверки ПК ул._1_2_3__4 "},
        StemCase{"MalformedBytes", "ул\xFF\xD0", "Протокол проверки ПК ул__ "},
        StemCase{"BlanksAndDotsAtTheEnd", "  ул. Ленина, д. 5 .. . ",
                 "Протокол проверки ПК ул. Ленина, д. 5 "},
        StemCase{"NothingButDots", "...", "Протокол проверки ПК "},
        StemCase{"Length59", Letters59, "Протокол проверки ПК " + Letters59 + " "},
        StemCase{"Length60", Letters59 + "ё", "Протокол проверки ПК " + Letters59 + "ё "},
        StemCase{"Length61", Letters59 + "ёя", "Протокол проверки ПК " + Letters59 + "ё "},
        StemCase{"LeadingBlanksDoNotCount", "   " + Letters59 + "ёя",
                 "Протокол проверки ПК " + Letters59 + "ё "},
        StemCase{"CutBeforeABlank", Letters59 + " я", "Протокол проверки ПК " + Letters59 + " "},
        StemCase{"FourByteCharacters", "😀 д. 1", "Протокол проверки ПК 😀 д. 1 "},
        // Sixty of them would make a name longer than Linux takes: cut at 150 bytes.
        StemCase{"FourByteCharactersCutByBytes", Repeated("😀", 60),
                 "Протокол проверки ПК " + Repeated("😀", 37) + " "}),
    [](const auto& info) { return std::string(info.param.name); });

// FormatGeneral

struct NumberCase {
    const char* name;
    double value;
    char separator;
    std::string_view text;
};

class FormatGeneralTest : public ::testing::TestWithParam<NumberCase> {};

// FormatGeneral prints at most fifteen significant digits, never an exponent and no trailing
// zeros, using the given character as the decimal separator.
TEST_P(FormatGeneralTest, FifteenDigitsNoExponentNoTrailingZeros) {
    EXPECT_EQ(FormatGeneral(GetParam().value, GetParam().separator), GetParam().text);
}

// 1.0 / 3 shows the fifteen-digit cut and 2.0000000000000004 shows that rounding there drops the
// whole fraction. 1e20 comes out as twenty-one digits with no exponent, and 0.00025 keeps its
// leading zeros.
INSTANTIATE_TEST_SUITE_P(
    Protocol, FormatGeneralTest,
    ::testing::Values(NumberCase{"HalfWithComma", 2.5, ',', "2,5"},
                      NumberCase{"HalfWithPoint", 1.5, '.', "1.5"},
                      NumberCase{"Whole", 5.0, ',', "5"}, NumberCase{"Zero", 0.0, ',', "0"},
                      NumberCase{"Tenth", 0.1, ',', "0,1"},
                      NumberCase{"Third", 1.0 / 3, ',', "0,333333333333333"},
                      NumberCase{"RoundsAtFifteenDigits", 2.0000000000000004, ',', "2"},
                      NumberCase{"Large", 123456789012.5, ',', "123456789012,5"},
                      NumberCase{"HugeWithoutExponent", 1e20, ',', "100000000000000000000"},
                      NumberCase{"Small", 0.00025, ',', "0,00025"},
                      NumberCase{"Negative", -2.5, ',', "-2,5"}),
    [](const auto& info) { return std::string(info.param.name); });

// The composition against a recording writer.

std::string Flag(std::int32_t value) {
    // Decimal text of an integer, used to build the recorded call strings and the expected ones
    // the same way.
    return std::to_string(value);
}

// Implements DocumentOperations by appending one string per call to calls, so a test can compare
// the whole sequence of operations, arguments included, in order.
class RecordingWriter : public DocumentOperations {
public:
    std::vector<std::string> calls;
    // Only the last SetPageMargins call's values are kept, in the order top, bottom, left, right.
    std::vector<float> margins;

    void NewWordDocument() override { calls.push_back("NewWordDocument"); }
    void DisableProofing() override { calls.push_back("DisableProofing"); }
    void SetPageMargins(float top, float bottom, float left, float right) override {
        calls.push_back("SetPageMargins");
        margins = {top, bottom, left, right};
    }
    void AppendParagraph(std::string_view text, std::string_view font, std::int32_t bold,
                         std::int32_t italic, std::int32_t strike, std::int32_t underline,
                         std::int32_t size, Alignment alignment) override {
        // The four style flags are concatenated with no separator between them. The format only
        // reads unambiguously while each flag is a single digit, which the expected-call helpers
        // below assume by writing 0 or 1.
        calls.push_back("P|" + std::string(text) + "|" + std::string(font) + "|" + Flag(bold) +
                        Flag(italic) + Flag(strike) + Flag(underline) + "|" + Flag(size) + "|" +
                        Flag(static_cast<int>(alignment)));
    }
    void AddTable(std::int32_t rows, std::int32_t columns, std::int32_t borders) override {
        calls.push_back("AddTable " + Flag(rows) + " " + Flag(columns) + " " + Flag(borders));
    }
    void WriteCell(std::int32_t row, std::int32_t column, std::string_view text,
                   std::string_view font, std::int32_t bold, std::int32_t italic,
                   std::int32_t strike, std::int32_t underline, std::int32_t size,
                   Alignment alignment) override {
        calls.push_back("C " + Flag(row) + "," + Flag(column) + "|" + std::string(text) + "|" +
                        std::string(font) + "|" + Flag(bold) + Flag(italic) + Flag(strike) +
                        Flag(underline) + "|" + Flag(size) + "|" +
                        Flag(static_cast<int>(alignment)));
    }
    void SetCellWidth(std::int32_t row, std::int32_t column, float width) override {
        char text[64];
        // Nine significant digits are enough to tell any two floats apart, while a whole width
        // such as 35 prints as plain "35", matching what W builds from an int.
        std::snprintf(text, sizeof text, "W %d,%d %.9g", row, column, width);
        calls.push_back(text);
    }
    void RepeatHeaderRows(std::int32_t rows) override {
        calls.push_back("RepeatHeaderRows " + Flag(rows));
    }
    void ShowWordDocument() override { calls.push_back("ShowWordDocument"); }
    void ReleaseWord() override { calls.push_back("ReleaseWord"); }
};

// Expected calls, written the way the protocol's layout reads.
std::string P(std::string_view text, int bold, int italic, int underline, int size, int align) {
    // Every expected paragraph is in Times New Roman with strike-through off; only the flags the
    // layout varies are parameters.
    return "P|" + std::string(text) + "|Times New Roman|" + Flag(bold) + Flag(italic) + "0" +
           Flag(underline) + "|" + Flag(size) + "|" + Flag(align);
}
std::string C(int row, int column, std::string_view text, int bold, int italic, int size,
              int align) {
    // Cells never use strike-through or underline in the protocol, so both are fixed at "00".
    return "C " + Flag(row) + "," + Flag(column) + "|" + std::string(text) + "|Times New Roman|" +
           Flag(bold) + Flag(italic) + "00|" + Flag(size) + "|" + Flag(align);
}
std::string W(int row, int column, int width) {
    // Takes an int width, so it can only express whole widths, which the layout's widths all are.
    return "W " + Flag(row) + "," + Flag(column) + " " + Flag(width);
}
std::string PB(int percent) {
    // A progress mark, recorded into the same list as the operations so its position among them is
    // checked.
    return "PB " + Flag(percent);
}

// The integers the recorded alignment is compared against once Alignment has been cast to int.
enum { Left = 0, Centre = 1, Right = 2, Justified = 3 };

std::vector<std::string> Record(const ProtocolData& data, RecordingWriter& writer) {
    // The progress callback writes into writer.calls, so the percentages land between the
    // operations that were running when they were reported.
    GenerateProtocol(data, writer, [&](int percent) { writer.calls.push_back(PB(percent)); });
    return writer.calls;
}

ProtocolData OneRowProtocol() {
    ProtocolData data;
    // The general fields, in order: date, locality (printed in the date table's right cell),
    // address and object description (joined by ", " under item 1), organisation (item 2) and
    // equipment (item 3).
    data.general = {{5, 3, 2024},          "г. Тверь",      "ул. Советская, д. 7",
                    "жилой дом, 9 этажей", "ГУ МЧС России", "Манометр МП-100"};
    data.JetFlow = 2.5;
    data.separator = ',';
    data.nozzle = "13";
    // One results row of seven texts, number first; the pressure and flow are already printed with
    // a comma.
    data.results = {{"1", "ПК-1", "1 этаж", "нет", "2,4", "2,59", "Да"}};
    data.conclusion = "Краны исправны.";
    return data;
}

TEST(ProtocolComposition, OneResultRowGivesTheWholeProtocolInOrder) {
    RecordingWriter writer;
    const auto calls = Record(OneRowProtocol(), writer);
    // The results table's rows are numbered 1 for headers, 2 for the required-flow sentence and 3
    // onward for results. It is built as a 1-by-7 table, a 1-by-1 table and a second 1-by-7 table,
    // after which row 2 is written as one cell. Widths are set on the header row and on every
    // result row, but not on the single-cell row.
    std::vector<std::string> expected = {
        PB(0),
        "NewWordDocument",
        "DisableProofing",
        "SetPageMargins",
        PB(10),
        P("П Р О Т О К О Л\r\n", 1, 0, 0, 14, Centre),
        P("проверки пожарных кранов внутреннего\r\n", 1, 0, 0, 14, Centre),
        P("противопожарного водопровода на водоотдачу\r\n\r\n\r\n", 1, 0, 0, 14, Centre),
        "AddTable 1 2 0",
        C(1, 1, "\"05\" марта 2024 года.", 1, 0, 12, Left),
        C(1, 2, "г. Тверь", 1, 0, 12, Right),
        P("\r\n\r\n", 1, 0, 0, 14, Centre),
        P("1. Место проведения проверки (адрес, наименование объекта, характеристика объекта): "
          "\r\n",
          1, 0, 0, 12, Left),
        PB(20),
        P("ул. Советская, д. 7, жилой дом, 9 этажей\r\n", 0, 1, 1, 12, Left),
        P("2. Наименование организации, проводившей проверку: \r\n", 1, 0, 0, 12, Left),
        P("ГУ МЧС России\r\n", 0, 1, 1, 12, Left),
        P("3. Оборудование: \r\n", 1, 0, 0, 12, Left),
        P("Манометр МП-100\r\n", 0, 1, 1, 12, Left),
        P("4. Результаты проверки:\r\n\r\n", 1, 0, 0, 12, Left),
        PB(30),
        "AddTable 1 7 1",
        "AddTable 1 1 1",
        C(2, 1,
          "Требуемый расход воды на внутреннее пожаротушение в пожарных кранах\r\nне менее 2,5 "
          "л/с  (dнас. = 13 мм.)",
          1, 1, 12, Centre),
        "AddTable 1 7 1",
        // The sentence formatted again after the join, so it keeps its own font.
        C(2, 1, "", 1, 1, 12, Centre),
        // The column headers repeat on every page.
        "RepeatHeaderRows 1",
        C(1, 1, "№ п/п", 1, 0, 12, Centre),
        C(1, 2, "№ ПК", 1, 0, 12, Centre),
        C(1, 3, "Место расположения ПК", 1, 0, 12, Centre),
        C(1, 4, "Недостатки технического состояния ПК", 1, 0, 12, Centre),
        PB(40),
        C(1, 5, "Давление у пожарного ствола, бар.", 1, 0, 12, Centre),
        C(1, 6, "Расход воды, л/с", 1, 0, 12, Centre),
        C(1, 7, "Соответствие требованиям СНиП 2.04.01-85*", 1, 0, 12, Centre),
        W(1, 1, 35),
        W(1, 2, 35),
        W(1, 3, 100),
        W(1, 4, 90),
        W(1, 5, 75),
        W(1, 6, 50),
        W(1, 7, 115),
        PB(50),
        C(3, 1, "1", 0, 0, 12, Centre),
        C(3, 2, "ПК-1", 0, 0, 12, Centre),
        C(3, 3, "1 этаж", 0, 0, 12, Centre),
        C(3, 4, "нет", 0, 0, 12, Centre),
        C(3, 5, "2,4", 0, 0, 12, Centre),
        C(3, 6, "2,59", 0, 0, 12, Centre),
        C(3, 7, "Да", 0, 0, 12, Centre),
        W(3, 1, 35),
        W(3, 2, 35),
        W(3, 3, 100),
        W(3, 4, 90),
        W(3, 5, 75),
        W(3, 6, 50),
        W(3, 7, 115),
        PB(80),
        P("\r\n\r\nВыводы и рекомендации по результатам проверки:\r\n\r\n", 1, 0, 0, 14, Centre),
        P("Краны исправны.\r\n\r\n\r\n\r\n", 0, 0, 0, 12, Justified),
        "AddTable 1 2 0",
        C(1, 1, std::string(42, '_') + "\r\n", 1, 0, 12, Left),
        C(1, 1, "должность", 0, 1, 10, Left),
        C(1, 2, "/" + std::string(16, '_') + "/\r\n", 1, 0, 12, Right),
        C(1, 2, "ФИО", 0, 1, 10, Right),
        PB(90),
        "ShowWordDocument",
        "ReleaseWord",
    };
    // ElementsAreArray demands exactly these calls in this order, so an extra, missing or moved
    // call, progress marks included, fails the test.
    EXPECT_THAT(calls, ElementsAreArray(expected));
    // The nearest single-precision values, as the page setup takes them.
    EXPECT_THAT(writer.margins, ElementsAre(35.01f, 29.01f, 70.875f, 35.01f));
}

// With every general field empty, the fixed headings and punctuation remain. The empty address and
// description still give ", " under item 1, and the empty conclusion still gives its four line
// breaks.
TEST(ProtocolComposition, EmptyStepOneAndEmptyMemoLeaveOnlyTheFixedParts) {
    ProtocolData data = OneRowProtocol();
    data.general = {};
    data.general.date = {31, 12, 2024};
    data.conclusion.clear();
    RecordingWriter writer;
    const auto calls = Record(data, writer);
    EXPECT_THAT(calls, IsSupersetOf({
                           C(1, 1, "\"31\" декабря 2024 года.", 1, 0, 12, Left),
                           C(1, 2, "", 1, 0, 12, Right),
                           P(", \r\n", 0, 1, 1, 12, Left),
                           P("\r\n", 0, 1, 1, 12, Left),
                           P("\r\n\r\n\r\n\r\n", 0, 0, 0, 12, Justified),
                       }));
    // Item 2's and item 3's empty lines, each right after its heading.
    const auto item2 =
        std::find(calls.begin(), calls.end(),
                  P("2. Наименование организации, проводившей проверку: \r\n", 1, 0, 0, 12, Left));
    // Headings and their values alternate. One step past item 2's heading is its value, two steps
    // is item 3's heading, and three steps is item 3's value.
    ASSERT_NE(item2, calls.end());
    EXPECT_EQ(item2[1], P("\r\n", 0, 1, 1, 12, Left));
    EXPECT_EQ(item2[3], P("\r\n", 0, 1, 1, 12, Left));
}

TEST(ProtocolComposition, RequiredFlowFollowsTheSeparatorAndTheDiameterText) {
    ProtocolData data = OneRowProtocol();
    // A whole flow prints without a fraction, so 5 gives "5" and the separator is not seen; the
    // diameter text is copied as it stands.
    data.JetFlow = 5;
    data.separator = '.';
    data.nozzle = "19";
    RecordingWriter writer;
    EXPECT_THAT(Record(data, writer),
                ::testing::Contains(C(2, 1,
                                      "Требуемый расход воды на внутреннее пожаротушение в "
                                      "пожарных кранах\r\nне менее 5 л/с  (dнас. = 19 мм.)",
                                      1, 1, 12, Centre)));
}

// A numbered protocol says its journal number in the first title line, in the same format; an
// unnumbered one stays as it always was.
TEST(ProtocolComposition, TheJournalsNumberStandsInTheTitle) {
    ProtocolData data = OneRowProtocol();
    data.number = "12/2026";
    RecordingWriter writer;
    const auto numbered = Record(data, writer);
    // Index 5 is the first title line, since PB(0), NewWordDocument, DisableProofing,
    // SetPageMargins and PB(10) come before it.
    EXPECT_EQ(numbered[5], P("П Р О Т О К О Л № 12/2026\r\n", 1, 0, 0, 14, Centre));
    data.number.clear();
    RecordingWriter plain;
    EXPECT_EQ(Record(data, plain)[5], P("П Р О Т О К О Л\r\n", 1, 0, 0, 14, Centre));
}

TEST(ProtocolComposition, AFailingOperationStopsTheProtocolThere) {
    struct FailingWriter : RecordingWriter {
        // Throws at the first width, which comes after the header cells, so only the part before
        // it has been written.
        void SetCellWidth(std::int32_t, std::int32_t, float) override {
            throw DocumentError("ширина не задана");
        }
    } writer;
    // The DocumentError is not caught inside GenerateProtocol: it reaches the caller, and the
    // document is never shown.
    EXPECT_THROW(Record(OneRowProtocol(), writer), DocumentError);
    EXPECT_THAT(writer.calls, ::testing::Not(::testing::Contains("ShowWordDocument")));
}

// The composition carried out by the in-memory document.

std::string Describe(const Block& block) {
    // Tables are reduced to a marker, so the layout check compares paragraph text and the position
    // of each table.
    if (const auto* paragraph = std::get_if<Paragraph>(&block))
        return paragraph->Text();
    return "[table]";
}

class ProtocolDocument : public ::testing::TestWithParam<int> {
protected:
    // The Document calls the lambda when it is shown, and the blocks are copied then. The pointers
    // in tables point into that copy, so blocks must not change after Generate returns. A null
    // progress callback is passed to show that GenerateProtocol runs without one.
    void Generate(const ProtocolData& data) {
        Document document([this](const Document& shown) {
            blocks = shown.Blocks();
            proofingDisabled = shown.ProofingDisabled();
        });
        GenerateProtocol(data, document, nullptr);
        EXPECT_FALSE(document.IsOpen()); // let go at the end
        for (const Block& block : blocks)
            if (const auto* table = std::get_if<Table>(&block))
                tables.push_back(table);
    }
    std::vector<Block> blocks;
    std::vector<const Table*> tables;
    bool proofingDisabled = false;
};

TEST_P(ProtocolDocument, EveryResultRowLandsInOneResultsTable) {
    const int rows = GetParam();
    ProtocolData data = OneRowProtocol();
    data.results.clear();
    for (int i = 1; i <= rows; ++i)
        data.results.push_back({std::to_string(i), "ПК-" + std::to_string(i), "этаж", "нет", "2,4",
                                "2,59", i % 2 ? "Да" : "Нет"});
    // A newline in the conclusion splits it into two paragraphs in the document.
    data.conclusion = "Первая строка\nвторая строка";
    Generate(data);
    EXPECT_TRUE(proofingDisabled);

    std::vector<std::string> layout;
    for (const Block& block : blocks)
        layout.push_back(Describe(block));
    EXPECT_THAT(layout,
                ElementsAre("П Р О Т О К О Л", "проверки пожарных кранов внутреннего",
                            "противопожарного водопровода на водоотдачу", "", "", "[table]", "", "",
                            "1. Место проведения проверки (адрес, наименование объекта, "
                            "характеристика объекта): ",
                            "ул. Советская, д. 7, жилой дом, 9 этажей",
                            "2. Наименование организации, проводившей проверку: ", "ГУ МЧС России",
                            "3. Оборудование: ", "Манометр МП-100", "4. Результаты проверки:", "",
                            "[table]", "", "", "Выводы и рекомендации по результатам проверки:", "",
                            "Первая строка", "вторая строка", "", "", "", "[table]", ""));
    ASSERT_EQ(tables.size(), 3u);

    const Table& results = *tables[1];
    // Two rows more than there are results: the header row and the required-flow sentence's row.
    ASSERT_EQ(results.rows.size(), static_cast<std::size_t>(rows) + 2);
    // The headers repeat on every page; no row of any table breaks across a page.
    EXPECT_EQ(results.headerRows, 1);
    for (const Table* table : tables) {
        EXPECT_TRUE(table->rowsKeptWhole);
        if (table != &results)
            EXPECT_EQ(table->headerRows, 0);
    }
    // The sentence's row is the joined single cell, so it is skipped in the width loop below.
    EXPECT_EQ(results.rows[1].cells.size(), 1u);
    const float widths[] = {35, 35, 100, 90, 75, 50, 115};
    for (std::size_t r = 0; r < results.rows.size(); ++r) {
        if (r == 1)
            continue;
        ASSERT_EQ(results.rows[r].cells.size(), 7u) << "row " << r + 1;
        for (int c = 0; c < 7; ++c)
            EXPECT_FLOAT_EQ(results.rows[r].cells[c].width, widths[c]) << r + 1 << "," << c + 1;
    }
    const Row& last = results.rows.back();
    EXPECT_EQ(last.cells[0].Text(), std::to_string(rows));
    EXPECT_EQ(last.cells[1].Text(), "ПК-" + std::to_string(rows));
    EXPECT_EQ(last.cells[6].Text(), rows % 2 ? "Да" : "Нет");
    // Result cells are plain 12-point Times New Roman, with every style flag off.
    EXPECT_EQ(last.cells[6].paragraphs[0].runs[0].font,
              (Font{"Times New Roman", false, false, false, false, 12}));

    // The required-flow sentence keeps its own formatting through the last join.
    const Cell& sentence = results.rows[1].cells[0];
    EXPECT_EQ(sentence.Text(), "Требуемый расход воды на внутреннее пожаротушение в пожарных "
                               "кранах\nне менее 2,5 л/с  (dнас. = 13 мм.)");
    for (const Paragraph& paragraph : sentence.paragraphs) {
        EXPECT_EQ(paragraph.alignment, Alignment::Center);
        for (const protocol::Run& run : paragraph.runs)
            EXPECT_EQ(run.font, (Font{"Times New Roman", true, true, false, false, 12}));
    }
    EXPECT_EQ(results.rows[0].cells[3].Text(), "Недостатки технического состояния ПК");
    EXPECT_TRUE(results.rows[0].cells[3].paragraphs[0].runs[0].font.bold);

    const Table& date = *tables[0];
    EXPECT_EQ(date.borders, 0);
    EXPECT_EQ(date.rows[0].cells[0].Text(), "\"05\" марта 2024 года.");
    EXPECT_EQ(date.rows[0].cells[1].Text(), "г. Тверь");
    EXPECT_EQ(date.rows[0].cells[1].paragraphs[0].alignment, Alignment::Right);

    const Table& signatures = *tables[2];
    EXPECT_EQ(signatures.borders, 0);
    // Each signature cell holds two paragraphs: the line, then the small italic caption. Text
    // joins them with "\n", where the recording writer saw "\r\n" ending the first text.
    EXPECT_EQ(signatures.rows[0].cells[0].Text(), std::string(42, '_') + "\nдолжность");
    EXPECT_EQ(signatures.rows[0].cells[1].Text(), "/" + std::string(16, '_') + "/\nФИО");
}

// One row, the most a word processor's 8-bit row numbers reach, and past that: no limit.
INSTANTIATE_TEST_SUITE_P(Rows, ProtocolDocument, ::testing::Values(1, 3, 253, 1000),
                         [](const auto& info) { return std::to_string(info.param) + "Rows"; });

TEST(ProtocolRows, ResultRowsNumberTheGridRowsInOrder) {
    results::ResultsGrid grid;
    // Four grid rows with data written only into rows 1 to 3 give three result rows.
    grid.SetRowCount(4);
    for (int row = 1; row <= 3; ++row)
        for (int column = 1; column < 7; ++column)
            grid.SetCell(column, row, std::to_string(row) + "/" + std::to_string(column));
    // Each result row gets its number prepended as text, before the grid's six columns, which
    // makes seven entries.
    const auto rows = ResultRows(grid, ',');
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_THAT(rows[0], ElementsAre("1", "1/1", "1/2", "1/3", "1/4", "1/5", "1/6"));
    EXPECT_THAT(rows[2], ElementsAre("3", "3/1", "3/2", "3/3", "3/4", "3/5", "3/6"));
}

// Pressures and flows that read as numbers are printed with the locale's separator, the one
// replacement the grid's reading makes; every other text as it stands.
struct PrintedCase {
    const char* name;
    std::string typed;
    char separator;
    std::string printed;
};

class PrintedNumbers : public ::testing::TestWithParam<PrintedCase> {};

TEST_P(PrintedNumbers, TakeTheSeparatorWhereTheyConvert) {
    const PrintedCase& c = GetParam();
    results::ResultsGrid grid;
    // The same text goes into two numeric columns and one text column, so a single case shows both
    // the conversion and its absence.
    grid.SetCell(results::ColPressure, 1, c.typed);
    grid.SetCell(results::ColFlow, 1, c.typed);
    grid.SetCell(results::ColLocation, 1, c.typed);
    const auto rows = ResultRows(grid, c.separator);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][results::ColPressure], c.printed);
    EXPECT_EQ(rows[0][results::ColFlow], c.printed);
    EXPECT_EQ(rows[0][results::ColLocation], c.typed); // other columns as typed
}

// Only text that reads fully as a number swaps its separator: "3.5" becomes "3,5" and a lone "."
// becomes ",". Two separators, letters, a minus sign and a trailing blank all stay as typed. "007"
// keeps its zeros because only the separator is replaced, and the number is never reprinted.
INSTANTIATE_TEST_SUITE_P(Protocol, PrintedNumbers,
                         ::testing::Values(PrintedCase{"PointToComma", "3.5", ',', "3,5"},
                                           PrintedCase{"CommaToPoint", "3,5", '.', "3.5"},
                                           PrintedCase{"CommaStays", "2,6", ',', "2,6"},
                                           PrintedCase{"LeadingZerosStay", "007", ',', "007"},
                                           PrintedCase{"LoneSeparator", ".", ',', ","},
                                           PrintedCase{"Empty", "", ',', ""},
                                           PrintedCase{"TwoSeparators", "1.2.3", ',', "1.2.3"},
                                           PrintedCase{"Letters", "abc", ',', "abc"},
                                           PrintedCase{"Err", "err", ',', "err"},
                                           PrintedCase{"Minus", "-2.5", ',', "-2.5"},
                                           PrintedCase{"TrailingSpace", "2.5 ", ',', "2.5 "}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace protocol
