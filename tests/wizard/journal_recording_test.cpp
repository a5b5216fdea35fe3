// "Отчет" records the inspection in the journal: a number for each protocol, the same one when
// the same inspection is written again that day, and a protocol whatever the journal does.
#include "common/qt_text.h"
#include "journal/journal.h"
#include "journal/journal_access.h"
#include "support/protocol_text.h"
#include "support/walkthrough_fixture.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QDir>
#include <QFile>

namespace {

class JournalRecording : public InspectionFixture {
protected:
    std::filesystem::path JournalFile() const {
        return common::PathFromQString(
            QDir(folder_.path()).filePath(QStringLiteral("journal.sqlite")));
    }

    void UseJournal(const std::filesystem::path& file) {
        access_ = std::make_unique<journal::JournalAccess>(file);
        window_->SetJournal(access_.get());
    }

    // Ctrl+N as the inspector presses it, the main window active again after the progress
    // window; the question about unsaved entries is answered "Нет".
    void NewInspection() {
        QApplication::setActiveWindow(window_.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
        QTest::keyClick(window_.get(), Qt::Key_N, Qt::ControlModifier);
        ASSERT_TRUE(Find<QLineEdit>("NameOrg")->text().isEmpty());
    }

    std::unique_ptr<journal::JournalAccess> access_;
};

TEST_F(JournalRecording, EachReportIsRecordedAndNumbered) {
    UseJournal(JournalFile());
    access_->Get()->SetNumbering(true);
    ASSERT_NO_FATAL_FAILURE(TypeInspection());
    Click("ButtonForward");
    ASSERT_EQ(opened_.size(), 1);
    EXPECT_EQ(ProtocolParagraphs(opened_[0]).value(0), QStringLiteral("П Р О Т О К О Л № 1/2024"));

    journal::Journal& journal = *access_->Get();
    const auto objects = journal.Objects("", false, {5, 3, 2024});
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(objects[0].address, typed_.address.toStdString());
    EXPECT_EQ(objects[0].lastTested, 2); // 2,5 and 0,7 bar have flows; 30 bar has none
    EXPECT_EQ(objects[0].lastFailing, 2);
    auto inspections = journal.Inspections(objects[0].id);
    ASSERT_EQ(inspections.size(), 1u);
    EXPECT_EQ(inspections[0].Number(), "1/2024");
    EXPECT_EQ(common::ToQString(inspections[0].protocolPath), opened_[0]);

    // The same inspection written again that day keeps its number, with its new protocol.
    Click("ButtonForward");
    ASSERT_EQ(opened_.size(), 2);
    EXPECT_EQ(ProtocolParagraphs(opened_[1]).value(0), QStringLiteral("П Р О Т О К О Л № 1/2024"));
    inspections = journal.Inspections(objects[0].id);
    ASSERT_EQ(inspections.size(), 1u);
    EXPECT_EQ(common::ToQString(inspections[0].protocolPath), opened_[1]);

    // A new inspection of the building is the next number of the year.
    ASSERT_NO_FATAL_FAILURE(NewInspection());
    ASSERT_NO_FATAL_FAILURE(TypeInspection());
    Click("ButtonForward");
    ASSERT_EQ(opened_.size(), 3);
    EXPECT_EQ(ProtocolParagraphs(opened_[2]).value(0), QStringLiteral("П Р О Т О К О Л № 2/2024"));
    EXPECT_TRUE(notices_.isEmpty()) << notices_.join(u'\n').toStdString();
}

TEST_F(JournalRecording, NumberingOffLeavesTheProtocolAsItWas) {
    UseJournal(JournalFile());
    ASSERT_NO_FATAL_FAILURE(TypeInspection());
    Click("ButtonForward");
    ASSERT_EQ(opened_.size(), 1);
    EXPECT_EQ(ProtocolParagraphs(opened_[0]).value(0), QStringLiteral("П Р О Т О К О Л"));
    EXPECT_EQ(access_->Get()->Objects("", false, {5, 3, 2024}).size(), 1u);
}

// A journal that cannot be opened never stands in the way: the protocol is written, and the
// inspector is told the inspection was not recorded, why, and where the journal is.
TEST_F(JournalRecording, AJournalThatCannotBeOpenedStopsNoProtocol) {
    const std::filesystem::path file = JournalFile() / "нет такой папки" / "journal.sqlite";
    UseJournal(file);
    ASSERT_NO_FATAL_FAILURE(TypeInspection());
    Click("ButtonForward");
    ASSERT_EQ(opened_.size(), 1);
    EXPECT_TRUE(QFile::exists(opened_[0]));
    ASSERT_EQ(notices_.size(), 1);
    EXPECT_TRUE(notices_[0].startsWith(QStringLiteral("Проверка не записана в журнал: ")));
    EXPECT_TRUE(notices_[0].contains(common::QStringFromPath(file.parent_path())))
        << notices_[0].toStdString();
    EXPECT_TRUE(failures_.isEmpty());
}

// Step 1 offers the organisations of earlier inspections in a pop-up list, filling in nothing.
TEST_F(JournalRecording, StepOneOffersEarlierOrganisations) {
    UseJournal(JournalFile());
    ASSERT_NO_FATAL_FAILURE(TypeInspection());
    Click("ButtonForward");
    ASSERT_NO_FATAL_FAILURE(NewInspection());
    auto* field = Find<QLineEdit>("NameOrg");
    EXPECT_TRUE(field->text().isEmpty());
    ASSERT_NE(field->completer(), nullptr);
    field->setFocus();
    TypeText(field, QStringLiteral("пож"));
    EXPECT_EQ(field->text(), QStringLiteral("пож")); // nothing filled in unasked
    ASSERT_TRUE(field->completer()->popup()->isVisible());
    EXPECT_EQ(field->completer()->currentCompletion(), typed_.organisation);
}

} // namespace
