/*
 * Folds text for the journal's comparisons. FoldForSearch decodes UTF-8 one character at a time,
 * lower-cases each character through Lower and turns each run of blanks that IsBlank recognises
 * into one space. The two key builders join folded fields with line breaks, which folding never
 * leaves inside a field.
 */
#include "journal/folding.h"

#include "common/utf8.h"

namespace journal {

namespace {

bool IsBlank(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\n' || c == U'\r' || c == U'\v' || c == U'\f' ||
           c == U'\u00A0' || c == U'\u1680' || (c >= U'\u2000' && c <= U'\u200A') ||
           c == U'\u2028' || c == U'\u2029' || c == U'\u202F' || c == U'\u205F' || c == U'\u3000';
}

char32_t Lower(char32_t c) {
    if (c >= U'A' && c <= U'Z')
        return c + 0x20;
    // Latin-1 capitals from U+00C0 to U+00DE sit 0x20 below their small letters. One code point
    // inside that range is left as it is.
    if (c >= U'\u00C0' && c <= U'\u00DE' && c != U'\u00D7')
        return c + 0x20;
    // This is checked before the U+0400 range, which holds Ё too, so Ё folds to е and not to ё.
    if (c == U'Ё' || c == U'ё')
        return U'е';
    if (c >= U'А' && c <= U'Я')
        return c + 0x20;
    if (c >= U'\u0400' && c <= U'\u040F') // Ѐ … Џ: Ukrainian, Belarusian, Serbian capitals
        return c + 0x50;
    return c;
}

} // namespace

std::string FoldForSearch(std::string_view text) {
    std::string folded;
    folded.reserve(text.size());
    bool pendingBlank = false;
    for (std::size_t at = 0; at < text.size();) {
        const common::Utf8Step step = common::DecodeAt(text, at);
        if (step.character && IsBlank(*step.character)) {
            // A blank only marks that a space is owed. At the start nothing is owed, and a space
            // still owed at the end is never written, so "  ул.\t Ленина " folds to "ул. ленина".
            pendingBlank = !folded.empty();
        } else {
            if (pendingBlank)
                folded += ' ';
            pendingBlank = false;
            if (step.character)
                common::AppendUtf8(folded, Lower(*step.character));
            else
                folded += text[at];
        }
        at += step.length;
    }
    return folded;
}

std::string FoldedKey(std::string_view locality, std::string_view address) {
    return FoldForSearch(locality) + '\n' + FoldForSearch(address);
}

std::string FoldedSearchText(std::string_view locality, std::string_view address,
                             std::string_view objectName) {
    return FoldedKey(locality, address) + '\n' + FoldForSearch(objectName);
}

} // namespace journal
