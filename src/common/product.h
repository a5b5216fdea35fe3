#pragma once

#include <string>
#include <string_view>

// The program's name and version, as the windows' titles and the message boxes show them.
namespace common {

inline constexpr std::string_view ApplicationTitle = "Напорис";

// The project's version, from CMake.
inline constexpr std::string_view Version = NAPORIS_VERSION;

// "Напорис 0.9": the application title and the version.
inline std::string MainCaption() {
    return std::string(ApplicationTitle) + " " + std::string(Version);
}

} // namespace common
