// Moving from step 3 to step 4 composes the conclusion from the grid into an unedited memo; an
// edited memo keeps the inspector's words.
#include "support/main_window_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString Introduction =
    QStringLiteral("1. На момент проверки расход воды на внутреннее пожаротушение пожарных кранов, "
                   "располагающихся в следующих местах:");
const QString Code =
    QStringLiteral("требованиям СНиП 2.04.01-85* \"Внутренний водопровод и канализация зданий\".");

class ConclusionNavigation : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        window_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
        forward_ = Child<QPushButton>("ButtonForward");
        back_ = Child<QPushButton>("ButtonBack");
        ASSERT_NE(forward_, nullptr);
        ASSERT_NE(back_, nullptr);
    }

    template <class T> T* Child(const char* name) {
        return window_->findChild<T*>(QString::fromLatin1(name));
    }

    void Click(QWidget* widget) {
        ASSERT_NE(widget, nullptr);
        ASSERT_TRUE(widget->isVisible()) << widget->objectName().toStdString();
        // On the indicator of a check box or radio button, the middle of anything else.
        const bool box =
            qobject_cast<QAbstractButton*>(widget) && !qobject_cast<QPushButton*>(widget);
        const QPoint at = box ? QPoint(8, widget->height() / 2) : widget->rect().center();
        QTest::mouseClick(widget, Qt::LeftButton, {}, at);
        QApplication::processEvents();
    }

    QString Memo() { return Child<QPlainTextEdit>("Memo1")->toPlainText(); }

    QPushButton* forward_ = nullptr;
    QPushButton* back_ = nullptr;
};

// The inspector's words are kept: passing step 3 to step 4 again leaves an edited memo as it
// is, says when the results changed since it was composed, and "Составить заново" puts the new
// composition in, which Ctrl+Z takes back.
TEST_F(ConclusionNavigation, EachMoveToStepFourKeepsTheEditedConclusion) {
    Click(forward_);
    Click(Child<QRadioButton>("Zhiloe"));
    Click(Child<QCheckBox>("DlCor"));
    Click(forward_); // two jets of 2.5 l/s
    ASSERT_TRUE(Child<QTableView>("SG")->isVisible());
    EnterCell(1, 2, QStringLiteral("Подвал"));
    EnterCell(1, 4, QStringLiteral("2"));
    EnterCell(2, 2, QStringLiteral("Этаж 1"));
    EnterCell(2, 4, QStringLiteral("1"));

    Click(forward_);
    auto* memo = Child<QPlainTextEdit>("Memo1");
    ASSERT_TRUE(memo->isVisible());
    const QString composed =
        Introduction +
        QStringLiteral(" Этаж 1 здания, расположенного по адресу:  НЕ СООТВЕТСТВУЕТ ") + Code;
    EXPECT_EQ(Memo(), composed);
    auto* again = Child<QPushButton>("ComposeAgain");
    auto* notice = Child<QLabel>("StaleNotice");
    EXPECT_FALSE(again->isVisible());
    memo->setFocus();
    memo->moveCursor(QTextCursor::End);
    QTest::keyClick(memo, Qt::Key_Return);
    TypeText(memo, QStringLiteral("2. Заменить рукав."));
    const QString edited = composed + QStringLiteral("\n2. Заменить рукав.");
    EXPECT_EQ(Memo(), edited);
    EXPECT_TRUE(again->isVisible());
    EXPECT_FALSE(notice->isVisible()); // edited, but the results are as they were

    // Back and forth with nothing changed: the words stay, nothing is stale.
    Click(back_);
    Click(forward_);
    EXPECT_EQ(Memo(), edited);
    EXPECT_FALSE(notice->isVisible());

    // The results change: the words stay, and the step says the conclusion is stale.
    Click(back_);
    ASSERT_TRUE(Child<QTableView>("SG")->isVisible());
    EnterCell(2, 4, QStringLiteral("2"));
    Click(forward_);
    EXPECT_EQ(Memo(), edited);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_TRUE(again->isVisible());

    // After the memo in the Tab chain, "Составить заново" writes the new composition in.
    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), again);
    QTest::keyClick(again, Qt::Key_Space);
    EXPECT_EQ(Memo(), Introduction +
                          QStringLiteral(" Подвал, Этаж 1 здания, расположенного по адресу:  "
                                         "СООТВЕТСТВУЕТ ") +
                          Code);
    EXPECT_FALSE(notice->isVisible());
    EXPECT_FALSE(again->isVisible());
    // Ctrl+Z brings the inspector's text back.
    QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Memo(), edited);
    EXPECT_TRUE(refusals_.isEmpty());
    EXPECT_TRUE(failures_.isEmpty());
}

} // namespace
