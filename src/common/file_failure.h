#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

// What the user is told when a file cannot be read or written: the system's reason in the
// user's words, and one wording for every file the program saves.
namespace common {

// "на диске нет места", "нет прав доступа", …; a reason without words of its own gives its code.
std::string ReasonOf(const std::error_code& error);

// "Не удалось сохранить протокол в файл «/home/…/Протокол….docx»: на диске нет места": `what`
// is the thing saved, in the accusative ("проверку", "протокол").
std::string SaveFailureMessage(std::string_view what, const std::filesystem::path& file,
                               const std::error_code& error);

} // namespace common
