/*
 * Tests the step 2 building rules: which parameter panels a building type and degree show, which
 * category list a degree selects, case-folded prefix completion over the lists, and which typed
 * inputs the rules refuse and why. Most tables are gtest parameterized suites named by their case
 * names. Each case builds its inputs directly and compares the whole returned value. The PrintTo
 * overloads make a failing case print as its name or its flags, not as raw bytes.
 */
#include "common/text_fold.h"
#include "requirement/building_inputs.h"

#include <gtest/gtest.h>
#include <ostream>

namespace requirement {

// Defined in the requirement namespace so gtest finds it by argument-dependent lookup when an
// EXPECT_EQ on two ParamPanels fails; it prints every flag, so the differing panel can be read off
// the message.
void PrintTo(const ParamPanels& p, std::ostream* os) {
    *os << "Stepen " << p.PanelStepen << " Etazh " << p.PanelEtazh << " V " << p.PanelV << " H "
        << p.PanelH << " Lkor " << p.PanelLkor << " Rukav " << p.PanelRukav << " Zal " << p.PanelZal
        << " Stal " << p.PanelStal << " GorMat " << p.PanelGorMat;
}

namespace {

using requirement::BuildingType;

// One row of the visibility table: a type and an optional degree go in, and the expected panel
// flags come out; designated initializers leave every unnamed flag false, so {} expects no panel
// at all.
struct VisibilityCase {
    const char* name;
    BuildingType type;
    std::optional<requirement::Degree> degree;
    ParamPanels visible;
    friend void PrintTo(const VisibilityCase& c, std::ostream* os) { *os << c.name; }
};

class VisibilityTest : public ::testing::TestWithParam<VisibilityCase> {};

TEST_P(VisibilityTest, ShowsThePanelsThatMatter) {
    // Compares the whole flag set at once, so a panel shown by mistake fails as surely as one
    // hidden by mistake.
    EXPECT_EQ(VisibleParamPanels(GetParam().type, GetParam().degree), GetParam().visible);
}

using requirement::Degree;
// Short aliases keep each table row to a line or two; II and V are spelled out where they are
// used.
constexpr Degree I = Degree::I, III = Degree::III, IIIa = Degree::IIIa, IIIb = Degree::IIIb,
                 IV = Degree::IV, IVa = Degree::IVa;

// As the rows show, PanelStepen appears only for Proisv, while PanelStal follows IIIa and IVa
// under any type, even None, and PanelGorMat follows only IVa. Proisv with IV, IIIb or no degree
// shows neither extra panel.
INSTANTIATE_TEST_SUITE_P(
    Types, VisibilityTest,
    ::testing::Values(
        VisibilityCase{"NoneAtStart", BuildingType::None, I, {}},
        VisibilityCase{
            "Zhiloe",
            BuildingType::Zhiloe,
            I,
            {.PanelEtazh = true, .PanelLkor = true, .PanelRukav = true, .PanelZal = true}},
        VisibilityCase{"Uprava",
                       BuildingType::Uprava,
                       I,
                       {.PanelEtazh = true, .PanelV = true, .PanelH = true, .PanelZal = true}},
        VisibilityCase{"Obshaga",
                       BuildingType::Obshaga,
                       I,
                       {.PanelEtazh = true, .PanelV = true, .PanelH = true, .PanelZal = true}},
        VisibilityCase{"Administr",
                       BuildingType::Administr,
                       I,
                       {.PanelEtazh = true, .PanelV = true, .PanelZal = true}},
        VisibilityCase{"Proisv",
                       BuildingType::Proisv,
                       I,
                       {.PanelStepen = true, .PanelV = true, .PanelH = true, .PanelZal = true}},
        VisibilityCase{"ProisvIIIa",
                       BuildingType::Proisv,
                       IIIa,
                       {.PanelStepen = true,
                        .PanelV = true,
                        .PanelH = true,
                        .PanelZal = true,
                        .PanelStal = true}},
        VisibilityCase{"ProisvIVa",
                       BuildingType::Proisv,
                       IVa,
                       {.PanelStepen = true,
                        .PanelV = true,
                        .PanelH = true,
                        .PanelZal = true,
                        .PanelStal = true,
                        .PanelGorMat = true}},
        VisibilityCase{"ProisvIV",
                       BuildingType::Proisv,
                       IV,
                       {.PanelStepen = true, .PanelV = true, .PanelH = true, .PanelZal = true}},
        VisibilityCase{"ProisvIIIb",
                       BuildingType::Proisv,
                       IIIb,
                       {.PanelStepen = true, .PanelV = true, .PanelH = true, .PanelZal = true}},
        VisibilityCase{"ProisvNoDegree",
                       BuildingType::Proisv,
                       std::nullopt,
                       {.PanelStepen = true, .PanelV = true, .PanelH = true, .PanelZal = true}},
        // The degree list keeps its selection under every type.
        VisibilityCase{"ZhiloeAfterIVa",
                       BuildingType::Zhiloe,
                       IVa,
                       {.PanelEtazh = true,
                        .PanelLkor = true,
                        .PanelRukav = true,
                        .PanelZal = true,
                        .PanelStal = true,
                        .PanelGorMat = true}},
        VisibilityCase{"NoTypeIIIa", BuildingType::None, IIIa, {.PanelStal = true}}),
    [](const auto& info) { return std::string(info.param.name); });

// Degree in, expected category items out; an empty expected optional means the category list is
// left as it was.
struct CategoryCase {
    const char* name;
    std::optional<requirement::Degree> degree;
    std::optional<std::array<std::string_view, 3>> items;
    friend void PrintTo(const CategoryCase& c, std::ostream* os) { *os << c.name; }
};

class CategoryTest : public ::testing::TestWithParam<CategoryCase> {};

TEST_P(CategoryTest, RefillsByDegreeGroup) {
    // The optional arrays compare equal only when both are empty or all three items match in
    // order.
    EXPECT_EQ(CategoryItemsForDegree(GetParam().degree), GetParam().items);
}

// I, II and IIIa take the first group; III, IIIb, IV, IVa and V take the second; no degree changes
// nothing.
INSTANTIATE_TEST_SUITE_P(Degrees, CategoryTest,
                         ::testing::Values(CategoryCase{"I", I, CategoriesFirstGroup},
                                           CategoryCase{"II", Degree::II, CategoriesFirstGroup},
                                           CategoryCase{"III", III, CategoriesSecondGroup},
                                           CategoryCase{"IIIa", IIIa, CategoriesFirstGroup},
                                           CategoryCase{"IIIb", IIIb, CategoriesSecondGroup},
                                           CategoryCase{"IV", IV, CategoriesSecondGroup},
                                           CategoryCase{"IVa", IVa, CategoriesSecondGroup},
                                           CategoryCase{"V", Degree::V, CategoriesSecondGroup},
                                           CategoryCase{"NoneLeavesList", std::nullopt,
                                                        std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CategoryItems, SecondGroupBeginsWithCyrillicV) {
    // The first item of the second group is the category that raises the flow.
    EXPECT_EQ(CategoriesSecondGroup.front(), requirement::CategoryV);
}

// A list, a typed prefix, and the index of the first item that starts with it, or nothing when no
// item does.
struct CompletionCase {
    const char* name;
    std::vector<std::string> items;
    const char* prefix;
    std::optional<std::size_t> item;
    friend void PrintTo(const CompletionCase& c, std::ostream* os) { *os << c.name; }
};

class CompletionTest : public ::testing::TestWithParam<CompletionCase> {};

TEST_P(CompletionTest, FindsFirstItemWithPrefix) {
    EXPECT_EQ(common::CompleteItem(GetParam().items, GetParam().prefix), GetParam().item);
}

// Built from DegreeItems in its own order, so the indices in the cases are positions in that list:
// 0 is "I", 1 the first of several starting with "II", 7 the one matching "v".
const std::vector<std::string> Degrees(DegreeItems.begin(), DegreeItems.end());
const std::vector<std::string> Categories{"А", "Б", "В"};
// A list of one item, so the only possible match is index 0.
const std::vector<std::string> Equipment{std::string(OborudItem)};

// The rows fix the folding rules: Latin and Cyrillic case fold both ways, ё matches Ё, and a Latin
// letter never matches a Cyrillic one that looks the same. A prefix longer than every item matches
// nothing, and so does the broken UTF-8 prefix.
INSTANTIATE_TEST_SUITE_P(
    Lists, CompletionTest,
    ::testing::Values(CompletionCase{"LatinUpper", Degrees, "I", 0},
                      CompletionCase{"LatinLower", Degrees, "i", 0},
                      CompletionCase{"FirstOfSeveral", Degrees, "II", 1},
                      CompletionCase{"ThreeLetters", Degrees, "III", 2},
                      CompletionCase{"CyrillicSuffix", Degrees, "IIIа", 3},
                      CompletionCase{"CyrillicSuffixUpper", Degrees, "IIIБ", 4},
                      CompletionCase{"FourthDegree", Degrees, "iv", 5},
                      CompletionCase{"V", Degrees, "v", 7},
                      CompletionCase{"LatinAIsNotCyrillic", Degrees, "IIIa", std::nullopt},
                      CompletionCase{"NothingStartsWithX", Degrees, "X", std::nullopt},
                      CompletionCase{"CyrillicLower", Categories, "в", 2},
                      CompletionCase{"CyrillicUpper", Categories, "Б", 1},
                      CompletionCase{"LatinBIsNoCategory", Categories, "B", std::nullopt},
                      CompletionCase{"LongerThanItem", Categories, "АА", std::nullopt},
                      CompletionCase{"EquipmentLower", Equipment, "ствол-в", 0},
                      CompletionCase{"EquipmentMixed", Equipment, "СТВОЛ-ВОДОМЕР С МАНОМЕТРОМ hps",
                                     0},
                      CompletionCase{"EquipmentOther", Equipment, "Ствол-к", std::nullopt},
                      CompletionCase{"YoFolds", std::vector<std::string>{"ёлка"}, "Ё", 0},
                      CompletionCase{"BrokenUtf8NoMatch", Categories, "\xD0", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// Step 2 as the inspector left it, for the refusal's table.
struct RefusalCase {
    // The case name, which also names the generated test.
    const char* name;
    BuildingType type;
    // Floors and volume are kept as raw text, so empty, a bare sign or a huge number can be fed
    // in.
    const char* floors;
    const char* volume;
    std::optional<int> degree; // selected item of the degree list
    // The category is also raw text, checked against the list only when the degree's group reads
    // it.
    const char* category;
    // The refusal lines in the order the rules give them, for example floors before volume.
    std::vector<std::string> refused;
    friend void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }
};

class Refusal : public ::testing::TestWithParam<RefusalCase> {};

// The inputs the chosen type reads, and only those, are judged as typed: nothing is bounded or
// taken from an earlier value.
TEST_P(Refusal, NamesEveryInputTheRulesCannotTake) {
    // The state is rebuilt for each case, so no case sees another's inputs.
    const RefusalCase& c = GetParam();
    BuildingState state;
    state.type = c.type;
    // The second member holds a number the field had before. The cases expect it ignored: empty
    // floors text is refused although 17 sits beside it.
    state.floors = {c.floors, 17};
    state.volume = {c.volume, 25000};
    // The degree is given only as the selected index of its list; its text stays empty.
    state.degree = {"", c.degree};
    state.category = {c.category, std::nullopt};
    // Comma is the decimal separator here, so "," alone is read as a separator with no digits and
    // refused as not a number.
    EXPECT_EQ(RefusedInputs(state, ','), c.refused);
}

using T = BuildingType;
// Zhiloe floors must lie in 1..25, so 0 and -5 are below and 30 is above, and a huge number is
// shortened with an ellipsis. Administr reads no floors, so 30 passes. Proisv needs a degree.
// Index 0 ("I") falls in the first group and reads no category, while indices 2 and 7 fall in the
// second, where only В, Г and Д are accepted.
INSTANTIATE_TEST_SUITE_P(
    Step2, Refusal,
    ::testing::Values(
        RefusalCase{"ResidentialTaken", T::Zhiloe, "17", "", {}, "", {}},
        RefusalCase{
            "ResidentialAbove25", T::Zhiloe, "30", "", {}, "", {"Число этажей 30 больше 25."}},
        RefusalCase{"ResidentialZero", T::Zhiloe, "0", "", {}, "", {"Число этажей 0 меньше 1."}},
        RefusalCase{
            "ResidentialNegative", T::Zhiloe, "-5", "", {}, "", {"Число этажей -5 меньше 1."}},
        RefusalCase{"ResidentialEmptied", T::Zhiloe, "", "", {}, "", {"Не указано число этажей."}},
        RefusalCase{
            "ResidentialMinusAlone", T::Zhiloe, "-", "", {}, "", {"Число этажей «-» не число."}},
        RefusalCase{"ResidentialHuge",
                    T::Zhiloe,
                    "99999999999999999999999999",
                    "",
                    {},
                    "",
                    {"Число этажей 99999999999999999999… больше 25."}},
        RefusalCase{"PublicBothMissing",
                    T::Obshaga,
                    "",
                    "",
                    {},
                    "",
                    {"Не указано число этажей.", "Не указан объём здания."}},
        RefusalCase{"AdministrationNegativeVolume",
                    T::Uprava,
                    "3",
                    "-300",
                    {},
                    "",
                    {"Объём здания -300 меньше нуля."}},
        RefusalCase{
            "VolumeNotANumber", T::Uprava, "3", ",", {}, "", {"Объём здания «,» не число."}},
        RefusalCase{"AmenitiesReadNoFloors", T::Administr, "30", "5000", {}, "", {}},
        RefusalCase{"IndustrialWithoutDegree",
                    T::Proisv,
                    "",
                    "5000",
                    {},
                    "",
                    {"Не выбрана степень огнестойкости."}},
        RefusalCase{"IndustrialFirstGroupReadsNoCategory", T::Proisv, "", "5000", 0, "Е", {}},
        RefusalCase{"IndustrialSecondGroupCategoryNotListed",
                    T::Proisv,
                    "",
                    "5000",
                    2,
                    "Е",
                    {"Категории «Е» нет в списке (В, Г, Д)."}},
        RefusalCase{"IndustrialSecondGroupCategoryListed", T::Proisv, "", "5000", 7, "Д", {}},
        RefusalCase{"NoTypeReadsNothing", T::None, "", "", {}, "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Refusal, WithoutATypeSaysSo) {
    // A default BuildingState has no type, and then only the missing type is reported; floors and
    // volume are not judged.
    EXPECT_EQ(RefusalReasons(BuildingState{}, ','),
              std::vector<std::string>{"Не выбран тип здания."});
}

// What the rules read is the number the text holds, not a number it held before.
TEST(Refusal, RulesReadTheTypedNumbers) {
    BuildingState state;
    state.type = BuildingType::Uprava;
    // The earlier numbers 3 and 0 sit beside the texts, so an equal result can only come from the
    // text.
    state.floors = {"10", 3};
    // With the comma as separator, "24999,5" reads as 24999.5.
    state.volume = {"24999,5", 0};
    const BuildingParameters p = ParametersOf(state, ',');
    EXPECT_EQ(p.floors, 10);
    // Exact equality holds here because 24999.5 is exactly representable in a double.
    EXPECT_EQ(p.volume, 24999.5);
}

} // namespace
} // namespace requirement
