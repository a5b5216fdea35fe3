/*
 * Turns a system error code into a short Russian reason and builds the one sentence shown when
 * saving a file fails, naming what was saved and the file's path as UTF-8.
 */
#include "common/file_failure.h"

#include "common/utf8_path.h"

namespace common {

std::string ReasonOf(const std::error_code& error) {
    // Only the numeric value is compared, not the category; an unlisted value such as 5 gives
    // "ошибка ввода-вывода, код 5".
    switch (static_cast<std::errc>(error.value())) {
    case std::errc::no_space_on_device:
        return "на диске нет места";
    case std::errc::file_too_large:
        return "превышен допустимый размер файла";
    case std::errc::permission_denied:
    case std::errc::operation_not_permitted:
        return "нет прав доступа";
    case std::errc::read_only_file_system:
        return "диск доступен только для чтения";
    case std::errc::no_such_file_or_directory:
        return "нет такого файла или папки";
    case std::errc::is_a_directory:
        return "это папка";
    case std::errc::not_a_directory:
        return "на месте папки файл";
    case std::errc::filename_too_long:
        return "слишком длинное имя";
    case std::errc::file_exists:
        return "файл с таким именем уже есть";
    default:
        return "ошибка ввода-вывода, код " + std::to_string(error.value());
    }
}

std::string SaveFailureMessage(std::string_view what, const std::filesystem::path& file,
                               const std::error_code& error) {
    return "Не удалось сохранить " + std::string(what) + " в файл «" + Utf8FromPath(file) +
           "»: " + ReasonOf(error);
}

} // namespace common
