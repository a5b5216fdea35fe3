// Every step and both other windows, as laid out at the scale factor of the run (ctest runs
// this at QT_SCALE_FACTOR 1 and 2): no text cut off in the default font, no control over
// another. With --screens=<folder> each screen is also saved as a PNG to look at.
#include "common/qt_text.h"
#include "journal/journal.h"
#include "journal/journal_access.h"
#include "journal/journal_window.h"
#include "journal/merge_dialog.h"
#include "protocol/protocol_warning.h"
#include "support/walkthrough_fixture.h"
#include "wizard/tf_about.h"

#include <QAbstractButton>
#include <QCalendarWidget>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTableView>
#include <QTimer>
#include <QToolTip>
#include <functional>

namespace {

QString ScreensFolder() {
    for (const QString& argument : QCoreApplication::arguments())
        if (argument.startsWith(QStringLiteral("--screens=")))
            return argument.mid(10);
    return {};
}

QString Describe(const QWidget* w) {
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                     : w->objectName();
}

// A plain line or box drawn round others: it may lie under what it frames.
bool IsDecoration(const QWidget* w) {
    return qstrcmp(w->metaObject()->className(), "QFrame") == 0 && w->children().isEmpty();
}

// Where a button draws its text, by the style in use.
QRect ButtonTextRect(const QAbstractButton* button) {
    if (const auto* push = qobject_cast<const QPushButton*>(button)) {
        QStyleOptionButton option;
        option.initFrom(push);
        option.text = push->text();
        return push->style()->subElementRect(QStyle::SE_PushButtonContents, &option, push);
    }
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const bool radio = qobject_cast<const QRadioButton*>(button) != nullptr;
    return button->style()->subElementRect(
        radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &option, button);
}

// Texts that are cut: a label smaller than its text, or a button whose text is wider than
// the place its style draws it in. Qt's own parts count only in a box Qt lays out itself.
QStringList CutTexts(const QWidget* screen, bool qtParts = false) {
    QStringList cut;
    for (const QWidget* w : screen->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(screen) ||
            (!qtParts && w->objectName().startsWith(QStringLiteral("qt_"))))
            continue;
        if (const auto* label = qobject_cast<const QLabel*>(w); label && !label->text().isEmpty()) {
            if (label->wordWrap()) {
                if (label->heightForWidth(label->width()) > label->height())
                    cut << Describe(w) + QStringLiteral(" (wrapped text too high)");
            } else if (label->sizeHint().width() > label->width() ||
                       label->sizeHint().height() > label->height()) {
                cut << QStringLiteral("%1 needs %2 x %3, has %4 x %5")
                           .arg(Describe(w))
                           .arg(label->sizeHint().width())
                           .arg(label->sizeHint().height())
                           .arg(label->width())
                           .arg(label->height());
            }
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(w);
                   button && !button->text().isEmpty()) {
            const QRect place = ButtonTextRect(button);
            const QRect text = button->fontMetrics().boundingRect(button->text());
            if (text.width() > place.width() || text.height() > place.height())
                cut << QStringLiteral("%1's text needs %2 x %3, has %4 x %5")
                           .arg(Describe(w))
                           .arg(text.width())
                           .arg(text.height())
                           .arg(place.width())
                           .arg(place.height());
        }
    }
    return cut;
}

// Visible siblings that cover each other; a few pixels of a control's own margin (radio
// buttons 16 pixels apart, each a little taller) are not covering.
constexpr int OverlapTolerance = 3;
QStringList Overlaps(const QWidget* screen) {
    QStringList overlaps;
    QList<const QWidget*> parents{screen};
    for (const QWidget* w : screen->findChildren<QWidget*>())
        parents << w;
    for (const QWidget* parent : parents) {
        QList<const QWidget*> children;
        for (QObject* o : parent->children())
            if (auto* w = qobject_cast<const QWidget*>(o);
                w && w->isVisibleTo(screen) && !w->isWindow() && !IsDecoration(w) &&
                !w->objectName().startsWith(QStringLiteral("qt_")))
                children << w;
        for (qsizetype i = 0; i < children.size(); ++i)
            for (qsizetype j = i + 1; j < children.size(); ++j)
                if (const QRect common =
                        children[i]->geometry().intersected(children[j]->geometry());
                    common.width() > OverlapTolerance && common.height() > OverlapTolerance)
                    overlaps << Describe(children[i]) + QStringLiteral(" over ") +
                                    Describe(children[j]);
    }
    return overlaps;
}

class Screens : public InspectionFixture {
protected:
    void Look(QWidget* screen, const QString& name) {
        QApplication::processEvents();
        EXPECT_EQ(CutTexts(screen, qobject_cast<QMessageBox*>(screen) != nullptr), QStringList{})
            << name.toStdString();
        EXPECT_EQ(Overlaps(screen), QStringList{}) << name.toStdString();
        const QString folder = ScreensFolder();
        if (!folder.isEmpty()) {
            QDir().mkpath(folder);
            EXPECT_TRUE(screen->grab().save(folder + u'/' + name + QStringLiteral(".png")));
        }
    }
};

TEST_F(Screens, EveryStepAndWindowFits) {
    Look(window_.get(), QStringLiteral("step1"));
    ASSERT_NO_FATAL_FAILURE(TypeInspection());
    // Every building type's inputs on step 2, the longest captions included.
    Click("ButtonBack");
    Click("ButtonBack");
    for (const char* type : {"Zhiloe", "Uprava", "Obshaga", "Administr", "Proisv"}) {
        ClickLeftEdge(Find(type));
        Look(window_.get(), QStringLiteral("step2-") + QLatin1String(type));
    }
    // Degree IVа adds the two sub-panels with the longest captions.
    auto* degree = Find<QComboBox>("stepogn");
    degree->setFocus();
    for (int i = 0; i < degree->count() && degree->currentText() != QStringLiteral("IVа"); ++i)
        QTest::keyClick(degree, Qt::Key_Down);
    ASSERT_EQ(degree->currentText(), QStringLiteral("IVа"));
    Look(window_.get(), QStringLiteral("step2-Proisv-IVa"));
    ClickLeftEdge(Find("Zhiloe"));
    Click("ButtonForward");
    Look(window_.get(), QStringLiteral("step3"));
    Click("ButtonForward");
    Look(window_.get(), QStringLiteral("step4"));

    Tf_about about(window_.get());
    about.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    Look(&about, QStringLiteral("about"));

    progress_->show();
    progress_->ShowProgress(50);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(progress_.get()));
    Look(progress_.get(), QStringLiteral("progress"));
}

// The warning for a protocol that no program opened, with a long folder name to wrap.
TEST_F(Screens, UnopenedProtocolWarningFits) {
    ASSERT_NO_FATAL_FAILURE(TypeInspection());
    const QString folder =
        folder_.path() +
        QStringLiteral("/Протоколы проверки ПК/Жилой дом по улице Большая Покровская, 15");
    ASSERT_TRUE(QDir().mkpath(folder));
    window_->SetDocumentFolder(folder);
    window_->SetDocumentOpener([](const QString&) { return false; });
    const common::MessageSink previous = protocol::SetUnopenedProtocolSink({});
    bool looked = false;
    std::function<void(int)> lookAtBox = [&](int attempts) {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            if (attempts > 0)
                QTimer::singleShot(10, [&, attempts] { lookAtBox(attempts - 1); });
            return;
        }
        EXPECT_TRUE(QTest::qWaitForWindowExposed(box));
        Look(box, QStringLiteral("unopened-protocol"));
        looked = true;
        box->escapeButton()->click();
    };
    QTimer::singleShot(0, [&] { lookAtBox(500); });
    Click("ButtonForward");
    protocol::SetUnopenedProtocolSink(previous);
    EXPECT_TRUE(looked) << "no warning box showed";
}

// A modal window the next press opens, looked at and closed with its escape button.
template <class Window>
bool LookAtModal(const std::function<void()>& press, const std::function<void(QWidget*)>& look) {
    bool looked = false;
    std::function<void(int)> find = [&](int attempts) {
        auto* window = qobject_cast<Window*>(QApplication::activeModalWidget());
        if (!window) {
            if (attempts > 0)
                QTimer::singleShot(10, [&, attempts] { find(attempts - 1); });
            return;
        }
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        look(window);
        looked = true;
        QTest::keyClick(window, Qt::Key_Escape);
    };
    QTimer::singleShot(0, [&] { find(500); });
    press();
    return looked;
}

// Step 2's refusal names the inputs the rules cannot take, under its own words.
TEST_F(Screens, StepTwoRefusalFits) {
    Click("ButtonForward");
    ClickLeftEdge(Find("Uprava"));
    auto* floors = Find<QWidget>("NumEtazh");
    floors->setFocus();
    QTest::keyClick(floors, Qt::Key_A, Qt::ControlModifier);
    TypeText(floors, QStringLiteral("30"));
    auto* volume = Find<QWidget>("V");
    volume->setFocus();
    QTest::keyClick(volume, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(volume, Qt::Key_Delete);
    const common::RefusalSink previous = common::SetRefusalSink({});
    EXPECT_TRUE(
        LookAtModal<QMessageBox>([&] { Click("ButtonForward"); },
                                 [&](QWidget* box) { Look(box, QStringLiteral("refusal")); }));
    common::SetRefusalSink(previous);
}

// Step 4 when the results changed under the inspector's own conclusion: the notice and
// "Составить заново" beside the heading.
TEST_F(Screens, StaleConclusionNoticeFits) {
    ASSERT_NO_FATAL_FAILURE(TypeInspection());
    Click("ButtonBack");
    EnterCell(2, 2, QStringLiteral("9 этаж, у лифта")); // a failing fire cock the conclusion names
    Click("ButtonForward");
    ASSERT_TRUE(Find("StaleNotice")->isVisible());
    Look(window_.get(), QStringLiteral("step4-stale"));
}

// The check before the protocol: its lines, and its two buttons.
TEST_F(Screens, ReportCheckWindowFits) {
    ASSERT_NO_FATAL_FAILURE(TypeInspection()); // 30 bar has no flow: something to list
    const ReportCheckWindow::Answerer previous = ReportCheckWindow::SetAnswerer({});
    EXPECT_TRUE(LookAtModal<ReportCheckWindow>(
        [&] { Click("ButtonForward"); },
        [&](QWidget* window) { Look(window, QStringLiteral("report-check")); }));
    ReportCheckWindow::SetAnswerer(previous);
    EXPECT_TRUE(opened_.isEmpty());
}

// Qt's own windows the inspector meets: a text field's context menu, a tooltip of a cut grid
// cell, the date field's calendar and the file dialog, each in Russian.
TEST_F(Screens, QtPartsFit) {
    auto* address = Find<QLineEdit>("MestoProverki");
    TypeText(address, QStringLiteral("ул. Ленина, 5"));
    address->selectAll();
    bool menuSeen = false;
    QTimer::singleShot(0, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            Look(menu, QStringLiteral("context-menu"));
            menuSeen = true;
            menu->close();
        }
    });
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(20, 10),
                              address->mapToGlobal(QPoint(20, 10)));
    QApplication::sendEvent(address, &menuKey);
    // A line edit shows its menu and returns.
    EXPECT_TRUE(QTest::qWaitFor([&] { return menuSeen; }));

    auto* date = Find<QDateEdit>("Data");
    date->setFocus();
    QTest::keyClick(date, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return date->calendarWidget()->isVisible(); }));
    Look(date->calendarWidget()->window(), QStringLiteral("calendar"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);

    ASSERT_NO_FATAL_FAILURE(TypeInspection());
    Click("ButtonBack");
    EnterCell(1, 2, QStringLiteral("Подвал, помещение насосной у лестницы"));
    auto* grid = Find<QTableView>("SG");
    const QPoint cell = grid->visualRect(grid->model()->index(0, 2)).center();
    QHelpEvent hover(QEvent::ToolTip, cell, grid->viewport()->mapToGlobal(cell));
    QApplication::sendEvent(grid->viewport(), &hover);
    QWidget* tip = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("QTipLabel") && w->isVisible())
            tip = w;
    ASSERT_NE(tip, nullptr) << "no tooltip for a cut cell";
    Look(tip, QStringLiteral("cell-tooltip"));
    QToolTip::hideText();

    // A header cut by a column the inspector dragged narrower.
    QHeaderView* header = grid->horizontalHeader();
    const QPoint grip(header->sectionViewportPosition(3) + header->sectionSize(3) - 1,
                      header->height() / 2);
    const QPoint narrower = grip - QPoint(header->sectionSize(3) / 2, 0);
    QTest::mousePress(header->viewport(), Qt::LeftButton, {}, grip);
    QMouseEvent drag(QEvent::MouseMove, narrower, header->viewport()->mapToGlobal(narrower),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(header->viewport(), &drag);
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, narrower);
    const QPoint headerCell(header->sectionViewportPosition(3) + header->sectionSize(3) / 2,
                            header->height() / 2);
    QHelpEvent hoverHeader(QEvent::ToolTip, headerCell,
                           header->viewport()->mapToGlobal(headerCell));
    QApplication::sendEvent(header->viewport(), &hoverHeader);
    ASSERT_TRUE(QToolTip::isVisible()) << "no tooltip for a cut header";
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Недостатки технического состояния ПК"));
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("QTipLabel") && w->isVisible())
            Look(w, QStringLiteral("header-tooltip"));
    QToolTip::hideText();

    bool dialogSeen = false;
    std::function<void(int)> lookAtDialog = [&](int attempts) {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            if (attempts > 0)
                QTimer::singleShot(10, [&, attempts] { lookAtDialog(attempts - 1); });
            return;
        }
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
        // Only saved to look at: Qt lays out its own dialog and its columns may be cut.
        const QString folder = ScreensFolder();
        if (!folder.isEmpty())
            EXPECT_TRUE(dialog->grab().save(folder + QStringLiteral("/file-dialog.png")));
        dialogSeen = true;
        dialog->reject();
    };
    TF_1 plain; // the program's own file dialog, not the fixture's stand-in
    plain.show();
    plain.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&plain));
    QTimer::singleShot(0, [&] { lookAtDialog(300); });
    QTest::keyClick(&plain, Qt::Key_O, Qt::ControlModifier);
    EXPECT_TRUE(dialogSeen);
}

// A conclusion longer than its box: the vertical scroll bar says there is more.
TEST_F(Screens, LongConclusionShowsItsScrollBar) {
    ASSERT_NO_FATAL_FAILURE(TypeInspection());
    auto* memo = Find<QPlainTextEdit>("Memo1");
    for (int line = 2; line <= 30; ++line) {
        QTest::keyClick(memo, Qt::Key_Return);
        TypeText(memo, QStringLiteral("%1. Рекомендация по устранению недостатков.").arg(line));
    }
    Look(window_.get(), QStringLiteral("step4-long"));
    EXPECT_TRUE(memo->verticalScrollBar()->isVisible());
    // The line being typed is in view.
    EXPECT_TRUE(memo->viewport()->rect().contains(memo->cursorRect()))
        << memo->cursorRect().y() << " in " << memo->viewport()->height();
}

// A building inspected five times, its fire cocks drifting, one failing, one not measured.
journal::InspectionRecord JournalRecord(int i, const std::string& address, int cocks) {
    journal::InspectionRecord r;
    r.inspectionId = address + std::to_string(i);
    // Twice a year up to a few months before the tests' day, 05.03.2024.
    r.date = {5 + i, i % 2 ? 3 : 9, 2021 + (i + 1) / 2};
    r.locality = "г. Нижний Новгород";
    r.address = address;
    r.objectName = "Жилой дом, 17 этажей";
    r.organisation = i % 2 ? "ООО «Пожарный надзор»" : "ГУ МЧС России по Нижегородской области";
    r.jetCount = 2;
    r.jetFlow = 2.5;
    for (int cock = 1; cock <= cocks; ++cock) {
        journal::CockResult c{std::to_string(cock), "этаж " + std::to_string(cock * 2),
                              2.4 + 0.1 * cock - 0.07 * i * (cock % 3), true};
        if (cock == 3 && i == 2)
            c.flow.reset();
        c.compliant = c.flow && *c.flow >= r.jetFlow;
        r.tested += c.flow ? 1 : 0;
        r.failing += c.compliant ? 0 : 1;
        r.cocks.push_back(c);
    }
    r.protocolPath = "/протоколы/" + r.inspectionId + ".docx";
    r.inspectionText = "<inspection/>";
    r.inspectionFormat = 2;
    return r;
}

// The journal window with a few buildings and the chart of one; then with many fire cocks;
// the merge dialog; the window when the journal could not be opened.
TEST_F(Screens, JournalWindowFits) {
    journal::Journal journal = journal::Journal::Open(
        common::PathFromQString(folder_.path() + QStringLiteral("/journal.sqlite")));
    for (int i = 0; i < 5; ++i) {
        const journal::InspectionRecord r = JournalRecord(i, "ул. Большая Покровская, 15", 4);
        journal.BeginRecording(r).Commit();
    }
    for (int i = 0; i < 3; ++i) {
        const journal::InspectionRecord r = JournalRecord(i, "ул. Ленина, 9", 14);
        journal.BeginRecording(r).Commit();
    }
    journal.BeginRecording(JournalRecord(1, "пр. Гагарина, 101 к2", 2)).Commit();
    journal.BeginRecording(JournalRecord(0, "ул. Школьная, 4", 1)).Commit();

    JournalWindow window;
    window.SetJournal(&journal);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto* objects = window.findChild<QTableView*>(QStringLiteral("Objects"));
    auto select = [&](const QString& address) {
        for (int row = 0; row < objects->model()->rowCount(); ++row) {
            const QModelIndex index = objects->model()->index(row, 1);
            if (index.data().toString() == address)
                QTest::mouseClick(objects->viewport(), Qt::LeftButton, {},
                                  objects->visualRect(index).center());
        }
    };
    select(QStringLiteral("ул. Большая Покровская, 15"));
    Look(&window, QStringLiteral("journal"));
    select(QStringLiteral("ул. Ленина, 9"));
    Look(&window, QStringLiteral("journal-many-cocks"));
    select(QStringLiteral("ул. Школьная, 4"));
    Look(&window, QStringLiteral("journal-one-inspection"));

    const std::vector<journal::ObjectSummary> listed = journal.Objects("", false, {1, 1, 2026});
    MergeDialog merge(listed[0], listed[1], &window);
    merge.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&merge));
    Look(&merge, QStringLiteral("journal-merge"));
    merge.hide();

    window.SetJournal(
        nullptr,
        common::ToQString("Журнал проверок не открыт: файл журнала «" +
                          common::Utf8FromPath(journal.File()) +
                          "» записан более новой версией программы. Проверки записываются в "
                          "протоколы как прежде, но не в журнал."));
    Look(&window, QStringLiteral("journal-not-open"));
}

// "Повторить проверку" from the journal: the main window on step 1 filled from the earlier
// inspection, and its grid on step 3 with the fire cocks kept and the readings empty; the five
// picture buttons under the sign.
TEST_F(Screens, RepeatedInspectionFits) {
    journal::JournalAccess access(
        common::PathFromQString(QDir(folder_.path()).filePath(QStringLiteral("journal.sqlite"))));
    window_->SetJournal(&access);
    ASSERT_NO_FATAL_FAILURE(TypeInspection());
    Click("ButtonForward"); // recorded
    QApplication::setActiveWindow(window_.get());
    QTest::keyClick(window_.get(), Qt::Key_N, Qt::ControlModifier);
    QTest::keyClick(window_.get(), Qt::Key_J, Qt::ControlModifier);
    JournalWindow* journal = window_->Journal();
    ASSERT_NE(journal, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(journal));
    QTest::mouseClick(journal->findChild<QPushButton*>(QStringLiteral("RepeatButton")),
                      Qt::LeftButton);
    ASSERT_EQ(Step(), 1);
    Look(window_.get(), QStringLiteral("repeat-step1"));
    Click("ButtonForward");
    Click("ButtonForward");
    ASSERT_EQ(Step(), 3);
    Look(window_.get(), QStringLiteral("repeat-step3"));
    journal->close();
    window_->SetJournal(nullptr);
}

} // namespace
