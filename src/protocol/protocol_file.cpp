/*
 * Picks the folder a protocol is saved in, creates that folder when it is missing, and words the
 * message shown when a saved protocol could not be opened. ProtocolFolder prefers a named
 * subfolder of the documents folder, falls back to the temporary folder, and throws DocumentError
 * when both are empty.
 */
#include "protocol/protocol_file.h"

#include "common/file_failure.h"
#include "common/utf8_path.h"
#include "protocol/document_operations.h"

#include <system_error>

namespace protocol {

std::filesystem::path ProtocolFolder(const FolderCandidates& candidates) {
    if (!candidates.documents.empty())
        return candidates.documents / common::PathFromUtf8(ProtocolFolderName);
    // The temporary folder is used as it is, with no subfolder of its own.
    if (!candidates.temporary.empty())
        return candidates.temporary;
    throw DocumentError("Папка временных файлов не найдена: протокол некуда сохранить");
}

void CreateMissingFolder(const std::filesystem::path& folder) {
    std::error_code error;
    if (std::filesystem::exists(folder, error))
        return;
    // create_directories returns false with no error code when the folder already exists, so only
    // a set error code counts as a failure.
    if (!std::filesystem::create_directories(folder, error) && error)
        throw DocumentError("Не удалось создать папку для протоколов «" +
                            common::Utf8FromPath(folder) + "»: " + common::ReasonOf(error));
}

std::string UnopenedProtocolMessage(std::string_view fileText) {
    return "Не удалось открыть файл протокола: не нашлось программы, которая открывает "
           "документы .docx (текстового редактора).\n\nПротокол сохранён:\n" +
           std::string(fileText) + "\n\nНажмите «" + std::string(OpenFolderCaption) +
           "», чтобы открыть папку с протоколом.";
}

} // namespace protocol
