/*
 * Maps the step-2 building parameters to a jet count and a jet flow. CalcRequirement picks one
 * helper by building type. Each helper starts from a base count and flow, then adds one jet for
 * each switch that applies. For public and industrial buildings over 50 m, HighBuilding alone
 * decides. An industrial building also needs a selected degree, whose group chooses between a
 * rounded-volume scale and a category rule.
 */
#include "requirement/requirement.h"

#include <cmath>

namespace requirement {
namespace {

// Jet flows in l/s, the unit Requirement::JetFlow holds.
constexpr double FlowLow = 1.5;
constexpr double FlowNormal = 2.5;
constexpr double FlowHigh = 5.0;

// Above 50 m the height rule replaces everything the type's own rules gave.
Requirement HighBuilding(double volume) {
    // Compared on the volume as entered, not rounded: 49999.9 gives 4 jets, 50000 gives 8.
    return {volume < 50000 ? 4 : 8, FlowHigh};
}

Requirement Residential(const BuildingParameters& p) {
    // Floors is a double, so 15.5 floors still gives 1 jet; over50m plays no part for this type.
    Requirement r{p.floors >= 16 ? 2 : 1, FlowNormal};
    if (p.longCorridor)
        ++r.JetCount;
    if (p.crowdedHall)
        ++r.JetCount;
    // Lowers the flow only; the count from the lines above stands.
    if (p.equipment38mm)
        r.JetFlow = FlowLow;
    return r;
}

Requirement Public(const BuildingParameters& p) {
    if (p.over50m)
        return HighBuilding(p.volume);
    Requirement r{p.floors >= 10 ? 2 : 1, FlowNormal};
    // Example: 12 floors and 30000 m³ with a crowded hall give 2 + 1 + 1 = 4 jets.
    if (p.volume >= 25000)
        ++r.JetCount;
    if (p.crowdedHall)
        ++r.JetCount;
    return r;
}

Requirement Administrative(const BuildingParameters& p) {
    Requirement r{p.volume >= 25000 ? 2 : 1, FlowNormal};
    if (p.crowdedHall)
        ++r.JetCount;
    return r;
}

// Degree group 1 goes by the rounded volume. A negative volume counts as the smallest range
// and any volume above 400000, however large, as the largest: the comparisons stay on the
// double, so nothing wraps or fails to convert.
Requirement ByRoundedVolume(double volume) {
    const double rounded = RoundHalfEven(volume);
    if (rounded <= 5000)
        return {2, FlowNormal};
    if (rounded <= 200000)
        return {2, FlowHigh};
    if (rounded <= 400000)
        return {3, FlowHigh};
    return {4, FlowHigh};
}

std::optional<Requirement> Industrial(const BuildingParameters& p) {
    Requirement r;
    switch (GroupOfDegree(p.degree)) {
    case DegreeGroup::None:
        return std::nullopt;
    case DegreeGroup::First:
        r = ByRoundedVolume(p.volume);
        break;
    case DegreeGroup::Second:
        // The category must equal the constant byte for byte, so a lowercase letter or surrounding
        // blanks give the normal flow; the volume here is not rounded.
        r = {2, p.category == CategoryV && p.volume >= 5000 ? FlowHigh : FlowNormal};
        break;
    }
    if (p.crowdedHall)
        ++r.JetCount;
    // Applied last, so it also discards the jet the crowded hall added.
    if (p.over50m)
        r = HighBuilding(p.volume);
    return r;
}

} // namespace

std::optional<Degree> DegreeAt(int position) {
    if (position < 0 || position >= DegreeCount)
        return std::nullopt;
    return static_cast<Degree>(position);
}

DegreeGroup GroupOfDegree(std::optional<Degree> degree) {
    if (!degree)
        return DegreeGroup::None;
    return degree == Degree::I || degree == Degree::II || degree == Degree::IIIa
               ? DegreeGroup::First
               : DegreeGroup::Second;
}

double RoundHalfEven(double volume) {
    if (!std::isfinite(volume))
        return volume;
    const double down = std::floor(volume);
    const double fraction = volume - down;
    // Examples: 2.5 stays 2 because its floor is even, 3.5 becomes 4, and -2.5 becomes -2 because
    // fmod(-3, 2) is -1.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(down, 2.0) != 0.0))
        return down + 1;
    return down;
}

Requirement CalcRequirement(const BuildingParameters& parameters, Requirement previous) {
    switch (parameters.type) {
    case BuildingType::None:
        return previous;
    case BuildingType::Zhiloe:
        return Residential(parameters);
    case BuildingType::Uprava:
    case BuildingType::Obshaga:
        return Public(parameters);
    case BuildingType::Administr:
        return Administrative(parameters);
    case BuildingType::Proisv:
        // A missing degree gives {0, 0.0}, not the previous figures as BuildingType::None does.
        return Industrial(parameters).value_or(Requirement{0, 0.0});
    }
    return previous;
}

} // namespace requirement
