#pragma once

#include <string_view>

// The order of the journal window's lists: texts compared in their folded form (FoldForSearch),
// so that case, "ё" and repeated blanks do not count, and every run of digits as the number it
// writes, so that "ул. Ленина, 9" comes before "ул. Ленина, 10". The folded Cyrillic letters
// stand in UTF-8 in the alphabet's order, so bytes compare them as the alphabet does.
namespace journal {

// Negative, zero or positive as `a` comes before, with or after `b`; both folded.
int NaturalCompare(std::string_view a, std::string_view b);

} // namespace journal
