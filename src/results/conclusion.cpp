/*
 * Composes the inspection conclusion. Each data row's cock name goes into the compliant or the
 * non-compliant list, and only one list appears, between the fixed introduction and the address
 * part, followed by the matching ending. The blank trimming used for names recognises ASCII
 * whitespace and the UTF-8 no-break space. The edited and stale checks both compare texts with the
 * basis, the conclusion as last composed.
 */
#include "results/conclusion.h"

#include "common/utf8.h"

namespace results {

namespace {

constexpr std::string_view Introduction =
    "1. На момент проверки расход воды на внутреннее пожаротушение пожарных кранов, "
    "располагающихся в следующих местах:";
constexpr std::string_view AddressPart = "здания, расположенного по адресу: ";
constexpr std::string_view NotCompliantEnding =
    " НЕ СООТВЕТСТВУЕТ требованиям СНиП 2.04.01-85* \"Внутренний водопровод и канализация "
    "зданий\".";
constexpr std::string_view CompliantEnding =
    " СООТВЕТСТВУЕТ требованиям СНиП 2.04.01-85* \"Внутренний водопровод и канализация "
    "зданий\".";

} // namespace

std::string BlankLastChar(std::string list) {
    if (list.empty()) {
        return list;
    }
    // The last character, not its last byte: a Cyrillic letter is two bytes in UTF-8.
    list.resize(common::LastCharacterStart(list));
    // Lists are built with a trailing comma, so the comma becomes the space before the address
    // part: " ПК № 1, ПК № 2," ends "ПК № 2 ".
    list.push_back(' ');
    return list;
}

bool IsBlank(std::string_view text) {
    return TrimBlanks(text).empty();
}

std::string_view TrimBlanks(std::string_view text) {
    // A blank's length in bytes at the start (or the end) of the text; 0 for none.
    constexpr std::string_view AsciiBlanks = " \t\r\n\v\f";
    constexpr std::string_view NoBreakSpace = "\xC2\xA0";
    auto blank = [&](std::string_view t, bool atEnd) -> std::size_t {
        if (t.empty())
            return 0;
        if (AsciiBlanks.find(atEnd ? t.back() : t.front()) != std::string_view::npos)
            return 1;
        // Checked only when no ASCII blank matched; a no-break space takes two bytes.
        const bool noBreak = atEnd ? t.ends_with(NoBreakSpace) : t.starts_with(NoBreakSpace);
        return noBreak ? NoBreakSpace.size() : 0;
    };
    while (const std::size_t n = blank(text, false))
        text.remove_prefix(n);
    while (const std::size_t n = blank(text, true))
        text.remove_suffix(n);
    return text;
}

std::string CockName(const ResultsGrid& grid, int row) {
    const std::string& location = grid.Cell(ColLocation, row);
    if (!IsBlank(location))
        return location;
    const std::string_view number = TrimBlanks(grid.Cell(ColCock, row));
    if (!number.empty())
        return "ПК № " + std::string(number);
    return "ПК в строке " + std::to_string(row);
}

std::string BuildConclusion(const ResultsGrid& grid, std::string_view address) {
    std::string compliant;
    std::string notCompliant;
    for (int row = 1; row < grid.RowCount(); ++row) {
        // Anything but exactly Yes, an empty cell included, puts the row in the failing list.
        std::string& list = grid.Cell(ColCompliance, row) == Yes ? compliant : notCompliant;
        list += ' ';
        list += CockName(grid, row);
        list += ',';
    }
    compliant = BlankLastChar(std::move(compliant));
    notCompliant = BlankLastChar(std::move(notCompliant));

    // One row short of "Да" decides: only the failing cocks are named.
    const bool meets = notCompliant.empty();
    // With no data rows both lists are empty, so the conclusion reads as compliant and names no
    // cock.
    std::string text(Introduction);
    text += meets ? compliant : notCompliant;
    text += AddressPart;
    text += address;
    text += meets ? CompliantEnding : NotCompliantEnding;
    return text;
}

bool ConclusionEdited(std::string_view memo, std::string_view basis) {
    // Byte-exact: a single added trailing space already makes the memo edited.
    return memo != basis;
}

bool ConclusionStale(const ResultsGrid& grid, std::string_view address, std::string_view basis) {
    return BuildConclusion(grid, address) != basis;
}

} // namespace results
