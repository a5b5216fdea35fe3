/*
 * Drives step 2 of the wizard through its widgets. It checks which sub-panels show for each chosen
 * type and degree, how a degree change refills the category list, how the two number spin boxes
 * take, refuse and step their text, and when leaving the step is refused. The Step2 fixture
 * reaches step 2 in SetUp. Its helpers read back the stacked sub-panels, a combo box's items, and
 * the floors and volume the panel hands to the rules. Each parameterized suite feeds its rows of
 * typed input and expected results through one shared test body, and a last fixture swaps the
 * default locale to a decimal point for one test and restores it afterwards.
 */
#include "requirement/numeric_spin.h"
#include "support/wizard_fixture.h"

#include <QCheckBox>
#include <algorithm>
#include <vector>

namespace {

// These are the only sub-panels VisibleFromTop looks at, so a panel not named here never appears
// in the visible lists the cases compare against.
const char* const SubPanels[] = {"PanelType", "PanelStepen", "PanelEtazh", "PanelV",
                                 "PanelH",    "PanelLkor",   "PanelRukav", "PanelZal",
                                 "PanelStal", "PanelGorMat"};

class Step2 : public WizardFixture {
protected:
    void SetUp() override {
        WizardFixture::SetUp();
        // Every Step2 test starts on step 2, reached through ReachStep, so the bodies only do what
        // belongs to this step.
        ReachStep(2);
    }

    // The visible sub-panels from the top, as the user sees them stacked.
    QStringList VisibleFromTop() {
        // Lets pending show, hide and layout events run, so that isVisible and the geometry read
        // below follow the last input rather than the state before it.
        QCoreApplication::processEvents();
        std::vector<QWidget*> visible;
        for (const char* name : SubPanels)
            if (QWidget* panel = Find(name); panel->isVisible())
                visible.push_back(panel);
        // Sorting by y makes the returned order the order on screen, whatever order SubPanels
        // lists them in.
        std::sort(visible.begin(), visible.end(),
                  [](QWidget* a, QWidget* b) { return a->y() < b->y(); });
        QStringList names;
        // Because bottom starts at 0, the top panel must sit at y 0 and each next one exactly at
        // the previous y plus height. With heights 40 and 60, the second panel must be at 40 and
        // the third at 100. A gap left by a hidden panel or an overlap fails the check, and the
        // message names the panel.
        int bottom = 0;
        for (QWidget* panel : visible) {
            // Closed up under each other: a hidden panel takes no room.
            EXPECT_EQ(panel->y(), bottom) << panel->objectName().toStdString();
            bottom = panel->y() + panel->height();
            names << panel->objectName();
        }
        return names;
    }

    // Reads every entry of the named combo box in index order, so tests can compare the whole list
    // and not just the current text.
    QStringList Items(const char* list) {
        QStringList items;
        auto* combo = Find<QComboBox>(list);
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        return items;
    }

    // These read the panel's Parameters rather than the field text, so tests see the value that
    // would reach the rules even when the text is empty or differs from it.
    double Floors() { return window_->Panel2()->Parameters().floors; }
    double Volume() { return window_->Panel2()->Parameters().volume; }
};

// What the captions leave unsaid, their tooltips say: the volume's unit, and which building
// "поз. 2" is.
TEST_F(Step2, TooltipsExplainTheVolumeAndPositionTwo) {
    // The Obshaga tooltip is checked against the Uprava button's own caption, read from the
    // button, so the check follows any change to that caption.
    ChooseType("Uprava");
    // The label and the spin box V must both carry the unit and the volume wording in their
    // tooltips.
    for (const char* volume : {"Label18", "V"}) {
        const QString tip = Find(volume)->toolTip();
        EXPECT_TRUE(tip.contains(QStringLiteral("м³")) &&
                    tip.contains(QStringLiteral("объём здания")))
            << volume << ": " << tip.toStdString();
    }
    const QString tip = Find("Obshaga")->toolTip();
    EXPECT_TRUE(tip.contains(QStringLiteral("поз. 2")) &&
                tip.contains(Find<QRadioButton>("Uprava")->text()))
        << tip.toStdString();
}

TEST_F(Step2, StartsWithOnlyTheTypes) {
    // Before any type is chosen, only the type panel shows and no type button is checked, while
    // the spin boxes and both lists hold their defaults.
    EXPECT_EQ(VisibleFromTop(), QStringList{"PanelType"});
    for (const char* type : {"Zhiloe", "Uprava", "Obshaga", "Administr", "Proisv"})
        EXPECT_FALSE(Find<QRadioButton>(type)->isChecked()) << type;
    EXPECT_EQ(SpinText("NumEtazh"), "1");
    EXPECT_EQ(SpinText("V"), "0");
    EXPECT_EQ(Find<QComboBox>("stepogn")->currentIndex(), 0);
    EXPECT_EQ(Find<QComboBox>("stepogn")->currentText(), "I");
    EXPECT_EQ(Find<QComboBox>("rategoriya")->currentText(), QStringLiteral("А"));
    // The category list starts with the same three items that II and IIIа give in the category
    // rows below.
    EXPECT_EQ(Items("rategoriya"), (QStringList{"А", "Б", "В"}));
}

// Each row: a type chosen, then degrees typed into stepogn (a "\b" presses Backspace), then
// perhaps another type.
struct VisibilityCase {
    // Names the row in test output through PrintTo and in the suite name through the lambda at the
    // end of each instantiation.
    const char* name;
    const char* type;
    std::vector<const char*> degrees;
    // A null typeAfter means no second type is chosen; visible is the expected list from top to
    // bottom.
    const char* typeAfter;
    QStringList visible;
    friend void PrintTo(const VisibilityCase& c, std::ostream* os) { *os << c.name; }
};

class Step2Visibility : public Step2, public ::testing::WithParamInterface<VisibilityCase> {};

TEST_P(Step2Visibility, ShowsWhatMattersInOrder) {
    const auto& c = GetParam();
    ChooseType(c.type);
    for (const char* degree : c.degrees) {
        // Only an entry equal to "\b" presses Backspace; any other string, including one that is
        // no degree, is typed into the list.
        if (QString::fromUtf8(degree) == "\b")
            Backspace("stepogn");
        else
            TypeIntoList("stepogn", QString::fromUtf8(degree));
    }
    // A second choice of type checks that a type change redraws the panels. In IVaKeptUnderZhiloe
    // the degree's extra panels stay even under a type that hides the degree panel.
    if (c.typeAfter)
        ChooseType(c.typeAfter);
    EXPECT_EQ(VisibleFromTop(), c.visible);
}

// Every type row is led by PanelType and ends with PanelZal, with each type's own panels between.
// TypeChangedBack shows that a later type fully replaces the earlier type's panels.
INSTANTIATE_TEST_SUITE_P(
    Types, Step2Visibility,
    ::testing::Values(
        VisibilityCase{"Zhiloe",
                       "Zhiloe",
                       {},
                       nullptr,
                       {"PanelType", "PanelEtazh", "PanelLkor", "PanelRukav", "PanelZal"}},
        VisibilityCase{"Uprava",
                       "Uprava",
                       {},
                       nullptr,
                       {"PanelType", "PanelEtazh", "PanelV", "PanelH", "PanelZal"}},
        VisibilityCase{"Obshaga",
                       "Obshaga",
                       {},
                       nullptr,
                       {"PanelType", "PanelEtazh", "PanelV", "PanelH", "PanelZal"}},
        VisibilityCase{"Administr",
                       "Administr",
                       {},
                       nullptr,
                       {"PanelType", "PanelEtazh", "PanelV", "PanelZal"}},
        VisibilityCase{"Proisv",
                       "Proisv",
                       {},
                       nullptr,
                       {"PanelType", "PanelStepen", "PanelV", "PanelH", "PanelZal"}},
        VisibilityCase{"TypeChangedBack",
                       "Proisv",
                       {},
                       "Zhiloe",
                       {"PanelType", "PanelEtazh", "PanelLkor", "PanelRukav", "PanelZal"}}),
    [](const auto& info) { return std::string(info.param.name); });

// All degree rows use Proisv. IIIа adds PanelStal, and IVа adds PanelStal and PanelGorMat. Any
// later input that leaves no such degree, whether IV, Backspace or a stray letter, hides them
// again, and IIIб never shows them.
INSTANTIATE_TEST_SUITE_P(
    Degrees, Step2Visibility,
    ::testing::Values(VisibilityCase{"IIIa",
                                     "Proisv",
                                     {"IIIа"},
                                     nullptr,
                                     {"PanelType", "PanelStepen", "PanelV", "PanelH", "PanelZal",
                                      "PanelStal"}},
                      VisibilityCase{"IVa",
                                     "Proisv",
                                     {"IVа"},
                                     nullptr,
                                     {"PanelType", "PanelStepen", "PanelV", "PanelH", "PanelZal",
                                      "PanelStal", "PanelGorMat"}},
                      VisibilityCase{"IVaThenIV",
                                     "Proisv",
                                     {"IVа", "IV"},
                                     nullptr,
                                     {"PanelType", "PanelStepen", "PanelV", "PanelH", "PanelZal"}},
                      VisibilityCase{"IIIb",
                                     "Proisv",
                                     {"IIIб"},
                                     nullptr,
                                     {"PanelType", "PanelStepen", "PanelV", "PanelH", "PanelZal"}},
                      VisibilityCase{"IVaKeptUnderZhiloe",
                                     "Proisv",
                                     {"IVа"},
                                     "Zhiloe",
                                     {"PanelType", "PanelEtazh", "PanelLkor", "PanelRukav",
                                      "PanelZal", "PanelStal", "PanelGorMat"}},
                      VisibilityCase{"BackspaceLeavesNoDegree",
                                     "Proisv",
                                     {"IVа", "\b"},
                                     nullptr,
                                     {"PanelType", "PanelStepen", "PanelV", "PanelH", "PanelZal"}},
                      VisibilityCase{"TypedTextLeavesNoDegree",
                                     "Proisv",
                                     {"IIIа", "x"},
                                     nullptr,
                                     {"PanelType", "PanelStepen", "PanelV", "PanelH", "PanelZal"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Each row: what is typed into the two lists, in turn ("" skips the category).
struct CategoryCase {
    const char* name;
    // Pairs are typed in turn: the degree first, then the category, which is skipped when empty.
    std::vector<std::pair<const char*, const char*>> typed; // degree, then category
    QStringList items;
    QString shown;
    friend void PrintTo(const CategoryCase& c, std::ostream* os) { *os << c.name; }
};

class Step2Category : public Step2, public ::testing::WithParamInterface<CategoryCase> {};

TEST_P(Step2Category, RefillsOnEveryDegreeChange) {
    ChooseType("Proisv");
    for (const auto& [degree, category] : GetParam().typed) {
        TypeIntoList("stepogn", QString::fromUtf8(degree));
        // The category is false only for an empty string, meaning this pair types no category
        // after its degree.
        if (*category)
            TypeIntoList("rategoriya", QString::fromUtf8(category));
    }
    EXPECT_EQ(Items("rategoriya"), GetParam().items);
    EXPECT_EQ(Find<QComboBox>("rategoriya")->currentText(), GetParam().shown);
}

// The rows show two lists. III, IV and V give В, Г, Д, while II and IIIа give А, Б, В. Any degree
// change refills the list and resets the choice to its first item, even within the same list as in
// SameGroupResets. Typed text that is no degree leaves both the list and the choice as they were.
INSTANTIATE_TEST_SUITE_P(
    Degrees, Step2Category,
    ::testing::Values(
        CategoryCase{"III", {{"III", ""}}, {"В", "Г", "Д"}, "В"},
        CategoryCase{"BackToII", {{"III", "Г"}, {"II", ""}}, {"А", "Б", "В"}, "А"},
        CategoryCase{"SameGroupResets", {{"III", "Д"}, {"IV", ""}}, {"В", "Г", "Д"}, "В"},
        CategoryCase{"IIIaFirstGroup", {{"V", "Г"}, {"IIIа", ""}}, {"А", "Б", "В"}, "А"},
        CategoryCase{"ChosenCategoryStays", {{"III", "Г"}}, {"В", "Г", "Д"}, "Г"},
        CategoryCase{"TypedDegreeLeavesList", {{"III", "Г"}, {"z", ""}}, {"В", "Г", "Д"}, "Г"},
        // A lower-case letter completes to the item, so the rules read the category itself.
        CategoryCase{"LowerCaseCompletesToItem", {{"III", "д"}}, {"В", "Г", "Д"}, "Д"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Step2, BackspaceInDegreeKeepsCategory) {
    ChooseType("Proisv");
    TypeIntoList("stepogn", "IV");
    TypeIntoList("rategoriya", QStringLiteral("Г"));
    // Backspace leaves no degree: the index drops to -1 while the text still reads "I". Unlike a
    // degree change, this keeps the category chosen before.
    Backspace("stepogn");
    EXPECT_EQ(Find<QComboBox>("stepogn")->currentIndex(), -1);
    EXPECT_EQ(Find<QComboBox>("stepogn")->currentText(), "I");
    EXPECT_EQ(Find<QComboBox>("rategoriya")->currentText(), QStringLiteral("Г"));
}

TEST_F(Step2, CompletionSelectsAndHighlightsTheRest) {
    ChooseType("Proisv");
    // Completion ignores case and moves the index: "ii" lands on index 1, shown as "II", and
    // "iiiб" on index 4.
    TypeIntoList("stepogn", "ii");
    auto* stepogn = Find<QComboBox>("stepogn");
    EXPECT_EQ(stepogn->currentIndex(), 1);
    EXPECT_EQ(stepogn->currentText(), "II");
    TypeIntoList("stepogn", QStringLiteral("iiiб"));
    EXPECT_EQ(stepogn->currentIndex(), 4);
    // The last degree is "V" (the printed list's "VI" was a misprint): one letter is all of it.
    TypeIntoList("stepogn", "v");
    EXPECT_EQ(stepogn->currentIndex(), 7);
    EXPECT_EQ(stepogn->currentText(), "V");
    // "v" already matches its whole item, so nothing is left to highlight after the typed letter.
    EXPECT_EQ(stepogn->lineEdit()->selectedText(), "");
}

TEST_F(Step2, IndustrialWithoutDegreeIsRefusedEveryTime) {
    ChooseType("Proisv");
    TypeIntoSpin("V", "300000");
    Tick("ZalLudOtd");
    Forward(); // degree "I": three jets, plus the hall
    ASSERT_EQ(Step(), 3);
    // Four jets is the figure from this first, accepted run; the check at the end compares against
    // it.
    ASSERT_EQ(window_->JetCount(), 4);
    Back();
    // Clearing the degree here is what both later presses of Forward must refuse.
    Backspace("stepogn");
    Forward();
    // Two presses must give two refusals, not a single one, while the step stays at 2.
    Forward();
    EXPECT_EQ(Step(), 2);
    EXPECT_EQ(refusals_.size(), 2);
    EXPECT_EQ(refusalDetails_.value(0), QStringLiteral("Не выбрана степень огнестойкости."));
    // The rules do not run on inputs they cannot take: the figures stay those of the last run.
    EXPECT_EQ(window_->JetCount(), 4);
}

// A refused input is named under the refusal and stays in its field as typed; mended, it goes.
TEST_F(Step2, RefusalNamesTheInputAndKeepsTheText) {
    ChooseType("Zhiloe");
    // Thirty floors is refused with a general message plus a detail that names the value and the
    // bound 25. The text stays "30", so the user sees what was refused.
    TypeIntoSpin("NumEtazh", QStringLiteral("30"));
    Forward();
    EXPECT_EQ(Step(), 2);
    EXPECT_EQ(refusals_, QStringList{QStringLiteral("Введите параметры здания!")});
    EXPECT_EQ(refusalDetails_, QStringList{QStringLiteral("Число этажей 30 больше 25.")});
    EXPECT_EQ(Find<QAbstractSpinBox>("NumEtazh")->text(), QStringLiteral("30"));

    // Mended to 16, the same press passes on to step 3 and gives two jets.
    TypeIntoSpin("NumEtazh", QStringLiteral("16"));
    Forward();
    EXPECT_EQ(Step(), 3);
    EXPECT_EQ(window_->JetCount(), 2);
}

// An emptied field is missing, not its earlier value.
TEST_F(Step2, EmptiedVolumeIsMissing) {
    ChooseType("Uprava");
    TypeIntoSpin("V", QStringLiteral("30000"));
    auto* volume = Find<QAbstractSpinBox>("V");
    // Select all and Delete empties the text. The row AllDeletedKeepsValue shows the held value
    // survives this for floors, so Forward must go by the empty text, not by the last value.
    QTest::keyClick(volume, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(volume, Qt::Key_Delete);
    Forward();
    EXPECT_EQ(Step(), 2);
    EXPECT_EQ(refusalDetails_, QStringList{QStringLiteral("Не указан объём здания.")});
}

TEST_F(Step2, LowerCaseCategoryCountsAsTheCategory) {
    ChooseType("Proisv");
    TypeIntoList("stepogn", "III");
    // The category is typed as a lower-case letter. With degree III and volume 5000, the run must
    // still give two jets and a flow of 5.0.
    TypeIntoList("rategoriya", QStringLiteral("в"));
    TypeIntoSpin("V", "5000");
    Forward();
    EXPECT_EQ(window_->JetCount(), 2);
    EXPECT_EQ(window_->JetFlow(), 5.0);
}

// Each row types over the field, then presses keys: "\b" Backspace, "^" Up, "v" Down,
// "*" select all and Delete.
struct SpinCase {
    const char* name;
    // spin names the field; typed replaces its text before keys are pressed, and value and text
    // are the expected parameter and field text.
    const char* spin;
    const char* typed;
    const char* keys;
    double value;
    const char* text;
    friend void PrintTo(const SpinCase& c, std::ostream* os) { *os << c.name; }
};

class Step2Spin : public Step2, public ::testing::WithParamInterface<SpinCase> {};

TEST_P(Step2Spin, TakesBoundsAndSteps) {
    const auto& c = GetParam();
    ChooseType("Uprava");
    TypeIntoSpin(c.spin, QString::fromUtf8(c.typed));
    auto* box = Find<QAbstractSpinBox>(c.spin);
    for (const char* k = c.keys; *k; ++k) {
        switch (*k) {
        case '\b':
            // End comes first, so each Backspace removes the last character wherever the cursor
            // was left after typing.
            QTest::keyClick(box, Qt::Key_End);
            QTest::keyClick(box, Qt::Key_Backspace);
            break;
        case '^':
            QTest::keyClick(box, Qt::Key_Up);
            break;
        case 'v':
            QTest::keyClick(box, Qt::Key_Down);
            break;
        case '*':
            // Select all and Delete, the same pair of keys EmptiedVolumeIsMissing uses.
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(box, Qt::Key_Delete);
            break;
        }
    }
    // The spin name picks the parameter to read: "V" reads the volume, any other name reads the
    // floors.
    EXPECT_EQ(std::string(c.spin) == "V" ? Volume() : Floors(), c.value);
    EXPECT_EQ(box->text(), QString::fromUtf8(c.text));
}

// Typed floors outside 1 to 25 keep both their text and their value. Deleting the digits of 17 one
// by one gives 1, then an empty text that still holds 1. Select-all delete keeps 17. The arrows
// step by 1 but stop at 1 and at 25.
INSTANTIATE_TEST_SUITE_P(
    Floors, Step2Spin,
    ::testing::Values(SpinCase{"Seventeen", "NumEtazh", "17", "", 17, "17"},
                      // What the rules cannot take stays as typed, for step 2 to name it.
                      SpinCase{"ThirtyStaysAsTyped", "NumEtazh", "30", "", 30, "30"},
                      SpinCase{"ZeroStaysAsTyped", "NumEtazh", "0", "", 0, "0"},
                      SpinCase{"MinusFiveStaysAsTyped", "NumEtazh", "-5", "", -5, "-5"},
                      SpinCase{"DigitsDeletedOneByOne", "NumEtazh", "17", "\b\b", 1, ""},
                      SpinCase{"AllDeletedKeepsValue", "NumEtazh", "17", "*", 17, ""},
                      SpinCase{"Up", "NumEtazh", "17", "^", 18, "18"},
                      SpinCase{"DownAtOne", "NumEtazh", "1", "v", 1, "1"},
                      SpinCase{"UpAtTop", "NumEtazh", "25", "^", 25, "25"}),
    [](const auto& info) { return std::string(info.param.name); });

// The arrows step the volume by 1, with no lower bound, and rewrite it with two decimals and a
// comma: 25000 becomes "25001,00". Typed text stays as typed, and a lone "-" keeps the earlier
// value 0.
INSTANTIATE_TEST_SUITE_P(
    Volume, Step2Spin,
    ::testing::Values(SpinCase{"Typed", "V", "25000", "", 25000, "25000"},
                      SpinCase{"UpShowsTwoDecimals", "V", "25000", "^", 25001, "25001,00"},
                      SpinCase{"DownBelowZero", "V", "0", "v", -1, "-1,00"},
                      SpinCase{"Decimals", "V", "24999,99", "", 24999.99, "24999,99"},
                      SpinCase{"NegativeNotBounded", "V", "-300", "", -300, "-300"},
                      SpinCase{"MinusAloneKeepsValue", "V", "-", "", 0, "-"}),
    [](const auto& info) { return std::string(info.param.name); });

// Refused keys leave the text as it was.
INSTANTIATE_TEST_SUITE_P(
    RefusedKeys, Step2Spin,
    ::testing::Values(SpinCase{"FloorsLetter", "NumEtazh", "1a2", "", 12, "12"},
                      SpinCase{"FloorsSeparator", "NumEtazh", "1,5", "", 15, "15"},
                      SpinCase{"FloorsSecondMinus", "NumEtazh", "--", "", 1, "-"},
                      SpinCase{"VolumeSecondSeparator", "V", "2,5,", "", 2.5, "2,5"},
                      SpinCase{"VolumePointInCommaLocale", "V", "2.5", "", 25, "25"},
                      SpinCase{"VolumeLetters", "V", "1e3", "", 13, "13"},
                      SpinCase{"VolumeBlank", "V", "1 0", "", 10, "10"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Step2, EnterInSpinPressesNothing) {
    ChooseType("Zhiloe");
    TypeIntoSpin("NumEtazh", "16");
    // Return neither commits the step nor changes the text: the wizard stays on step 2.
    QTest::keyClick(Find("NumEtazh"), Qt::Key_Return);
    EXPECT_EQ(SpinText("NumEtazh"), "16");
    EXPECT_EQ(Step(), 2);
}

// A refused key is heard: a character that is no part of a number, and Enter.
TEST_F(Step2, RefusedKeysBeepInBothNumberFields) {
    ChooseType("Uprava");
    for (const char* name : {"NumEtazh", "V"}) {
        int beeps = 0;
        // The beep is replaced by a counter, so a refused key can be counted without a sound.
        Find<NumericSpin>(name)->SetBeeper([&beeps] { ++beeps; });
        TypeIntoSpin(name, "12");
        EXPECT_EQ(beeps, 0) << name;
        // Typing over the field with "1x2" ends as "12", with one beep for the refused x.
        TypeIntoSpin(name, "1x2");
        EXPECT_EQ(beeps, 1) << name;
        // Return counts as a refused key too, and the text is left as "12".
        QTest::keyClick(Find(name), Qt::Key_Return);
        EXPECT_EQ(beeps, 2) << name;
        EXPECT_EQ(SpinText(name), "12") << name;
    }
}

TEST_F(Step2, SpinButtonStepsOnRelease) {
    ChooseType("Zhiloe");
    auto* box = Find<QAbstractSpinBox>("NumEtazh");
    // The arrows are the upper and lower half of the right edge.
    const QPoint up(box->width() - 4, 4);
    const QPoint down(box->width() - 4, box->height() - 4);
    // A press alone must not step: the text stays "1" until the button is released.
    QTest::mousePress(box, Qt::LeftButton, {}, up);
    EXPECT_EQ(SpinText("NumEtazh"), "1");
    QTest::mouseRelease(box, Qt::LeftButton, {}, up);
    EXPECT_EQ(SpinText("NumEtazh"), "2");
    EXPECT_EQ(Floors(), 2);
    QTest::mouseClick(box, Qt::LeftButton, {}, down);
    EXPECT_EQ(Floors(), 1);
    // Released away from the arrow it was pressed on: no step.
    QTest::mousePress(box, Qt::LeftButton, {}, up);
    // Releasing over the text side of the box, away from the arrow, cancels the step.
    QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
    EXPECT_EQ(Floors(), 1);
}

TEST_F(Step2, VolumeFromStepTwoReachesTheRules) {
    ChooseType("Uprava");
    TypeIntoSpin("NumEtazh", "9");
    // Volume 24999,99 gives one jet; one step up to 25000,99 gives two. The volume typed on step
    // 2, decimals included, must reach the rules.
    TypeIntoSpin("V", "24999,99");
    Forward();
    EXPECT_EQ(window_->JetCount(), 1);
    Back();
    QTest::keyClick(Find("V"), Qt::Key_Up);
    Forward();
    EXPECT_EQ(window_->JetCount(), 2);
}

} // namespace

// In a locale with a decimal point the volume takes "." and steps to "x.00".
class Step2PointLocale : public ::testing::Test {
protected:
    void SetUp() override {
        // Saves the current default locale so TearDown can put it back, and the tests that expect
        // a comma are not affected.
        previous_ = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void TearDown() override { QLocale::setDefault(previous_); }
    QLocale previous_;
};

TEST_F(Step2PointLocale, VolumeTakesThePoint) {
    // Built and shown directly, outside the wizard fixture, with the volume box found by its name.
    TF_1 window;
    window.show();
    auto* volume = window.findChild<QAbstractSpinBox*>("V");
    ASSERT_NE(volume, nullptr);
    QTest::keyClick(volume, Qt::Key_A, Qt::ControlModifier);
    // In a point locale the comma is refused and the point taken, so "2,5.5" ends as "25.5" and
    // the panel reads 25.5.
    TypeText(volume, "2,5.5");
    EXPECT_EQ(volume->text(), "25.5");
    EXPECT_EQ(window.Panel2()->Parameters().volume, 25.5);
    QTest::keyClick(volume, Qt::Key_Up);
    // Up steps by 1 to 26.5 and rewrites the value with two decimals and a point.
    EXPECT_EQ(volume->text(), "26.50");
}
