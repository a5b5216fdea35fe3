#pragma once

#include "requirement/requirement.h"

#include <optional>
#include <string>

// Step 2 as the inspector left it: every input, hidden ones too, as typed or chosen.
namespace requirement {

// An editable list: its text and the item selected, none when the text was typed.
struct ListState {
    std::string text;
    std::optional<int> selected;
    friend bool operator==(const ListState&, const ListState&) = default;
};

// A numeric input: the text as it stands, which need not be a number, and the last value.
struct NumberState {
    std::string text;
    double value = 0;
    friend bool operator==(const NumberState&, const NumberState&) = default;
};

// Which three categories the list holds: it is refilled only when a degree is selected.
enum class CategoryList { First, Second };

// Step 2.
struct BuildingState {
    requirement::BuildingType type = requirement::BuildingType::None;
    NumberState floors{"1", 1};         // NumEtazh
    NumberState volume{"0", 0};         // V
    bool over50m = false;               // H50
    bool longCorridor = false;          // DlCor
    bool equipment38mm = false;         // Oborud38
    bool crowdedHall = false;           // ZalLudOtd
    bool steelFrame = false;            // CheckBox6: unprotected steel frame, informational
    bool combustibleInsulation = false; // CheckBox4: combustible insulation, informational
    ListState degree{"I", 0};           // stepogn
    ListState category{"А", {}};        // rategoriya
    CategoryList categories = CategoryList::First;
    friend bool operator==(const BuildingState&, const BuildingState&) = default;
};

} // namespace requirement
