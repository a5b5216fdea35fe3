// The message window as the user sees it.
#include "common/messages.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The user's texts (an address, a file name) are shown as typed: a tag is neither formatted
// nor, as a link, opened.
TEST(MessageWindow, ShowsMarkupInTheTextsLiterally) {
    const QString text = QStringLiteral("Не удалось открыть проверку «<b>x</b>»");
    const QString details = QStringLiteral(R"(<a href="x">y</a>)");
    QString shownText;
    QString shownDetails;
    Qt::TextFormat textFormat = Qt::AutoText;
    Qt::TextFormat detailsFormat = Qt::AutoText;
    int textWidth = 0;
    int literalWidth = 0;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        auto* informative = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"));
        if (label && informative) {
            shownText = label->text();
            textFormat = label->textFormat();
            // Formatted, "<b>x</b>" would take the width of one bold letter.
            textWidth = label->sizeHint().width();
            literalWidth = label->fontMetrics().horizontalAdvance(text);
            shownDetails = informative->text();
            detailsFormat = informative->textFormat();
        }
        box->buttons().constFirst()->click();
    });
    common::ShowMessage(nullptr, {.icon = QMessageBox::Warning,
                                  .text = text,
                                  .informativeText = details,
                                  .buttons = {{QStringLiteral("OK"), QMessageBox::AcceptRole}}});
    EXPECT_EQ(shownText, text);
    EXPECT_EQ(textFormat, Qt::PlainText);
#ifndef _WIN32 // Qt's offscreen platform has no fonts on Windows: widths tell nothing there
    EXPECT_GE(textWidth, literalWidth);
#endif
    EXPECT_EQ(shownDetails, details);
    EXPECT_EQ(detailsFormat, Qt::PlainText);
}

} // namespace
