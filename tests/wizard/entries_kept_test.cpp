// Nothing the inspector entered is dropped, and no protocol states what the readings do not:
// rows and texts survive the wizard's own rules, and "Отчет" checks before it writes.
#include "support/protocol_text.h"
#include "support/walkthrough_fixture.h"

#include <QLabel>
#include <QListWidget>
#include <QTimer>
#include <QToolButton>

namespace {

class EntriesKept : public InspectionFixture {
protected:
    // Step 1's address, then a residential building of 17 floors with the corridor condition:
    // three jets of 2.5 l/s.
    void ReachResidentialGrid() {
        TypeInto("MestoProverki", QStringLiteral("ул. Ленина, д. 5"));
        Click("ButtonForward");
        ChooseResidential17Floors();
        Click("ButtonForward");
        ASSERT_EQ(Step(), 3);
        ASSERT_EQ(window_->JetCount(), 3);
    }

    int GridRows() const { return Find<QTableView>("SG")->model()->rowCount(); }

    // The protocol the last "Отчет" handed to the desktop, paragraph by paragraph.
    QStringList LastProtocol() const {
        EXPECT_FALSE(opened_.isEmpty());
        return opened_.isEmpty() ? QStringList() : ProtocolParagraphs(opened_.back());
    }
};

// A row added for a further fire cock, and the failing one at that, stays when step 2 is passed
// again for a building that needs fewer jets: the conclusion and the protocol still name it.
TEST_F(EntriesKept, FailingRowSurvivesFewerJets) {
    ASSERT_NO_FATAL_FAILURE(ReachResidentialGrid());
    EnterCell(1, 2, QStringLiteral("1 этаж"));
    EnterCell(1, 4, QStringLiteral("2,5"));
    EnterCell(2, 2, QStringLiteral("9 этаж"));
    EnterCell(2, 4, QStringLiteral("2,5"));
    EnterCell(3, 2, QStringLiteral("17 этаж"));
    EnterCell(3, 4, QStringLiteral("0,7"));
    ASSERT_EQ(CellText(2, 6), QStringLiteral("Нет"));

    Click("ButtonBack");
    ClickLeftEdge(Find("DlCor")); // two jets now
    Click("ButtonForward");
    ASSERT_EQ(Step(), 3);
    EXPECT_EQ(window_->JetCount(), 2);
    EXPECT_EQ(GridRows(), 3);
    EXPECT_EQ(CellText(2, 2), QStringLiteral("17 этаж"));
    EXPECT_EQ(CellText(2, 6), QStringLiteral("Нет"));

    Click("ButtonForward");
    const QString memo = Find<QPlainTextEdit>("Memo1")->toPlainText();
    EXPECT_TRUE(memo.contains(QStringLiteral(" 17 этаж здания")));
    EXPECT_TRUE(memo.contains(QStringLiteral("НЕ СООТВЕТСТВУЕТ")));
    Click("ButtonForward");
    const QString protocol = LastProtocol().join(u'\n');
    EXPECT_TRUE(protocol.contains(QStringLiteral("17 этаж")));
    EXPECT_TRUE(protocol.contains(QStringLiteral("0,7")));
    EXPECT_TRUE(protocol.contains(QStringLiteral("НЕ СООТВЕТСТВУЕТ")));
    EXPECT_TRUE(failures_.isEmpty()) << failures_.join(u'\n').toStdString();
}

// Defects typed for a fire cock are not reset to "Нет" when step 2 is passed again, nor when
// the row is removed and added back.
TEST_F(EntriesKept, TypedDefectsAndNumbersSurvive) {
    ASSERT_NO_FATAL_FAILURE(ReachResidentialGrid());
    EnterCell(1, 3, QStringLiteral("Подтекание"));
    EnterCell(1, 1, QStringLiteral("7"));
    EnterCell(3, 3, QStringLiteral("Нет рукава"));

    Click("ButtonBack");
    Click("ButtonForward");
    EXPECT_EQ(CellText(0, 3), QStringLiteral("Подтекание"));
    EXPECT_EQ(CellText(0, 1), QStringLiteral("7"));

    QTest::mouseClick(Find<QToolButton>("SpeedButton2"), Qt::LeftButton); // row 3 goes
    EXPECT_EQ(GridRows(), 2);
    QTest::mouseClick(Find<QToolButton>("SpeedButton1"), Qt::LeftButton); // and comes back whole
    EXPECT_EQ(GridRows(), 3);
    EXPECT_EQ(CellText(2, 3), QStringLiteral("Нет рукава"));
}

// The inspector's conclusion is kept in the file: reopened, and passed from step 3 again, it
// stays, not stale.
TEST_F(EntriesKept, EditedConclusionSurvivesSavingAndReopening) {
    ASSERT_NO_FATAL_FAILURE(ReachResidentialGrid());
    EnterCell(1, 2, QStringLiteral("1 этаж"));
    EnterCell(1, 4, QStringLiteral("2,5"));
    Click("ButtonForward");
    auto* memo = Find<QPlainTextEdit>("Memo1");
    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
    TypeText(memo, QStringLiteral(" Рекомендуется заменить рукава."));
    const QString edited = memo->toPlainText();

    saveAs_ = QDir(folder_.path()).filePath(QStringLiteral("дом.naporis"));
    QTest::keyClick(window_.get(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(QFile::exists(saveAs_));
    QTest::keyClick(window_.get(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_NE(memo->toPlainText(), edited);
    openFile_ = saveAs_;
    QTest::keyClick(window_.get(), Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(Step(), 4);
    EXPECT_EQ(memo->toPlainText(), edited);

    Click("ButtonBack");
    Click("ButtonForward");
    EXPECT_EQ(memo->toPlainText(), edited);
    EXPECT_FALSE(Find<QLabel>("StaleNotice")->isVisible());
    EXPECT_TRUE(Find<QPushButton>("ComposeAgain")->isVisible());
}

// "Отчет" lists what would put a wrong or empty statement into the protocol, in its own window:
// "Вернуться к исправлению" writes nothing, a line takes the inspector to its cell, "Записать
// как есть" still writes.
TEST_F(EntriesKept, CheckWindowListsEachProblemAndCanStillWrite) {
    ASSERT_NO_FATAL_FAILURE(ReachResidentialGrid());
    EnterCell(1, 2, QStringLiteral("1 этаж"));
    EnterCell(1, 4, QStringLiteral("abc"));    // no number
    EnterCell(2, 2, QStringLiteral("9 этаж")); // not tested
    EnterCell(3, 4, QStringLiteral("0,7"));    // fails, no location
    Click("ButtonForward");
    auto* memo = Find<QPlainTextEdit>("Memo1");
    memo->setFocus();
    TypeText(memo, QStringLiteral(" Дописано."));
    Click("ButtonBack");
    // The results change under the edited conclusion: a fire cock it names moves.
    EnterCell(2, 2, QStringLiteral("9 этаж, у лифта"));
    Click("ButtonForward");

    // The real window: its lines, then "Вернуться к исправлению" with Enter.
    ReportCheckWindow::SetAnswerer({});
    QStringList lines;
    QTimer::singleShot(0, [&] {
        auto* window = qobject_cast<ReportCheckWindow*>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr);
        auto* list = window->findChild<QListWidget*>(QStringLiteral("ReportCheckList"));
        for (int i = 0; i < list->count(); ++i)
            lines << list->item(i)->text();
        QTest::keyClick(window, Qt::Key_Escape);
    });
    Click("ButtonForward");
    EXPECT_TRUE(opened_.isEmpty());
    EXPECT_EQ(Step(), 4);
    ASSERT_EQ(lines.size(), 4) << lines.join(u'\n').toStdString();
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Выводы изменены вручную")));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("Строка 1")));
    EXPECT_TRUE(lines[1].contains(QStringLiteral("«abc»")));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("Строка 2")));
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("Строка 3")));

    // A line takes the inspector to its cell: row 1's pressure on step 3.
    QTimer::singleShot(0, [&] {
        auto* window = qobject_cast<ReportCheckWindow*>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr);
        auto* list = window->findChild<QListWidget*>(QStringLiteral("ReportCheckList"));
        list->setFocus();
        list->setCurrentRow(1);
        QTest::keyClick(list, Qt::Key_Return);
    });
    Click("ButtonForward");
    EXPECT_EQ(Step(), 3);
    const QModelIndex current = Find<QTableView>("SG")->currentIndex();
    EXPECT_EQ(current.row(), 0);
    EXPECT_EQ(current.column(), 4);
    EXPECT_TRUE(opened_.isEmpty());

    // "Записать как есть" writes what the grid holds.
    Click("ButtonForward");
    QTimer::singleShot(0, [&] {
        auto* window = qobject_cast<ReportCheckWindow*>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr);
        QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("WriteAsItIs")),
                          Qt::LeftButton);
    });
    Click("ButtonForward");
    ASSERT_EQ(opened_.size(), 1);
    EXPECT_TRUE(LastProtocol().join(u'\n').contains(QStringLiteral("abc")));
}

// With the flow typed by hand, a flow that is no number is listed too.
TEST_F(EntriesKept, CheckListsATypedFlowThatIsNoNumber) {
    ASSERT_NO_FATAL_FAILURE(ReachResidentialGrid());
    ClickLeftEdge(Find("CheckBox8")); // flow "Авто" off
    for (int row = 1; row <= 3; ++row) {
        EnterCell(row, 2, QStringLiteral("этаж %1").arg(row));
        EnterCell(row, 5, row == 2 ? QStringLiteral("много") : QStringLiteral("2,6"));
    }
    Click("ButtonForward");
    Click("ButtonForward");
    ASSERT_EQ(checks_.size(), 1);
    ASSERT_EQ(checks_[0].rows.size(), 1u);
    EXPECT_EQ(checks_[0].rows[0].row, 2);
    EXPECT_EQ(checks_[0].rows[0].column, 5);
    EXPECT_EQ(opened_.size(), 1); // written as it is, as the fixture answers
}

} // namespace
