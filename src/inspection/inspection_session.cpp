/*
 * Ties the main window's inspection to a file. saved_ holds what the file or the starting point
 * contains, and the entries are unsaved when the view differs from it by SameEntries. Every way of
 * putting an inspection on screen goes through Show, then sets saved_ and file_ according to where
 * the inspection came from. Edits arrive through EntriesChanged, which delays CheckUnsaved. That
 * check sets the modified mark and writes or removes the recovery file. Saving and opening end in
 * SetSavedState, which drops the pending check and the recovery file.
 */
#include "inspection/inspection_session.h"

#include "common/clock.h"
#include "common/messages.h"
#include "common/product.h"
#include "common/qt_text.h"
#include "inspection/inspection_file.h"
#include "inspection/inspection_name.h"
#include "inspection/recovery_file.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <QScopedValueRollback>
#include <QStandardPaths>
#include <QWidget>
#include <algorithm>

namespace {

const QString InspectionSuffix = QStringLiteral(".naporis");
// «Сохранить изменения в проверке «ул. Ленина, 5, 10.12.2026»?»
QString SaveQuestionText(const inspection::Inspection& inspection, const QString& file) {
    return QStringLiteral("Сохранить изменения в проверке «%1»?")
        .arg(common::ToQString(inspection::InspectionName(inspection, file.toStdString())));
}

// The standard dialog; where the desktop has none of its own, Qt's speaks Russian too.
QString ChooseWithFileDialog(QWidget* parent, InspectionSession::FileChoice choice,
                             const QString& proposed) {
    const bool save = choice == InspectionSession::FileChoice::Save;
    // For saving, the dialog starts in the proposed file's folder with its name preselected below;
    // for opening, the proposal is already a folder.
    QFileDialog dialog(
        parent, save ? QStringLiteral("Сохранить проверку") : QStringLiteral("Открыть проверку"),
        save ? QFileInfo(proposed).absolutePath() : proposed,
        QStringLiteral("Проверки Напориса (*.naporis)"));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QStringLiteral("naporis"));
    if (save)
        dialog.selectFile(QFileInfo(proposed).fileName());
    dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Папка:"));
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Имя файла:"));
    dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Тип файла:"));
    dialog.setLabelText(QFileDialog::Accept,
                        save ? QStringLiteral("Сохранить") : QStringLiteral("Открыть"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Отмена"));
    // The focus goes back where it was when the dialog closes, whatever it was closed with.
    const QPointer<QWidget> focus = QApplication::focusWidget();
    // An accepted dialog with no selected file counts as cancelled, so constFirst below only sees
    // a non-empty list.
    const bool accepted = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    // The QPointer is null if the widget was destroyed while the dialog ran, so focus only returns
    // to a widget that still exists and can take it.
    if (focus && focus->isVisible() && focus->isEnabled())
        focus->setFocus(Qt::OtherFocusReason);
    return accepted ? dialog.selectedFiles().constFirst() : QString();
}

} // namespace

InspectionSession::InspectionSession(QWidget* window, View view)
    : QObject(window), window_(window), view_(std::move(view)) {
    saveQuestion_ = [this](const QString& text) { return common::AskYesNoCancel(window_, text); };
    fileChooser_ = [this](FileChoice choice, const QString& proposed) {
        return ChooseWithFileDialog(window_, choice, proposed);
    };
    recoveryTimer_.setSingleShot(true);
    connect(&recoveryTimer_, &QTimer::timeout, this, common::Guarded([this] { CheckUnsaved(); }));
    // The session starts from whatever the view shows, with nothing unsaved.
    saved_ = view_.current();
    UpdateTitle();
}

void InspectionSession::Show(const inspection::Inspection& inspection) {
    {
        // The rollback restores showing_ when the block ends, even if show throws; the
        // EntriesChanged calls that show causes return early.
        const QScopedValueRollback showing(showing_, true);
        view_.show(inspection);
    }
    // A check pending from earlier typing is dropped, and the longest delay is measured again from
    // the next change.
    recoveryTimer_.stop();
    firstUnsaved_.invalidate();
}

bool InspectionSession::HasUnsavedChanges() const {
    return !inspection::SameEntries(view_.current(), saved_);
}

bool InspectionSession::Save() {
    if (file_.isEmpty())
        return SaveAs();
    return SaveTo(file_);
}

bool InspectionSession::SaveAs() {
    // With no file, the proposal is DefaultFolder plus the suggested name, such as "ул. Ленина, 5
    // 10.12.2026.naporis"; otherwise it is the current file itself.
    const QString proposed =
        file_.isEmpty()
            ? QDir(DefaultFolder())
                  .filePath(common::ToQString(inspection::SuggestedFileName(view_.current())))
            : file_;
    // A missing chooser acts as a cancel, and nothing is saved.
    const QString path = fileChooser_ ? fileChooser_(FileChoice::Save, proposed) : QString();
    if (path.isEmpty())
        return false;
    return SaveTo(path);
}

bool InspectionSession::SaveTo(const QString& path) {
    // saved_ becomes exactly this snapshot, the entries that were written, even if the view
    // changes afterwards.
    const inspection::Inspection snapshot = view_.current();
    try {
        inspection::SaveInspectionFile(common::PathFromQString(path), snapshot);
    } catch (const std::runtime_error& error) {
        common::ShowFailure(QString::fromUtf8(error.what()));
        return false;
    }
    saved_ = snapshot;
    SetSavedState(path);
    return true;
}

void InspectionSession::Open() {
    if (!MayLeave())
        return;
    const QString path = fileChooser_ ? fileChooser_(FileChoice::Open, DefaultFolder()) : QString();
    if (!path.isEmpty())
        OpenFile(path);
}

bool InspectionSession::OpenFile(const QString& path) {
    const inspection::InspectionRead read =
        inspection::LoadInspectionFile(common::PathFromQString(path));
    if (!read.inspection) {
        common::ShowFailure(common::ToQString(inspection::OpenFailureMessage(
            QFileInfo(path).fileName().toStdString(), read.problem)));
        return false;
    }
    Show(*read.inspection);
    // saved_ is taken from the view after showing, so later comparisons see the same form that
    // current() returns.
    saved_ = view_.current();
    SetSavedState(path);
    return true;
}

void InspectionSession::New() {
    if (!MayLeave())
        return;
    Show(inspection::NewInspection(common::TodayDate()));
    saved_ = view_.current();
    SetSavedState({});
}

void InspectionSession::ShowRecorded(const inspection::Inspection& inspection) {
    Show(inspection);
    saved_ = view_.current();
    SetSavedState({});
}

void InspectionSession::ShowRepeated(const inspection::Inspection& inspection) {
    Show(inspection);
    // A blank inspection rather than the shown one becomes saved_, so everything copied from the
    // earlier inspection counts as unsaved.
    saved_ = inspection::NewInspection(common::TodayDate());
    file_.clear();
    UpdateTitle();
    // Kept in the recovery file like anything typed.
    EntriesChanged();
    window_->setWindowModified(HasUnsavedChanges());
}

void InspectionSession::ShowRestored(const inspection::Inspection& inspection,
                                     const QString& file) {
    Show(inspection);
    // What is unsaved is measured against the file as it is on the disk now.
    const inspection::InspectionRead saved =
        file.isEmpty() ? inspection::InspectionRead{}
                       : inspection::LoadInspectionFile(common::PathFromQString(file));
    // When there is no file or it can no longer be read, the comparison is against a blank
    // inspection and file_ is dropped, so Save asks for a place.
    saved_ = saved.inspection ? *saved.inspection : inspection::NewInspection(common::TodayDate());
    file_ = saved.inspection ? file : QString();
    UpdateTitle();
    window_->setWindowModified(HasUnsavedChanges());
}

bool InspectionSession::MayLeave() {
    if (!HasUnsavedChanges())
        return true;
    // Without a question set, the answer is Cancel, so unsaved entries are never left silently.
    switch (saveQuestion_ ? saveQuestion_(SaveQuestionText(view_.current(), file_))
                          : common::Answer::Cancel) {
    case common::Answer::Yes:
        // Leaving depends on the save succeeding; a cancelled Save As dialog keeps the user here.
        return Save();
    case common::Answer::No:
        return true;
    case common::Answer::Cancel:
        break;
    }
    return false;
}

void InspectionSession::Finish() {
    recoveryTimer_.stop();
    if (recovery_)
        recovery_->Finish();
}

// Typing goes on undisturbed: the check and the recovery file wait for a pause, but never
// longer than the longest delay after the first unsaved change.
void InspectionSession::EntriesChanged() {
    if (showing_)
        return;
    if (!firstUnsaved_.isValid())
        firstUnsaved_.start();
    const qint64 left = RecoveryMaxDelayMs - firstUnsaved_.elapsed();
    // Example: a first change at 0 ms sets 1000 ms; a change at 2500 ms leaves 500 ms, so the
    // check runs by 3000 ms. Past that, the negative rest clamps to 0.
    recoveryTimer_.start(static_cast<int>(std::clamp<qint64>(left, 0, RecoveryDelayMs)));
}

void InspectionSession::CheckUnsaved() {
    // The next change after this check starts a new longest-delay window.
    firstUnsaved_.invalidate();
    const inspection::Inspection snapshot = view_.current();
    const bool unsaved = !inspection::SameEntries(snapshot, saved_);
    window_->setWindowModified(unsaved);
    if (!recovery_)
        return;
    if (unsaved)
        recovery_->Write(inspection::WriteInspection(snapshot, file_.toStdString()));
    else
        recovery_->Remove();
}

void InspectionSession::SetSavedState(const QString& file) {
    file_ = file;
    recoveryTimer_.stop();
    firstUnsaved_.invalidate();
    if (recovery_)
        recovery_->Remove();
    UpdateTitle();
    window_->setWindowModified(false);
}

void InspectionSession::UpdateTitle() {
    const QString caption = common::ToQString(common::MainCaption());
    // "[*]" is where Qt shows the modified mark, a file or none.
    if (file_.isEmpty()) {
        window_->setWindowTitle(caption + QStringLiteral("[*]"));
        return;
    }
    QString name = QFileInfo(file_).fileName();
    if (name.endsWith(InspectionSuffix, Qt::CaseInsensitive))
        name.chop(InspectionSuffix.size());
    // "[*]" is where Qt shows the modified mark; doubled, it is shown as it is.
    name.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    // For example, "Ленина 5[*] — " followed by the caption.
    window_->setWindowTitle(name + QStringLiteral("[*] — ") + caption);
}

QString InspectionSession::DefaultFolder() const {
    if (!file_.isEmpty())
        return QFileInfo(file_).absolutePath();
    // The folder of the current file comes first, then Documents if it exists as a folder, then
    // the home folder.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}
