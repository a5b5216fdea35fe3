/*
 * Decodes one UTF-8 character at a time with strict checks, encodes a code point back to bytes,
 * and finds character boundaries by skipping continuation bytes. DecodeAt reports each malformed
 * sequence as a single byte with no character, so a caller stepping by its length always moves
 * forward and decides itself what that byte becomes. Shortened and LastCharacterStart never
 * decode: they only step back over bytes of the form 10xxxxxx.
 */
#include "common/utf8.h"

#include <cstdint>

namespace common {
namespace {

// A continuation byte has 10 as its top two bits, so masking with 0xC0 leaves 0x80: 0xA0 & 0xC0 is
// 0x80, while the lead byte 0xD0 gives 0xC0.
bool IsContinuation(std::uint8_t byte) {
    return (byte & 0xC0) == 0x80;
}

} // namespace

Utf8Step DecodeAt(std::string_view text, std::size_t position) {
    const auto lead = static_cast<std::uint8_t>(text[position]);
    std::size_t length = 0;
    char32_t c = 0;
    char32_t least = 0;
    if (lead < 0x80) {
        return {lead, 1};
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        c = lead & 0x1F;
        least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        c = lead & 0x0F;
        least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        c = lead & 0x07;
        least = 0x10000;
    } else {
        return {std::nullopt, 1};
    }
    // A sequence cut short by the end reports one byte, so the next call reads the following byte
    // and never past the text.
    if (position + length > text.size())
        return {std::nullopt, 1};
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<std::uint8_t>(text[position + k]);
        if (!IsContinuation(next))
            return {std::nullopt, 1};
        // Each continuation adds six bits: for Д the bytes D0 94 give (0x10 << 6) | 0x14 = 0x414.
        c = (c << 6) | (next & 0x3F);
    }
    // least turns away overlong forms: E0 80 80 decodes to 0 although three bytes only start at
    // 0x800.
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return {std::nullopt, 1};
    return {c, length};
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // U+2026 (…) is below 0x10000, so it takes three bytes: E2, then 0x80 | 0x00, then 0x80 |
        // 0x26, that is E2 80 A6.
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string Shortened(std::string_view text, std::size_t longest) {
    if (text.size() <= longest)
        return std::string(text);
    // text[cut] is the first byte dropped; stepping back over continuation bytes moves the cut to
    // the start of that character. With longest 3 and "аб" (D0 B0 D0 B1), text[3] is B1, so cut
    // becomes 2 and "а…" is returned; the ellipsis adds three bytes beyond the kept ones.
    std::size_t cut = longest;
    while (cut > 0 && IsContinuation(static_cast<std::uint8_t>(text[cut])))
        --cut;
    return std::string(text.substr(0, cut)) + "…";
}

std::size_t LastCharacterStart(std::string_view text) {
    if (text.empty())
        return 0;
    std::size_t start = text.size() - 1;
    while (start > 0 && IsContinuation(static_cast<std::uint8_t>(text[start])))
        --start;
    return start;
}

} // namespace common
