#include "protocol/report.h"

#include "protocol/docx_writer.h"
#include "protocol/protocol.h"
#include "protocol/protocol_file.h"

namespace protocol {

std::filesystem::path
WriteProtocol(const ProtocolData& data, const ProtocolPlace& place, ReportProgress& progress,
              const std::function<void(const std::filesystem::path&)>& saved) {
    std::filesystem::path written;
    const auto opener = [&](const std::filesystem::path& path) {
        written = path;
        progress.Saved();
        if (saved)
            saved(path);
        return true; // whether the desktop opens it is not the report's to say
    };
    const auto writing = [&progress](std::size_t rowsWritten, std::size_t rowsInAll) {
        progress.Written(rowsWritten, rowsInAll);
    };
    const DocumentShower save = ShowAsFile(place.folder, place.stem, opener, writing);
    // Saving is the report: a folder that cannot be made is a failure of "Отчет".
    Document document([&](const Document& finished) {
        if (place.createFolder)
            CreateMissingFolder(place.folder);
        save(finished);
    });
    GenerateProtocol(data, document, [&progress](int percent) { progress.Composed(percent); });
    return written;
}

} // namespace protocol
