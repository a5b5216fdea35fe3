// What the inspector puts into the grid (typed, emptied, pasted, cleared) is theirs: passing
// step 2 again, for as many jets or fewer, keeps it.
#include "support/wizard_fixture.h"

#include <QClipboard>

namespace {

class TypedCells : public WizardFixture {
protected:
    void SetUp() override {
        WizardFixture::SetUp();
        window_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
        // Seventeen floors with a long corridor: three jets.
        Forward();
        ChooseType("Zhiloe");
        TypeIntoSpin("NumEtazh", QStringLiteral("17"));
        Tick("DlCor");
        Forward();
        ASSERT_EQ(Step(), 3);
        grid_ = Find<QTableView>("SG");
        ASSERT_EQ(grid_->model()->rowCount(), 3);
    }

    QString Text(int row, int column) const {
        return grid_->model()->index(row - 1, column).data().toString();
    }
    void PassStepTwoAgain() {
        Back();
        Forward();
        ASSERT_EQ(Step(), 3);
    }
    // Opens the cell's editor and deletes its text with Backspace, as the inspector does.
    void Empty(int row, int column) {
        const QModelIndex index = grid_->model()->index(row - 1, column);
        grid_->setFocus();
        grid_->setCurrentIndex(index);
        QTest::keyClick(grid_, Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(grid_->indexWidget(index));
        ASSERT_NE(editor, nullptr);
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
    }

    QTableView* grid_ = nullptr;
};

TEST_F(TypedCells, TypedDefectsAndNumberStay) {
    EnterCell(1, 3, QStringLiteral("Подтекание"));
    EnterCell(1, 1, QStringLiteral("7"));
    PassStepTwoAgain();
    EXPECT_EQ(Text(1, 3), QStringLiteral("Подтекание"));
    EXPECT_EQ(Text(1, 1), QStringLiteral("7"));
    EXPECT_EQ(Text(2, 1), QStringLiteral("2")) << "the program's number is renewed";
}

TEST_F(TypedCells, EmptiedNumberStaysEmpty) {
    Empty(2, 1);
    ASSERT_EQ(Text(2, 1), QString());
    PassStepTwoAgain();
    EXPECT_EQ(Text(2, 1), QString());
    // Emptied with the grid's Delete key, the same.
    grid_->setFocus();
    grid_->setCurrentIndex(grid_->model()->index(2, 1));
    QTest::keyClick(grid_, Qt::Key_Delete);
    ASSERT_EQ(Text(3, 1), QString());
    PassStepTwoAgain();
    EXPECT_EQ(Text(3, 1), QString());
}

// Rows pasted from a spreadsheet are fire cocks the inspector recorded: a requirement of
// fewer jets keeps them.
TEST_F(TypedCells, PastedRowsStayWithFewerJets) {
    QApplication::clipboard()->setText(
        QStringLiteral("11\tподвал\tНет\t2\n12\tчердак\tПодтекание\t1,5\n"));
    grid_->setFocus();
    grid_->setCurrentIndex(grid_->model()->index(2, 1));
    QTest::keyClick(grid_, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(grid_->model()->rowCount(), 4);

    // One floor without the corridor: one jet.
    Back();
    TypeIntoSpin("NumEtazh", QStringLiteral("1"));
    Tick("DlCor");
    Forward();
    ASSERT_EQ(Step(), 3);
    ASSERT_EQ(window_->JetCount(), 1);
    EXPECT_EQ(grid_->model()->rowCount(), 4);
    EXPECT_EQ(Text(3, 1), QStringLiteral("11"));
    EXPECT_EQ(Text(3, 2), QStringLiteral("подвал"));
    EXPECT_EQ(Text(4, 1), QStringLiteral("12"));
    EXPECT_EQ(Text(4, 3), QStringLiteral("Подтекание"));
    EXPECT_EQ(Text(4, 4), QStringLiteral("1,5"));
}

} // namespace
