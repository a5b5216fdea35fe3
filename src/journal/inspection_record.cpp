/*
 * Builds an InspectionRecord from an inspection. The general fields and requirement figures are
 * copied, and each grid row from row 1 on becomes a CockResult, with the tested and failing counts
 * tallied along the way. The inspection is also stored as its file's text together with its format
 * number.
 */
#include "journal/inspection_record.h"

#include "inspection/inspection_file.h"
#include "results/discharge.h"
#include "results/results_grid.h"

namespace journal {

InspectionRecord RecordOf(const inspection::Inspection& x, const std::string& protocolPath) {
    InspectionRecord record;
    record.inspectionId = x.id;
    record.date = x.general.date;
    record.locality = x.general.locality;
    record.address = x.general.address;
    record.objectName = x.general.objectName;
    record.organisation = x.general.organisation;
    record.jetCount = x.requirement.JetCount;
    record.jetFlow = x.requirement.JetFlow;
    // Row 0 is not read as a fire cock.
    for (int row = 1; row < x.grid.RowCount(); ++row) {
        CockResult cock;
        cock.cock = x.grid.Cell(results::ColCock, row);
        cock.location = x.grid.Cell(results::ColLocation, row);
        // The flow as the grid shows it, with either separator.
        cock.flow = results::ReadNumber(x.grid.Cell(results::ColFlow, row), ',');
        cock.compliant = x.grid.Cell(results::ColCompliance, row) == results::Yes;
        record.tested += cock.flow ? 1 : 0;
        // A row whose flow is not a number still counts as failing unless it is marked Yes, so
        // failing can exceed tested.
        record.failing += cock.compliant ? 0 : 1;
        record.cocks.push_back(std::move(cock));
    }
    record.protocolPath = protocolPath;
    record.inspectionText = inspection::WriteInspection(x);
    record.inspectionFormat = inspection::InspectionFormat;
    return record;
}

} // namespace journal
