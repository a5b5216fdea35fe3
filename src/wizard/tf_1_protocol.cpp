// The main window's "Отчет": the protocol of the inspection.
#include "common/locale_format.h"
#include "common/messages.h"
#include "common/qt_text.h"
#include "journal/inspection_record.h"
#include "journal/journal_access.h"
#include "journal/journal_error.h"
#include "protocol/protocol.h"
#include "protocol/protocol_file.h"
#include "protocol/protocol_warning.h"
#include "protocol/report.h"
#include "protocol/report_check.h"
#include "protocol/report_check_window.h"
#include "protocol/tf_progress.h"
#include "results/conclusion_panel.h"
#include "results/results_panel.h"
#include "wizard/general_data_panel.h"
#include "wizard/tf_1.h"

#include <QDir>
#include <QPointer>
#include <QStandardPaths>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>

namespace {

// Whatever happens while the protocol is written, the main window comes back usable.
class RestoreWindows {
public:
    RestoreWindows(QWidget* main, TF_progress* progress) : main_(main), progress_(progress) {}
    ~RestoreWindows() {
        if (progress_)
            progress_->hide();
        main_->setEnabled(true);
    }
    RestoreWindows(const RestoreWindows&) = delete;
    RestoreWindows& operator=(const RestoreWindows&) = delete;

private:
    QWidget* main_;
    TF_progress* progress_;
};

// The folders the desktop names for the user's documents and for temporary files.
protocol::FolderCandidates DesktopFolders() {
    return {common::PathFromQString(
                QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)),
            common::PathFromQString(QDir::tempPath())};
}

// A protocol handed to the desktop. A verdict that comes while the protocol is still being
// finished waits until the windows are usable again; a later one is shown when it comes.
struct Opening {
    QString path;
    bool finishing = true;
    bool unopened = false;
};

// Ends the finishing however GenerateProtocol ends, so that a later verdict is not held back.
class FinishOpening {
public:
    explicit FinishOpening(std::shared_ptr<Opening> opening) : opening_(std::move(opening)) {}
    ~FinishOpening() { opening_->finishing = false; }
    FinishOpening(const FinishOpening&) = delete;
    FinishOpening& operator=(const FinishOpening&) = delete;

private:
    std::shared_ptr<Opening> opening_;
};

} // namespace

void TF_1::SetDocumentOpener(ImmediateDocumentOpener opener) {
    if (!opener) {
        documentOpener_ = nullptr;
        return;
    }
    documentOpener_ = [opener = std::move(opener)](const QString& path,
                                                   protocol::OpenVerdict verdict) {
        const bool opened = opener(path);
        if (verdict)
            verdict(opened);
    };
}

void TF_1::ShowUnopenedProtocol(const QString& path) {
    protocol::ShowUnopenedProtocol(this, path, [this](const QUrl& folder) {
        if (urlOpener_)
            urlOpener_(folder);
    });
}

bool TF_1::ProtocolMayBeWritten() {
    const protocol::ReportCheck check = protocol::CheckReport(
        Panel3()->Grid(), {.rules = Panel3()->Rules(),
                           .nozzle = Panel3()->DnasText().toStdString(),
                           .address = Panel1()->Address().toStdString(),
                           .conclusion = Panel4()->Conclusion().toStdString(),
                           .conclusionBasis = Panel4()->Basis().toStdString()});
    if (check.Passed())
        return true;
    const ReportCheckWindow::Outcome outcome = ReportCheckWindow::Ask(this, check);
    switch (outcome.choice) {
    case ReportCheckWindow::Choice::WriteAsItIs:
        return true;
    case ReportCheckWindow::Choice::Return:
        return false;
    case ReportCheckWindow::Choice::GoTo:
        break;
    }
    // The line's place: the inspection's lines come first, then the rows'.
    const auto line = static_cast<std::size_t>(std::max(outcome.line, 0));
    if (line < check.inspection.size()) {
        if (check.inspection[line].place == protocol::InspectionPlace::Conclusion) {
            Panel4()->FocusMemo();
        } else {
            ShowStep(inspection::WizardStep::Results);
            Panel3()->FocusDiameter();
        }
    } else if (line - check.inspection.size() < check.rows.size()) {
        const protocol::RowProblems& row = check.rows[line - check.inspection.size()];
        ShowStep(inspection::WizardStep::Results);
        Panel3()->FocusCell(row.row, row.column);
    }
    return false;
}

void TF_1::GenerateProtocol() {
    // The journal's recording begins before the protocol is written, for its number, and is
    // committed once the file is saved; a protocol that fails takes its recording with it. The
    // journal never stops the protocol: what keeps it from recording is told afterwards.
    std::optional<journal::Recording> recording;
    QString notRecorded;
    bool numbering = false;
    if (journal_) {
        try {
            if (journal::Journal* journal = journal_->Get()) {
                numbering = journal->Numbering();
                recording.emplace(journal->BeginRecording(journal::RecordOf(CurrentInspection())));
            } else {
                notRecorded = common::ToQString(journal_->Problem());
            }
        } catch (const journal::JournalError& error) {
            notRecorded = QString::fromUtf8(error.what());
        }
    }

    protocol::ProtocolData data;
    data.general = Panel1()->GeneralData();
    data.JetFlow = JetFlow();
    data.nozzle = Panel3()->DnasText().toStdString();
    data.results = protocol::ResultRows(Panel3()->Grid(), common::DecimalSeparator(*this));
    data.conclusion = Panel4()->Conclusion().toStdString();
    data.separator = common::DecimalSeparator(*this);
    if (recording && numbering)
        data.number = recording->Number();

    // Chosen before anything is shown: with nowhere to save, nothing is written. A folder
    // given in place of the choice is taken as it is.
    const bool chosen = documentFolder_.isEmpty();
    const protocol::ProtocolPlace place{
        .folder = chosen
                      ? protocol::ProtocolFolder(folderSource_ ? folderSource_() : DesktopFolders())
                      : common::PathFromQString(documentFolder_),
        .createFolder = chosen,
        .stem = protocol::ProtocolFileStem(data.general.address, data.general.date),
    };
    const auto opening = std::make_shared<Opening>();
    const FinishOpening finish(opening);
    protocol::ReportProgress progress([this](int percent) {
        if (progressWindow_)
            progressWindow_->ShowProgress(percent);
    });
    const auto saved = [&](const std::filesystem::path& path) {
        opening->path = common::QStringFromPath(path);
        if (!documentOpener_) {
            opening->unopened = true;
            return;
        }
        // Opening is the desktop's: the saved protocol stays saved whatever it answers.
        documentOpener_(opening->path, [window = QPointer<TF_1>(this), opening](bool opened) {
            if (opened)
                return;
            if (opening->finishing)
                opening->unopened = true;
            else if (window)
                common::RunGuarded([&] { window->ShowUnopenedProtocol(opening->path); });
        });
    };

    {
        setEnabled(false);
        RestoreWindows restore(this, progressWindow_);
        if (progressWindow_)
            progressWindow_->show();
        const std::filesystem::path written = protocol::WriteProtocol(data, place, progress, saved);
        if (recording) {
            try {
                recording->Commit(common::Utf8FromPath(written));
            } catch (const journal::JournalError& error) {
                notRecorded = QString::fromUtf8(error.what());
            }
            recording.reset();
        }
    }
    opening->finishing = false;
    if (opening->unopened)
        ShowUnopenedProtocol(opening->path);
    if (!notRecorded.isEmpty())
        common::ShowWarning(this, QStringLiteral("Проверка не записана в журнал: %1.\n\nПротокол "
                                                 "записан и сохранён.")
                                      .arg(notRecorded));
    emit ProtocolWritten();
}
