#pragma once

#include "protocol/protocol_data.h"
#include "protocol/report_progress.h"

#include <filesystem>
#include <functional>
#include <string>

// "Отчет" up to the desktop: the protocol composed and saved as a file of its own. The program
// and the word-processor conformance test both write protocols through here.
namespace protocol {

// Where a protocol is saved.
struct ProtocolPlace {
    std::filesystem::path folder;
    // The folder is the program's own choice inside the documents folder: created when it is
    // missing, at the moment the file is saved.
    bool createFolder = false;
    std::string stem; // the file's name without ".docx"
};

// Composes the protocol and saves it as a new file in the place, never replacing one,
// reporting the progress as it goes. `saved` gets the file's path once it is complete on disk:
// what happens to it then (the desktop opening it) is the caller's. Returns the path. A
// failure to compose or save raises DocumentError, and no file is left.
std::filesystem::path WriteProtocol(const ProtocolData& data, const ProtocolPlace& place,
                                    ReportProgress& progress,
                                    const std::function<void(const std::filesystem::path&)>& saved);

} // namespace protocol
