// The inspection commands through the main window: saving and opening bring back exactly
// what was entered, a bad file leaves the window as it was, and unsaved entries are never
// left without a question.
#include "common/utf8_path.h"
#include "inspection/inspection_file.h"
#include "results/results_panel.h"
#include "support/wizard_fixture.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QToolButton>
#include <functional>

namespace {

// The text goes through the clipboard and Ctrl+V, as an inspector would paste it. This delivers
// characters such as control codes, which are hard to produce as key clicks.
void Paste(QWidget* widget, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    widget->setFocus();
    QTest::keyClick(widget, Qt::Key_V, Qt::ControlModifier);
}

class InspectionWindow : public WizardFixture {
protected:
    // The day the fixture's clock gives every window.
    static common::Date StartDate() { return {Today.day(), Today.month(), Today.year()}; }

    // All files a test writes go into the fixture's `folder_`.
    QString PathOf(const QString& name) const { return QDir(folder_.path()).filePath(name); }

    // A new inspection of the day, under the id the window gave it.
    inspection::Inspection Fresh() const {
        inspection::Inspection fresh = inspection::NewInspection(StartDate());
        // The window already gave its inspection an id. Copying it lets `==` match a window that
        // was just reset, when only the id would differ.
        fresh.id = window_->CurrentInspection().id;
        return fresh;
    }

    // processEvents runs whatever the command queued, so checks after Press see its effect. The
    // default modifier is Ctrl.
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
        QTest::keyClick(window_.get(), key, modifiers);
        QApplication::processEvents();
    }
    void SaveAs(const QString& path) {
        // The path is set before the shortcut, because the command runs during the key click and
        // may ask for a file there.
        saveAs_ = path;
        Press(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    }
    void Open(const QString& path) {
        // As with SaveAs, the path must be in place before Ctrl+O is handled.
        openFile_ = path;
        Press(Qt::Key_O);
    }

    void TypeInto(const char* field, const QString& text) {
        auto* edit = Find<QLineEdit>(field);
        edit->setFocus();
        // selectAll makes the typed text replace the field's content instead of being appended to
        // it.
        edit->selectAll();
        TypeText(edit, text);
    }

    // This goes from general data to the building step, picks the type, then moves on to the
    // results step, which Step() reports as 3. Being a void helper, its ASSERT stops only the
    // helper, so callers that continue wrap it or check afterwards.
    void ReachResults(const char* type) {
        Forward();
        ChooseType(type);
        Forward();
        ASSERT_EQ(Step(), 3);
    }
};

// Declared ahead so RoundTripCase can hold a function taking WindowRoundTrip& before the class is
// defined.
class WindowRoundTrip;

// Each row enters an inspection through the window as the inspector does.
struct RoundTripCase {
    const char* name;
    std::function<void(WindowRoundTrip&)> enter;
};

// The using-declarations make the fixture's protected helpers public. The case table's lambdas are
// not members, so they could not call them otherwise.
class WindowRoundTrip : public InspectionWindow,
                        public ::testing::WithParamInterface<RoundTripCase> {
public:
    // The fixture's helpers for the table's rows.
    using InspectionWindow::Back;
    using InspectionWindow::ChooseType;
    using InspectionWindow::EnterCell;
    using InspectionWindow::Find;
    using InspectionWindow::Forward;
    using InspectionWindow::ReachResults;
    using InspectionWindow::Tick;
    using InspectionWindow::TypeInto;
    using InspectionWindow::TypeIntoList;
    using InspectionWindow::TypeIntoSpin;
};

// Entries are made through the widgets, then saved, replaced by a new inspection and reopened.
// Both the model and what the window shows must match what was entered.
TEST_P(WindowRoundTrip, SavedAndReopenedGivesTheSameWindow) {
    // ASSERT_NO_FATAL_FAILURE stops the test when a helper inside the case (such as ReachResults)
    // hit a fatal assertion.
    ASSERT_NO_FATAL_FAILURE(GetParam().enter(*this));
    // This lets the last typed edit settle before the model is read.
    QApplication::processEvents();
    const inspection::Inspection entered = window_->CurrentInspection();
    // The caption is compared after reopening, so the window must rebuild its labels from the file
    // and not only its model.
    const QString caption = Find<QLabel>("Label19")->text();
    const QString path = PathOf(QStringLiteral("проверка.naporis"));

    SaveAs(path);
    ASSERT_TRUE(QFile::exists(path));
    // A new inspection in between, checked against Fresh, ensures the reopened values come from
    // the file and not from what is still on screen.
    Press(Qt::Key_N);
    EXPECT_TRUE(window_->CurrentInspection() == Fresh());
    EXPECT_NE(window_->CurrentInspection().id, entered.id);
    Open(path);

    EXPECT_TRUE(failures_.isEmpty()) << failures_.join(u'\n').toStdString();
    // The entries were saved just before Ctrl+N, so neither the new inspection nor the open should
    // raise the save question.
    EXPECT_TRUE(questions_.isEmpty()) << "saved entries were asked about";
    const inspection::Inspection reopened = window_->CurrentInspection();
    EXPECT_TRUE(reopened == entered);
    // The wizard step is checked on its own as well as through `==`.
    EXPECT_EQ(reopened.step, entered.step);
    EXPECT_EQ(Find<QLabel>("Label19")->text(), caption);
    // The title shows the file's stem, Qt's "[*]" place for the modified mark, then the program
    // name.
    EXPECT_EQ(window_->windowTitle(), QStringLiteral("проверка[*] — Напорис 0.9"));
    EXPECT_FALSE(window_->Session().HasUnsavedChanges());
}

INSTANTIATE_TEST_SUITE_P(
    Inspections, WindowRoundTrip,
    ::testing::Values(RoundTripCase{"NothingEntered", [](WindowRoundTrip&) {}},
                      RoundTripCase{"Residential",
                                    [](WindowRoundTrip& t) {
                                        t.TypeInto("MestoProverki",
                                                   QStringLiteral("ул. Ленина, 5"));
                                        t.Forward();
                                        t.ChooseType("Zhiloe");
                                        t.TypeIntoSpin("NumEtazh", QStringLiteral("17"));
                                        t.Tick("DlCor");
                                        t.Tick("Oborud38");
                                        t.Forward();
                                        // EnterCell takes row, column and text. Column 2 is the
                                        // location and column 4 the pressure, typed with a decimal
                                        // comma.
                                        t.EnterCell(1, 2, QStringLiteral("подвал"));
                                        t.EnterCell(1, 4, QStringLiteral("2,5"));
                                    }},
                      RoundTripCase{"Administration",
                                    [](WindowRoundTrip& t) {
                                        t.Forward();
                                        t.ChooseType("Uprava");
                                        t.TypeIntoSpin("V", QStringLiteral("26000"));
                                        t.Tick("H50");
                                    }},
                      RoundTripCase{"PublicOnResults",
                                    [](WindowRoundTrip& t) {
                                        t.ReachResults("Obshaga");
                                        t.EnterCell(1, 4, QStringLiteral("3"));
                                    }},
                      RoundTripCase{"AdministrativeWithFloorsNotANumber",
                                    [](WindowRoundTrip& t) {
                                        t.Forward();
                                        t.ChooseType("Administr");
                                        t.TypeIntoSpin("NumEtazh", QStringLiteral("12"));
                                        // Typing "-" after "12" leaves floors as text with no
                                        // number. That text must survive the file, as the floors
                                        // pair of text and number allows.
                                        t.TypeIntoSpin("NumEtazh", QStringLiteral("-"));
                                    }},
                      RoundTripCase{"IndustrialWithTypedCategory",
                                    [](WindowRoundTrip& t) {
                                        t.Forward();
                                        t.ChooseType("Proisv");
                                        // TypeIntoList types into an editable list instead of
                                        // picking an item, so the file must keep typed values.
                                        t.TypeIntoList("stepogn", QStringLiteral("IV"));
                                        t.TypeIntoList("rategoriya", QStringLiteral("Д"));
                                        // The volume uses a decimal comma and a fractional part.
                                        t.TypeIntoSpin("V", QStringLiteral("7000,5"));
                                        t.Forward();
                                    }},
                      RoundTripCase{"HiddenInputsKeepTheirState",
                                    [](WindowRoundTrip& t) {
                                        t.Forward();
                                        t.ChooseType("Proisv");
                                        t.TypeIntoList("stepogn", QStringLiteral("IVа"));
                                        t.Tick("CheckBox6");
                                        t.Tick("CheckBox4");
                                        t.Tick("H50");
                                        t.TypeIntoSpin("V", QStringLiteral("123"));
                                        t.ChooseType("Zhiloe"); // the industrial inputs hide
                                        // Inputs of the industrial type, hidden once the type
                                        // changed, keep their values. The round trip must restore
                                        // them too.
                                        t.Tick("ZalLudOtd");
                                    }},
                      RoundTripCase{"RemovedRowsWithText",
                                    [](WindowRoundTrip& t) {
                                        t.ReachResults("Zhiloe");
                                        // Going by the case's name, rows are added with
                                        // SpeedButton1 and removed with SpeedButton2 after text
                                        // went into the third row. The file must match the grid
                                        // that remains.
                                        auto* add = t.Find<QToolButton>("SpeedButton1");
                                        QTest::mouseClick(add, Qt::LeftButton);
                                        QTest::mouseClick(add, Qt::LeftButton);
                                        t.EnterCell(3, 2, QStringLiteral("чердак"));
                                        t.EnterCell(3, 4, QStringLiteral("1,5"));
                                        QTest::mouseClick(t.Find<QToolButton>("SpeedButton2"),
                                                          Qt::LeftButton);
                                        QTest::mouseClick(t.Find<QToolButton>("SpeedButton2"),
                                                          Qt::LeftButton);
                                    }},
                      RoundTripCase{"BothSwitchesOff",
                                    [](WindowRoundTrip& t) {
                                        t.ReachResults("Zhiloe");
                                        // Going by the case's name, these two ticks turn both
                                        // automatic switches off. The flow and compliance cells in
                                        // columns 5 and 6 are then typed by hand.
                                        t.Tick("CheckBox8");
                                        t.Tick("CheckBox7");
                                        t.EnterCell(1, 5, QStringLiteral("вручную"));
                                        t.EnterCell(1, 6, QStringLiteral("Да"));
                                    }},
                      RoundTripCase{"EditedConclusionOnStepFour",
                                    [](WindowRoundTrip& t) {
                                        t.ReachResults("Zhiloe");
                                        t.EnterCell(1, 4, QStringLiteral("2"));
                                        t.Forward();
                                        auto* memo = t.Find<QPlainTextEdit>("Memo1");
                                        memo->setFocus();
                                        // Ctrl+End and Return add a line after whatever the memo
                                        // already shows, so the saved conclusion holds edited
                                        // text.
                                        QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
                                        QTest::keyClick(memo, Qt::Key_Return);
                                        TypeText(memo, QStringLiteral("2. Замечаний нет."));
                                    }},
                      RoundTripCase{"CyrillicAndControlCharacters",
                                    [](WindowRoundTrip& t) {
                                        t.TypeInto("Mesto", QStringLiteral("Тула ёЁ"));
                                        // The text mixes control characters, the non-character
                                        // U+FFFE, a tab and the markup characters < & " ' >. XML
                                        // 1.0 text cannot carry the first three directly, yet the
                                        // reopened inspection must equal what was entered.
                                        QString damaged = QStringLiteral("Ни");
                                        damaged += QChar(0x0001);
                                        damaged += QChar(0x000B);
                                        damaged += QChar(0xFFFE);
                                        damaged += QChar(u'\t');
                                        damaged += QStringLiteral("ва <&\"'>");
                                        auto* object = t.Find<QLineEdit>("ObjName");
                                        Paste(object, damaged);
                                        // This confirms the field kept the control character, so
                                        // the round trip really carries it.
                                        ASSERT_TRUE(object->text().contains(QChar(0x0001)));
                                        t.ReachResults("Zhiloe");
                                        t.EnterCell(1, 2, QStringLiteral("Лестница №2"));
                                        // The text holds a non-breaking space between the words.
                                        t.EnterCell(1, 3, QStringLiteral("Рукав\u00A0порван"));
                                        t.Forward();
                                        auto* memo = t.Find<QPlainTextEdit>("Memo1");
                                        memo->setFocus();
                                        Paste(memo, damaged);
                                    }}),
    [](const auto& info) { return std::string(info.param.name); });

// 10 000 rows are opened from a file, saved again through the window and reopened.
TEST_F(InspectionWindow, TenThousandRowsComeBackWhole) {
    // The inspection is built directly, not through the window. The window's reading of a large
    // file is tested first, then its own saving of it.
    inspection::Inspection big = inspection::NewInspection(StartDate());
    big.step = inspection::WizardStep::Results;
    big.building.type = requirement::BuildingType::Zhiloe;
    big.requirement = {1, 2.5};
    results::PrepareResultsGrid(big.grid, 1, {});
    // Row 1 comes from PrepareResultsGrid with one jet, and 9999 more are appended, giving rows 1
    // to 10000.
    for (int r = 2; r <= 10000; ++r)
        results::AppendRow(big.grid, {});
    for (int r = 1; r <= 10000; ++r) {
        big.grid.SetCell(results::ColLocation, r, "этаж " + std::to_string(r));
        // Odd rows get pressure "2" and even rows "1", so neighbouring rows differ and a shifted
        // row would be caught.
        big.grid.SetCell(results::ColPressure, r, r % 2 ? "2" : "1");
    }
    results::RowRules rules;
    rules.diameter = 13;
    rules.JetFlow = 2.5;
    // The rules run over every row before saving, so the file already holds whatever they derive
    // and reopening changes nothing.
    results::UpdateAllRows(big.grid, rules);
    const QString first = PathOf(QStringLiteral("big.naporis"));
    inspection::SaveInspectionFile(common::PathFromUtf8(first.toStdString()), big);

    Open(first);
    ASSERT_TRUE(window_->CurrentInspection() == big);
    const QString second = PathOf(QStringLiteral("big2.naporis"));
    // The window saves the same data again. Ctrl+N then clears the screen, so the second open
    // reads only the window-written file.
    SaveAs(second);
    Press(Qt::Key_N);
    Open(second);
    EXPECT_TRUE(window_->CurrentInspection() == big);
    EXPECT_TRUE(failures_.isEmpty());
}

// Each bad file names itself and what is wrong, as the failure report shows it (with its
// full stop); what the window shows stays as it was.
struct BadFileCase {
    const char* name;
    std::function<std::string(const std::string& good)> spoil; // from a good file's text
    const char* message;
};

class BadFileInWindow : public InspectionWindow,
                        public ::testing::WithParamInterface<BadFileCase> {};

// Only the first occurrence is replaced. If the marker is missing, the text comes back unchanged
// and the good file opens. The test then fails on the failure count instead of testing the
// intended fault.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

// The bad file is written first, then entries are made that stay unsaved. Answering No to the save
// question lets the open go ahead, and its failure must leave those entries, the step, the title
// and the unsaved flag untouched.
TEST_P(BadFileInWindow, IsNamedAndLeavesTheWindowAsItWas) {
    inspection::Inspection good = inspection::NewInspection(StartDate());
    good.step = inspection::WizardStep::Building;
    good.building.type = requirement::BuildingType::Zhiloe;
    const QString path = PathOf(QStringLiteral("плохая.naporis"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The spoilers start from the writer's own text, so each marker they replace must match
        // what WriteInspection emits.
        const std::string bytes = GetParam().spoil(inspection::WriteInspection(good));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    TypeInto("MestoProverki", QStringLiteral("ул. Мира, 1"));
    ReachResults("Obshaga");
    EnterCell(1, 4, QStringLiteral("2"));
    const inspection::Inspection before = window_->CurrentInspection();
    const QString title = window_->windowTitle();
    answer_ = common::Answer::No;

    Open(path);

    ASSERT_EQ(failures_.size(), 1);
    EXPECT_EQ(failures_.front(), QString::fromUtf8(GetParam().message));
    EXPECT_TRUE(window_->CurrentInspection() == before);
    EXPECT_EQ(Step(), 3);
    EXPECT_EQ(window_->windowTitle(), title);
    EXPECT_TRUE(window_->Session().HasUnsavedChanges());
}

// Each spoiler changes one thing: foreign bytes, the first 300 bytes only, a later format number,
// a fractional floor count, an out-of-range list position, an excessive row count, or an empty
// file. The messages name the file and the fault.
INSTANTIATE_TEST_SUITE_P(
    Files, BadFileInWindow,
    ::testing::Values(
        BadFileCase{"NotOurs", [](const std::string&) { return std::string("PK\x03\x04 docx"); },
                    "Не удалось открыть проверку «плохая.naporis»: это не файл проверки Напориса."},
        BadFileCase{"Truncated", [](const std::string& good) { return good.substr(0, 300); },
                    "Не удалось открыть проверку «плохая.naporis»: файл обрезан или повреждён "
                    "(ошибка XML в байте 299)"},
        BadFileCase{"LaterVersion",
                    [](const std::string& good) {
                        // The writer emits `version="2"` before the step attribute. Format 7 is
                        // newer than the format 2 this version reads.
                        return Replaced(good, "version=\"2\" step", "version=\"7\" step");
                    },
                    "Не удалось открыть проверку «плохая.naporis»: файл записан более новой "
                    "версией Напориса (формат 7), эта версия читает формат 2."},
        BadFileCase{"HalfAFloor",
                    [](const std::string& good) {
                        return Replaced(good, "floors-value=\"1\"", "floors-value=\"2.5\"");
                    },
                    "Не удалось открыть проверку «плохая.naporis»: число этажей 2.5 не целое "
                    "число."},
        BadFileCase{"DegreePositionTwelve",
                    [](const std::string& good) {
                        return Replaced(good, "degree-item=\"0\"", "degree-item=\"12\"");
                    },
                    "Не удалось открыть проверку «плохая.naporis»: номер позиции степени "
                    "огнестойкости 12 вне пределов 0–7."},
        BadFileCase{"BillionRows",
                    [](const std::string& good) {
                        return Replaced(good, "rows=\"1\"", "rows=\"1000000000\"");
                    },
                    "Не удалось открыть проверку «плохая.naporis»: число строк таблицы "
                    "1000000000 вне пределов 1–100000."},
        BadFileCase{"Empty", [](const std::string&) { return std::string(); },
                    "Не удалось открыть проверку «плохая.naporis»: файл пуст."}),
    [](const auto& info) { return std::string(info.param.name); });

// No file is ever written under this name. The message carries the system's reason after the
// file's name.
TEST_F(InspectionWindow, MissingFileIsNamed) {
    TypeInto("Mesto", QStringLiteral("Тула"));
    const inspection::Inspection before = window_->CurrentInspection();
    // The typed locality is unsaved, so No answers the question and lets the open be attempted.
    answer_ = common::Answer::No;
    Open(PathOf(QStringLiteral("нет.naporis")));
    ASSERT_EQ(failures_.size(), 1);
    EXPECT_EQ(failures_.front(), QStringLiteral("Не удалось открыть проверку «нет.naporis»: файл "
                                                "не читается (нет такого файла или папки)"));
    EXPECT_TRUE(window_->CurrentInspection() == before);
}

// Leaving: "Выход", the close box, opening another inspection, starting a new one; with and
// without unsaved entries, and each answer to the question.
enum class Leave { Exit, CloseBox, Open, New };
enum class Entries { None, Unsaved, SavedThenUnchanged };

// `asked` says whether the save question must appear, and `answer` is given to it. `entries`
// decides whether anything is typed, and whether it is saved before leaving.
struct LeaveCase {
    const char* name;
    Leave leave;
    Entries entries;
    common::Answer answer;
    bool asked;
    bool left;  // the window closed, or the other inspection is shown
    bool saved; // the entries are in the file afterwards
};

class LeavingInspection : public InspectionWindow,
                          public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeavingInspection, AsksOnlyAboutUnsavedEntries) {
    const LeaveCase& c = GetParam();
    // The other inspection is on disk first, so Open has a real file whose content can be compared
    // afterwards.
    const QString other = PathOf(QStringLiteral("другая.naporis"));
    inspection::Inspection otherInspection = inspection::NewInspection(StartDate());
    otherInspection.general.locality = "Другой город";
    inspection::SaveInspectionFile(common::PathFromUtf8(other.toStdString()), otherInspection);
    const QString mine = PathOf(QStringLiteral("моя.naporis"));

    if (c.entries != Entries::None)
        TypeInto("MestoProverki", QStringLiteral("ул. Садовая, 7"));
    // Saving here leaves nothing unsaved, so leaving must not ask.
    if (c.entries == Entries::SavedThenUnchanged)
        SaveAs(mine);
    const inspection::Inspection entered = window_->CurrentInspection();
    // A Yes answer saves to `mine`. For never-saved entries, that file exists only if the leave
    // path saved it.
    saveAs_ = mine;
    answer_ = c.answer;

    switch (c.leave) {
    case Leave::Exit:
        // Button3 is the exit command here.
        Click("Button3");
        break;
    case Leave::CloseBox:
        window_->close();
        break;
    case Leave::Open:
        Open(other);
        break;
    case Leave::New:
        Press(Qt::Key_N);
        break;
    }

    ASSERT_EQ(questions_.size(), c.asked ? 1 : 0);
    if (c.asked)
        EXPECT_EQ(questions_.front(),
                  QStringLiteral("Сохранить изменения в проверке «ул. Садовая, 7, 05.03.2024»?"));
    // For exit and the close box, leaving means the window is no longer visible. For open and new,
    // it means the other or a fresh inspection replaced the entries.
    const bool closing = c.leave == Leave::Exit || c.leave == Leave::CloseBox;
    if (closing) {
        EXPECT_EQ(window_->isVisible(), !c.left);
    } else if (c.left) {
        EXPECT_TRUE(window_->CurrentInspection() ==
                    (c.leave == Leave::Open ? otherInspection : Fresh()));
    }
    if (!c.left)
        EXPECT_TRUE(window_->CurrentInspection() == entered);
    // The file is read back and compared by SameEntries. Loading reports its problem text when it
    // fails.
    if (c.saved) {
        const inspection::InspectionRead read =
            inspection::LoadInspectionFile(common::PathFromUtf8(mine.toStdString()));
        ASSERT_TRUE(read.inspection) << read.problem;
        EXPECT_TRUE(inspection::SameEntries(*read.inspection, entered));
    } else if (c.entries != Entries::SavedThenUnchanged) {
        EXPECT_FALSE(QFile::exists(mine));
    }
}

using A = common::Answer;
// Nothing entered or just saved never asks, whatever the answer (Cancel is given to show this).
// With unsaved entries, Yes saves and leaves, No leaves without a file, and Cancel stays.
INSTANTIATE_TEST_SUITE_P(
    Cases, LeavingInspection,
    ::testing::Values(
        LeaveCase{"ExitWithNothingEntered", Leave::Exit, Entries::None, A::Cancel, false, true,
                  false},
        LeaveCase{"CloseBoxWithNothingEntered", Leave::CloseBox, Entries::None, A::Cancel, false,
                  true, false},
        LeaveCase{"OpenWithNothingEntered", Leave::Open, Entries::None, A::Cancel, false, true,
                  false},
        LeaveCase{"NewWithNothingEntered", Leave::New, Entries::None, A::Cancel, false, true,
                  false},
        LeaveCase{"ExitAfterSaving", Leave::Exit, Entries::SavedThenUnchanged, A::Cancel, false,
                  true, true},
        LeaveCase{"OpenAfterSaving", Leave::Open, Entries::SavedThenUnchanged, A::Cancel, false,
                  true, true},
        LeaveCase{"ExitYesSaves", Leave::Exit, Entries::Unsaved, A::Yes, true, true, true},
        LeaveCase{"ExitNoDiscards", Leave::Exit, Entries::Unsaved, A::No, true, true, false},
        LeaveCase{"ExitCancelStays", Leave::Exit, Entries::Unsaved, A::Cancel, true, false, false},
        LeaveCase{"CloseBoxYesSaves", Leave::CloseBox, Entries::Unsaved, A::Yes, true, true, true},
        LeaveCase{"CloseBoxNoDiscards", Leave::CloseBox, Entries::Unsaved, A::No, true, true,
                  false},
        LeaveCase{"CloseBoxCancelStays", Leave::CloseBox, Entries::Unsaved, A::Cancel, true, false,
                  false},
        LeaveCase{"OpenYesSavesFirst", Leave::Open, Entries::Unsaved, A::Yes, true, true, true},
        LeaveCase{"OpenNoDiscards", Leave::Open, Entries::Unsaved, A::No, true, true, false},
        LeaveCase{"OpenCancelStays", Leave::Open, Entries::Unsaved, A::Cancel, true, false, false},
        LeaveCase{"NewYesSavesFirst", Leave::New, Entries::Unsaved, A::Yes, true, true, true},
        LeaveCase{"NewNoDiscards", Leave::New, Entries::Unsaved, A::No, true, true, false},
        LeaveCase{"NewCancelStays", Leave::New, Entries::Unsaved, A::Cancel, true, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// An inspection saved to a file is named by the file in the question.
TEST_F(InspectionWindow, SaveQuestionNamesTheFile) {
    TypeInto("MestoProverki", QStringLiteral("ул. Садовая, 7"));
    SaveAs(PathOf(QStringLiteral("Школа № 3.naporis")));
    // The locality typed after saving makes the entries unsaved again. Cancel keeps the window so
    // only the question is checked.
    TypeInto("Mesto", QStringLiteral("Тула"));
    answer_ = common::Answer::Cancel;
    // The file's stem names the inspection instead of its address and date.
    Press(Qt::Key_N);
    EXPECT_EQ(questions_,
              QStringList{QStringLiteral("Сохранить изменения в проверке «Школа № 3»?")});
}

// "Да" with the save dialog cancelled saves nothing and stays.
TEST_F(InspectionWindow, CancelledSaveDialogStays) {
    TypeInto("Mesto", QStringLiteral("Тула"));
    answer_ = common::Answer::Yes;
    // An empty `saveAs_` stands for the save dialog being cancelled. Exit must then stay even
    // though the answer was Yes.
    saveAs_.clear();
    Click("Button3");
    EXPECT_EQ(questions_.size(), 1);
    EXPECT_TRUE(window_->isVisible());
}

// Moving between steps enters nothing.
TEST_F(InspectionWindow, NavigatingIsNoEntry) {
    // Going forward and back changes no entry, so neither the unsaved flag nor the exit question
    // appears.
    Forward();
    Back();
    EXPECT_FALSE(window_->Session().HasUnsavedChanges());
    Click("Button3");
    EXPECT_TRUE(questions_.isEmpty());
}

TEST_F(InspectionWindow, TitleNamesTheFileOnceThereIsOne) {
    // Qt warns when a window is marked modified without a place for the mark in its title.
    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& message) { warnings << message; });

    // The title holds the "[*]" place even before any file, which avoids Qt's warning when the
    // window is marked.
    EXPECT_EQ(window_->windowTitle(), QStringLiteral("Напорис 0.9[*]"));
    EXPECT_FALSE(window_->isWindowModified());
    TypeInto("Mesto", QStringLiteral("Тула"));
    // Never saved, the inspection is marked too once something is typed: "Напорис 0.9*".
    EXPECT_TRUE(QTest::qWaitFor([&] { return window_->isWindowModified(); },
                                InspectionSession::RecoveryMaxDelayMs + 1000));
    EXPECT_EQ(window_->windowTitle(), QStringLiteral("Напорис 0.9[*]"));

#ifdef Q_OS_WIN
    // Windows allows no "*" in a file's name.
    SaveAs(PathOf(QStringLiteral("Школа 5.naporis")));
    EXPECT_EQ(window_->windowTitle(), QStringLiteral("Школа 5[*] — Напорис 0.9"));
#else
    SaveAs(PathOf(QStringLiteral("Школа [*] 5.naporis")));
    // A literal "[*]" in the file's name is doubled in the title so Qt shows it as text. A single
    // "[*]" after the stem remains the place for the mark.
    EXPECT_EQ(window_->windowTitle(), QStringLiteral("Школа [*][*] 5[*] — Напорис 0.9"));
#endif
    EXPECT_FALSE(window_->isWindowModified());
    TypeInto("Mesto", QStringLiteral("Тверь"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return window_->isWindowModified(); },
                                InspectionSession::RecoveryMaxDelayMs + 1000));
    // Typed back as it was saved: nothing unsaved, no mark.
    TypeInto("Mesto", QStringLiteral("Тула"));
    // The mark depends on the entries differing from the saved ones, not on whether typing
    // happened.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window_->isWindowModified(); },
                                InspectionSession::RecoveryMaxDelayMs + 1000));

    Press(Qt::Key_N);
    EXPECT_EQ(window_->windowTitle(), QStringLiteral("Напорис 0.9[*]"));
    EXPECT_FALSE(window_->isWindowModified());
    // The previous handler is restored before the checks, so later messages go back where they
    // went before.
    qInstallMessageHandler(previous);
    for (const QString& warning : warnings)
        EXPECT_FALSE(warning.contains(QStringLiteral("[*]"))) << warning.toStdString();
}

// A second save goes to the same file without a dialog.
TEST_F(InspectionWindow, SaveAgainNeedsNoDialog) {
    TypeInto("Mesto", QStringLiteral("Тула"));
    SaveAs(PathOf(QStringLiteral("a.naporis")));
    // `proposals_` counts the save dialogs shown: one for the first save.
    ASSERT_EQ(proposals_.size(), 1);
    TypeInto("Mesto", QStringLiteral("Тверь"));
    // With no path for a dialog, only a save without a dialog can update the file.
    saveAs_.clear();
    Press(Qt::Key_S);
    EXPECT_EQ(proposals_.size(), 1);
    // Reading the file back proves the second save wrote the new locality to the same path.
    const auto read = inspection::LoadInspectionFile(
        common::PathFromUtf8(PathOf(QStringLiteral("a.naporis")).toStdString()));
    ASSERT_TRUE(read.inspection);
    EXPECT_EQ(read.inspection->general.locality, "Тверь");
}

// The first save proposes the address and the date, in the documents folder.
TEST_F(InspectionWindow, FirstSaveProposesAddressAndDate) {
    TypeInto("MestoProverki", QStringLiteral("ул. Ленина, 5/2"));
    QTest::mouseClick(Find<QToolButton>("SaveButton"), Qt::LeftButton);
    ASSERT_EQ(proposals_.size(), 1);
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The window proposes the documents folder, or home when that folder is missing.
    const QString folder = QFileInfo(documents).isDir() ? documents : QDir::homePath();
    EXPECT_EQ(proposals_.front(),
              QDir(folder).filePath(QStringLiteral("ул. Ленина, 5 2 ") +
                                    Today.toString(QStringLiteral("dd.MM.yyyy")) +
                                    QStringLiteral(".naporis")));
}

// The commands are flat picture buttons with hints under the sign, out of the Tab order.
TEST_F(InspectionWindow, ButtonsStandUnderTheSign) {
    // The buttons are listed top to bottom, each with the exact tooltip expected.
    const std::pair<const char*, const char*> buttons[] = {
        {"SaveButton", "Сохранить проверку (Ctrl+S)"},
        {"SaveAsButton", "Сохранить как… (Ctrl+Shift+S)"},
        {"OpenButton", "Открыть проверку… (Ctrl+O)"},
        {"NewButton", "Новая проверка (Ctrl+N)"}};
    const QRect sign = Find("Image1")->geometry();
    int previousBottom = sign.bottom();
    for (const auto& [name, hint] : buttons) {
        auto* button = Find<QToolButton>(name);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->toolTip(), QString::fromUtf8(hint));
        EXPECT_TRUE(button->autoRaise());
        EXPECT_FALSE(button->icon().isNull());
        // NoFocus keeps the buttons out of the Tab order.
        EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
        EXPECT_TRUE(button->isVisible());
        const QRect r = button->geometry();
        // Each button must start below the previous one (the first below Image1), lie within the
        // sign's width, and stay left of Panel1.
        EXPECT_GT(r.top(), previousBottom) << name;
        EXPECT_GE(r.left(), sign.left());
        EXPECT_LE(r.right(), sign.right());
        EXPECT_LT(r.right(), Find("Panel1")->geometry().left());
        previousBottom = r.bottom();
    }
}

} // namespace
