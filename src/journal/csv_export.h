#pragma once

#include "journal/journal.h"

#include <string>
#include <string_view>
#include <vector>

// The journal's lists as CSV for a spreadsheet: UTF-8 with a BOM (so that Excel reads the
// Cyrillic), ";" between fields (a Russian spreadsheet's list separator), lines ending in CRLF,
// Russian headers, dates dd.mm.yyyy.
namespace journal {

// One field: quoted when it holds ";", '"' or a line break ('"' doubled); one starting with
// "=", "+", "-", "@" (or a tab or carriage return) gets a leading "'", so that no spreadsheet
// takes it for a formula.
std::string CsvField(std::string_view text);

std::string ObjectsCsv(const std::vector<ObjectSummary>& objects);
// A building's inspections, each line naming the building.
std::string InspectionsCsv(const ObjectSummary& object,
                           const std::vector<InspectionSummary>& inspections);

// Several buildings' inspections in one file under one header, building after building.
struct ObjectInspections {
    ObjectSummary object;
    std::vector<InspectionSummary> inspections;
};
std::string InspectionsCsv(const std::vector<ObjectInspections>& objects);

} // namespace journal
