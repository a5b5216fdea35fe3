#pragma once

#include "common/general_data.h"
#include "inspection/navigation.h"
#include "requirement/building_state.h"
#include "requirement/requirement.h"
#include "results/results_grid.h"

#include <optional>
#include <string>

// Everything the inspector entered, as one value: what an inspection file keeps and what
// opening it brings back to the window, hidden inputs and removed grid rows included.
namespace inspection {

struct Inspection {
    // Which inspection this is, the same across saves and reports; a new one with "Новая
    // проверка" (and with the repetition of an earlier inspection).
    std::string id;
    WizardStep step = WizardStep::GeneralData; // the step shown
    common::GeneralData general;
    std::optional<int> equipmentSelected; // the item of Oborud, none when typed
    requirement::BuildingState building;
    // The figures of the last CalcRequirement: the grid was prepared for them, the required
    // flow above it is theirs and its compliance marks are judged against them.
    requirement::Requirement requirement;
    results::ResultsGrid grid;
    std::string nozzle = "13";  // the nozzle diameter's text (Dnas)
    bool autoFlow = true;       // CheckBox8
    bool autoCompliance = true; // CheckBox7
    std::string conclusion;     // Memo1, lines separated by "\n"
    // The conclusion as last composed: the memo is edited where it differs from it.
    std::string conclusionBasis;
    friend bool operator==(const Inspection&, const Inspection&) = default;
};

// What the window holds at start (and after "Новая проверка"), dated the given day, with a
// new id.
Inspection NewInspection(common::Date today);

// "Повторить проверку": a new inspection of the same building, dated today, filled from an
// earlier one: step 1's fields, the building's parameters, the nozzle diameter and every grid
// row's "№ ПК" and location, which count as the user's (they are never renumbered). Pressures and
// flows are empty, defects "Нет", both "Авто" on, the conclusion empty; it starts on step 1.
Inspection RepeatOf(const Inspection& earlier, common::Date today);

// 32 hexadecimal digits from the system's randomness: no two inspections share one.
std::string NewInspectionId();

// The same entries, wherever the wizard stands: what decides whether there is anything
// unsaved. Moving between steps enters nothing.
bool SameEntries(const Inspection& a, const Inspection& b);

// The shortest text that reads back as the same number ("2.5", "30"), as files and messages
// write numbers.
std::string ShortestText(double value);

// Whether the flow is one the rules give a jet: 1.5, 2.5 or 5 l/s.
bool IsJetFlow(double flow);

// The bounds a value must keep to be shown in the window.
inline constexpr int MaxDataRows = results::MaxDataRows;
inline constexpr common::Date EarliestDate{14, 9, 1752};
inline constexpr common::Date LatestDate{31, 12, 9999};

// What makes the value one the window cannot show, in Russian ("число струй 9 вне пределов
// 0–8"); none when it can be shown.
std::optional<std::string> ProblemOf(const Inspection& inspection);

} // namespace inspection
