/*
 * Checks the CSV writer that exports the journal for spreadsheets. CsvField puts a field in double
 * quotes, doubling inner quotes, when it holds a semicolon, quote, line feed or carriage return,
 * and puts an apostrophe before a leading =, +, -, @ or tab so a spreadsheet reads it as text;
 * signs inside the text are left alone. ObjectsCsv and InspectionsCsv build whole files from those
 * fields: a UTF-8 byte order mark, a Russian header, semicolon separators, CRLF line ends,
 * dd.mm.yyyy dates and the protocol as number/year.
 */
#include "journal/csv_export.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace journal {
namespace {

struct FieldCase {
    const char* name;
    std::string text;
    std::string field;
    friend void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.name; }
};

class Field : public testing::TestWithParam<FieldCase> {};

TEST_P(Field, QuotedWhereNeededAndNeverAFormula) {
    EXPECT_EQ(CsvField(GetParam().text), GetParam().field);
}

// Formula shows the order: the apostrophe comes first and the quoting then wraps the whole result,
// since the text holds quotes.
INSTANTIATE_TEST_SUITE_P(
    Texts, Field,
    testing::Values(FieldCase{"Plain", "ул. Ленина, 5", "ул. Ленина, 5"},
                    FieldCase{"Empty", "", ""},
                    FieldCase{"Separator", "Бор; корпус 2", "\"Бор; корпус 2\""},
                    FieldCase{"Quotes", "ООО \"Пламя\"", "\"ООО \"\"Пламя\"\"\""},
                    FieldCase{"LineBreak", "этаж 1\nэтаж 2", "\"этаж 1\nэтаж 2\""},
                    FieldCase{"CarriageReturn", "a\rb", "\"a\rb\""},
                    FieldCase{"Formula", "=HYPERLINK(\"x\")", "\"'=HYPERLINK(\"\"x\"\")\""},
                    FieldCase{"Plus", "+7 900", "'+7 900"}, FieldCase{"Minus", "-1", "'-1"},
                    FieldCase{"At", "@SUM(A1)", "'@SUM(A1)"}, FieldCase{"Tab", "\tx", "'\tx"},
                    FieldCase{"SignInsideIsText", "ПК-1=2", "ПК-1=2"}),
    [](const auto& info) { return std::string(info.param.name); });

// The address starts with = and holds a semicolon, so one field shows both the apostrophe and the
// quotes.
ObjectSummary Building() {
    ObjectSummary o;
    o.locality = "г. Бор";
    o.address = "=ул. Луговая; 3";
    o.objectName = "Школа № 2";
    o.lastDate = {5, 3, 2026};
    o.lastTested = 12;
    o.lastFailing = 1;
    o.nextDue = {5, 9, 2026};
    o.overdue = true;
    return o;
}

// The overdue flag is written as да, and dates get leading zeros.
TEST(ObjectsCsv, BomRussianHeadersDatesAndCrlf) {
    EXPECT_EQ(ObjectsCsv({Building()}),
              "\xEF\xBB\xBF"
              "Населённый пункт;Адрес;Объект;Последняя проверка;Проверено ПК;Не соответствуют;"
              "Следующая проверка;Просрочена\r\n"
              "г. Бор;\"'=ул. Луговая; 3\";Школа № 2;05.03.2026;12;1;05.09.2026;да\r\n");
}

// The organisation starting with - gets an apostrophe; the backslashes in the path need no
// quoting.
TEST(InspectionsCsv, EachLineNamesTheBuilding) {
    InspectionSummary s;
    s.date = {5, 3, 2026};
    s.number = 12;
    s.year = 2026;
    s.tested = 12;
    s.failing = 0;
    s.organisation = "-ООО «Пламя»";
    s.protocolPath = "C:\\Протоколы\\1.docx";
    EXPECT_EQ(InspectionsCsv(Building(), {s}),
              "\xEF\xBB\xBF"
              "Населённый пункт;Адрес;Объект;Дата проверки;Номер протокола;Проверено ПК;"
              "Не соответствуют;Организация;Протокол\r\n"
              "г. Бор;\"'=ул. Луговая; 3\";Школа № 2;05.03.2026;12/2026;12;0;'-ООО «Пламя»;"
              "C:\\Протоколы\\1.docx\r\n");
}

// Every inspection row repeats its building's three columns under a single header; the empty
// object name and empty protocol path leave empty fields, and the unset failing counts are
// expected as 0.
TEST(InspectionsCsv, SeveralBuildingsUnderOneHeader) {
    InspectionSummary first;
    first.date = {5, 3, 2026};
    first.number = 3;
    first.year = 2026;
    first.tested = 4;
    first.organisation = "МЧС";
    InspectionSummary second = first;
    second.date = {5, 9, 2025};
    second.number = 40;
    second.year = 2025;
    ObjectSummary other = Building();
    other.locality = "г. Кстово";
    other.address = "ул. Мира, 1";
    other.objectName = "";
    EXPECT_EQ(InspectionsCsv({{Building(), {first, second}}, {other, {first}}}),
              "\xEF\xBB\xBF"
              "Населённый пункт;Адрес;Объект;Дата проверки;Номер протокола;Проверено ПК;"
              "Не соответствуют;Организация;Протокол\r\n"
              "г. Бор;\"'=ул. Луговая; 3\";Школа № 2;05.03.2026;3/2026;4;0;МЧС;\r\n"
              "г. Бор;\"'=ул. Луговая; 3\";Школа № 2;05.09.2025;40/2025;4;0;МЧС;\r\n"
              "г. Кстово;ул. Мира, 1;;05.03.2026;3/2026;4;0;МЧС;\r\n");
}

} // namespace
} // namespace journal
