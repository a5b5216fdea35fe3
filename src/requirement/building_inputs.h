#pragma once

#include "requirement/building_state.h"
#include "requirement/requirement.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What step 2 shows and offers: the sub-panels that matter for a building, the degree and
// category lists, the inputs refused and why; and step 1's equipment item.
namespace requirement {

// The dependent sub-panels of step 2, in the order they are stacked and updated.
struct ParamPanels {
    bool PanelStepen = false;
    bool PanelEtazh = false;
    bool PanelV = false;
    bool PanelH = false;
    bool PanelLkor = false;
    bool PanelRukav = false;
    bool PanelZal = false;
    bool PanelStal = false;
    bool PanelGorMat = false;
    friend bool operator==(const ParamPanels&, const ParamPanels&) = default;
};

// PanelStal and PanelGorMat follow the degree list alone, whatever the type.
ParamPanels VisibleParamPanels(requirement::BuildingType type,
                               std::optional<requirement::Degree> degree);

inline constexpr std::array<std::string_view, requirement::DegreeCount> DegreeItems = {
    "I", "II", "III", "IIIа", "IIIб", "IV", "IVа", "V"};
inline constexpr std::array<std::string_view, 3> CategoriesFirstGroup = {"А", "Б", "В"};
inline constexpr std::array<std::string_view, 3> CategoriesSecondGroup = {"В", "Г", "Д"};

// The category items after the degree changed; none when no degree is selected, so the
// list stays as it was.
std::optional<std::array<std::string_view, 3>>
CategoryItemsForDegree(std::optional<requirement::Degree> degree);

inline constexpr std::string_view OborudItem = "Ствол-водомер с манометром HPS";

// What the building-code rules cannot take among the inputs the chosen type reads: a number
// of floors missing, not a number, below 1 or above 25; a volume missing, not a number or
// negative; no fire-resistance degree for a production building; a category that is not in
// the list. A sentence each, in Russian, for the refusal to say under "Введите параметры
// здания!"; none when the rules can run (and when no type is chosen: the rules read nothing).
std::vector<std::string> RefusedInputs(const BuildingState& state, char separator);

// Why forward from step 2 is refused: the refused inputs, or, with none, that no type is chosen.
std::vector<std::string> RefusalReasons(const BuildingState& state, char separator);

// What the rules read, from the inputs as they stand: the numbers the texts hold. Meant for a
// state whose RefusedInputs are none.
BuildingParameters ParametersOf(const BuildingState& state, char separator);

} // namespace requirement
