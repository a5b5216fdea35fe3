#pragma once

#include "inspection/inspection.h"
#include "inspection/inspection_session.h"
#include "inspection/navigation.h"
#include "protocol/desktop_opener.h"
#include "protocol/protocol_file.h"

#include <QString>
#include <QUrl>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace Ui {
class TF_1;
}

class GeneralDataPanel;
class BuildingPanel;
class ResultsPanel;
class ConclusionPanel;
class TF_progress;
class Tf_about;

class JournalWindow;

namespace journal {
class JournalAccess;
enum class RecordId : std::int64_t;
} // namespace journal

// The main window: the four-step wizard. Its operations read the widgets, call the core and
// write the widgets; the report has a source file of its own beside this one, and the
// inspection as a document (saving, opening, the recovery file) is its session's.
class TF_1 : public QWidget {
    Q_OBJECT

public:
    explicit TF_1(QWidget* parent = nullptr);
    ~TF_1() override;

    // The figures of the last CalcRequirement; zero until one determined them.
    std::int32_t JetCount() const;
    double JetFlow() const;

    // The journal "Отчет" records each inspection in; none: nothing is recorded. Opens it, offers
    // its organisations on step 1 and says so when a damaged journal was set aside.
    void SetJournal(journal::JournalAccess* journal);

    // "Журнал проверок" (Ctrl+J): one window beside this one, not modal.
    void ShowJournal();
    JournalWindow* Journal() const { return journalWindow_; }
    // The journal window's two ways into the wizard, each after the question about unsaved
    // entries: an inspection as it was recorded, and a new one repeating it.
    void OpenRecorded(journal::RecordId record);
    void RepeatRecorded(journal::RecordId record);

    // The other two windows, created by start-up after this one.
    void SetProgressWindow(TF_progress* window) { progressWindow_ = window; }
    void SetAboutWindow(Tf_about* window);

    // How the maker's web site, a protocol's folder and a finished protocol are handed to the
    // desktop; tests replace them. The URL opener returns whether it succeeded; the document
    // opener gives the desktop's verdict to its callback, at once or later from the event
    // loop, and an opener that answers at once may simply return it.
    using UrlOpener = std::function<bool(const QUrl& url)>;
    using DocumentOpener = std::function<void(const QString& path, protocol::OpenVerdict verdict)>;
    using ImmediateDocumentOpener = std::function<bool(const QString& path)>;
    void SetUrlOpener(UrlOpener opener) { urlOpener_ = std::move(opener); }
    void SetDocumentOpener(DocumentOpener opener) { documentOpener_ = std::move(opener); }
    void SetDocumentOpener(ImmediateDocumentOpener opener);

    // Where protocols are saved: the folder the core chooses from the folders the desktop
    // names (or the source names), or, when set, a folder of the caller's own; tests never
    // write into the user's home.
    using FolderSource = std::function<protocol::FolderCandidates()>;
    void SetFolderSource(FolderSource source) { folderSource_ = std::move(source); }
    void SetDocumentFolder(const QString& folder) { documentFolder_ = folder; }

    // The inspection on screen.
    inspection::Inspection CurrentInspection() const;
    // The inspection as a document: its file, saving, opening and the recovery file.
    InspectionSession& Session() { return *session_; }

    // The step whose panel shows.
    inspection::WizardStep CurrentStep() const { return step_; }

    GeneralDataPanel* Panel1() const;
    BuildingPanel* Panel2() const;
    ResultsPanel* Panel3() const;
    ConclusionPanel* Panel4() const;

signals:
    // "Отчет" wrote a protocol (and recorded it, where the journal could).
    void ProtocolWritten();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Shows a saved inspection exactly as it was; the session calls it.
    void ShowInspection(const inspection::Inspection& inspection);

    // Operations the wizard calls at its transitions.
    void CalcRequirement();
    void PrepareResultsGrid();
    QString BuildConclusion() const;
    void GenerateProtocol(); // tf_1_protocol.cpp
    // The check before the protocol; false when the inspector goes back to put things right.
    bool ProtocolMayBeWritten(); // tf_1_protocol.cpp

    // Handlers.
    void FormCreate();
    void ButtonForwardClick();
    void ButtonBackClick();
    void Button3Click();
    void Button1Click();
    void Label2Click();

    void ApplyLocale();
    void OfferOrganisations();
    // A damaged journal set aside when the journal was opened, at start or later: told once.
    void TellJournalSetAside();
    // After "Отчет": the journal window shows the journal as it is now, opened by that
    // recording perhaps.
    void UpdateJournalWindow();
    std::optional<inspection::Inspection> RecordedInspection(journal::RecordId record);
    void SetUpCommands();
    void ShowUnopenedProtocol(const QString& path);
    void ShowStep(inspection::WizardStep step);
    void Navigate(inspection::Press press);
    QWidget* PanelOf(inspection::WizardStep step) const;
    // The focus to the first control of the step shown that takes it.
    void FocusFirstInput();

    std::unique_ptr<Ui::TF_1> ui;
    inspection::WizardStep step_ = inspection::WizardStep::GeneralData;
    TF_progress* progressWindow_ = nullptr;
    Tf_about* aboutWindow_ = nullptr;
    UrlOpener urlOpener_;
    DocumentOpener documentOpener_;
    FolderSource folderSource_;
    QString documentFolder_;
    bool shown_ = false;
    InspectionSession* session_ = nullptr;
    journal::JournalAccess* journal_ = nullptr;
    JournalWindow* journalWindow_ = nullptr;
    std::string inspectionId_ = inspection::NewInspectionId();
};
