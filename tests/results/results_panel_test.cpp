// Step 3 driven as the inspector drives it: keys into the grid's editor and the diameter
// field, clicks on the switches and the row buttons.
#include "results/diameter_spin_box.h"
#include "results/results_grid.h"
#include "results/results_panel.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QSignalSpy>
#include <QStyleOptionSpinBox>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using results::ColCompliance;
using results::ColDefects;
using results::ColFlow;
using results::ColLocation;
using results::ColPressure;

// Types one character as a keyboard would, Cyrillic included.
void TypeChar(QWidget* widget, QChar c) {
    // Backspace goes as its key; ASCII goes through keyClick, which derives the key code from the
    // character; anything else, Cyrillic letters included, goes as a key event with Key_unknown
    // and the character as its text, which an editor inserts as typed.
    if (c == u'\b')
        QTest::keyClick(widget, Qt::Key_Backspace);
    else if (c.unicode() < 0x80)
        QTest::keyClick(widget, static_cast<char>(c.unicode()));
    else
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

void Type(QWidget* widget, const QString& text) {
    for (QChar c : text)
        TypeChar(widget, c);
}

class ResultsPanelTest : public ::testing::Test {
protected:
    // Three jets at 2.5 l/s give three data rows; the window is shown and made active so that
    // focus changes and key events reach its widgets.
    void SetUp() override {
        panel_.Prepare(3, 2.5);
        panel_.show();
        panel_.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&panel_));
        // The grid's view and the diameter field are found by object name; both asserts stop the
        // test before any null use.
        view_ = panel_.findChild<QTableView*>(QStringLiteral("SG"));
        dnas_ = panel_.findChild<DiameterSpinBox*>(QStringLiteral("Dnas"));
        ASSERT_NE(view_, nullptr);
        ASSERT_NE(dnas_, nullptr);
        // Refusals are counted here in place of a sound, so tests can tell how many keys the field
        // refused.
        dnas_->SetBeeper([this] { ++beeps_; });
    }

    // Rows count from 1 as in the grid, the header being row 0.
    std::string Cell(int column, int row) const { return panel_.Grid().Cell(column, row); }
    std::pair<std::string, std::string> Outcome(int row) const {
        return {Cell(ColFlow, row), Cell(ColCompliance, row)};
    }

    // Clicks the cell and opens its editor with F2, its text selected; returns the editor.
    QLineEdit* OpenEditor(int row, int column) {
        // The view's model has no header row, so grid row n is model row n - 1, while columns
        // match the grid's column constants.
        const QModelIndex index = view_->model()->index(row - 1, column);
        // Scrolled into view first, so the visual rectangle clicked lies inside the viewport even
        // for row 60 of a long grid.
        view_->scrollTo(index);
        // A second click on the current cell would make a double click.
        if (view_->currentIndex() != index)
            QTest::mouseClick(view_->viewport(), Qt::LeftButton, {},
                              view_->visualRect(index).center());
        QTest::keyClick(view_, Qt::Key_F2);
        // nullptr when F2 opened no editor; callers assert on it.
        auto* editor = qobject_cast<QLineEdit*>(view_->indexWidget(index));
        // Selecting the whole text makes the next key replace it rather than add to it.
        if (editor)
            editor->selectAll();
        return editor;
    }

    // Replaces a cell's text by typing it, then leaves the cell with Enter.
    void Enter(int row, int column, const QString& text) {
        QLineEdit* editor = OpenEditor(row, column);
        ASSERT_NE(editor, nullptr);
        // An empty text is entered by deleting the selection, since typing nothing would leave the
        // old text.
        if (text.isEmpty())
            QTest::keyClick(editor, Qt::Key_Delete);
        Type(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        // Lets the closing editor commit before the caller reads the grid.
        QApplication::processEvents(); // the editor closes after the key
    }

    // Replaces the diameter text by typing, the field keeping the focus.
    void TypeDiameter(const QString& text) {
        // Ctrl+A then Delete empties the field before typing, so the typed text stands alone.
        dnas_->setFocus();
        QTest::keyClick(dnas_, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(dnas_, Qt::Key_Delete);
        Type(dnas_, text);
    }

    void LeaveDiameter() {
        // Moving the focus to the grid makes the diameter field lose it, the moment at which a
        // text that is no diameter is settled.
        view_->setFocus();
        QApplication::processEvents();
    }

    // Asks the field's own style where the up or down arrow lies and returns its centre, so clicks
    // hit the arrow whatever style the platform uses.
    QPoint SpinButton(QStyle::SubControl button) const {
        QStyleOptionSpinBox option;
        option.initFrom(dnas_);
        option.rect = dnas_->rect();
        option.subControls = QStyle::SC_All;
        option.frame = dnas_->hasFrame();
        option.buttonSymbols = dnas_->buttonSymbols();
        // Both steps marked enabled so the style lays out both arrows as active.
        option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
        return dnas_->style()->subControlRect(QStyle::CC_SpinBox, &option, button, dnas_).center();
    }

    template <class T> T* Child(const char* name) {
        return panel_.findChild<T*>(QString::fromLatin1(name));
    }

    ResultsPanel panel_;
    QTableView* view_ = nullptr;
    DiameterSpinBox* dnas_ = nullptr;
    // Number of keys the diameter field refused since SetUp.
    int beeps_ = 0;
};

// ---- A pressure typed key by key: its row is up to date after every key. ----

struct TypingCase {
    const char* name;
    const char* keys;
    // Expected flow and mark after each key, one pair per character of keys; the test asserts the
    // counts match.
    std::vector<std::pair<std::string, std::string>> afterEachKey; // flow, compliance
};
// Lets gtest print a failing case by its name instead of a byte dump.
void PrintTo(const TypingCase& c, std::ostream* os) {
    *os << c.name;
}

class PressureTyping : public ResultsPanelTest, public ::testing::WithParamInterface<TypingCase> {};

// Row 2 of a three-row grid at 13 mm and 2.5 l/s. DecimalComma traces "1,9": "1" gives 1,83 and
// "Нет", "1," still 1,83, and "1,9" gives 2,53 and "Да".
TEST_P(PressureTyping, RowFollowsEveryKey) {
    const TypingCase& c = GetParam();
    QLineEdit* editor = OpenEditor(2, ColPressure);
    ASSERT_NE(editor, nullptr);
    const QString keys = QString::fromUtf8(c.keys);
    ASSERT_EQ(static_cast<std::size_t>(keys.size()), c.afterEachKey.size());
    for (qsizetype i = 0; i < keys.size(); ++i) {
        TypeChar(editor, keys.at(i));
        // The grid's cell equals the editor's text after every key, so the pressure is written
        // while typing, not only when the editor closes.
        EXPECT_EQ(Cell(ColPressure, 2), editor->text().toStdString()) << "after key " << i;
        EXPECT_EQ(Outcome(2), c.afterEachKey[static_cast<std::size_t>(i)]) << "after key " << i;
    }
}

// 13 mm nozzle, 2.5 l/s per jet.
INSTANTIATE_TEST_SUITE_P(
    Grid, PressureTyping,
    ::testing::Values(
        TypingCase{"DecimalComma", "1,9", {{"1,83", "Нет"}, {"1,83", "Нет"}, {"2,53", "Да"}}},
        TypingCase{"DecimalPoint", "2.5", {{"2,6", "Да"}, {"2,6", "Да"}, {"2,9", "Да"}}},
        TypingCase{"TopOfTable", "16", {{"1,83", "Нет"}, {"err", "Нет"}}},
        TypingCase{"EmptiedAfterMeeting", "2\b", {{"2,6", "Да"}, {"", "Нет"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Texts that give no flow: the row shows "err" and, being judged automatically, "Нет" even
// where an earlier key had made it "Да".
INSTANTIATE_TEST_SUITE_P(
    GridFailures, PressureTyping,
    ::testing::Values(
        TypingCase{"RisesAboveTable", "30", {{"3,18", "Да"}, {"err", "Нет"}}},
        TypingCase{"BelowTable", "0,3", {{"err", "Нет"}, {"err", "Нет"}, {"err", "Нет"}}},
        TypingCase{"SecondSeparator",
                   "2.5.3",
                   {{"2,6", "Да"}, {"2,6", "Да"}, {"2,9", "Да"}, {"err", "Нет"}, {"err", "Нет"}}},
        TypingCase{"Letter", "2a", {{"2,6", "Да"}, {"err", "Нет"}}},
        TypingCase{"Sign", "-2", {{"err", "Нет"}, {"err", "Нет"}}},
        TypingCase{"TrailingSpace", "2 ", {{"2,6", "Да"}, {"err", "Нет"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Rows 1 and 3 get results first so that any rewrite of them during row 2's typing would show as a
// difference.
TEST_F(ResultsPanelTest, KeystrokeTouchesOnlyItsOwnRow) {
    Enter(1, ColPressure, QStringLiteral("2"));
    Enter(3, ColPressure, QStringLiteral("1"));
    const auto row1 = Outcome(1);
    const auto row3 = Outcome(3);

    // Spies only from here, so the entries of rows 1 and 3 do not appear among the changes.
    QSignalSpy changes(view_->model(), &QAbstractItemModel::dataChanged);
    QLineEdit* editor = OpenEditor(2, ColPressure);
    ASSERT_NE(editor, nullptr);
    TypeChar(editor, u'2');
    ASSERT_FALSE(changes.isEmpty());
    for (const QList<QVariant>& change : changes) {
        // Both corners of each reported change must lie in model row 1, grid row 2: the key
        // redraws its own row only.
        EXPECT_EQ(change.at(0).toModelIndex().row(), 1);
        EXPECT_EQ(change.at(1).toModelIndex().row(), 1);
    }
    EXPECT_EQ(Outcome(2), std::make_pair(std::string("2,6"), std::string("Да")));
    EXPECT_EQ(Outcome(1), row1);
    EXPECT_EQ(Outcome(3), row3);
}

TEST_F(ResultsPanelTest, TabMovesToTheNextCellPastTheRowNumbers) {
    QLineEdit* editor = OpenEditor(1, ColDefects);
    ASSERT_NE(editor, nullptr);
    // Tab from the defects editor moves on to the pressure cell and opens its editor, as the focus
    // widget being a line edit shows.
    QTest::keyClick(editor, Qt::Key_Tab);
    EXPECT_EQ(view_->currentIndex(), view_->model()->index(0, ColPressure));
    auto* next = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(next, nullptr);
    // Typing into that new editor updates row 1 at once: pressure 2 gives 2,6 and "Да".
    Type(next, QStringLiteral("2"));
    EXPECT_EQ(Outcome(1), std::make_pair(std::string("2,6"), std::string("Да")));

    OpenEditor(1, ColCompliance);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // Tab from the last column wraps to the next row's cock column, passing over the row numbers;
    // Shift+Tab goes back.
    EXPECT_EQ(view_->currentIndex(), view_->model()->index(1, results::ColCock));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(view_->currentIndex(), view_->model()->index(0, ColCompliance));
}

// Tab from the last cell goes on to the switches, also while the cell is being edited; the
// grid never holds the keyboard captive.
TEST_F(ResultsPanelTest, TabFromTheLastCellLeavesTheGrid) {
    QLineEdit* editor = OpenEditor(3, ColCompliance);
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_Tab);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    // CheckBox7 is the automatic compliance switch, the first widget after the grid in the tab
    // order.
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("CheckBox7"));

    view_->setFocus();
    // The same happens when the grid has the focus with no editor open.
    QTest::keyClick(view_, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("CheckBox7"));
}

// ---- The nozzle diameter: buttons, arrow keys and typed values, all rows following. ----

enum class Step { None, UpButton, DownButton, UpKey, DownKey };

struct DiameterCase {
    const char* name;
    // Text typed into the field before the step.
    const char* typed;
    Step step;
    // Text the field is expected to show after the step and still after losing the focus.
    const char* text;
    // Flow expected in rows 1 and 3, whose pressure is 2 bar.
    const char* flowAt2Bar;
};
void PrintTo(const DiameterCase& c, std::ostream* os) {
    *os << c.name;
}

class DiameterStepping : public ResultsPanelTest,
                         public ::testing::WithParamInterface<DiameterCase> {};

// Rows 1 and 3 get 2 bar; row 2 has no pressure and must keep an empty flow whatever the diameter.
TEST_P(DiameterStepping, EveryRowFollowsTheDiameter) {
    const DiameterCase& c = GetParam();
    Enter(1, ColPressure, QStringLiteral("2"));
    Enter(3, ColPressure, QStringLiteral("2"));
    TypeDiameter(QString::fromUtf8(c.typed));
    // In the cases, a typed 8 shows as 9, 11 as 10 and 17 as 16 at once; from 4 a step up gives 6
    // and down stays 4, from 12 down gives 10, and 18 up stays 18.
    switch (c.step) {
    case Step::None:
        break;
    case Step::UpButton:
        QTest::mouseClick(dnas_, Qt::LeftButton, {}, SpinButton(QStyle::SC_SpinBoxUp));
        break;
    case Step::DownButton:
        QTest::mouseClick(dnas_, Qt::LeftButton, {}, SpinButton(QStyle::SC_SpinBoxDown));
        break;
    case Step::UpKey:
        QTest::keyClick(dnas_, Qt::Key_Up);
        break;
    case Step::DownKey:
        QTest::keyClick(dnas_, Qt::Key_Down);
        break;
    }
    EXPECT_EQ(panel_.DnasText().toStdString(), c.text);
    EXPECT_EQ(Cell(ColFlow, 1), c.flowAt2Bar);
    EXPECT_EQ(Cell(ColFlow, 3), c.flowAt2Bar);
    EXPECT_EQ(Cell(ColFlow, 2), "");
    LeaveDiameter();
    // Leaving the field must not alter a text that already names a diameter.
    EXPECT_EQ(panel_.DnasText().toStdString(), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Dnas, DiameterStepping,
    ::testing::Values(DiameterCase{"Initial", "13", Step::None, "13", "2,6"},
                      DiameterCase{"UpButtonAt16", "16", Step::UpButton, "18", "4,97"},
                      DiameterCase{"UpButtonAt4", "4", Step::UpButton, "6", "0,55"},
                      DiameterCase{"DownButtonAt4", "4", Step::DownButton, "4", "0,25"},
                      DiameterCase{"DownButtonAt12", "12", Step::DownButton, "10", "1,53"},
                      DiameterCase{"UpKeyAt4", "4", Step::UpKey, "6", "0,55"},
                      DiameterCase{"UpKeyAt10", "10", Step::UpKey, "12", "2,22"},
                      DiameterCase{"UpKeyAt14", "14", Step::UpKey, "16", "3,93"},
                      DiameterCase{"UpKeyAt18", "18", Step::UpKey, "18", "4,97"},
                      DiameterCase{"DownKeyAt9", "9", Step::DownKey, "6", "0,55"},
                      DiameterCase{"DownKeyAt18", "18", Step::DownKey, "16", "3,93"},
                      DiameterCase{"UpButtonFromTyped3", "3", Step::UpButton, "4", "0,25"},
                      DiameterCase{"DownKeyFromTyped20", "20", Step::DownKey, "18", "4,97"},
                      DiameterCase{"Typed8", "8", Step::None, "9", "1,25"},
                      DiameterCase{"Typed17", "17", Step::None, "16", "3,93"},
                      DiameterCase{"Typed11", "11", Step::None, "10", "1,53"}),
    [](const auto& info) { return std::string(info.param.name); });

// Texts naming no table diameter: while the field has the focus they stand and no flow is
// computed; on leaving, the text becomes the bounded diameter the flows then use.
struct LeavingCase {
    const char* name;
    const char* typed;
    // Text the field shows once it has lost the focus.
    const char* textAfterLeaving;
    const char* flowAfterLeaving; // at 2 bar
};
void PrintTo(const LeavingCase& c, std::ostream* os) {
    *os << c.name;
}

class DiameterLeaving : public ResultsPanelTest,
                        public ::testing::WithParamInterface<LeavingCase> {};

TEST_P(DiameterLeaving, NoFlowUntilTheTextIsADiameter) {
    const LeavingCase& c = GetParam();
    Enter(1, ColPressure, QStringLiteral("2"));
    TypeDiameter(QString::fromUtf8(c.typed));
    // While the field has the focus a text naming no diameter stands unchanged.
    EXPECT_EQ(panel_.DnasText(), QString::fromUtf8(c.typed));
    // The flow is "err" meanwhile, so a mark judged automatically drops to "Нет".
    EXPECT_EQ(Outcome(1), std::make_pair(std::string("err"), std::string("Нет")));
    LeaveDiameter();
    // In the cases, empty, "1", "12,5", "-" and "-13" become 4 and give 0,25 at 2 bar, while "260"
    // becomes 18 and gives 4,97.
    EXPECT_EQ(panel_.DnasText().toStdString(), c.textAfterLeaving);
    EXPECT_EQ(Cell(ColFlow, 1), c.flowAfterLeaving);
}

INSTANTIATE_TEST_SUITE_P(DnasFailures, DiameterLeaving,
                         ::testing::Values(LeavingCase{"Empty", "", "4", "0,25"},
                                           LeavingCase{"OneMillimetre", "1", "4", "0,25"},
                                           LeavingCase{"BeyondByte", "260", "18", "4,97"},
                                           LeavingCase{"Fraction", "12,5", "4", "0,25"},
                                           LeavingCase{"LoneSign", "-", "4", "0,25"},
                                           LeavingCase{"Negative", "-13", "4", "0,25"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResultsPanelTest, ArrowReleasedElsewhereDoesNotStep) {
    // Pressing the up arrow alone does not step the field.
    QTest::mousePress(dnas_, Qt::LeftButton, {}, SpinButton(QStyle::SC_SpinBoxUp));
    EXPECT_EQ(panel_.DnasText(), QStringLiteral("13"));
    // Released over the text part at the left edge, away from the arrow, so no step follows and
    // the text stays "13".
    QTest::mouseRelease(dnas_, Qt::LeftButton, {}, QPoint(4, dnas_->height() / 2));
    EXPECT_EQ(panel_.DnasText(), QStringLiteral("13"));
}

TEST_F(ResultsPanelTest, DiameterTypedKeyByKeyComputesAtEachKey) {
    Enter(1, ColPressure, QStringLiteral("2"));
    // "1" names no diameter, so row 1's flow is "err"; with "12" it is 2,22, and digits cause no
    // refusal.
    TypeDiameter(QStringLiteral("1"));
    EXPECT_EQ(Cell(ColFlow, 1), "err");
    TypeChar(dnas_, u'2');
    EXPECT_EQ(Cell(ColFlow, 1), "2,22");
    EXPECT_EQ(beeps_, 0);
}

struct RefusedKey {
    const char* name;
    Qt::Key key;
    const char* text;
};
void PrintTo(const RefusedKey& c, std::ostream* os) {
    *os << c.name;
}

class DiameterRefusal : public ResultsPanelTest,
                        public ::testing::WithParamInterface<RefusedKey> {};

TEST_P(DiameterRefusal, KeyIsRefusedWithABeep) {
    const RefusedKey& c = GetParam();
    dnas_->setFocus();
    // Sent as a single event carrying both key code and text, so the field judges the same input a
    // keyboard would give.
    QTest::sendKeyEvent(QTest::Click, dnas_, c.key, QString::fromUtf8(c.text), Qt::NoModifier);
    // Exactly one refusal and the text left at "13".
    EXPECT_EQ(beeps_, 1);
    EXPECT_EQ(panel_.DnasText(), QStringLiteral("13"));
}

INSTANTIATE_TEST_SUITE_P(DnasFailures, DiameterRefusal,
                         ::testing::Values(RefusedKey{"Letter", Qt::Key_A, "a"},
                                           RefusedKey{"CyrillicLetter", Qt::Key_unknown, "ж"},
                                           RefusedKey{"Space", Qt::Key_Space, " "},
                                           RefusedKey{"OtherSeparator", Qt::Key_Period, "."},
                                           RefusedKey{"Enter", Qt::Key_Return, "\r"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The two "Авто" switches: independent, each click bringing every row up to date. ----

TEST_F(ResultsPanelTest, AutomaticFlowSwitchLeavesTheOtherAndKeepsTypedFlows) {
    // CheckBox8 is the automatic flow switch and CheckBox7 the automatic compliance switch.
    auto* autoFlow = Child<QCheckBox>("CheckBox8");
    auto* autoCompliance = Child<QCheckBox>("CheckBox7");
    Enter(1, ColPressure, QStringLiteral("2"));

    // A click unchecks only the flow switch; the compliance one stays on.
    QTest::mouseClick(autoFlow, Qt::LeftButton, {}, autoFlow->rect().center());
    EXPECT_FALSE(autoFlow->isChecked());
    EXPECT_TRUE(autoCompliance->isChecked());

    // With the flow by hand the mark is judged from the typed flow: 1,5 is below 2.5, 3 above it,
    // and "много" reads as no number, so "Нет".
    Enter(1, ColFlow, QStringLiteral("1,5"));
    EXPECT_EQ(Outcome(1), std::make_pair(std::string("1,5"), std::string("Нет")));
    Enter(1, ColFlow, QStringLiteral("3"));
    EXPECT_EQ(Outcome(1), std::make_pair(std::string("3"), std::string("Да")));
    Enter(1, ColFlow, QStringLiteral("много"));
    EXPECT_EQ(Outcome(1), std::make_pair(std::string("много"), std::string("Нет")));

    // Turning the flow back on replaces the typed text with the flow computed from 2 bar.
    QTest::mouseClick(autoFlow, Qt::LeftButton, {}, autoFlow->rect().center());
    EXPECT_TRUE(autoFlow->isChecked());
    EXPECT_EQ(Outcome(1), std::make_pair(std::string("2,6"), std::string("Да")));
}

TEST_F(ResultsPanelTest, AutomaticComplianceSwitchLeavesTheOtherAndKeepsTypedVerdicts) {
    auto* autoFlow = Child<QCheckBox>("CheckBox8");
    auto* autoCompliance = Child<QCheckBox>("CheckBox7");
    Enter(1, ColPressure, QStringLiteral("2"));
    Enter(2, ColPressure, QStringLiteral("2"));

    // Rows 1 and 2 get 2 bar, so both show 2,6 and "Да" before the mark goes by hand.
    QTest::mouseClick(autoCompliance, Qt::LeftButton, {}, autoCompliance->rect().center());
    EXPECT_FALSE(autoCompliance->isChecked());
    EXPECT_TRUE(autoFlow->isChecked());

    Enter(1, ColCompliance, QStringLiteral("Нет"));
    // A lower-case "да" is not a mark and becomes "Нет", like row 1's typed "Нет".
    Enter(2, ColCompliance, QStringLiteral("да"));
    EXPECT_EQ(Outcome(1), std::make_pair(std::string("2,6"), std::string("Нет")));
    EXPECT_EQ(Outcome(2), std::make_pair(std::string("2,6"), std::string("Нет")));
    Enter(3, ColCompliance, QStringLiteral("Да"));
    EXPECT_EQ(Cell(ColCompliance, 3), "Да");
    // The flows still follow the diameter while the verdicts are the inspector's.
    TypeDiameter(QStringLiteral("12"));
    EXPECT_EQ(Outcome(1), std::make_pair(std::string("2,22"), std::string("Нет")));

    QTest::mouseClick(autoCompliance, Qt::LeftButton, {}, autoCompliance->rect().center());
    EXPECT_TRUE(autoCompliance->isChecked());
    // Turning the mark back on judges 2,22 against 2.5 at once, so "Нет".
    EXPECT_EQ(Outcome(1), std::make_pair(std::string("2,22"), std::string("Нет")));
    TypeDiameter(QStringLiteral("13"));
    // Back at 13 mm both rows reach 2,6 and "Да".
    EXPECT_EQ(Outcome(1), std::make_pair(std::string("2,6"), std::string("Да")));
    EXPECT_EQ(Outcome(2), std::make_pair(std::string("2,6"), std::string("Да")));
    // Judged automatically again, a row without a flow does not meet the requirement.
    EXPECT_EQ(Outcome(3), std::make_pair(std::string(""), std::string("Нет")));
}

TEST_F(ResultsPanelTest, FlowsFollowALocaleChange) {
    Enter(1, ColPressure, QStringLiteral("1,9"));
    Enter(2, ColPressure, QStringLiteral("2"));
    // An English locale writes flows with a point; the LocaleChange event sent below makes the
    // panel rewrite every flow with it.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QEvent change(QEvent::LocaleChange);
    QApplication::sendEvent(&panel_, &change);
    // The Russian default is restored straight after, so the other tests keep the comma; the flows
    // already rewritten stay with points.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    EXPECT_EQ(Outcome(1), std::make_pair(std::string("2.53"), std::string("Да")));
    EXPECT_EQ(Outcome(2), std::make_pair(std::string("2.6"), std::string("Да")));
}

// ---- Rows added and removed; a removed row's texts come back with it. ----

TEST_F(ResultsPanelTest, RemovedRowComesBackWithItsTexts) {
    // SpeedButton1 adds a row and SpeedButton2 removes the last one.
    auto* add = Child<QToolButton>("SpeedButton1");
    auto* remove = Child<QToolButton>("SpeedButton2");
    // The hints name the grid's keys that do the same.
    EXPECT_EQ(add->toolTip(), QStringLiteral("Добавить строку (Insert или Ctrl++)"));
    EXPECT_EQ(remove->toolTip(),
              QStringLiteral("Удалить последнюю строку (Ctrl+Delete или Ctrl+−)"));

    // One jet leaves a single data row, which cannot be removed, so the button is disabled.
    panel_.Prepare(1, 2.5);
    EXPECT_FALSE(remove->isEnabled());
    // The added row 2 gets the program's initial texts: its cock number, "Нет" and "Нет".
    QTest::mouseClick(add, Qt::LeftButton);
    ASSERT_EQ(panel_.Grid().RowCount(), 3);
    EXPECT_TRUE(remove->isEnabled());
    EXPECT_EQ(Cell(results::ColCock, 2), "2");
    EXPECT_EQ(Cell(ColDefects, 2), "Нет");
    EXPECT_EQ(Cell(ColCompliance, 2), "Нет");

    Enter(2, ColLocation, QStringLiteral("Подвал, у лестницы"));
    Enter(2, ColDefects, QStringLiteral("Нет рукава"));
    // The row goes while its pressure is still being typed: what was typed stays stored.
    QLineEdit* editor = OpenEditor(2, ColPressure);
    // The editor is still open on row 2's pressure when the remove button is clicked.
    ASSERT_NE(editor, nullptr);
    Type(editor, QStringLiteral("2"));
    QTest::mouseClick(remove, Qt::LeftButton);
    // Lets the editor close before the counts are read.
    QApplication::processEvents();
    EXPECT_EQ(panel_.Grid().RowCount(), 2);
    // The grid counts the header row, the view's model does not: 2 against 1.
    EXPECT_EQ(view_->model()->rowCount(), 1);
    EXPECT_FALSE(remove->isEnabled());
    // A click on the disabled button changes nothing.
    QTest::mouseClick(remove, Qt::LeftButton);
    EXPECT_EQ(panel_.Grid().RowCount(), 2);

    // Back at a thicker nozzle: the returning row's flow is computed with it at once.
    TypeDiameter(QStringLiteral("18"));
    // The returning row brings back its location, defects and the pressure "2" typed before
    // removal.
    QTest::mouseClick(add, Qt::LeftButton);
    ASSERT_EQ(panel_.Grid().RowCount(), 3);
    EXPECT_EQ(view_->model()->rowCount(), 2);
    EXPECT_EQ(Cell(ColLocation, 2), "Подвал, у лестницы");
    EXPECT_EQ(Cell(ColPressure, 2), "2");
    EXPECT_EQ(Cell(ColDefects, 2), "Нет рукава");
    // At 18 mm the flow at 2 bar is 4,97, above 2.5, so "Да".
    EXPECT_EQ(Outcome(2), std::make_pair(std::string("4,97"), std::string("Да")));
}

TEST_F(ResultsPanelTest, RowScrolledOutOfViewFollowsTheDiameter) {
    // Sixty data rows are more than the viewport shows, so scrolling to the top puts row 60 out of
    // sight.
    panel_.Prepare(60, 2.5);
    Enter(60, ColPressure, QStringLiteral("2"));
    EXPECT_EQ(Outcome(60), std::make_pair(std::string("2,6"), std::string("Да")));
    view_->scrollToTop();
    const QRect lastRow = view_->visualRect(view_->model()->index(59, ColFlow));
    ASSERT_FALSE(view_->viewport()->rect().intersects(lastRow));

    dnas_->setFocus();
    // The down arrow steps the diameter from 13 to 12.
    QTest::keyClick(dnas_, Qt::Key_Down);
    EXPECT_EQ(panel_.DnasText(), QStringLiteral("12"));
    EXPECT_EQ(Outcome(60), std::make_pair(std::string("2,22"), std::string("Нет")));
    // The model reports the new flow too, so the view will show it when scrolled back.
    EXPECT_EQ(view_->model()->index(59, ColFlow).data().toString(), QStringLiteral("2,22"));
}

TEST_F(ResultsPanelTest, PreparingAgainKeepsLocationsAndPressuresAndStatesTheFlow) {
    Enter(2, ColLocation, QStringLiteral("Этаж 2"));
    Enter(2, ColPressure, QStringLiteral("1"));
    Enter(2, results::ColCock, QStringLiteral("7"));
    EXPECT_EQ(Outcome(2), std::make_pair(std::string("1,83"), std::string("Нет")));

    // Preparing again for three jets at 1.5 l/s rewrites the caption and rejudges every row
    // against 1.5.
    panel_.Prepare(3, 1.5);
    EXPECT_EQ(Child<QLabel>("Label19")->text(),
              QStringLiteral("Требуемый расход воды на внутреннее пожаротушение в пож. кранах не "
                             "менее 1,5 л/с"));
    EXPECT_EQ(Cell(results::ColCock, 2), "7");
    EXPECT_EQ(Cell(ColLocation, 2), "Этаж 2");
    // Row 2 keeps its typed cock number and location, and its 1,83 now meets 1.5, so "Да".
    EXPECT_EQ(Outcome(2), std::make_pair(std::string("1,83"), std::string("Да")));
}

// ---- The grid by keyboard, while the grid itself has the focus. ----

struct RowKeyCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    // Model rows after the key, the header not counted.
    int dataRows; // after the key, from three
};

class RowKeys : public ResultsPanelTest, public ::testing::WithParamInterface<RowKeyCase> {};

TEST_P(RowKeys, AddOrRemoveTheLastRow) {
    const RowKeyCase& c = GetParam();
    // Row 3 gets the user's text, so its removal has something to keep.
    Enter(3, ColLocation, QStringLiteral("чердак"));
    view_->setFocus();
    QTest::keyClick(view_, c.key, c.modifiers);
    EXPECT_EQ(view_->model()->rowCount(), c.dataRows);
    EXPECT_EQ(panel_.Grid().RowCount(), c.dataRows + 1);
    // The key must act on rows only and leave no editor open on the current cell.
    EXPECT_EQ(view_->indexWidget(view_->currentIndex()), nullptr) << "the key opened an editor";
    // A new row 4 gets the program's initial texts.
    if (c.dataRows == 4) {
        EXPECT_EQ(Cell(results::ColCock, 4), "4");
        EXPECT_EQ(Cell(ColDefects, 4), "Нет");
    }
    // A removed row keeps its texts, as with the button.
    EXPECT_EQ(Cell(ColLocation, 3), "чердак");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RowKeys,
    ::testing::Values(
        RowKeyCase{"Insert", Qt::Key_Insert, Qt::NoModifier, 4},
        RowKeyCase{"CtrlPlus", Qt::Key_Plus, Qt::ControlModifier, 4},
        RowKeyCase{"CtrlShiftEqualsIsPlus", Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier,
                   4},
        RowKeyCase{"CtrlEquals", Qt::Key_Equal, Qt::ControlModifier, 4},
        RowKeyCase{"CtrlKeypadPlus", Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier, 4},
        RowKeyCase{"CtrlDelete", Qt::Key_Delete, Qt::ControlModifier, 2},
        RowKeyCase{"CtrlMinus", Qt::Key_Minus, Qt::ControlModifier, 2},
        RowKeyCase{"CtrlKeypadMinus", Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier, 2},
        // Keys that are none of these.
        RowKeyCase{"CtrlShiftDelete", Qt::Key_Delete, Qt::ControlModifier | Qt::ShiftModifier, 3},
        RowKeyCase{"AltPlus", Qt::Key_Plus, Qt::AltModifier, 3}),
    [](const auto& info) { return std::string(info.param.name); });

// The button's rule: one data row always stays, and the button shows it.
TEST_F(ResultsPanelTest, RemoveKeyStopsAtOneRow) {
    // From three data rows, two removals leave one; the further two change nothing.
    view_->setFocus();
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(view_, Qt::Key_Minus, Qt::ControlModifier);
    // With one data row left the remove button is disabled; Insert adds a row and enables it
    // again.
    EXPECT_EQ(view_->model()->rowCount(), 1);
    EXPECT_FALSE(Child<QToolButton>("SpeedButton2")->isEnabled());
    QTest::keyClick(view_, Qt::Key_Insert);
    EXPECT_TRUE(Child<QToolButton>("SpeedButton2")->isEnabled());
}

// In the cell editor the keys are the editor's: Ctrl+Delete deletes a word, Insert nothing.
TEST_F(ResultsPanelTest, RowKeysInTheEditorEditTheText) {
    QLineEdit* editor = OpenEditor(2, ColLocation);
    ASSERT_NE(editor, nullptr);
    Type(editor, QStringLiteral("1 этаж"));
    QTest::keyClick(editor, Qt::Key_Home);
    // From the start of "1 этаж", Ctrl+Delete deletes the first word and its space, leaving
    // "этаж".
    QTest::keyClick(editor, Qt::Key_Delete, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Insert);
    QTest::keyClick(editor, Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(view_->model()->rowCount(), 3);
    // Insert and Ctrl+Minus went to the editor: the text shows no trace of them and the grid keeps
    // three rows.
    EXPECT_EQ(editor->text(), QStringLiteral("этаж"));
}

TEST_F(ResultsPanelTest, DownOnTheLastRowAddsNothing) {
    Enter(3, ColLocation, QStringLiteral("чердак"));
    view_->setFocus();
    view_->setCurrentIndex(view_->model()->index(2, ColLocation));
    // Down and Page Down on the last row neither add a row nor move the current cell.
    QTest::keyClick(view_, Qt::Key_Down);
    QTest::keyClick(view_, Qt::Key_PageDown);
    EXPECT_EQ(view_->model()->rowCount(), 3);
    EXPECT_EQ(view_->currentIndex().row(), 2);
}

// Clicks a cell, then Shift+clicks another: the block between them is selected.
void SelectBlock(QTableView* view, int top, int left, int bottom, int right) {
    // Top and bottom are grid rows, converted to model rows; left and right are column constants.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(view->model()->index(top - 1, left)).center());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                      view->visualRect(view->model()->index(bottom - 1, right)).center());
}

TEST_F(ResultsPanelTest, DeleteEmptiesTheSelectedCellsTheUserWrites) {
    for (int row = 1; row <= 3; ++row) {
        Enter(row, ColLocation, QStringLiteral("этаж %1").arg(row));
        Enter(row, ColPressure, QStringLiteral("2"));
    }
    // Rows 1 and 2 from the cock number to the mark, the row-number column not included.
    SelectBlock(view_, 1, results::ColCock, 2, ColCompliance);
    // Delete empties each selected cell the user can write; the mark is rejudged under the
    // automatic rules.
    QTest::keyClick(view_, Qt::Key_Delete);
    for (int row = 1; row <= 2; ++row) {
        for (const int column : {int(results::ColCock), int(ColLocation), int(ColDefects),
                                 int(ColPressure), int(ColFlow)})
            EXPECT_EQ(Cell(column, row), "") << "column " << column << ", row " << row;
        // The mark is the program's under "Авто": with no flow, "Нет".
        EXPECT_EQ(Cell(ColCompliance, row), "Нет");
    }
    // Row 3 lies outside the selection and keeps both its text and its result.
    EXPECT_EQ(Cell(ColLocation, 3), "этаж 3");
    EXPECT_EQ(Outcome(3), std::make_pair(std::string("2,6"), std::string("Да")));

    // With "Авто" off the flow and the mark are the user's, and Delete empties them too.
    QTest::mouseClick(Child<QCheckBox>("CheckBox8"), Qt::LeftButton, {}, QPoint(6, 8));
    QTest::mouseClick(Child<QCheckBox>("CheckBox7"), Qt::LeftButton, {}, QPoint(6, 8));
    SelectBlock(view_, 3, ColFlow, 3, ColFlow);
    // Emptying the flow leaves the pressure as it was.
    QTest::keyClick(view_, Qt::Key_Delete);
    EXPECT_EQ(Cell(ColFlow, 3), "");
    EXPECT_EQ(Cell(ColPressure, 3), "2");

    // The keypad's Del (Num Lock off) empties cells as well.
    SelectBlock(view_, 3, ColLocation, 3, ColLocation);
    // The keypad modifier is added so that the grid treats keypad Del like Delete.
    QTest::keyClick(view_, Qt::Key_Delete, Qt::KeypadModifier);
    EXPECT_EQ(Cell(ColLocation, 3), "");
}

TEST_F(ResultsPanelTest, CopiedBlockIsTabSeparatedText) {
    Enter(1, ColLocation, QStringLiteral("подвал"));
    Enter(1, ColPressure, QStringLiteral("2"));
    Enter(2, ColLocation, QStringLiteral("1 этаж, \"слева\""));
    SelectBlock(view_, 1, ColLocation, 2, ColFlow);
    // Rows 1 and 2, location to flow: four columns.
    QTest::keyClick(view_, Qt::Key_C, Qt::ControlModifier);
    // Cells joined by tabs, each row ended by a newline; the text with quotes is wrapped in quotes
    // and each quote inside doubled, and row 2's empty pressure and flow stay as empty cells.
    EXPECT_EQ(QApplication::clipboard()->text(),
              QStringLiteral("подвал\tНет\t2\t2,6\n\"1 этаж, \"\"слева\"\"\"\tНет\t\t\n"));
}

// A spreadsheet's rows pasted at the second row: the grid grows to take them, each text is
// the user's, the flows are computed from the pasted pressures.
TEST_F(ResultsPanelTest, PastedBlockFillsCellsAndAddsRows) {
    // Three CRLF-ended lines, each four tab-separated cells: cock number, location, defects and
    // pressure.
    QApplication::clipboard()->setText(
        QStringLiteral("5\tподвал\tПодтекание\t2\r\n6\tчердак\tНет\t1\r\n7\tкрыша\tНет\t30\r\n"));
    // Pasted into row 2's cock column, so row 1 keeps its "1".
    SelectBlock(view_, 2, results::ColCock, 2, results::ColCock);
    QTest::keyClick(view_, Qt::Key_V, Qt::ControlModifier);
    // The third line lands past the last row, so the grid grows from three to four data rows.
    ASSERT_EQ(view_->model()->rowCount(), 4);
    EXPECT_EQ(Cell(results::ColCock, 1), "1");
    EXPECT_EQ(Cell(results::ColCock, 2), "5");
    EXPECT_EQ(Cell(ColLocation, 2), "подвал");
    EXPECT_EQ(Cell(ColDefects, 2), "Подтекание");
    EXPECT_EQ(Outcome(2), std::make_pair(std::string("2,6"), std::string("Да")));
    EXPECT_EQ(Cell(ColLocation, 4), "крыша");
    // 30 bar gives no flow, so row 4 shows "err" and "Нет".
    EXPECT_EQ(Outcome(4), std::make_pair(std::string("err"), std::string("Нет")));
    EXPECT_EQ(view_->model()->index(3, ColLocation).data().toString(), QStringLiteral("крыша"));
    // Every pasted text counts as typed by the user.
    for (int row = 2; row <= 4; ++row)
        EXPECT_TRUE(panel_.Grid().EnteredByUser(ColLocation, row)) << row;
    EXPECT_TRUE(Child<QToolButton>("SpeedButton2")->isEnabled());
    // The pasted block is what is selected.
    EXPECT_EQ(view_->selectionModel()->selectedIndexes().size(), 12);
}

// Pasted at the row numbers, the block starts in the first column that takes text.
TEST_F(ResultsPanelTest, PasteAtTheRowNumberStartsAtTheFireCocksNumber) {
    QApplication::clipboard()->setText(QStringLiteral("9\tкухня"));
    view_->setFocus();
    // Model column 0 is the row-number column, which takes no text, so the block starts in the
    // cock column.
    view_->setCurrentIndex(view_->model()->index(0, 0));
    QTest::keyClick(view_, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Cell(results::ColCock, 1), "9");
    EXPECT_EQ(Cell(ColLocation, 1), "кухня");
}

// ---- Nothing hidden: clipped texts as tooltips, the switches explained, the jets shown. ----

// Whether a text is cut is measured in the font: the offscreen platform has no fonts on
// Windows, where the end-to-end check looks at the real windows instead.
#ifndef Q_OS_WIN
// What hovering over a point of a widget shows.
QString ToolTipAt(QWidget* widget, const QPoint& pos) {
    // Any earlier tooltip is hidden and awaited first, so a stale one is not read as the answer.
    QToolTip::hideText();
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));
    // Sends the tooltip request that hovering would give, at the point in widget and screen
    // coordinates.
    QHelpEvent help(QEvent::ToolTip, pos, widget->mapToGlobal(pos));
    QApplication::sendEvent(widget, &help);
    // Empty when nothing was shown.
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

TEST_F(ResultsPanelTest, ClippedCellShowsItsWholeTextAsTooltip) {
    const QString longText = QStringLiteral("Подвал, помещение насосной у лестницы");
    Enter(1, ColLocation, longText);
    Enter(2, ColLocation, QStringLiteral("чердак"));
    QWidget* cells = view_->viewport();
    const auto at = [&](int row, int column) {
        return view_->visualRect(view_->model()->index(row - 1, column)).center();
    };
    // Only the text cut by its column shows as a tooltip; "чердак" fits and row 3 is empty.
    EXPECT_EQ(ToolTipAt(cells, at(1, ColLocation)), longText);
    EXPECT_EQ(ToolTipAt(cells, at(2, ColLocation)), QString()) << "a whole text needs no tooltip";
    EXPECT_EQ(ToolTipAt(cells, at(3, ColLocation)), QString());
    QToolTip::hideText();
}

TEST_F(ResultsPanelTest, ClippedHeaderShowsItsWholeTextAsTooltip) {
    QHeaderView* header = view_->horizontalHeader();
    const auto centre = [&](int column) {
        return QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                      header->height() / 2);
    };
    // At their starting widths no header text is cut.
    for (int column = 0; column < results::ColumnCount; ++column)
        EXPECT_EQ(ToolTipAt(header->viewport(), centre(column)), QString())
            << "column " << column << " is whole at its width";

    // The user drags the border of the defects column to the left.
    const int border =
        header->sectionViewportPosition(ColDefects) + header->sectionSize(ColDefects) - 1;
    // The grip is the last pixel of the defects column, on its right border.
    const QPoint grip(border, header->height() / 2);
    QTest::mousePress(header->viewport(), Qt::LeftButton, {}, grip);
    // The move carries the held left button, so the header takes it as a drag of the border 50
    // pixels to the left.
    QMouseEvent drag(QEvent::MouseMove, grip - QPoint(50, 0),
                     header->viewport()->mapToGlobal(grip - QPoint(50, 0)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(header->viewport(), &drag);
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, grip - QPoint(50, 0));
    // Narrower than 40 pixels, the defects header is surely cut.
    ASSERT_LT(header->sectionSize(ColDefects), 40);
    EXPECT_EQ(ToolTipAt(header->viewport(), centre(ColDefects)),
              QStringLiteral("Недостатки технического состояния ПК"));
    QToolTip::hideText();
}
#endif // Q_OS_WIN

TEST_F(ResultsPanelTest, SwitchesSayWhatTurningThemOffDoes) {
    // Both switches' hints must speak of turning them off: the flow typed by hand, and "«Да»" set
    // by hand.
    const QString flow = Child<QCheckBox>("CheckBox8")->toolTip();
    const QString mark = Child<QCheckBox>("CheckBox7")->toolTip();
    EXPECT_TRUE(flow.contains(QStringLiteral("расход")) && flow.contains(QStringLiteral("вручную")))
        << flow.toStdString();
    EXPECT_TRUE(mark.contains(QStringLiteral("«Да»")) && mark.contains(QStringLiteral("вручную")))
        << mark.toStdString();
}

// "Число струй: 3" to the right of "мм" on the nozzle row, once the rules gave the figures.
TEST_F(ResultsPanelTest, JetCountStandsRightOfTheNozzle) {
    auto* jets = Child<QLabel>("JetCountLabel");
    auto* mm = Child<QLabel>("Label8");
    ASSERT_NE(jets, nullptr);
    EXPECT_EQ(jets->text(), QStringLiteral("Число струй: 3"));
    // Right of the "мм" label and on the same line.
    EXPECT_GT(jets->x(), mm->geometry().right());
    EXPECT_EQ(jets->y(), mm->y());
#ifndef Q_OS_WIN // measured in the font, which the offscreen platform lacks on Windows
    // Within the nozzle row's frame and at least as wide as its text needs.
    EXPECT_LE(jets->geometry().right(), Child<QWidget>("Bevel2")->geometry().right());
    EXPECT_GE(jets->width(), jets->sizeHint().width());
#endif
    // Preparing again with two jets updates the count.
    panel_.Prepare(2, 5);
    EXPECT_EQ(jets->text(), QStringLiteral("Число струй: 2"));

    // A panel never prepared shows no count.
    ResultsPanel fresh;
    EXPECT_EQ(fresh.findChild<QLabel*>(QStringLiteral("JetCountLabel"))->text(), QString());
}

} // namespace
