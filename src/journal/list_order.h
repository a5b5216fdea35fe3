#pragma once

#include <string>
#include <string_view>

// The order of the journal window's lists: texts compared in their folded form (FoldForSearch),
// so that case, "ё" and repeated blanks do not count, and every run of digits as the number it
// writes, so that "ул. Ленина, 9" comes before "ул. Ленина, 10". The folded Cyrillic letters
// stand in UTF-8 in the alphabet's order, so bytes compare them as the alphabet does.
namespace journal {

// A text whose bytes compare in that order: each run of digits becomes "0", its length (its
// leading zeros dropped) as one byte, then its digits. Computed once per row, so that sorting
// 10 000 buildings compares plain bytes.
std::string NaturalKey(std::string_view folded);

} // namespace journal
