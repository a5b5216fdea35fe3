// The main window's journal: its window, and the inspections it brings back into the wizard.
#include "common/clock.h"
#include "common/messages.h"
#include "common/qt_text.h"
#include "inspection/inspection_file.h"
#include "journal/journal_access.h"
#include "journal/journal_window.h"
#include "wizard/tf_1.h"

void TF_1::ShowJournal() {
    // The window is created once and parented to this one. Later calls only refresh its journal
    // and bring it forward.
    if (!journalWindow_) {
        journalWindow_ = new JournalWindow(this);
        connect(journalWindow_, &JournalWindow::OpenInspection, this,
                [this](journal::RecordId record) {
                    common::RunGuarded([&] { OpenRecorded(record); });
                });
        connect(journalWindow_, &JournalWindow::RepeatInspection, this,
                [this](journal::RecordId record) {
                    common::RunGuarded([&] { RepeatRecorded(record); });
                });
        connect(this, &TF_1::ProtocolWritten, journalWindow_, [this] { UpdateJournalWindow(); });
    }
    journal::Journal* journal = journal_ ? journal_->Get() : nullptr;
    journalWindow_->SetJournal(
        journal, journal || !journal_ ? QString() : common::ToQString(journal_->Problem()));
    journalWindow_->show();
    journalWindow_->raise();
    journalWindow_->activateWindow();
    TellJournalSetAside();
}

void TF_1::UpdateJournalWindow() {
    // Opened already by the recording, or not: trying again here would wait once more for a
    // busy journal.
    journal::Journal* journal = journal_ ? journal_->Opened() : nullptr;
    // The same journal is only reloaded, keeping the window's state; a different one, or none,
    // replaces what the window shows.
    if (journal && journal == journalWindow_->ShownJournal())
        journalWindow_->Reload();
    else
        journalWindow_->SetJournal(
            journal, journal || !journal_ ? QString() : common::ToQString(journal_->Problem()));
}

// Each failure is shown to the user and gives nullopt: no journal, a record that has since been
// removed, or recorded text that cannot be read back.
std::optional<inspection::Inspection> TF_1::RecordedInspection(journal::RecordId record) {
    journal::Journal* journal = journal_ ? journal_->Get() : nullptr;
    if (!journal) {
        common::ShowFailure(common::ToQString(journal_ ? journal_->Problem() : std::string()));
        return std::nullopt;
    }
    const std::optional<journal::StoredInspection> stored = journal->Inspection(record);
    if (!stored) {
        common::ShowFailure(QStringLiteral("Этой проверки в журнале больше нет"));
        return std::nullopt;
    }
    const inspection::InspectionRead read =
        inspection::ReadInspection(stored->record.inspectionText);
    if (!read.inspection) {
        common::ShowFailure(QStringLiteral("Проверку из журнала не удалось открыть: %1")
                                .arg(common::ToQString(read.problem)));
        return std::nullopt;
    }
    return read.inspection;
}

void TF_1::OpenRecorded(journal::RecordId record) {
    // The record is read before the question about unsaved entries, so a record that fails never
    // asks that question.
    const std::optional<inspection::Inspection> recorded = RecordedInspection(record);
    if (!recorded || !session_->MayLeave())
        return;
    session_->ShowRecorded(*recorded);
    activateWindow();
    raise();
}

void TF_1::RepeatRecorded(journal::RecordId record) {
    const std::optional<inspection::Inspection> recorded = RecordedInspection(record);
    if (!recorded || !session_->MayLeave())
        return;
    // The repeat is built from the record and today's date, then shown through the session.
    session_->ShowRepeated(inspection::RepeatOf(*recorded, common::TodayDate()));
    activateWindow();
    raise();
}
