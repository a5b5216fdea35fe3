// Qt's own texts read Russian: a text field's context menu, the file dialog, the date field's
// calendar; the program's own "OK" of the refusal stays as it is.
#include "support/wizard_fixture.h"
#include "wizard/application.h"

#include <QCalendarWidget>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QFileDialog>
#include <QHeaderView>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <functional>

namespace {

// The texts of the context menu a widget opens on the menu key, without "&" and shortcuts.
// Some widgets show their menu and return (a line edit), others wait in it (a spin box).
QStringList ContextMenuTexts(QWidget* widget) {
    QStringList texts;
    bool looked = false;
    QTimer::singleShot(0, [&] {
        looked = true;
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction* action : menu->actions())
            if (!action->isSeparator())
                texts << action->text().section(u'\t', 0, 0).remove(u'&');
        menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Keyboard, widget->rect().center(),
                            widget->mapToGlobal(widget->rect().center()));
    QApplication::sendEvent(widget, &event);
    EXPECT_TRUE(QTest::qWaitFor([&] { return looked; }));
    return texts;
}

TEST(QtTranslations, AreFoundWhereTheProgramLooks) {
    EXPECT_TRUE(QFile::exists(wizard::QtTranslationsFolder() + QStringLiteral("/qtbase_ru.qm")))
        << wizard::QtTranslationsFolder().toStdString();
    EXPECT_TRUE(wizard::LoadQtTranslations(*qApp));
}

class QtTexts : public WizardFixture {};

TEST_F(QtTexts, TextFieldsContextMenuIsRussian) {
    auto* field = Find<QLineEdit>("MestoProverki");
    TypeText(field, QStringLiteral("ул. Ленина, 5"));
    field->selectAll();
    const QStringList texts = ContextMenuTexts(field);
    EXPECT_TRUE(texts.contains(QStringLiteral("Вырезать"))) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("Копировать"))) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("Вставить"))) << texts.join(u'|').toStdString();
    for (const QString& english : {"Cut", "Copy", "Paste", "Undo", "Redo", "Select All"})
        EXPECT_FALSE(texts.contains(english)) << english.toStdString();
}

TEST_F(QtTexts, ConclusionsContextMenuIsRussian) {
    ReachStep(4);
    const QStringList texts = ContextMenuTexts(
        Find<QWidget>("Memo1")->findChild<QWidget*>(QStringLiteral("qt_scrollarea_viewport")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Выделить всё"))) << texts.join(u'|').toStdString();
}

TEST_F(QtTexts, DateFieldsMenuAndCalendarAreRussian) {
    auto* date = Find<QDateEdit>("Data");
    const QStringList texts = ContextMenuTexts(date);
    EXPECT_TRUE(texts.contains(QStringLiteral("Вырезать"))) << texts.join(u'|').toStdString();
    EXPECT_FALSE(texts.contains(QStringLiteral("Step up"))) << texts.join(u'|').toStdString();
    // The calendar names the month in the locale's words.
    date->setFocus();
    QTest::keyClick(date, Qt::Key_Down, Qt::AltModifier);
    QCalendarWidget* calendar = date->calendarWidget();
    ASSERT_TRUE(QTest::qWaitFor([&] { return calendar->isVisible(); }));
    auto* month = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
    ASSERT_NE(month, nullptr);
    EXPECT_EQ(month->text(), QStringLiteral("март"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
}

// The file dialog Qt draws itself, where the desktop has none: its columns in Russian.
TEST(QtFileDialog, ColumnsAreRussian) {
    TF_1 window;
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QStringList columns;
    std::function<void(int)> look = [&](int attempts) {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            if (attempts > 0)
                QTimer::singleShot(10, [&, attempts] { look(attempts - 1); });
            return;
        }
        if (auto* list = dialog->findChild<QTreeView*>(QStringLiteral("treeView")))
            for (int c = 0; c < list->header()->count(); ++c)
                columns << list->model()->headerData(c, Qt::Horizontal).toString();
        dialog->reject();
    };
    QTimer::singleShot(0, [&] { look(300); });
    QTest::keyClick(&window, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(columns, (QStringList{"Имя", "Размер", "Тип", "Дата изменения"}));
}

// A message box of Qt's own buttons speaks Russian; the refusal keeps its "OK".
TEST(QtMessageBox, StandardButtonsAreRussian) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Напорис"), QStringLiteral("?"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    EXPECT_EQ(box.button(QMessageBox::Yes)->text().remove(u'&'), QStringLiteral("Да"));
    EXPECT_EQ(box.button(QMessageBox::No)->text().remove(u'&'), QStringLiteral("Нет"));
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text().remove(u'&'), QStringLiteral("Отмена"));

    QString ok;
    QTimer::singleShot(0, [&] {
        if (auto* refusal = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            ok = refusal->buttons().value(0)->text();
            refusal->buttons().value(0)->click();
        }
    });
    common::ShowRefusal(nullptr);
    EXPECT_EQ(ok, QStringLiteral("OK"));
}

} // namespace
