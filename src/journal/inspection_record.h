#pragma once

#include "inspection/inspection.h"
#include "journal/journal.h"

#include <string>

// What the journal records of an inspection.
namespace journal {

// The inspection as "Отчет" records it: its id, date, building and organisation, the figures,
// the fire cocks tested (rows whose flow is a number) and failing (rows not marked "Да", as the
// conclusion counts them), each fire cock's result, and the whole inspection as its file's text,
// so that it reopens exactly.
InspectionRecord RecordOf(const inspection::Inspection& inspection,
                          const std::string& protocolPath = {});

} // namespace journal
