#pragma once

#include "common/general_data.h"
#include "results/results_grid.h"

#include <array>
#include <string>
#include <vector>

// Everything the protocol prints, read from the wizard's steps when "Отчет" is pressed.
namespace protocol {

// One result row of the protocol, by the grid's columns.
using ResultRow = std::array<std::string, results::ColumnCount>;

struct ProtocolData {
    common::GeneralData general;
    double JetFlow = 0;
    std::string nozzle; // the nozzle diameter's text as the field shows it (Dnas)
    // Result rows by grid column; ColNumber carries the row's sequence number.
    std::vector<ResultRow> results;
    std::string conclusion; // Memo1
    char separator = ',';
    // The journal's number of the protocol, "12/2026"; empty: the protocol carries none.
    std::string number;
};

} // namespace protocol
