#pragma once

#include "common/messages.h"
#include "inspection/inspection.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>

class QWidget;
class RecoveryFile;

// The inspection as a document of the main window: the file it was last saved to or opened
// from, what that file holds, whether anything was entered since, the title that says so, and
// the recovery file kept while there are unsaved entries. The window reads and shows the
// entries; the session decides when they are saved, asked about and kept.
class InspectionSession : public QObject {
    Q_OBJECT

public:
    // How the session reads the entries on screen and shows saved ones.
    struct View {
        std::function<inspection::Inspection()> current;
        std::function<void(const inspection::Inspection&)> show;
    };
    // `window` carries the title and is the parent of the questions and dialogs.
    InspectionSession(QWidget* window, View view);

    // The question before unsaved entries are left, and the file dialogs; tests replace them.
    using SaveQuestion = std::function<common::Answer(const QString& text)>;
    enum class FileChoice { Save, Open };
    // Returns the chosen file, or an empty text when the user cancelled.
    using FileChooser = std::function<QString(FileChoice choice, const QString& proposed)>;
    void SetSaveQuestion(SaveQuestion question) { saveQuestion_ = std::move(question); }
    void SetFileChooser(FileChooser chooser) { fileChooser_ = std::move(chooser); }
    // Where unsaved entries are kept while there are any; none: nowhere.
    void SetRecoveryFile(RecoveryFile* recovery) { recovery_ = recovery; }

    // "Сохранить проверку" (Ctrl+S) and "Сохранить как…" (Ctrl+Shift+S); whether the
    // inspection is now saved.
    bool Save();
    bool SaveAs();
    void Open(); // "Открыть проверку…", Ctrl+O
    void New();  // "Новая проверка", Ctrl+N
    // Opens the file named on the command line or by the desktop; false when it is refused.
    bool OpenFile(const QString& path);
    // Asks before unsaved entries are left, saving them when told to; false: stay.
    bool MayLeave();
    // Shows a restored inspection, unsaved, with the file it belonged to, if any.
    void ShowRestored(const inspection::Inspection& inspection, const QString& file);
    // Shows an inspection as it was saved; the entries it shows are no changes.
    void Show(const inspection::Inspection& inspection);
    // Shows an inspection the journal kept, as it was when recorded: in no file, nothing
    // unsaved until something is entered.
    void ShowRecorded(const inspection::Inspection& inspection);
    // Shows a new inspection made from an earlier one ("Повторить проверку"): in no file, and
    // everything it holds unsaved.
    void ShowRepeated(const inspection::Inspection& inspection);

    // Whether anything was entered since the start, the last save or the last opening.
    bool HasUnsavedChanges() const;

    // Every change of an entry; the check and the recovery file follow after a pause.
    void EntriesChanged();
    // A clean exit: no recovery file is left.
    void Finish();

    // How long after the last change the recovery file is written, and at most after the
    // first unsaved one while typing goes on.
    static constexpr int RecoveryDelayMs = 1000;
    static constexpr int RecoveryMaxDelayMs = 3000;

private:
    bool SaveTo(const QString& path);
    void CheckUnsaved();
    void SetSavedState(const QString& file);
    void UpdateTitle();
    QString DefaultFolder() const;

    QWidget* window_;
    View view_;
    QString file_;                 // last saved to or opened from; empty before that
    inspection::Inspection saved_; // what the file holds, or the start
    bool showing_ = false;         // Show at work: its changes are no entries
    SaveQuestion saveQuestion_;
    FileChooser fileChooser_;
    RecoveryFile* recovery_ = nullptr;
    QTimer recoveryTimer_;
    QElapsedTimer firstUnsaved_; // since the first change not yet in the recovery file
};
