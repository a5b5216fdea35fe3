// What "Отчет" records of the inspection on screen.
#include "inspection/inspection_file.h"
#include "journal/inspection_record.h"

#include <gtest/gtest.h>

namespace journal {
namespace {

// Row 1 has flow 2,6 and "Да", so it is tested and passes. Row 2's "err" leaves no flow: not
// tested, and failing. Row 3's 1.4 is parsed despite the point, is tested and fails. That gives
// tested 2 (rows 1, 3) and failing 2 (rows 2, 3). The requirement {3, 2.5} comes back as jetCount
// and jetFlow.
TEST(RecordOf, CountsTestedAndFailingCocksAsTheConclusionDoes) {
    inspection::Inspection x = inspection::NewInspection({10, 12, 2026});
    x.general.locality = "г. Тула";
    x.general.address = "ул. Ленина, 5";
    x.general.objectName = "Школа № 5";
    x.general.organisation = "ООО «Пожарная безопасность»";
    x.requirement = {3, 2.5};
    results::PrepareResultsGrid(x.grid, 3, {});
    x.grid.EnterCell(results::ColLocation, 1, "1 этаж");
    x.grid.SetCell(results::ColFlow, 1, "2,6");
    x.grid.SetCell(results::ColCompliance, 1, "Да");
    x.grid.SetCell(results::ColFlow, 2, "err"); // a pressure outside the table: not tested
    x.grid.SetCell(results::ColFlow, 3, "1.4"); // typed by hand with a point

    const InspectionRecord r = RecordOf(x, "/home/инспектор/Протокол.docx");
    EXPECT_EQ(r.inspectionId, x.id);
    EXPECT_EQ(r.date, (common::Date{10, 12, 2026}));
    EXPECT_EQ(r.locality, "г. Тула");
    EXPECT_EQ(r.address, "ул. Ленина, 5");
    EXPECT_EQ(r.objectName, "Школа № 5");
    EXPECT_EQ(r.organisation, "ООО «Пожарная безопасность»");
    EXPECT_EQ(r.jetCount, 3);
    EXPECT_EQ(r.jetFlow, 2.5);
    EXPECT_EQ(r.tested, 2);
    EXPECT_EQ(r.failing, 2);
    ASSERT_EQ(r.cocks.size(), 3u);
    EXPECT_EQ(r.cocks[0], (CockResult{"1", "1 этаж", 2.6, true}));
    EXPECT_EQ(r.cocks[1], (CockResult{"2", "", std::nullopt, false}));
    EXPECT_EQ(r.cocks[2], (CockResult{"3", "", 1.4, false}));
    EXPECT_EQ(r.protocolPath, "/home/инспектор/Протокол.docx");
    // The inspection reopens exactly from what is recorded.
    EXPECT_EQ(r.inspectionFormat, inspection::InspectionFormat);
    // The record carries the whole inspection text and its format, and reading that text back must
    // give an inspection equal to x.
    const inspection::InspectionRead read = inspection::ReadInspection(r.inspectionText);
    ASSERT_TRUE(read.inspection) << read.problem;
    EXPECT_TRUE(*read.inspection == x);
}

} // namespace
} // namespace journal
