#pragma once

#include "results/results_grid.h"

#include <string>
#include <string_view>

// The conclusion of the inspection, composed from the grid and the address.
namespace results {

// Replaces the last character with a space; an empty text stays empty.
std::string BlankLastChar(std::string list);

// Whether the text is empty or holds nothing but blanks (spaces, tabs, line breaks, no-break
// spaces).
bool IsBlank(std::string_view text);
// The text without the blanks at either end.
std::string_view TrimBlanks(std::string_view text);

// How the conclusion names the fire cock of a data row: its location; for a blank location its
// "№ ПК" ("ПК № 3"); when that is blank too, its row ("ПК в строке 3").
std::string CockName(const ResultsGrid& grid, int row);

std::string BuildConclusion(const ResultsGrid& grid, std::string_view address);

// The memo is edited when its text differs from the basis, the conclusion as last composed.
bool ConclusionEdited(std::string_view memo, std::string_view basis);
// The basis is stale when composing now, from the grid and the address as they stand, would
// give another text.
bool ConclusionStale(const ResultsGrid& grid, std::string_view address, std::string_view basis);

} // namespace results
