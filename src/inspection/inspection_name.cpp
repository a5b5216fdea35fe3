/*
 * Builds the name a question uses for an inspection. It prefers the file's base name, without its
 * folder and without a ".naporis" in any letter case. Failing that, it uses the first non-empty of
 * the address, object name and locality, followed by the date, or the date alone. Each text goes
 * through OneLine, which turns control characters and line separators into spaces, drops leading
 * and repeated blanks, and cuts the text with "…".
 */
#include "inspection/inspection_name.h"

#include "common/calendar_date.h"
#include "common/utf8.h"

#include <algorithm>
#include <cctype>

namespace inspection {

namespace {

// Characters of a name in a message, the longest part before "…".
constexpr std::size_t LongestPart = 80;

// One line of valid UTF-8 without blanks at its ends, cut to LongestPart characters.
std::string OneLine(std::string_view text) {
    std::string line;
    std::size_t characters = 0;
    bool cut = false;
    for (std::size_t i = 0; i < text.size();) {
        const common::Utf8Step step = common::DecodeAt(text, i);
        i += step.length;
        // Bytes that do not decode become U+FFFD, so the result is valid UTF-8 whatever the input
        // holds.
        char32_t c = step.character.value_or(U'\uFFFD');
        if (c < 0x20 || c == 0x7f || c == 0x2028 || c == 0x2029)
            c = U' ';
        if (c == U' ' && (line.empty() || line.back() == ' '))
            continue; // blanks at the start and runs of blanks count once
        // The limit is checked before appending, so a text of exactly 80 characters is kept whole
        // and is not marked cut; only an 81st kept character ends the loop with "…".
        if (characters == LongestPart) {
            cut = true;
            break;
        }
        common::AppendUtf8(line, c);
        ++characters;
    }
    // A blank can still end the line when the text ends in one or is cut right after one; it goes
    // before "…" is added.
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
    if (cut)
        line += "…";
    return line;
}

bool EndsWithSuffix(std::string_view name, std::string_view suffix) {
    return name.size() >= suffix.size() &&
           std::equal(suffix.begin(), suffix.end(), name.end() - static_cast<long>(suffix.size()),
                      [](char a, char b) {
                          return std::tolower(static_cast<unsigned char>(a)) ==
                                 std::tolower(static_cast<unsigned char>(b));
                      });
}

} // namespace

std::string InspectionName(const Inspection& inspection, std::string_view file) {
    // With no separator, npos + 1 wraps to 0 and the whole text is the name; "C:\docs\Ленина
    // 5.naporis" gives "Ленина 5.naporis".
    std::string_view name = file.substr(std::min(file.size(), file.find_last_of("/\\") + 1));
    if (EndsWithSuffix(name, ".naporis"))
        name.remove_suffix(8);
    if (std::string shown = OneLine(name); !shown.empty())
        return shown;

    const std::string date = common::FormatDate(inspection.general.date);
    for (const std::string* place : {&inspection.general.address, &inspection.general.objectName,
                                     &inspection.general.locality}) {
        if (std::string shown = OneLine(*place); !shown.empty())
            return shown + ", " + date;
    }
    return date;
}

} // namespace inspection
