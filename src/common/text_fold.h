#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Letter case folded away, for lists that complete what is typed into them.
namespace common {

// The letters folded to one case (Latin and Cyrillic), for comparisons that ignore it.
std::u32string FoldCase(std::string_view utf8);

// The first item that begins with the prefix, letter case ignored.
std::optional<std::size_t> CompleteItem(const std::vector<std::string>& items,
                                        std::string_view prefix);

} // namespace common
