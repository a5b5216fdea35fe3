#pragma once

#include "protocol/document_operations.h"
#include "protocol/protocol_data.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>

// The inspection protocol: what it says, in which order and how it is formatted.
namespace protocol {

// The results table's columns: header and width in points.
struct ResultColumn {
    std::string_view header;
    float width;
};
extern const std::array<ResultColumn, results::ColumnCount> ResultColumns;

// "dd.mm.yyyy" of the date itself.
using common::FormatDate;

// The date line's phrase of a "dd.mm.yyyy" text: "\"05\" марта 2024 года.". Throws
// DocumentError when characters 4 and 5 are no month number.
std::string DatePhrase(std::string_view dateText);

// A number in general format: up to 15 significant digits, no exponent, no trailing zeros,
// the given decimal separator (2.5 with ',' gives "2,5"; 5 gives "5").
std::string FormatGeneral(double value, char separator);

// The name of the protocol's file without the extension: "Протокол проверки ПК <address>
// dd.mm.yyyy". The address is made fit for a file name on any system: the characters
// < > : " / \ | ? * and control characters become "_", blanks at either end and dots at its
// end go, and it is cut to its first 60 characters or 150 bytes (never inside a letter). With an
// empty or blank address: "Протокол проверки ПК dd.mm.yyyy".
std::string ProtocolFileStem(std::string_view address, const common::Date& date);
// The most characters of the address a file name takes, and the most bytes: Linux takes 255
// bytes a name, and sixty four-byte characters with the rest of the name would pass it.
inline constexpr std::size_t FileNameAddressLength = 60;
inline constexpr std::size_t FileNameAddressBytes = 150;

// The grid's result rows as the protocol prints them; ColNumber holds the row's sequence number.
// A pressure or flow that reads as a number is printed with the given decimal separator ("3.5"
// prints "3,5" with ","; "007" stays "007"); any other text is printed as it stands.
std::vector<ResultRow> ResultRows(const results::ResultsGrid& grid, char separator);

// Writes the whole protocol with the operations, from NewWordDocument to ReleaseWord, and
// reports the progress (0, 10, 20, 30, 40, 50, 80, 90) as it goes. A failing operation stops
// it with its exception.
using ProgressReport = std::function<void(int percent)>;
void GenerateProtocol(const ProtocolData& data, DocumentOperations& operations,
                      const ProgressReport& progress);

} // namespace protocol
