/*
 * Validates, converts and formats the text of numeric inputs under NumericRules. AcceptsCharacter
 * filters single keystrokes, ExamineText decides whether a whole text is a number, Bound clamps a
 * value to the optional limits, and FormatValue prints two decimals or none. Step combines
 * bounding and formatting for stepping up or down. The locale's separator is swapped with '.'
 * because from_chars and to_chars work only with '.'.
 */
#include "requirement/numeric_input.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace requirement {
namespace {

bool IsDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}

// Converts a text that passed the number test. Out of the range of a double: a whole number
// is bounded anyway, a decimal is then no number at all.
std::optional<double> Convert(const NumericRules& rules, std::string_view text, char separator) {
    std::string plain(text);
    // For example, "3,5" with ',' as the separator becomes "3.5".
    std::replace(plain.begin(), plain.end(), separator, '.');
    double value = 0;
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (error == std::errc::result_out_of_range) {
        // True when the first nonzero digit comes after the dot, so an underflowing "0.000…01"
        // reads as 0. With no dot, find gives npos and the test is false.
        const bool tiny = plain.find_first_of("123456789") > plain.find('.');
        if (tiny)
            return 0.0;
        if (rules.decimal)
            return std::nullopt;
        // An overflowing whole number becomes an infinity, which Bound later clamps to the limit.
        return plain.front() == '-' ? -std::numeric_limits<double>::infinity()
                                    : std::numeric_limits<double>::infinity();
    }
    // The whole text must be consumed, or it is no number.
    if (error != std::errc() || end != plain.data() + plain.size())
        return std::nullopt;
    return value;
}

} // namespace

bool AcceptsCharacter(const NumericRules& rules, std::string_view kept, char32_t character,
                      char separator) {
    if (IsDigit(character))
        return true;
    // Only the count of minus signs is checked here; ExamineText rejects a minus sign anywhere but
    // first.
    if (character == U'-')
        return kept.find('-') == std::string_view::npos;
    // The cast keeps a separator above 127 from turning negative before it is compared with a
    // char32_t.
    if (rules.decimal && character == static_cast<unsigned char>(separator))
        return kept.find(separator) == std::string_view::npos;
    return false;
}

double Bound(const NumericRules& rules, double value) {
    if (rules.minimum && value < *rules.minimum)
        value = *rules.minimum;
    if (rules.maximum && value > *rules.maximum)
        value = *rules.maximum;
    return value;
}

std::optional<double> ExamineText(const NumericRules& rules, std::string_view text,
                                  char separator) {
    if (text.empty() || text == "-")
        return {};
    std::size_t separators = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '-') {
            if (i != 0)
                return {};
        } else if (rules.decimal && c == separator) {
            // Rejects a leading separator such as ",5", and a second separator such as "1,2,3".
            if (i == 0 || ++separators > 1)
                return {};
        } else if (!IsDigit(static_cast<unsigned char>(c))) {
            return {};
        }
    }
    return Convert(rules, text, separator);
}

std::string FormatValue(const NumericRules& rules, double value, char separator) {
    std::array<char, 400> buffer{};
    const auto [end, error] = rules.decimal
                                  ? std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                                  value, std::chars_format::fixed, 2)
                                  : std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                                  std::trunc(value), std::chars_format::fixed, 0);
    if (error != std::errc())
        return {};
    std::string text(buffer.data(), end);
    std::replace(text.begin(), text.end(), '.', separator);
    return text;
}

Stepped Step(const NumericRules& rules, double value, int steps, char separator) {
    // The step is clamped before formatting; for example, 25 plus one step of 1 with a maximum of
    // 25 stays 25.
    const double stepped = Bound(rules, value + steps * rules.step);
    return {stepped, FormatValue(rules, stepped, separator)};
}

} // namespace requirement
