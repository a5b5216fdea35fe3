// The journal from the main window: Ctrl+J shows its one window; an inspection recorded by
// "Отчет" opens in the wizard as it was, and "Повторить проверку" starts a new one of the same
// building with its fire cocks, after the question about unsaved entries.
#include "common/qt_text.h"
#include "journal/journal.h"
#include "journal/journal_access.h"
#include "journal/journal_window.h"
#include "support/walkthrough_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>

namespace {

class JournalWizard : public InspectionFixture {
protected:
    void SetUp() override {
        InspectionFixture::SetUp();
        access_ = std::make_unique<journal::JournalAccess>(common::PathFromQString(
            QDir(folder_.path()).filePath(QStringLiteral("journal.sqlite"))));
        window_->SetJournal(access_.get());
    }

    void Activate() {
        QApplication::setActiveWindow(window_.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    }

    JournalWindow* OpenJournal() {
        Activate();
        QTest::keyClick(window_.get(), Qt::Key_J, Qt::ControlModifier);
        JournalWindow* journal = window_->Journal();
        EXPECT_NE(journal, nullptr);
        if (journal)
            EXPECT_TRUE(QTest::qWaitForWindowExposed(journal));
        return journal;
    }

    template <class W> W* InJournal(const char* name) {
        W* widget = window_->Journal()->findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    int JournalRows() { return InJournal<QTableView>("Objects")->model()->rowCount(); }

    QString JournalPage() {
        return InJournal<QStackedWidget>("Pages")->currentWidget()->objectName();
    }

    // A journal in a folder not there yet: it cannot be opened at start.
    QString UseLaterJournal() {
        const QString file = QDir(folder_.path()).filePath(QStringLiteral("позже/journal.sqlite"));
        access_ = std::make_unique<journal::JournalAccess>(common::PathFromQString(file));
        window_->SetJournal(access_.get());
        return file;
    }

    std::unique_ptr<journal::JournalAccess> access_;
};

TEST_F(JournalWizard, CtrlJShowsTheOneJournalWindowAndItFollowsEachReport) {
    auto* button = Find<QToolButton>("JournalButton");
    EXPECT_EQ(button->toolTip(), QStringLiteral("Журнал проверок (Ctrl+J)"));
    JournalWindow* journal = OpenJournal();
    ASSERT_NE(journal, nullptr);
    EXPECT_TRUE(journal->isVisible());
    EXPECT_FALSE(journal->isModal());
    EXPECT_EQ(JournalRows(), 0);

    ASSERT_NO_FATAL_FAILURE(TypeInspection());
    Click("ButtonForward");
    EXPECT_EQ(JournalRows(), 1); // the open window shows the new record

    journal->close();
    EXPECT_EQ(OpenJournal(), journal); // one window, shown again
}

// The journal could not be opened at start; "Отчет" opens it and records: the open window
// leaves its "not opened" page for the journal.
TEST_F(JournalWizard, AJournalFirstOpenedByAReportIsShownInTheOpenWindow) {
    const QString file = UseLaterJournal();
    ASSERT_NE(OpenJournal(), nullptr);
    EXPECT_EQ(JournalPage(), QStringLiteral("ProblemPage"));

    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
    ASSERT_NO_FATAL_FAILURE(TypeInspection());
    Click("ButtonForward");
    EXPECT_EQ(JournalPage(), QStringLiteral("JournalPage"));
    EXPECT_EQ(JournalRows(), 1);
    EXPECT_TRUE(notices_.isEmpty()) << notices_.join(u'\n').toStdString();
}

// A damaged journal found only when "Отчет" opens it is set aside, and the inspector is told.
TEST_F(JournalWizard, ADamagedJournalSetAsideAtAReportIsTold) {
    const QString file = UseLaterJournal();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
    QFile damaged(file);
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write(QByteArray("это не база данных ").repeated(500));
    damaged.close();

    ASSERT_NO_FATAL_FAILURE(TypeInspection());
    Click("ButtonForward");
    ASSERT_EQ(notices_.size(), 1) << notices_.join(u'\n').toStdString();
    EXPECT_TRUE(notices_[0].contains(QStringLiteral("был повреждён"))) << notices_[0].toStdString();
    EXPECT_EQ(access_->Opened()->Objects("", false, {1, 1, 2000}).size(), 1u);

    Click("ButtonForward"); // told once
    EXPECT_EQ(notices_.size(), 1);
}

TEST_F(JournalWizard, AnInspectionOpensAsItWasAndRepeatsForTheSameBuilding) {
    ASSERT_NO_FATAL_FAILURE(TypeInspection());
    Click("ButtonForward"); // recorded
    const inspection::Inspection recorded = window_->CurrentInspection();
    Activate();
    QTest::keyClick(window_.get(), Qt::Key_N, Qt::ControlModifier); // "Нет": not saved to a file
    ASSERT_EQ(Step(), 1);
    questions_.clear();

    // Enter on the building opens its newest inspection: nothing is asked, nothing entered yet.
    ASSERT_NE(OpenJournal(), nullptr);
    auto* objects = InJournal<QTableView>("Objects");
    objects->setFocus();
    objects->setCurrentIndex(objects->model()->index(0, 0));
    QTest::keyClick(objects, Qt::Key_Return);
    EXPECT_TRUE(questions_.isEmpty());
    EXPECT_EQ(Step(), 4);
    EXPECT_TRUE(window_->CurrentInspection() == recorded);
    EXPECT_FALSE(window_->Session().HasUnsavedChanges());
    ExpectTypedStillThere();

    // Something typed, then "Повторить проверку": the save question comes first.
    auto* memo = Find<QPlainTextEdit>("Memo1");
    memo->setFocus();
    TypeText(memo, QStringLiteral(" Ещё."));
    QTest::mouseClick(InJournal<QPushButton>("RepeatButton"), Qt::LeftButton);
    ASSERT_EQ(questions_.size(), 1);
    EXPECT_TRUE(questions_[0].startsWith(QStringLiteral("Сохранить изменения в проверке")));

    // A new inspection of the building on step 1, its fire cocks kept and not renumbered, its
    // readings empty, everything unsaved.
    EXPECT_EQ(Step(), 1);
    const inspection::Inspection repeated = window_->CurrentInspection();
    EXPECT_NE(repeated.id, recorded.id);
    EXPECT_EQ(repeated.general.address, recorded.general.address);
    EXPECT_EQ(repeated.general.organisation, recorded.general.organisation);
    EXPECT_TRUE(repeated.building == recorded.building);
    EXPECT_TRUE(repeated.conclusion.empty());
    EXPECT_TRUE(window_->Session().HasUnsavedChanges());
    Click("ButtonForward");
    Click("ButtonForward"); // the building as recorded: three jets
    ASSERT_EQ(Step(), 3);
    for (int row = 0; row < typed_.locations.size(); ++row) {
        EXPECT_EQ(CellText(row, 1), QString::number(row + 1));
        EXPECT_EQ(CellText(row, 2), typed_.locations[row]);
        EXPECT_EQ(CellText(row, 3), QStringLiteral("Нет"));
        EXPECT_EQ(CellText(row, 4), QString());
    }
    EXPECT_TRUE(failures_.isEmpty()) << failures_.join(u'\n').toStdString();
}

} // namespace
