/*
 * Tests the inspection file format end to end. WriteInspection and ReadInspection must round-trip
 * every valid inspection. Bad, truncated or old version-1 files must be refused with exact Russian
 * messages or read into the present model. Saving and loading on disk must replace files whole and
 * leave no temporary file. The shared helpers build one valid inspection on step 3 (OnStepThree),
 * write it (GoodFile) and spoil that text by one replacement (Replace), so each bad case differs
 * from a good file in a single spot.
 */
#include "common/utf8_path.h"
#include "inspection/atomic_file.h"
#include "inspection/inspection_file.h"
#include "results/conclusion.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace inspection {
namespace {

namespace fs = std::filesystem;

// Date fields go day, month, year, and the file writes this date as "2026-12-10", the text several
// bad cases replace.
const common::Date Today{10, 12, 2026};

// Reads in binary mode so no newline translation happens, which lets saved bytes be compared
// exactly with WriteInspection output.
std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// A residential inspection on step 3 with two fire cocks.
Inspection OnStepThree() {
    Inspection x = NewInspection(Today);
    x.id = "0123456789abcdef0123456789abcdef";
    x.step = WizardStep::Results;
    x.general.address = "ул. Ленина, 5";
    x.building.type = requirement::BuildingType::Zhiloe;
    // Two jets of 2.5 each. The file carries these as jets="2" and jet-flow="2.5", and step 3 is
    // refused without a requirement.
    x.requirement = {2, 2.5};
    // Two rows, matching the rows="2" the bad cases edit. The cock number and "Нет" in defects
    // that the written row 1 shows are not set here, so the preparation supplies them.
    results::PrepareResultsGrid(x.grid, 2, {});
    x.grid.SetCell(results::ColPressure, 1, "2");
    x.grid.SetCell(results::ColFlow, 1, "2,6");
    x.grid.SetCell(results::ColCompliance, 1, "Да");
    return x;
}

// change edits the step-3 inspection into the variant under test.
struct RoundTripCase {
    const char* name;
    std::function<void(Inspection&)> change;
};

class RoundTrip : public testing::TestWithParam<RoundTripCase> {};

TEST_P(RoundTrip, ReadsBackTheSameInspection) {
    Inspection x = OnStepThree();
    GetParam().change(x);
    // Each variant must be valid on its own, so a failed round trip points at the writer or the
    // reader, not at the case.
    ASSERT_EQ(ProblemOf(x), std::nullopt);
    const InspectionRead read = ReadInspection(WriteInspection(x));
    ASSERT_TRUE(read.inspection) << read.problem;
    // Equality covers the whole inspection, so any field that is dropped or altered in the file
    // fails here.
    EXPECT_TRUE(*read.inspection == x);
}

INSTANTIATE_TEST_SUITE_P(
    Inspections, RoundTrip,
    testing::Values(
        RoundTripCase{"AtStart", [](Inspection& x) { x = NewInspection(Today); }},
        RoundTripCase{"IndustrialWithTypedDegree",
                      [](Inspection& x) {
                          x.step = WizardStep::Building;
                          x.building.type = requirement::BuildingType::Proisv;
                          // Each building entry keeps the typed text beside its number or
                          // selection. Here the text "iv" has no selected item, and it must come
                          // back in lower case as typed.
                          x.building.degree = {"iv", std::nullopt};
                          x.building.category = {"Г", 1};
                          x.building.categories = requirement::CategoryList::Second;
                          // Text and number may disagree ("-" against 25000.5), and both must
                          // survive unchanged.
                          x.building.volume = {"-", 25000.5};
                          x.building.floors = {"", 17};
                          // Chained assignments set every one of these switches to true.
                          x.building.combustibleInsulation = x.building.steelFrame = true;
                          x.building.over50m = x.building.longCorridor = x.building.equipment38mm =
                              x.building.crowdedHall = true;
                      }},
        RoundTripCase{"RemovedRowsKeepTheirTexts",
                      [](Inspection& x) {
                          // Rows 3 and 4 are added, row 4 gets a text, and both rows are removed
                          // again. The row count goes back to 2, but the texts of removed rows
                          // stay in the inspection and must round-trip.
                          results::AppendRow(x.grid, {});
                          results::AppendRow(x.grid, {});
                          x.grid.SetCell(results::ColLocation, 4, "подвал");
                          results::RemoveLastRow(x.grid);
                          results::RemoveLastRow(x.grid);
                          // StoreCell puts a text at row 9, past the grid's two rows, and that
                          // text too must be written and read back.
                          x.grid.StoreCell(results::ColPressure, 9, "3,5");
                      }},
        RoundTripCase{"SwitchesOffAndEditedConclusion",
                      [](Inspection& x) {
                          x.step = WizardStep::Conclusion;
                          x.autoFlow = x.autoCompliance = false;
                          x.nozzle = "-1";
                          // A blank line and leading and trailing spaces must come back exactly,
                          // so neither the writer nor the reader may trim or normalise text.
                          x.conclusion = "Строка 1\nСтрока 2\n\n  отступ  ";
                      }},
        RoundTripCase{"ControlCharactersAndCyrillic",
                      [](Inspection& x) {
                          // The length 3 keeps the zero byte, which a plain literal would end at.
                          // Control bytes like these are what force the hexadecimal form.
                          x.general.locality = std::string("А\0Б", 3) + "\x01\x1f\t\r\n\x7f";
                          // Every XML special character plus trailing spaces. Escaping must be
                          // undone exactly.
                          x.general.objectName = "<&\"'>  ";
                          // XML 1.0 cannot carry these two code points, so this text also needs
                          // the hexadecimal form.
                          x.general.organisation = "\xef\xbf\xbe\xef\xbf\xbf"; // U+FFFE U+FFFF
                          x.general.equipment = "Ствол-водомер с манометром HPS";
                          x.equipmentSelected = 0;
                          // A carriage return and line feed in a cell. XML attribute normalisation
                          // would turn literal ones into spaces, so they must be escaped.
                          x.grid.SetCell(results::ColDefects, 2, "\r\n");
                          // Vertical tab and form feed are not allowed in XML 1.0, and the last
                          // character takes four bytes in UTF-8.
                          x.conclusion = "\x0b\x0c ёЁ 😀";
                      }},
        RoundTripCase{"TenThousandRows",
                      [](Inspection& x) {
                          // The grid is prepared afresh with two rows, then rows 3 to 10000 are
                          // appended. That gives 10000 rows, well under the reader's ceiling of
                          // 100000.
                          results::PrepareResultsGrid(x.grid, 2, {});
                          for (int r = 3; r <= 10000; ++r) {
                              results::AppendRow(x.grid, {});
                              x.grid.SetCell(results::ColLocation, r, "этаж " + std::to_string(r));
                              x.grid.SetCell(results::ColPressure, r, "2,5");
                          }
                      }},
        RoundTripCase{"FloorsAsTypedBeyondTheRules",
                      [](Inspection& x) {
                          x.step = WizardStep::Building;
                          // A floor count outside what the rules cover is still kept as typed and
                          // read back.
                          x.building.floors = {"30", 30};
                      }},
        RoundTripCase{"EarliestAndLatestDates",
                      [](Inspection& x) { x.general.date = EarliestDate; }},
        RoundTripCase{"LatestDate", [](Inspection& x) { x.general.date = LatestDate; }}),
    [](const auto& info) { return std::string(info.param.name); });

// Given a path, the written text records it in a file attribute, and reading gives it back in
// read.file. Without a path, read.file is empty.
TEST(InspectionFile, RecoveryFileNamesItsInspectionsFile) {
    const std::string text = WriteInspection(OnStepThree(), "/home/инспектор/школа.naporis");
    EXPECT_NE(text.find("file=\"/home/инспектор/школа.naporis\""), std::string::npos);
    const InspectionRead read = ReadInspection(text);
    ASSERT_TRUE(read.inspection) << read.problem;
    EXPECT_EQ(read.file, "/home/инспектор/школа.naporis");
    EXPECT_EQ(ReadInspection(WriteInspection(OnStepThree())).file, "");
}

TEST(InspectionFile, IsUtf8XmlThatNamesItsFormat) {
    const std::string text = WriteInspection(OnStepThree());
    // rfind from position 0 returning 0 is a starts-with test: the XML declaration must open the
    // text.
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0), 0u);
    // Format version 2 on the root element. The step is written as a number, 3 for Results, from
    // the range 1–4.
    EXPECT_NE(text.find("<naporis-inspection version=\"2\" step=\"3\" "
                        "id=\"0123456789abcdef0123456789abcdef\">"),
              std::string::npos);
    EXPECT_NE(text.find("address=\"ул. Ленина, 5\""), std::string::npos);
    // Decimal commas stay as typed ("2,6"), since cells are texts, not numbers.
    EXPECT_NE(text.find("<row n=\"1\" cock=\"1\" defects=\"Нет\" pressure=\"2\" flow=\"2,6\" "
                        "compliance=\"Да\" />"),
              std::string::npos)
        << text;
}

// A text XML cannot carry goes in hexadecimal; the others stay readable.
TEST(InspectionFile, WritesUnwritableTextsInHexadecimal) {
    // A text XML can carry is written as is, and one it cannot carry goes into a "-hex" attribute
    // instead.
    Inspection x = OnStepThree();
    x.general.locality = "a\x01";
    x.general.objectName = "a\tb";
    const std::string text = WriteInspection(x);
    // Each byte becomes two hex digits, so the two bytes of "a\x01" give four.
    EXPECT_NE(text.find("locality-hex=\"6101\""), std::string::npos);
    // A tab is legal but would become a space under attribute normalisation, so it is written as a
    // character reference.
    EXPECT_NE(text.find("object=\"a&#09;b\""), std::string::npos);
}

// A good file to spoil: each bad case edits its text.
std::string GoodFile() {
    return WriteInspection(OnStepThree());
}

// Only the first match is replaced. A missing match is reported as a failure, but the text is
// returned unchanged so the case still runs and fails its own check too.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

struct BadFileCase {
    const char* name;
    std::function<std::string()> file;
    // Compared for exact equality with ReadInspection's problem text.
    const char* problem; // the message, whole
};

class BadFile : public testing::TestWithParam<BadFileCase> {};

// A refused file yields no inspection and exactly the expected problem.
TEST_P(BadFile, IsRefusedWithItsProblem) {
    const InspectionRead read = ReadInspection(GetParam().file());
    EXPECT_FALSE(read.inspection);
    EXPECT_EQ(read.problem, GetParam().problem);
}

// Each case differs from a good file by one edit, so the message shows which rule the reader
// applies to that field.
INSTANTIATE_TEST_SUITE_P(
    Files, BadFile,
    testing::Values(
        BadFileCase{"Empty", [] { return std::string(); }, "файл пуст"},
        BadFileCase{"Picture", [] { return std::string("\x89PNG\r\n\x1a\n\0\0", 10); },
                    "это не файл проверки Напориса"},
        BadFileCase{"OtherXml", [] { return std::string("<html><body/></html>"); },
                    "это не файл проверки Напориса"},
        BadFileCase{"LaterVersion",
                    [] { return Replace(GoodFile(), "version=\"2\" step", "version=\"3\" step"); },
                    "файл записан более новой версией Напориса (формат 3), эта версия читает "
                    "формат 2"},
        BadFileCase{"NoVersion", [] { return Replace(GoodFile(), "version=\"2\" step", "step"); },
                    "не указана версия формата"},
        BadFileCase{
            "HalfAFloor",
            [] { return Replace(GoodFile(), "floors-value=\"1\"", "floors-value=\"2.5\""); },
            "число этажей 2.5 не целое число"},
        BadFileCase{"DegreePositionTwelve",
                    [] { return Replace(GoodFile(), "degree-item=\"0\"", "degree-item=\"12\""); },
                    "номер позиции степени огнестойкости 12 вне пределов 0–7"},
        BadFileCase{"BillionRows",
                    [] { return Replace(GoodFile(), "rows=\"2\"", "rows=\"1000000000\""); },
                    "число строк таблицы 1000000000 вне пределов 1–100000"},
        BadFileCase{"RowNumberBeyondTheGrid",
                    [] { return Replace(GoodFile(), "<row n=\"1\"", "<row n=\"1000000000\""); },
                    "номер строки таблицы 1000000000 вне пределов 1–100000"},
        BadFileCase{
            "RowsTooLargeForANumber",
            [] { return Replace(GoodFile(), "rows=\"2\"", "rows=\"99999999999999999999\""); },
            "атрибут <results> rows «99999999999999999999» слишком велик"},
        BadFileCase{"RowsRepeated",
                    [] { return Replace(GoodFile(), "<row n=\"2\"", "<row n=\"1\""); },
                    "строки таблицы не по возрастанию номеров: 1 после 1"},
        BadFileCase{"NoDate", [] { return Replace(GoodFile(), "date=\"2026-12-10\"", ""); },
                    "не указана дата проверки"},
        BadFileCase{"ThirtyFirstOfFebruary",
                    [] { return Replace(GoodFile(), "2026-12-10", "2026-02-31"); },
                    "дата проверки 31.2.2026 невозможна"},
        BadFileCase{"DateInOtherForm",
                    [] { return Replace(GoodFile(), "2026-12-10", "10.12.2026"); },
                    "атрибут <general> date «10.12.2026» не дата вида ГГГГ-ММ-ДД"},
        BadFileCase{"StepSeven", [] { return Replace(GoodFile(), "step=\"3\"", "step=\"7\""); },
                    "шаг 7 вне пределов 1–4"},
        BadFileCase{"StepThreeWithoutRequirement",
                    [] { return Replace(GoodFile(), "jets=\"2\"", "jets=\"0\""); },
                    "шаг 3 недостижим без определённого требуемого расхода"},
        BadFileCase{"JetFlowNotFromTheRules",
                    [] { return Replace(GoodFile(), "jet-flow=\"2.5\"", "jet-flow=\"3\""); },
                    "расход струи 3 л/с не из ряда 0; 1,5; 2,5; 5"},
        BadFileCase{"JetCountNine", [] { return Replace(GoodFile(), "jets=\"2\"", "jets=\"9\""); },
                    "число струй 9 вне пределов 0–8"},
        BadFileCase{
            "VolumeNotANumber",
            [] { return Replace(GoodFile(), "volume-value=\"0\"", "volume-value=\"nan\""); },
            "объём здания не является числом"},
        BadFileCase{"UnknownBuildingType",
                    [] { return Replace(GoodFile(), "type=\"residential\"", "type=\"Школа\""); },
                    "тип здания «Школа» неизвестен"},
        BadFileCase{"SwitchNeitherTrueNorFalse",
                    [] { return Replace(GoodFile(), "auto-flow=\"true\"", "auto-flow=\"да\""); },
                    "атрибут <results> auto-flow «да» не true и не false"},
        BadFileCase{"TextNotUtf8",
                    [] { return Replace(GoodFile(), "ул. Ленина, 5", "\xcf\xf0\xee\xe2"); },
                    "атрибут <general> address не в кодировке UTF-8"},
        BadFileCase{"HexOfOddLength",
                    [] { return Replace(GoodFile(), "locality=\"\"", "locality-hex=\"abc\""); },
                    "атрибут <general> locality-hex не шестнадцатеричная запись"},
        BadFileCase{"TextGivenTwice",
                    [] {
                        // One text given both plainly and in hexadecimal is refused, not resolved
                        // in favour of either.
                        return Replace(GoodFile(), "locality=\"\"",
                                       "locality=\"\" locality-hex=\"61\"");
                    },
                    "атрибут <general> locality указан дважды"},
        BadFileCase{"NoResults",
                    [] {
                        // Erases from "<results" through the end of "</results>", whose 10
                        // characters the +10 covers, so the whole section is gone.
                        std::string text = GoodFile();
                        const auto from = text.find("<results");
                        const auto to = text.find("</results>") + 10;
                        return text.erase(from, to - from);
                    },
                    "нет раздела <results>"},
        BadFileCase{"NozzleInLetters",
                    [] { return Replace(GoodFile(), "nozzle=\"13\"", "nozzle=\"мм\""); },
                    "диаметр насадки «мм» содержит не только цифры"}),
    [](const auto& info) { return std::string(info.param.name); });

// A file written by version 1 of the format, which named its entries after the window's
// controls and kept the prepared flow beside the requirement.
std::string VersionOneFile() {
    // The fixture folder comes from the NAPORIS_INSPECTION_FIXTURES macro.
    return Slurp(fs::path(NAPORIS_INSPECTION_FIXTURES) / "version-1.naporis");
}

TEST(InspectionFile, VersionOneOpensAsItWasWritten) {
    // The model the version-1 fixture must open as. Row 2 stays empty, and "err" in the flow
    // column of row 3 stays as text.
    Inspection expected = NewInspection({10, 12, 2026});
    expected.step = WizardStep::Results;
    expected.general.locality = "г. Тула";
    expected.general.address = "ул. Ленина, 5";
    expected.general.objectName = "Школа № 5, 4 этажа";
    expected.general.organisation = "ООО «Пожарная безопасность»";
    expected.general.equipment = "Ствол-водомер с манометром HPS";
    expected.equipmentSelected = 0;
    expected.building.type = requirement::BuildingType::Zhiloe;
    expected.building.floors = {"17", 17};
    expected.building.longCorridor = true;
    expected.building.steelFrame = true;
    expected.building.degree = {"IIIа", 3};
    expected.requirement = {3, 2.5};
    results::PrepareResultsGrid(expected.grid, 3, {});
    expected.grid.SetCell(results::ColLocation, 1, "1 этаж, лестница");
    expected.grid.SetCell(results::ColPressure, 1, "2");
    expected.grid.SetCell(results::ColFlow, 1, "2,6");
    expected.grid.SetCell(results::ColCompliance, 1, "Да");
    expected.grid.SetCell(results::ColLocation, 3, "подвал");
    expected.grid.SetCell(results::ColDefects, 3, "Подтекание");
    expected.grid.SetCell(results::ColPressure, 3, "0,7");
    expected.grid.SetCell(results::ColFlow, 3, "err");
    expected.conclusion = "Строка 1\nСтрока 2";
    // Version 1 kept no basis of the conclusion: the composition of its grid stands in.
    expected.conclusionBasis = results::BuildConclusion(expected.grid, "ул. Ленина, 5");

    // Version 1 files carry no id, so the reader gives the inspection one of its own.
    const InspectionRead read = ReadInspection(VersionOneFile());
    ASSERT_TRUE(read.inspection) << read.problem;
    // Nor an id: it gets one of its own.
    EXPECT_EQ(read.inspection->id.size(), 32u);
    // The read id is copied so that the comparison covers every other field.
    expected.id = read.inspection->id;
    EXPECT_TRUE(*read.inspection == expected);
    // Saved again, it is written in the present format and reads back the same.
    const std::string again = WriteInspection(*read.inspection);
    EXPECT_NE(again.find("version=\"2\""), std::string::npos);
    const InspectionRead reread = ReadInspection(again);
    ASSERT_TRUE(reread.inspection) << reread.problem;
    EXPECT_TRUE(*reread.inspection == expected);
}

// A file that names no id has the one its bytes decide: importing or reporting the same file
// again is the same inspection, another file another one.
TEST(InspectionFile, FileWithoutIdHasTheIdOfItsBytes) {
    // On a refused file, idOf returns an empty id after its failure, so the comparisons that
    // follow fail rather than dereference an empty optional.
    const auto idOf = [](const std::string& text) {
        const InspectionRead read = ReadInspection(text);
        EXPECT_TRUE(read.inspection) << read.problem;
        return read.inspection ? read.inspection->id : std::string();
    };
    const std::string versionOne = VersionOneFile();
    const std::string id = idOf(versionOne);
    EXPECT_EQ(id.size(), 32u);
    // The derived id is 32 lower-case hexadecimal digits.
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
    // Reading the same bytes twice gives the same id, and changing either the address or the
    // conclusion text gives a different one.
    EXPECT_EQ(idOf(versionOne), id);
    EXPECT_NE(idOf(Replace(versionOne, "ул. Ленина, 5", "ул. Ленина, 7")), id);
    EXPECT_NE(idOf(Replace(versionOne, "Строка 2", "Строка 3")), id);

    // A file of the present format without its id, or with an empty one, alike.
    const std::string withoutId =
        Replace(GoodFile(), " id=\"0123456789abcdef0123456789abcdef\"", "");
    // Deriving also applies to format 2 files, whether the id is missing or empty.
    const std::string derived = idOf(withoutId);
    EXPECT_EQ(derived.size(), 32u);
    EXPECT_EQ(idOf(withoutId), derived);
    EXPECT_NE(derived, id);
    EXPECT_EQ(idOf(Replace(GoodFile(), "0123456789abcdef0123456789abcdef", "")).size(), 32u);
}

// A version-1 memo never composed is composed on the next entry to step 4; one with a text is
// the inspector's and is kept.
TEST(InspectionFile, VersionOneEmptyConclusionIsComposedAgain) {
    // Memo1 is version 1's name for the conclusion, and &#10; is its line break. Emptied, the
    // conclusion counts as not edited against its basis, so it is composed again.
    const InspectionRead empty =
        ReadInspection(Replace(VersionOneFile(), "Memo1=\"Строка 1&#10;Строка 2\"", "Memo1=\"\""));
    ASSERT_TRUE(empty.inspection) << empty.problem;
    EXPECT_FALSE(
        results::ConclusionEdited(empty.inspection->conclusion, empty.inspection->conclusionBasis));

    // The fixture's written memo counts as edited, so it is kept.
    const InspectionRead written = ReadInspection(VersionOneFile());
    ASSERT_TRUE(written.inspection) << written.problem;
    EXPECT_TRUE(results::ConclusionEdited(written.inspection->conclusion,
                                          written.inspection->conclusionBasis));
}

// Version-1 files go through the same bad-file check. In version 1 the prepared flow must equal
// the requirement's jet flow (2.5 here) and be one of 1.5, 2.5 and 5.
INSTANTIATE_TEST_SUITE_P(
    VersionOneFiles, BadFile,
    testing::Values(
        BadFileCase{
            "PreparedForAnotherFlow",
            [] { return Replace(VersionOneFile(), "prepared-for=\"2.5\"", "prepared-for=\"5\""); },
            "шаг 3 недостижим без определённого требуемого расхода"},
        BadFileCase{
            "PreparedForNoFlowOfTheRules",
            [] { return Replace(VersionOneFile(), "prepared-for=\"2.5\"", "prepared-for=\"3\""); },
            "расход, для которого подготовлена таблица, 3 л/с не из ряда 1,5; 2,5; 5"},
        BadFileCase{"StepThreeNeverPrepared",
                    [] { return Replace(VersionOneFile(), "prepared-for=\"2.5\" ", ""); },
                    "шаг 3 недостижим без определённого требуемого расхода"},
        BadFileCase{
            "OldNamesOfTheControls",
            [] { return Replace(VersionOneFile(), "CheckBox8=\"true\"", "CheckBox8=\"да\""); },
            "атрибут <results> CheckBox8 «да» не true и не false"}),
    [](const auto& info) { return std::string(info.param.name); });

// Version 1 wrote the fifth degree as "VI"; it opens as "V", the item it always was.
TEST(InspectionFile, VersionOnesDegreeVIOpensAsV) {
    // Item 7 is kept, and only the text "VI" is rewritten to "V".
    std::string text = VersionOneFile();
    text =
        Replace(text, "stepogn=\"IIIа\" stepogn-item=\"3\"", "stepogn=\"VI\" stepogn-item=\"7\"");
    const InspectionRead read = ReadInspection(text);
    ASSERT_TRUE(read.inspection) << read.problem;
    EXPECT_EQ(read.inspection->building.degree.text, "V");
    EXPECT_EQ(read.inspection->building.degree.selected, 7);
}

// Wherever a file is cut before its end, it is refused, never read as something else.
TEST(InspectionFile, EveryTruncationIsRefused) {
    const std::string good = GoodFile();
    // end is the offset just past the closing tag, and 21 is the length of
    // "</naporis-inspection>". Every cut from 1 byte up to one byte short of that point must be
    // refused with a non-empty problem. Length 0 is the Empty case.
    const std::size_t end = good.rfind("</naporis-inspection>") + 21;
    for (std::size_t length = 1; length < end; ++length) {
        const InspectionRead read = ReadInspection(good.substr(0, length));
        ASSERT_FALSE(read.inspection) << "cut at " << length;
        ASSERT_FALSE(read.problem.empty());
    }
}

// The truncated case above has no fixed byte offset; its words are fixed.
TEST(InspectionFile, TruncatedFileIsNamedDamaged) {
    const std::string good = GoodFile();
    // Half the file: only the opening words of the message are fixed, because the byte offset it
    // names depends on where the cut falls.
    const InspectionRead read = ReadInspection(good.substr(0, good.size() / 2));
    EXPECT_EQ(read.problem.rfind("файл обрезан или повреждён (ошибка XML в байте ", 0), 0u)
        << read.problem;
}

class Files : public testing::Test {
protected:
    void SetUp() override {
        // The random seed and the test name make each folder distinct between tests and between
        // runs. Removing it first clears what a crashed run left behind, so that Names sees only
        // this test's files.
        folder_ = fs::temp_directory_path() /
                  ("naporis-inspection-test-" +
                   std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Only the named files are in the folder: no temporary file is left behind.
    std::vector<std::string> Names() const {
        // Names are read as UTF-8 and sorted, so the comparison does not depend on the directory's
        // listing order.
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_))
            names.push_back(common::Utf8FromPath(entry.path().filename()));
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path folder_;
};

TEST_F(Files, SaveThenLoadUnderACyrillicName) {
    // PathFromUtf8 turns the Cyrillic name into a path on every platform.
    const fs::path file = folder_ / common::PathFromUtf8("Школа № 5.naporis");
    const Inspection x = OnStepThree();
    SaveInspectionFile(file, x);
    const InspectionRead read = LoadInspectionFile(file);
    ASSERT_TRUE(read.inspection) << read.problem;
    EXPECT_TRUE(*read.inspection == x);
    EXPECT_EQ(Names(), std::vector<std::string>{"Школа № 5.naporis"});
}

TEST_F(Files, SavingOverAFileReplacesItWhole) {
    const fs::path file = folder_ / "a.naporis";
    // 1 << 20 is 1048576 bytes, far longer than the new content. A save that only overwrote the
    // start would leave a tail, so the exact comparison shows the old content is replaced whole.
    std::ofstream(file) << std::string(1 << 20, 'x');
    SaveInspectionFile(file, OnStepThree());
    EXPECT_EQ(Slurp(file), WriteInspection(OnStepThree()));
    EXPECT_EQ(Names(), std::vector<std::string>{"a.naporis"});
}

// A write that cannot finish leaves the old file as it was and no temporary file.
TEST_F(Files, FailedWriteKeepsTheOldFile) {
    const fs::path target = folder_ / "taken";
    // WriteFileAtomically must throw std::system_error here. The old directory stays intact, and
    // only "taken" remains, so the temporary file was removed.
    fs::create_directories(target / "inside"); // a folder that is not empty: no rename over it
    EXPECT_THROW(WriteFileAtomically(target, "new"), std::system_error);
    EXPECT_TRUE(fs::is_directory(target / "inside"));
    EXPECT_EQ(Names(), std::vector<std::string>{"taken"});
}

TEST_F(Files, SaveFailureNamesTheFile) {
    // The parent folder does not exist. The message names the whole path in «» and ends with the
    // system's reason in Russian.
    const fs::path file = folder_ / "нет такой папки" / "a.naporis";
    try {
        SaveInspectionFile(file, OnStepThree());
        FAIL() << "saved into a missing folder";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()), "Не удалось сохранить проверку в файл «" +
                                                 common::Utf8FromPath(file) +
                                                 "»: нет такого файла или папки");
    }
}

// A missing file gives a problem text instead of an exception.
TEST_F(Files, MissingFileIsAProblemNotAFailure) {
    const InspectionRead read = LoadInspectionFile(folder_ / "нет.naporis");
    EXPECT_FALSE(read.inspection);
    EXPECT_EQ(read.problem, "файл не читается (нет такого файла или папки)");
}

TEST_F(Files, OversizedFileIsRefusedUnread) {
    const fs::path file = folder_ / "big.naporis";
    // The comma expression first creates the file with an empty ofstream, which is destroyed at
    // once, and then passes the path on. The size is set one byte over MaxInspectionFileSize, and
    // the file is refused by its size alone.
    fs::resize_file((std::ofstream(file), file), MaxInspectionFileSize + 1);
    const InspectionRead read = LoadInspectionFile(file);
    EXPECT_FALSE(read.inspection);
    EXPECT_EQ(read.problem, "файл слишком большой (64 МБ); проверка занимает не больше 64 МБ");
}

TEST(InspectionFile, OpenFailureNamesTheFile) {
    // The file name goes inside «», and the problem follows the colon.
    EXPECT_EQ(OpenFailureMessage("Школа.naporis", "файл пуст"),
              "Не удалось открыть проверку «Школа.naporis»: файл пуст");
}

struct NameCase {
    const char* name;
    const char* address;
    const char* file;
};

class SuggestedName : public testing::TestWithParam<NameCase> {};

TEST_P(SuggestedName, ComesFromAddressAndDate) {
    // The date is written zero-padded in the file name ("05.03.2027"), whereas problem messages
    // write dates unpadded ("31.2.2026").
    Inspection x = NewInspection({5, 3, 2027});
    x.general.address = GetParam().address;
    EXPECT_EQ(SuggestedFileName(x), GetParam().file);
}

// Each unsuitable character becomes a space, and dots and spaces are trimmed from both ends. For
// example, "д. 5/2: корп."А"" turns '/', ':' and the first quote into spaces, keeping the double
// space after "2", and loses the final quote at the trimmed end. An empty address becomes
// "Проверка".
INSTANTIATE_TEST_SUITE_P(
    Addresses, SuggestedName,
    testing::Values(NameCase{"Plain", "ул. Ленина, 5", "ул. Ленина, 5 05.03.2027.naporis"},
                    NameCase{"Empty", "", "Проверка 05.03.2027.naporis"},
                    NameCase{"Slashes", "д. 5/2: корп.\"А\"", "д. 5 2  корп. А 05.03.2027.naporis"},
                    NameCase{"DotsAndSpacesAtTheEnds", " ..дом 3.. ", "дом 3 05.03.2027.naporis"},
                    NameCase{"ControlCharacters", "дом\t3\n", "дом 3 05.03.2027.naporis"}),
    [](const auto& info) { return std::string(info.param.name); });

// SameEntries ignores the wizard step but notices a change to any entry, such as the locality
// here.
TEST(Inspection, NewOneHasNothingUnsavedAgainstItself) {
    const Inspection a = NewInspection(Today);
    Inspection b = a;
    b.step = WizardStep::Building;
    EXPECT_TRUE(SameEntries(a, b));
    b.general.locality = "x";
    EXPECT_FALSE(SameEntries(a, b));
}

} // namespace
} // namespace inspection
