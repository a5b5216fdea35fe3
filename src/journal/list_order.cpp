#include "journal/list_order.h"

#include <algorithm>

namespace journal {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

std::string NaturalKey(std::string_view folded) {
    std::string key;
    key.reserve(folded.size() + 8);
    for (std::size_t i = 0; i < folded.size();) {
        if (!IsDigit(folded[i])) {
            key += folded[i++];
            continue;
        }
        std::size_t end = i;
        while (end < folded.size() && IsDigit(folded[end]))
            ++end;
        std::size_t start = i;
        while (start + 1 < end && folded[start] == '0')
            ++start;
        // "0" stands where a digit would against any other character; the length then puts
        // shorter numbers first (numbers of 255 digits and more compare as that long).
        key += '0';
        key += static_cast<char>(std::min<std::size_t>(end - start, 255));
        key.append(folded.substr(start, end - start));
        i = end;
    }
    return key;
}

} // namespace journal
