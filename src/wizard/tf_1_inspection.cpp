// The main window's inspection commands: save, open, new, the question before unsaved
// entries are left, and the recovery file kept while there are any.
#include "common/failure_text.h"
#include "common/messages.h"
#include "common/qt_text.h"
#include "common/utf8_path.h"
#include "results/conclusion_panel.h"
#include "results/results_panel.h"
#include "ui_tf_1.h"
#include "requirement/building_panel.h"
#include "common/clock.h"
#include "wizard/command_icons.h"
#include "wizard/general_data_panel.h"
#include "inspection/inspection_file.h"
#include "wizard/maker.h"
#include "inspection/recovery_file.h"
#include "wizard/tf_1.h"

#include <QCloseEvent>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QShortcut>
#include <QStandardPaths>
#include <QToolButton>
#include <algorithm>

namespace {

const QString InspectionSuffix = QStringLiteral(".naporis");
const QString SaveQuestionText = QStringLiteral("Сохранить изменения в проверке?");

// Asks a yes/no/cancel question in a message box with Russian captions; Yes is the default for
// Enter and Escape presses Cancel. Any click other than Yes or No, including Escape, ends up as
// Answer::Cancel.
TF_1::Answer AskWithMessageBox(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Question, common::ToQString(common::ApplicationTitle), text,
                    QMessageBox::NoButton, parent);
    QPushButton* yes = box.addButton(QStringLiteral("Да"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("Нет"), QMessageBox::NoRole);
    QPushButton* cancel = box.addButton(QStringLiteral("Отмена"), QMessageBox::RejectRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == yes)
        return TF_1::Answer::Yes;
    if (box.clickedButton() == no)
        return TF_1::Answer::No;
    return TF_1::Answer::Cancel;
}

// The standard dialog; where the desktop has none of its own, Qt's speaks Russian too.
QString ChooseWithFileDialog(QWidget* parent, TF_1::FileChoice choice, const QString& proposed) {
    // For saving, the proposed path is a file: the dialog opens in its folder with its name
    // preselected, so "/x/a.naporis" starts in "/x" with "a.naporis". For opening, the proposed
    // path is already a folder and is used as it is.
    const bool save = choice == TF_1::FileChoice::Save;
    QFileDialog dialog(
        parent, save ? QStringLiteral("Сохранить проверку") : QStringLiteral("Открыть проверку"),
        save ? QFileInfo(proposed).absolutePath() : proposed,
        QStringLiteral("Проверки Напориса (*.naporis)"));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // A name typed without an extension gets one, so "a" is saved as "a.naporis".
    dialog.setDefaultSuffix(QStringLiteral("naporis"));
    if (save)
        dialog.selectFile(QFileInfo(proposed).fileName());
    dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Папка:"));
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Имя файла:"));
    dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Тип файла:"));
    dialog.setLabelText(QFileDialog::Accept,
                        save ? QStringLiteral("Сохранить") : QStringLiteral("Открыть"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Отмена"));
    // A rejected dialog and an empty selection both give an empty string, which every caller reads
    // as the user backing out.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

// Today's date as day, month and year, in that order.
protocol::InspectionDate TodayDate() {
    const QDate today = common::Today();
    return {today.day(), today.month(), today.year()};
}

} // namespace

// Must run after the panels exist: it connects their Changed signals and takes the first saved_
// baseline from them. Without that baseline, the first check would count every entry as unsaved.
void TF_1::SetUpInspectionCommands() {
    saveQuestion_ = [this](const QString& text) { return AskWithMessageBox(this, text); };
    fileChooser_ = [this](FileChoice choice, const QString& proposed) {
        return ChooseWithFileDialog(this, choice, proposed);
    };

    // Flat picture buttons in the strip under the sign, out of the Tab order like the grid's
    // own; the keyboard reaches them by their shortcuts.
    struct Command {
        const char* name;
        QString hint;
        QIcon icon;
        QKeySequence keys;
        std::function<void()> run;
    };
    const Command commands[] = {
        {"SaveButton", QStringLiteral("Сохранить проверку (Ctrl+S)"), SaveInspectionIcon(),
         QKeySequence(Qt::CTRL | Qt::Key_S), [this] { SaveInspection(); }},
        {"SaveAsButton", QStringLiteral("Сохранить как… (Ctrl+Shift+S)"), SaveInspectionAsIcon(),
         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), [this] { SaveInspectionAs(); }},
        {"OpenButton", QStringLiteral("Открыть проверку… (Ctrl+O)"), OpenInspectionIcon(),
         QKeySequence(Qt::CTRL | Qt::Key_O), [this] { OpenInspection(); }},
        {"NewButton", QStringLiteral("Новая проверка (Ctrl+N)"), NewInspectionIcon(),
         QKeySequence(Qt::CTRL | Qt::Key_N), [this] { NewInspection(); }},
    };
    // Buttons are 25 px high with 32 px steps, so they sit at y = 72, 104, 136 and 168.
    int top = 72;
    for (const Command& command : commands) {
        auto* button = new QToolButton(this);
        button->setObjectName(QString::fromLatin1(command.name));
        button->setGeometry(20, top, 25, 25);
        top += 32;
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setToolTip(command.hint);
        button->setIcon(command.icon);
        button->show();
        connect(button, &QToolButton::clicked, this, common::Guarded(command.run));
        auto* shortcut = new QShortcut(command.keys, this);
        connect(shortcut, &QShortcut::activated, this, common::Guarded(command.run));
        commandButtons_ << button;
    }

    // Single-shot, because each EntriesChanged restarts it; it fires once per pause, not on every
    // change.
    recoveryTimer_.setSingleShot(true);
    connect(&recoveryTimer_, &QTimer::timeout, this, common::Guarded([this] { CheckUnsaved(); }));
    const auto changed = [this] { EntriesChanged(); };
    connect(ui->Panel1, &GeneralDataPanel::Changed, this, changed);
    connect(ui->Panel2, &BuildingPanel::Changed, this, changed);
    connect(ui->Panel3, &ResultsPanel::Changed, this, changed);
    connect(ui->Panel4, &ConclusionPanel::Changed, this, changed);
    // The requirement changes with no input changing.
    connect(ui->ButtonForward, &QPushButton::clicked, this, changed);

    // The entries on screen at start-up count as saved, so an untouched window asks nothing on
    // close.
    saved_ = CurrentInspection();
    UpdateTitle();
}

// Gathers the whole inspection from the four panels, plus the current step and requirement_, which
// no panel holds.
inspection::Inspection TF_1::CurrentInspection() const {
    inspection::Inspection x;
    x.step = CurrentStep();
    x.general = ui->Panel1->GeneralData();
    x.equipmentSelected = ui->Panel1->EquipmentSelected();
    x.building = ui->Panel2->State();
    x.requirement = requirement_;
    x.preparedFlow = ui->Panel3->PreparedFlow();
    x.grid = ui->Panel3->Grid();
    x.Dnas = ui->Panel3->DnasText().toStdString();
    x.autoFlow = ui->Panel3->AutoFlow();
    x.autoCompliance = ui->Panel3->AutoCompliance();
    x.conclusion = ui->Panel4->Conclusion().toStdString();
    return x;
}

void TF_1::ShowInspection(const inspection::Inspection& x) {
    // Checked before anything changes: a value the window cannot show leaves it as it was.
    if (const auto problem = inspection::ProblemOf(x))
        throw std::invalid_argument(*problem);
    {
        // Raised for the whole scope, so the Changed signals the setters fire are ignored by
        // EntriesChanged. The rollback lowers it again even if a setter throws.
        const QScopedValueRollback showing(showing_, true);
        ui->Panel1->SetGeneralData(x.general, x.equipmentSelected);
        ui->Panel2->SetState(x.building);
        requirement_ = x.requirement;
        ui->Panel3->SetState(x.grid, x.preparedFlow, QString::fromStdString(x.Dnas), x.autoFlow,
                             x.autoCompliance);
        ui->Panel4->SetConclusion(QString::fromStdString(x.conclusion));
        ShowStep(x.step);
    }
    // A check still pending from before would compare the new entries against an old baseline, so
    // it is cancelled. Callers set saved_ themselves afterwards.
    recoveryTimer_.stop();
    firstUnsaved_.invalidate();
}

bool TF_1::HasUnsavedChanges() const {
    return !inspection::SameEntries(CurrentInspection(), saved_);
}

// The step as the wizard leaves it after a transition to it: its panel alone, the forward
// caption and the back button.
void TF_1::ShowStep(inspection::WizardStep step) {
    step_ = step;
    PanelOf(step)->show();
    for (const auto other : {inspection::WizardStep::GeneralData, inspection::WizardStep::Building,
                             inspection::WizardStep::Results, inspection::WizardStep::Conclusion})
        if (other != step)
            PanelOf(other)->hide();
    // The first step has nothing to go back to; the last step's forward button writes the report
    // instead.
    ui->ButtonBack->setEnabled(step != inspection::WizardStep::GeneralData);
    ui->ButtonForward->setText(common::ToQString(
        step == inspection::WizardStep::Conclusion ? inspection::ReportCaption : inspection::ForwardCaption));
}

// Without a file this becomes "save as". The result is whether anything was saved, which
// MayLeaveInspection passes on.
bool TF_1::SaveInspection() {
    if (file_.isEmpty())
        return SaveInspectionAs();
    return SaveTo(file_);
}

bool TF_1::SaveInspectionAs() {
    // With a file, that file is proposed again; without one, a suggested name is proposed in the
    // default folder. With no chooser installed, the path stays empty and nothing is saved.
    const QString proposed =
        file_.isEmpty()
            ? QDir(DefaultFolder())
                  .filePath(QString::fromStdString(inspection::SuggestedFileName(CurrentInspection())))
            : file_;
    const QString path = fileChooser_ ? fileChooser_(FileChoice::Save, proposed) : QString();
    if (path.isEmpty())
        return false;
    return SaveTo(path);
}

bool TF_1::SaveTo(const QString& path) {
    // Taken before writing, so saved_ becomes exactly what reached the disk. On a runtime_error,
    // the failure is shown and saved_, file_ and the modified mark all stay as they were.
    const inspection::Inspection snapshot = CurrentInspection();
    try {
        inspection::SaveInspectionFile(common::PathFromQString(path), snapshot);
    } catch (const std::runtime_error& error) {
        common::ShowFailure(QString::fromStdString(error.what()));
        return false;
    }
    saved_ = snapshot;
    SetSavedState(path);
    return true;
}

void TF_1::OpenInspection() {
    if (!MayLeaveInspection())
        return;
    const QString path = fileChooser_ ? fileChooser_(FileChoice::Open, DefaultFolder()) : QString();
    if (!path.isEmpty())
        OpenInspectionFile(path);
}

bool TF_1::OpenInspectionFile(const QString& path) {
    const inspection::InspectionRead read =
        inspection::LoadInspectionFile(common::PathFromQString(path));
    // A file that cannot be read leaves the window untouched; the message names only the file, not
    // its folder.
    if (!read.inspection) {
        common::ShowFailure(QString::fromStdString(
            inspection::OpenFailureMessage(QFileInfo(path).fileName().toStdString(), read.problem)));
        return false;
    }
    ShowInspection(*read.inspection);
    // The baseline is read back from the panels, not taken from read.inspection, so it matches
    // what the window actually holds.
    saved_ = CurrentInspection();
    SetSavedState(path);
    return true;
}

void TF_1::NewInspection() {
    if (!MayLeaveInspection())
        return;
    // A blank inspection dated today. Its file is cleared, so the next Save asks where to save.
    ShowInspection(inspection::NewInspection(TodayDate()));
    saved_ = CurrentInspection();
    SetSavedState({});
}

// Shows an inspection restored from the recovery file. If the recorded file is gone or unreadable,
// the baseline becomes a blank inspection and the file is forgotten. SetSavedState is not used
// here, because it would delete the recovery file that is still needed.
void TF_1::ShowRestored(const inspection::Inspection& inspection, const QString& file) {
    ShowInspection(inspection);
    // What is unsaved is measured against the file as it is on the disk now.
    const inspection::InspectionRead saved =
        file.isEmpty() ? inspection::InspectionRead{}
                       : inspection::LoadInspectionFile(common::PathFromQString(file));
    saved_ = saved.inspection ? *saved.inspection : inspection::NewInspection(TodayDate());
    file_ = saved.inspection ? file : QString();
    UpdateTitle();
    setWindowModified(HasUnsavedChanges());
}

// True means the caller may replace or close the inspection. Yes saves, and a failed or cancelled
// save keeps the user here. No discards the changes. Cancel, or having no question installed,
// stays.
bool TF_1::MayLeaveInspection() {
    if (!HasUnsavedChanges())
        return true;
    switch (saveQuestion_ ? saveQuestion_(SaveQuestionText) : Answer::Cancel) {
    case Answer::Yes:
        return SaveInspection();
    case Answer::No:
        return true;
    case Answer::Cancel:
        break;
    }
    return false;
}

void TF_1::closeEvent(QCloseEvent* event) {
    bool leave = false;
    // If the question throws, leave stays false and the window stays open.
    common::RunGuarded([&] { leave = MayLeaveInspection(); });
    if (!leave) {
        event->ignore();
        return;
    }
    recoveryTimer_.stop();
    if (recovery_)
        recovery_->Finish(); // a clean exit leaves no recovery file
    QWidget::closeEvent(event);
}

// Typing goes on undisturbed: the check and the recovery file wait for a pause, but never
// longer than the longest delay after the first unsaved change.
void TF_1::EntriesChanged() {
    // Changes made by ShowInspection itself are not the user's.
    if (showing_)
        return;
    if (!firstUnsaved_.isValid())
        firstUnsaved_.start();
    // The wait is the full delay until the remaining allowance is shorter than it. Say the delay
    // is 2 s and the maximum is 10 s: a change 9 s after the first unsaved one waits only 1 s, and
    // past 10 s the wait is 0.
    const qint64 left = RecoveryMaxDelayMs - firstUnsaved_.elapsed();
    recoveryTimer_.start(static_cast<int>(std::clamp<qint64>(left, 0, RecoveryDelayMs)));
}

void TF_1::CheckUnsaved() {
    // Invalidated first, so the next change starts a new maximum window.
    firstUnsaved_.invalidate();
    const inspection::Inspection snapshot = CurrentInspection();
    const bool unsaved = !inspection::SameEntries(snapshot, saved_);
    setWindowModified(unsaved);
    if (!recovery_)
        return;
    if (unsaved)
        recovery_->Write(inspection::WriteInspection(snapshot, file_.toStdString()));
    else
        recovery_->Remove();
}

// Called once the disk matches the screen (after save, open or new), so any pending check and the
// recovery file are dropped.
void TF_1::SetSavedState(const QString& file) {
    file_ = file;
    recoveryTimer_.stop();
    firstUnsaved_.invalidate();
    if (recovery_)
        recovery_->Remove();
    UpdateTitle();
    setWindowModified(false);
}

void TF_1::UpdateTitle() {
    const QString caption = QString::fromStdString(wizard::MainCaption());
    if (file_.isEmpty()) {
        setWindowTitle(caption);
        return;
    }
    QString name = QFileInfo(file_).fileName();
    // Shows the name without its extension, matched in any case, so "Test.NAPORIS" shows as
    // "Test".
    if (name.endsWith(InspectionSuffix, Qt::CaseInsensitive))
        name.chop(InspectionSuffix.size());
    // "[*]" is where Qt shows the modified mark; doubled, it is shown as it is.
    name.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    setWindowTitle(name + QStringLiteral("[*] — ") + caption);
}

// The folder of the current file; otherwise the documents folder if it exists; otherwise the home
// folder.
QString TF_1::DefaultFolder() const {
    if (!file_.isEmpty())
        return QFileInfo(file_).absolutePath();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}
