/*
 * Derives step 2's view and validation from a BuildingState: which sub-panels show for a type and
 * degree, which category list a degree calls for, which inputs the building-code rules would
 * refuse, and the parameters those rules read. RefusedInputs checks only the inputs that InputsOf
 * says the chosen type reads, so bad text in a hidden input never blocks the inspector.
 * RefusalReasons adds the missing-type sentence only when nothing else was refused. ParametersOf
 * parses the same texts under the same rules.
 */
#include "requirement/building_inputs.h"

#include "common/utf8.h"
#include "requirement/numeric_input.h"

#include <algorithm>

namespace requirement {

using requirement::BuildingType;

ParamPanels VisibleParamPanels(BuildingType type, std::optional<requirement::Degree> degree) {
    using requirement::Degree;
    // For example, Proisv shows Stepen, V, H and Zal, while Zhiloe shows Etazh, Lkor, Rukav and
    // Zal; None hides all nine.
    const bool zhiloe = type == BuildingType::Zhiloe;
    const bool proisv = type == BuildingType::Proisv;
    const bool administr = type == BuildingType::Administr;
    const bool publicBuilding = type == BuildingType::Uprava || type == BuildingType::Obshaga;
    // Comparing an empty optional with a degree gives false, so when no degree is selected both
    // steel panels are hidden.
    const bool stal = degree == Degree::IIIa || degree == Degree::IVa;
    return {
        .PanelStepen = proisv,
        .PanelEtazh = zhiloe || publicBuilding || administr,
        .PanelV = publicBuilding || administr || proisv,
        .PanelH = publicBuilding || proisv,
        .PanelLkor = zhiloe,
        .PanelRukav = zhiloe,
        .PanelZal = type != BuildingType::None,
        .PanelStal = stal,
        .PanelGorMat = degree == Degree::IVa,
    };
}

std::optional<std::array<std::string_view, 3>>
CategoryItemsForDegree(std::optional<requirement::Degree> degree) {
    switch (requirement::GroupOfDegree(degree)) {
    case requirement::DegreeGroup::First:
        return CategoriesFirstGroup;
    case requirement::DegreeGroup::Second:
        return CategoriesSecondGroup;
    case requirement::DegreeGroup::None:
        break;
    }
    return std::nullopt;
}

namespace {

// The text as the user typed it, not too long to be read in a message.
std::string Shown(const std::string& text) {
    return common::Shortened(text, 20);
}

// Which of the three validated inputs a building type feeds to the rules.
struct ReadInputs {
    bool floors = false;
    bool volume = false;
    bool degree = false;
};

// For example, Administr reads only the volume. None reads nothing, which is why RefusedInputs
// returns nothing when no type is chosen.
ReadInputs InputsOf(BuildingType type) {
    switch (type) {
    case BuildingType::Zhiloe:
        return {.floors = true};
    case BuildingType::Uprava:
    case BuildingType::Obshaga:
        return {.floors = true, .volume = true};
    case BuildingType::Administr:
        return {.volume = true};
    case BuildingType::Proisv:
        return {.volume = true, .degree = true};
    case BuildingType::None:
        break;
    }
    return {};
}

} // namespace

std::vector<std::string> RefusedInputs(const BuildingState& state, char separator) {
    std::vector<std::string> refused;
    const ReadInputs reads = InputsOf(state.type);
    if (reads.floors) {
        const std::string& text = state.floors.text;
        const std::optional<double> floors = ExamineText(FloorsRules, text, separator);
        // Empty text is tested before the parse because ExamineText also gives no value for it,
        // and empty text gets its own sentence. A lone "-" reads as "не число".
        if (text.empty())
            refused.push_back("Не указано число этажей.");
        else if (!floors)
            refused.push_back("Число этажей «" + Shown(text) + "» не число.");
        else if (*floors < *FloorsRules.minimum)
            refused.push_back("Число этажей " + Shown(text) + " меньше 1.");
        else if (*floors > *FloorsRules.maximum)
            refused.push_back("Число этажей " + Shown(text) + " больше 25.");
    }
    if (reads.volume) {
        const std::string& text = state.volume.text;
        const std::optional<double> volume = ExamineText(VolumeRules, text, separator);
        if (text.empty())
            refused.push_back("Не указан объём здания.");
        else if (!volume)
            refused.push_back("Объём здания «" + Shown(text) + "» не число.");
        else if (*volume < 0)
            refused.push_back("Объём здания " + Shown(text) + " меньше нуля.");
    }
    if (reads.degree) {
        // Only a selected item counts as a degree: text typed without selecting an item is treated
        // as no degree.
        const std::optional<Degree> degree =
            state.degree.selected ? DegreeAt(*state.degree.selected) : std::nullopt;
        if (!degree) {
            refused.push_back("Не выбрана степень огнестойкости.");
        } else if (GroupOfDegree(degree) == DegreeGroup::Second) {
            // The second group reads the category: it must be one of the list's.
            const auto& items = CategoriesSecondGroup;
            // The comparison is exact, so a typed lowercase letter or a trailing space is refused.
            if (std::find(items.begin(), items.end(), state.category.text) == items.end())
                refused.push_back("Категории «" + state.category.text +
                                  "» нет в списке (В, Г, Д).");
        }
    }
    return refused;
}

std::vector<std::string> RefusalReasons(const BuildingState& state, char separator) {
    std::vector<std::string> reasons = RefusedInputs(state, separator);
    // No type means no inputs are read and nothing is refused, so this sentence is then always the
    // only reason.
    if (reasons.empty() && state.type == BuildingType::None)
        reasons.push_back("Не выбран тип здания.");
    return reasons;
}

BuildingParameters ParametersOf(const BuildingState& state, char separator) {
    BuildingParameters p;
    p.type = state.type;
    // Text that is no number falls back to the stored value; for example, "abc" with a stored 5
    // gives 5. The parse does not clamp, so "30" floors stays 30, which is why callers check
    // RefusedInputs first.
    p.floors = ExamineText(FloorsRules, state.floors.text, separator).value_or(state.floors.value);
    p.volume = ExamineText(VolumeRules, state.volume.text, separator).value_or(state.volume.value);
    p.longCorridor = state.longCorridor;
    p.crowdedHall = state.crowdedHall;
    p.equipment38mm = state.equipment38mm;
    p.over50m = state.over50m;
    p.degree = state.degree.selected ? DegreeAt(*state.degree.selected) : std::nullopt;
    p.category = state.category.text;
    return p;
}

} // namespace requirement
