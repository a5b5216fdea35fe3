// Step 4: the conclusion memo, typed into as the inspector does.
#include "results/conclusion_panel.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

void Type(QWidget* widget, const QString& text) {
    for (QChar c : text) {
        if (c == u'\n')
            QTest::keyClick(widget, Qt::Key_Return);
        else if (c.unicode() < 0x80)
            QTest::keyClick(widget, static_cast<char>(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

class ConclusionPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        panel_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel_));
        memo_ = panel_.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
        ASSERT_NE(memo_, nullptr);
    }

    ConclusionPanel panel_;
    QPlainTextEdit* memo_ = nullptr;
};

TEST_F(ConclusionPanelTest, EnterStartsANewLineAndSettingReplacesEdits) {
    panel_.SetConclusion(QStringLiteral("1. Вывод."));
    memo_->moveCursor(QTextCursor::End);
    Type(memo_, QStringLiteral("\n2. Заменить рукав."));
    EXPECT_EQ(panel_.Conclusion(), QStringLiteral("1. Вывод.\n2. Заменить рукав."));

    panel_.SetConclusion(QStringLiteral("Новый вывод."));
    EXPECT_EQ(panel_.Conclusion(), QStringLiteral("Новый вывод."));
}

// A no-break space pasted into a location stays one in the memo: the composed conclusion is not
// taken for an edited one, and the protocol gets the text as composed.
TEST_F(ConclusionPanelTest, ComposedTextWithNoBreakSpaceIsNotEdited) {
    const QString composed = QStringLiteral("1. Пожарные краны: 2\u00A0этаж, подвал.\n2. Вывод.");
    panel_.SetComposer([&] { return composed; });
    panel_.Compose();
    EXPECT_EQ(panel_.Conclusion(), composed);
    EXPECT_FALSE(panel_.Edited());
}

// Wrapped at the memo's width, so no horizontal bar; the vertical bar shows that there is more
// than the box holds.
TEST_F(ConclusionPanelTest, LongConclusionIsKeptWholeAndWrappedWithVerticalScrollBarOnly) {
    QString text;
    while (text.size() < 100000)
        text += QStringLiteral("пожарный кран в коридоре второго этажа, ");
    panel_.SetConclusion(text);
    EXPECT_EQ(panel_.Conclusion(), text);
    const QTextBlock first = memo_->document()->firstBlock();
    ASSERT_NE(first.layout(), nullptr);
    EXPECT_GT(first.layout()->lineCount(), 1);
    for (int line = 0; line < std::min(first.layout()->lineCount(), 20); ++line)
        EXPECT_LE(first.layout()->lineAt(line).naturalTextWidth(), memo_->viewport()->width());
    QApplication::processEvents(); // the bar shows once the memo lays itself out again
    EXPECT_TRUE(memo_->verticalScrollBar()->isVisible());
    EXPECT_FALSE(memo_->horizontalScrollBar()->isVisible());
}

// Typed line by line: the vertical bar comes when the text outgrows the box, and goes with it.
TEST_F(ConclusionPanelTest, VerticalScrollBarShowsOnlyWhenTheTextIsLongerThanTheBox) {
    memo_->setFocus();
    // A first paragraph wrapped over several lines, as the composed conclusion is.
    Type(memo_, QStringLiteral("1. Вывод о пожарных кранах, располагающихся в подвале, на первом, "
                               "втором и третьем этажах здания, расположенного по адресу."));
    QApplication::processEvents();
    EXPECT_FALSE(memo_->verticalScrollBar()->isVisible());
    for (int line = 0; line < 40; ++line)
        Type(memo_, QStringLiteral("\nстрока"));
    QApplication::processEvents();
    EXPECT_TRUE(memo_->verticalScrollBar()->isVisible());
    // The end, where the caret is, is in view.
    EXPECT_TRUE(memo_->viewport()->rect().contains(memo_->cursorRect()));
    QTest::keyClick(memo_, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(memo_, Qt::Key_Delete);
    QApplication::processEvents();
    EXPECT_FALSE(memo_->verticalScrollBar()->isVisible());
}

} // namespace
