#pragma once

#include <string>
#include <string_view>

// Texts as the journal compares them: a building is the same whether its address was typed
// "ул. Ленина,  5" or "Ул. ленина, 5", and "Ёлкино" is found by "елкино". Computed here and
// stored beside the texts, so that the same SQL runs in the sqlite3 shell.
namespace journal {

// Lower case for Latin and Cyrillic (Latin-1 and the Cyrillic block's capitals too), "ё" and
// "Ё" become "е", every run of blanks (spaces, tabs, line breaks, no-break and other Unicode
// spaces) one space, trimmed at both ends. Bytes that are no UTF-8 stay as they are.
std::string FoldForSearch(std::string_view text);

// What finds a building: the folded locality and address, a line break between them.
std::string FoldedKey(std::string_view locality, std::string_view address);

// What a search looks in: the folded locality, address and object name, a line break between
// each, so that no search text (folded, it holds no line break) matches across two of them.
std::string FoldedSearchText(std::string_view locality, std::string_view address,
                             std::string_view objectName);

} // namespace journal
