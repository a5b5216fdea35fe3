#include "requirement/building_inputs.h"


namespace requirement {

using requirement::BuildingType;

ParamPanels VisibleParamPanels(BuildingType type, std::optional<requirement::Degree> degree) {
    using requirement::Degree;
    const bool zhiloe = type == BuildingType::Zhiloe;
    const bool proisv = type == BuildingType::Proisv;
    const bool administr = type == BuildingType::Administr;
    const bool publicBuilding = type == BuildingType::Uprava || type == BuildingType::Obshaga;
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

} // namespace requirement
