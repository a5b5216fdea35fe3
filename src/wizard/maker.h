#pragma once

#include "common/product.h"

#include <string>
#include <string_view>

// The program's maker, as the About window and the link label of the main window name it.
namespace wizard {

// "Версия 0.9", the About window's second line.
inline std::string VersionLine() {
    return "Версия " + std::string(common::Version);
}
inline constexpr std::string_view MakerAddress = "https://naporis.example/";
// One line of the About window, 225 pixels from its left edge at 11 pixels: the licence is
// named by its short name, "Лицензия MIT" would run past the window's edge.
inline constexpr std::string_view MakerNotice = "© Разработчики «Напориса», 2026. MIT";

} // namespace wizard
