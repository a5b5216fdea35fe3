// Where the focus goes after the inspection commands and after a window closes: to the
// first input of the step shown after a new or opened inspection, back where it was after a
// question, a file dialog or a cancelled command; never to "Выход", where one Space would
// end the program.
#include "common/utf8_path.h"
#include "inspection/inspection_file.h"
#include "support/wizard_fixture.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>
#include <functional>

namespace {

QString FocusedName() {
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QStringLiteral("qt_")))
            return w->objectName();
    return QStringLiteral("(none)");
}

class Focus : public WizardFixture {
protected:
    void SetUp() override {
        WizardFixture::SetUp();
        window_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    }
    void Command(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window_.get();
        QTest::keyClick(target, key, modifiers);
        QApplication::processEvents();
    }
    // A saved inspection standing on the given step, with a building type chosen.
    QString SavedOnStep(inspection::WizardStep step) {
        inspection::Inspection x = inspection::NewInspection({5, 3, 2024});
        x.step = step;
        x.general.address = "ул. Мира, 1";
        x.building.type = requirement::BuildingType::Uprava;
        x.requirement = {1, 2.5};
        results::PrepareResultsGrid(x.grid, 1, {});
        results::UpdateAllRows(x.grid, {.JetFlow = 2.5});
        const QString path = QDir(folder_.path()).filePath(QStringLiteral("мира.naporis"));
        inspection::SaveInspectionFile(common::PathFromUtf8(path.toStdString()), x);
        return path;
    }
};

struct CommandCase {
    const char* name;
    int fromStep;
    // Ctrl+N, Ctrl+O of a file on the given step, or a cancelled Ctrl+O.
    enum { New, Open, OpenCancelled } command;
    inspection::WizardStep openedStep;
    const char* focused;
};

class AfterCommand : public Focus, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(AfterCommand, FocusIsOnTheFirstInputOrWhereItWas) {
    const CommandCase& c = GetParam();
    const QString file = SavedOnStep(c.openedStep);
    ASSERT_NO_FATAL_FAILURE(ReachStep(c.fromStep));
    // Something typed, so that leaving asks first; "Нет" leaves it.
    TypeText(Find<QLineEdit>("MestoProverki"), QStringLiteral("ул. Садовая, 7"));
    QWidget* before = Find(c.fromStep == 1 ? "Mesto" : "ButtonForward");
    before->setFocus(Qt::MouseFocusReason);
    answer_ = common::Answer::No;
    openFile_ = c.command == CommandCase::Open ? file : QString();
    Command(c.command == CommandCase::New ? Qt::Key_N : Qt::Key_O);
    EXPECT_EQ(FocusedName(), QString::fromLatin1(c.focused));
}

using S = inspection::WizardStep;
INSTANTIATE_TEST_SUITE_P(
    Cases, AfterCommand,
    ::testing::Values(CommandCase{"NewFromStep1", 1, CommandCase::New, S::GeneralData, "Data"},
                      CommandCase{"NewFromStep3", 3, CommandCase::New, S::GeneralData, "Data"},
                      CommandCase{"NewFromStep4", 4, CommandCase::New, S::GeneralData, "Data"},
                      CommandCase{"OpenStep1", 3, CommandCase::Open, S::GeneralData, "Data"},
                      // Step 2 of an office building: its chosen type first.
                      CommandCase{"OpenStep2", 1, CommandCase::Open, S::Building, "Uprava"},
                      CommandCase{"OpenStep3", 1, CommandCase::Open, S::Results, "Dnas"},
                      CommandCase{"OpenStep4", 2, CommandCase::Open, S::Conclusion, "Memo1"},
                      CommandCase{"OpenCancelledOnStep1", 1, CommandCase::OpenCancelled, S::Results,
                                  "Mesto"},
                      CommandCase{"OpenCancelledOnStep3", 3, CommandCase::OpenCancelled, S::Results,
                                  "ButtonForward"}),
    [](const auto& info) { return std::string(info.param.name); });

// Every command with every answer, the focus on "<< Назад" of step 3: a command that shows
// step 1 disables that button under the focus, which Qt would pass on to "Выход".
TEST_F(Focus, NoCommandLeavesItOnExit) {
    const QString file = SavedOnStep(S::Results);
    saveAs_ = QDir(folder_.path()).filePath(QStringLiteral("новая.naporis"));
    for (const auto answer : {common::Answer::Yes, common::Answer::No, common::Answer::Cancel}) {
        for (const Qt::Key key : {Qt::Key_S, Qt::Key_O, Qt::Key_N}) {
            if (Step() != 3) {
                Forward();
                ChooseType("Zhiloe");
                Forward();
                ASSERT_EQ(Step(), 3);
            }
            answer_ = answer;
            openFile_ = file;
            TypeText(Find<QLineEdit>("MestoProverki"), QStringLiteral("x"));
            Find("ButtonBack")->setFocus(Qt::TabFocusReason);
            Command(key);
            EXPECT_NE(FocusedName(), QStringLiteral("Button3"))
                << "after key " << key << ", answer " << static_cast<int>(answer);
            EXPECT_NE(FocusedName(), QStringLiteral("(none)"))
                << "after key " << key << ", answer " << static_cast<int>(answer);
        }
    }
}

// The real question: when it closes, whatever the answer, the focus is back in the field.
TEST(FocusAfterWindows, QuestionGivesTheFocusBack) {
    TF_1 window;
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto* address = window.findChild<QLineEdit*>(QStringLiteral("MestoProverki"));
    address->setFocus(Qt::MouseFocusReason);
    TypeText(address, QStringLiteral("ул. Садовая, 7"));
    QString asked;
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            asked = box->text();
            box->escapeButton()->click(); // "Отмена"
        }
    });
    QTest::keyClick(address, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(asked, QStringLiteral("Сохранить изменения в проверке «ул. Садовая, 7, %1»?")
                         .arg(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"))));
    // A desktop's window manager activates the main window again; offscreen, the test does.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_EQ(QApplication::focusWidget(), address);
}

// The real file dialog, cancelled with Escape: the focus is back where it was.
TEST(FocusAfterWindows, CancelledFileDialogGivesTheFocusBack) {
    TF_1 window;
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto* locality = window.findChild<QLineEdit*>(QStringLiteral("Mesto"));
    locality->setFocus(Qt::MouseFocusReason);
    bool shown = false;
    std::function<void(int)> cancel = [&](int attempts) {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            if (attempts > 0)
                QTimer::singleShot(10, [&, attempts] { cancel(attempts - 1); });
            return;
        }
        shown = true;
        dialog->reject();
    };
    QTimer::singleShot(0, [&] { cancel(300); });
    QTest::keyClick(locality, Qt::Key_O, Qt::ControlModifier);
    EXPECT_TRUE(shown);
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_EQ(QApplication::focusWidget(), locality);
}

} // namespace
