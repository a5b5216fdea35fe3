/*
 * Shows the journal as a list of buildings and, for the current building, its inspections and a
 * chart of its history. SetJournal switches between a problem page and the lists. Reload re-reads
 * the buildings and then restores the current building and inspection. shownObject_ records whose
 * inspections are loaded, which lets repeated current-row signals skip a second read. Journal
 * calls run inside Attempt, which turns a std::exception into a failure message. When the hook
 * members (fileChooser_, question_, mergeChooser_, notice_) are set, they take the place of the
 * dialogs.
 */
#include "journal/journal_window.h"

#include "common/clock.h"
#include "common/file_failure.h"
#include "common/messages.h"
#include "common/qt_text.h"
#include "inspection/atomic_file.h"
#include "inspection/inspection_file.h"
#include "journal/csv_export.h"
#include "journal/inspection_list_model.h"
#include "journal/inspection_record.h"
#include "journal/journal_error.h"
#include "journal/merge_dialog.h"
#include "journal/object_list_model.h"
#include "protocol/protocol_warning.h"
#include "ui_journal_window.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QShortcut>
#include <QStandardPaths>
#include <QStyle>
#include <filesystem>

namespace {

// Today's date as text, used in the file names proposed for exports and copies.
QString TodayText() {
    return common::ToQString(common::FormatDate(common::TodayDate()));
}

QString Quoted(const QString& text) {
    return QStringLiteral("«%1»").arg(text);
}

// "г. Тула, ул. Ленина, 5", as the messages name a building.
QString PlaceOf(const journal::ObjectSummary& object) {
    QStringList parts;
    // Locality comes first, then address, and empty parts are skipped. When both are empty the
    // result is an empty string.
    for (const std::string& part : {object.locality, object.address})
        if (!part.empty())
            parts << common::ToQString(part);
    return parts.join(QStringLiteral(", "));
}

QString DocumentsFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

// Runs a command of the journal; a failure is reported as `what` failed, with the reason.
template <class Action> void Attempt(const QString& what, Action action) {
    // Only std::exception is caught, so other exceptions still leave the command.
    try {
        action();
    } catch (const std::exception& error) {
        common::ShowFailure(what + QStringLiteral(": ") + QString::fromUtf8(error.what()));
    }
}

} // namespace

JournalWindow::JournalWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::JournalWindow>()),
      objects_(new ObjectListModel(this)), inspections_(new InspectionListModel(this)),
      documentOpener_([this](const QString& path, protocol::OpenVerdict verdict) {
          protocol::OpenOnDesktop(path, this, std::move(verdict));
      }),
      urlOpener_([](const QUrl& url) { return QDesktopServices::openUrl(url); }) {
    ui->setupUi(this);
    SetUpViews();
    SetUpCommands();
    // The window starts on the problem page until a caller passes an open journal.
    SetJournal(nullptr, QStringLiteral("Журнал проверок не открыт."));
}

JournalWindow::~JournalWindow() = default;

void JournalWindow::SetUpViews() {
    ui->Objects->setModel(objects_);
    ui->Objects->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ui->Objects->setSortingEnabled(true);
    ui->Objects->horizontalHeader()->setSortIndicator(ObjectListModel::ColLocality,
                                                      Qt::AscendingOrder);
    ui->Inspections->setModel(inspections_);
    ui->Inspections->setSelectionMode(QAbstractItemView::SingleSelection);

    // Rows of one height, so that a list of 10 000 buildings is laid out without measuring any.
    const int rowHeight = fontMetrics().height() + 6;
    for (QTableView* view : {ui->Objects, ui->Inspections}) {
        view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        view->verticalHeader()->setDefaultSectionSize(rowHeight);
        view->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
        view->setTabKeyNavigation(false);
        view->installEventFilter(this);
    }
    // Widths from the headers and the texts a column holds, never from its 10 000 rows; the
    // address takes what is left.
    const int padding = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin) + 12;
    const int date = fontMetrics().horizontalAdvance(QStringLiteral("00.00.0000")) + padding;
    QHeaderView* header = ui->Objects->horizontalHeader();
    // A section gets the larger of its header hint and `least`. For example, ColVerdict with 0
    // simply takes its header width.
    auto fit = [](QHeaderView* header, int column, int least) {
        header->resizeSection(column, std::max(header->sectionSizeHint(column), least));
    };
    fit(header, ObjectListModel::ColLocality, 150);
    fit(header, ObjectListModel::ColObject, 150);
    fit(header, ObjectListModel::ColLastDate, date);
    fit(header, ObjectListModel::ColVerdict, 0);
    fit(header, ObjectListModel::ColNextDue, date);
    fit(header, ObjectListModel::ColState,
        fontMetrics().horizontalAdvance(QStringLiteral("через 30 дн.")) + padding);
    header->setSectionResizeMode(ObjectListModel::ColAddress, QHeaderView::Stretch);
    header->setMinimumSectionSize(40);
    QHeaderView* inspections = ui->Inspections->horizontalHeader();
    // Only the columns before ColOrganisation are fitted. The last column stretches to fill what
    // remains.
    for (int column = 0; column < InspectionListModel::ColOrganisation; ++column)
        fit(inspections, column, column == InspectionListModel::ColDate ? date : 0);
    inspections->setStretchLastSection(true);

    ui->Splitter->setStretchFactor(0, 1);
    ui->Splitter->setStretchFactor(1, 1);
    ui->Chart->setAccessibleName(ui->ChartBox->title());
    ui->ProblemIcon->setPixmap(
        style()->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, this).pixmap(32, 32));
    ui->SearchEdit->installEventFilter(this);

    // A change of current building shows that building's inspections. An invalid index passes
    // nullopt, which clears the inspection list and the chart.
    connect(ui->Objects->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            common::Guarded([this] {
                const QModelIndex current = ui->Objects->currentIndex();
                ShowObject(current.isValid() ? std::optional(objects_->Object(current.row()).id)
                                             : std::nullopt);
            }));
    // Extending the selection does not change the current row, so this signal is what lets Merge
    // enable itself when two rows are selected.
    connect(ui->Objects->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { UpdateCommands(); });
    // The chart marks the chosen inspection, and the commands follow whether an inspection is
    // current.
    connect(ui->Inspections->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] {
                const std::optional<journal::RecordId> record = CurrentRecord();
                ui->Chart->SetSelectedRecord(record);
                UpdateCommands();
            });
    // A double click on a row opens its inspection (Enter: eventFilter). Not "activated",
    // which desktops set to single clicks open a row with a single click.
    connect(ui->Objects, &QAbstractItemView::doubleClicked, this,
            common::Guarded([this] { OpenCurrent(); }));
    connect(ui->Inspections, &QAbstractItemView::doubleClicked, this,
            common::Guarded([this] { OpenCurrent(); }));
}

void JournalWindow::SetUpCommands() {
    // Connects each button to a member handler, wrapped in common::Guarded.
    auto command = [this](QPushButton* button, void (JournalWindow::*handler)()) {
        connect(button, &QPushButton::clicked, this,
                common::Guarded([this, handler] { (this->*handler)(); }));
    };
    command(ui->OpenButton, &JournalWindow::OpenCurrent);
    command(ui->RepeatButton, &JournalWindow::RepeatCurrent);
    command(ui->ProtocolButton, &JournalWindow::OpenProtocol);
    command(ui->DeleteButton, &JournalWindow::DeleteCurrent);
    command(ui->ImportButton, &JournalWindow::Import);
    command(ui->CopyButton, &JournalWindow::SaveCopy);
    command(ui->MergeButton, &JournalWindow::Merge);
    connect(ui->CloseButton, &QPushButton::clicked, this, &QWidget::close);

    auto* exportMenu = new QMenu(ui->ExportButton);
    exportMenu->setObjectName(QStringLiteral("ExportMenu"));
    QAction* objects = exportMenu->addAction(QStringLiteral("Список объектов…"));
    objects->setObjectName(QStringLiteral("actionExportObjects"));
    QAction* inspections = exportMenu->addAction(QStringLiteral("Проверки объектов списка…"));
    inspections->setObjectName(QStringLiteral("actionExportInspections"));
    connect(objects, &QAction::triggered, this, common::Guarded([this] { ExportObjects(); }));
    connect(inspections, &QAction::triggered, this,
            common::Guarded([this] { ExportInspections(); }));
    ui->ExportButton->setMenu(exportMenu);

    connect(ui->SearchEdit, &QLineEdit::textChanged, this,
            common::Guarded([this] { ApplyFilter(); }));
    connect(ui->DueOnly, &QCheckBox::toggled, this, common::Guarded([this] { ApplyFilter(); }));
    // The checked state goes straight to SetNumbering, which writes it to the journal.
    connect(ui->Numbering, &QCheckBox::toggled, this,
            [this](bool on) { common::RunGuarded([&] { SetNumbering(on); }); });

    // Ctrl+F and Escape anywhere in the window; Enter and Delete where they mean an inspection
    // (the lists; Enter in the search too), so that Delete in the search deletes a letter.
    auto* find = new QShortcut(QKeySequence::Find, this);
    connect(find, &QShortcut::activated, this, [this] { FocusSearch(); });
    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, this, &QWidget::close);
    connect(ui->SearchEdit, &QLineEdit::returnPressed, this,
            common::Guarded([this] { OpenCurrent(); }));
}

// Passing a null journal shows `problem` (or a default text) and empties both lists and the chart.
// Resetting shownObject_ makes the next ShowObject read again, even for the same id.
void JournalWindow::SetJournal(journal::Journal* journal, const QString& problem) {
    journal_ = journal;
    shownObject_.reset();
    if (!journal_) {
        ui->ProblemText->setText(problem.isEmpty() ? QStringLiteral("Журнал проверок не открыт.")
                                                   : problem);
        ui->Pages->setCurrentWidget(ui->ProblemPage);
        objects_->SetObjects({}, common::TodayDate());
        inspections_->SetInspections({});
        ui->Chart->SetHistory({});
        return;
    }
    ui->Pages->setCurrentWidget(ui->JournalPage);
    {
        // The box is unchecked with signals blocked, so SetNumbering does not write back to the
        // journal. If reading the setting throws, the box stays unchecked.
        const QSignalBlocker blocker(ui->Numbering);
        ui->Numbering->setChecked(false);
    }
    Attempt(QStringLiteral("Журнал не прочитан"), [&] {
        const QSignalBlocker blocker(ui->Numbering);
        ui->Numbering->setChecked(journal_->Numbering());
    });
    // Reload fills the lists, since LoadObjects runs only from there.
    Reload();
}

void JournalWindow::Reload() {
    if (!journal_)
        return;
    // The current building and inspection are remembered before the models change, so they can be
    // chosen again afterwards.
    const std::optional<journal::ObjectId> object = CurrentObject();
    const std::optional<journal::RecordId> record = CurrentRecord();
    Attempt(QStringLiteral("Журнал не прочитан"), [&] { LoadObjects(); });
    // After the reload the shown inspections may be out of date, for example after a deletion.
    // With shownObject_ reset, KeepAnObjectCurrent reads them again even if the current row did
    // not move and no signal fires.
    shownObject_.reset();
    if (object && objects_->RowOf(*object) >= 0)
        SelectObject(*object);
    KeepAnObjectCurrent();
    // The earlier inspection is restored only on the same building. Otherwise ShowObject's choice
    // of the newest one stands.
    if (CurrentObject() == object)
        SelectRecord(record);
    UpdateCount();
    UpdateCommands();
}

void JournalWindow::LoadObjects() {
    // The journal is queried without the window's search text. The search and due-only filter are
    // applied later in the model by ApplyFilter.
    objects_->SetObjects(journal_->Objects("", false, common::TodayDate()), common::TodayDate());
}

// The model filters its rows. If the current building is filtered out, KeepAnObjectCurrent picks
// the first remaining row.
void JournalWindow::ApplyFilter() {
    objects_->SetFilter(ui->SearchEdit->text(), ui->DueOnly->isChecked());
    KeepAnObjectCurrent();
    if (ui->Objects->currentIndex().isValid())
        ui->Objects->scrollTo(ui->Objects->currentIndex());
    UpdateCount();
    UpdateCommands();
}

// A valid current row only needs its inspections shown. With no current row, the first row is made
// current, and its currentRowChanged signal calls ShowObject. An empty list clears the
// inspections.
void JournalWindow::KeepAnObjectCurrent() {
    const QModelIndex current = ui->Objects->currentIndex();
    if (current.isValid()) {
        // Still listed, perhaps at another row: its inspections are already shown.
        if (objects_->Object(current.row()).id != shownObject_)
            ShowObject(objects_->Object(current.row()).id);
        return;
    }
    if (objects_->rowCount() > 0)
        ui->Objects->selectionModel()->setCurrentIndex(
            objects_->index(0, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    else
        ShowObject(std::nullopt);
}

void JournalWindow::SelectObject(journal::ObjectId object) {
    // A building that is not in the (filtered) list is left unselected, and nothing else changes.
    const int row = objects_->RowOf(object);
    if (row < 0)
        return;
    ui->Objects->selectionModel()->setCurrentIndex(
        objects_->index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    ui->Objects->scrollTo(objects_->index(row, 0));
}

// When the record is nullopt or not among the shown inspections, the current selection stays as it
// is.
void JournalWindow::SelectRecord(std::optional<journal::RecordId> record) {
    const int row = record ? inspections_->RowOf(*record) : -1;
    if (row < 0)
        return;
    ui->Inspections->selectionModel()->setCurrentIndex(inspections_->index(row, 0),
                                                       QItemSelectionModel::ClearAndSelect |
                                                           QItemSelectionModel::Rows);
}

void JournalWindow::ShowObject(std::optional<journal::ObjectId> object) {
    // An object already shown is skipped. A nullopt always falls through and clears the lists,
    // even when nothing is shown.
    if (object == shownObject_ && object)
        return;
    shownObject_ = object;
    if (!object || !journal_) {
        inspections_->SetInspections({});
        ui->Chart->SetHistory({});
        UpdateCommands();
        return;
    }
    // Read first and then shown, so that a failure leaves no other building's inspections
    // for the commands to act on.
    std::vector<journal::InspectionSummary> inspections;
    journal::CockHistory history;
    Attempt(QStringLiteral("Проверки объекта не прочитаны"), [&] {
        inspections = journal_->Inspections(*object);
        history = journal_->History(*object);
    });
    inspections_->SetInspections(std::move(inspections));
    ui->Chart->SetHistory(std::move(history));
    // The newest inspection is the one Enter opens, until another is chosen.
    if (inspections_->rowCount() > 0)
        ui->Inspections->selectionModel()->setCurrentIndex(inspections_->index(0, 0),
                                                           QItemSelectionModel::ClearAndSelect |
                                                               QItemSelectionModel::Rows);
    UpdateCommands();
}

std::optional<journal::ObjectId> JournalWindow::CurrentObject() const {
    const QModelIndex current = ui->Objects->currentIndex();
    if (!current.isValid())
        return std::nullopt;
    return objects_->Object(current.row()).id;
}

std::optional<journal::ObjectSummary> JournalWindow::CurrentSummary() const {
    const QModelIndex current = ui->Objects->currentIndex();
    if (!current.isValid())
        return std::nullopt;
    return objects_->Object(current.row());
}

std::optional<journal::RecordId> JournalWindow::CurrentRecord() const {
    const QModelIndex current = ui->Inspections->currentIndex();
    // Without a shown building, a leftover row index in the inspection list is not read.
    if (!current.isValid() || !shownObject_)
        return std::nullopt;
    return inspections_->Inspection(current.row()).id;
}

void JournalWindow::UpdateCommands() {
    const QModelIndex current = ui->Inspections->currentIndex();
    // Open, Repeat and Delete need an open journal and a current inspection. Protocol also needs a
    // protocol path on that inspection.
    const bool record = journal_ && current.isValid();
    for (QPushButton* button : {ui->OpenButton, ui->RepeatButton, ui->DeleteButton})
        button->setEnabled(record);
    ui->ProtocolButton->setEnabled(record &&
                                   !inspections_->Inspection(current.row()).protocolPath.empty());
    // Merge needs exactly two selected buildings. One, or three or more, disables it.
    ui->MergeButton->setEnabled(journal_ &&
                                ui->Objects->selectionModel()->selectedRows().size() == 2);
    ui->ExportButton->setEnabled(journal_ && objects_->rowCount() > 0);
}

void JournalWindow::UpdateCount() {
    const QLocale locale = this->locale();
    // With 12 of 340 buildings listed, the label reads "Объектов: 12 из 340", and the numbers are
    // formatted in the window's locale. Without a filter it shows only the total.
    const int listed = objects_->rowCount(), total = objects_->TotalCount();
    ui->CountLabel->setText(listed == total
                                ? QStringLiteral("Объектов: %1").arg(locale.toString(total))
                                : QStringLiteral("Объектов: %1 из %2")
                                      .arg(locale.toString(listed), locale.toString(total)));
}

bool JournalWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The keypad modifier counts as plain, so the keypad Enter key opens too. Shift+Delete and
        // similar keys pass through to the widget.
        const bool plain =
            key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier;
        if (watched == ui->SearchEdit && plain && key->key() == Qt::Key_Down) {
            // From the search down into what it found.
            ui->Objects->setFocus(Qt::TabFocusReason);
            // Returning true consumes the key, so the view or line edit does not also act on it.
            return true;
        }
        if ((watched == ui->Objects || watched == ui->Inspections) && plain) {
            if (key->key() == Qt::Key_Delete) {
                common::RunGuarded([this] { DeleteCurrent(); });
                return true;
            }
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                common::RunGuarded([this] { OpenCurrent(); });
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void JournalWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only the first show puts focus on the search. A window shown again keeps the focus where the
    // user left it.
    if (!focused_) {
        focused_ = true;
        ui->SearchEdit->setFocus(Qt::OtherFocusReason);
    }
}

void JournalWindow::FocusSearch() {
    ui->SearchEdit->setFocus(Qt::ShortcutFocusReason);
    ui->SearchEdit->selectAll();
}

void JournalWindow::OpenCurrent() {
    if (const std::optional<journal::RecordId> record = CurrentRecord())
        emit OpenInspection(*record);
}

void JournalWindow::RepeatCurrent() {
    if (const std::optional<journal::RecordId> record = CurrentRecord())
        emit RepeatInspection(*record);
}

void JournalWindow::OpenProtocol() {
    const QModelIndex current = ui->Inspections->currentIndex();
    if (!current.isValid())
        return;
    // Separators are made native so the path in the message looks like the system's own.
    const QString path = QDir::toNativeSeparators(
        common::ToQString(inspections_->Inspection(current.row()).protocolPath));
    if (path.isEmpty())
        return;
    // A protocol file that has moved is reported, and nothing tries to open it.
    if (!QFileInfo::exists(path)) {
        Tell(QMessageBox::Warning,
             QStringLiteral("Файла протокола нет на месте: %1. Он перемещён, переименован или "
                            "удалён; проверка в журнале осталась.")
                 .arg(Quoted(path)));
        return;
    }
    if (!documentOpener_)
        return;
    // The QPointer tells whether the window still exists when the verdict arrives later. If the
    // file did not open, ShowUnopenedProtocol is shown, and it can open the containing folder
    // through urlOpener_.
    documentOpener_(path, [window = QPointer<JournalWindow>(this), path](bool opened) {
        if (opened || !window)
            return;
        common::RunGuarded([&] {
            protocol::ShowUnopenedProtocol(window, path, [window](const QUrl& folder) {
                if (window && window->urlOpener_)
                    window->urlOpener_(folder);
            });
        });
    });
}

void JournalWindow::DeleteCurrent() {
    const QModelIndex current = ui->Inspections->currentIndex();
    const std::optional<journal::ObjectSummary> object = CurrentSummary();
    // Deletion needs a journal, a current inspection and a current building. The building is named
    // in the question.
    if (!journal_ || !current.isValid() || !object)
        return;
    const journal::InspectionSummary inspection = inspections_->Inspection(current.row());
    const QString question =
        QStringLiteral("Удалить из журнала проверку объекта %1 от %2 (протокол № %3)? Файл "
                       "протокола, если он есть, останется на диске.")
            .arg(Quoted(PlaceOf(*object)), common::ToQString(common::FormatDate(inspection.date)),
                 common::ToQString(inspection.Number()));
    // The question_ hook, when set, answers in place of the yes/no dialog.
    const bool yes = question_ ? question_(question) : common::AskYesNo(this, question);
    if (!yes)
        return;
    Attempt(QStringLiteral("Проверка не удалена из журнала"),
            [&] { journal_->DeleteInspection(inspection.id); });
    // The lists are reloaded whether or not the deletion failed, so they show what the journal now
    // holds.
    Reload();
}

void JournalWindow::Import() {
    if (!journal_)
        return;
    // Without a chooser hook, an open-file dialog lets the user pick several .naporis files,
    // starting in the documents folder.
    const QStringList files =
        fileChooser_ ? fileChooser_(FileChoice::Import, DocumentsFolder())
                     : QFileDialog::getOpenFileNames(this, QStringLiteral("Импорт проверок"),
                                                     DocumentsFolder(),
                                                     QStringLiteral("Проверки (*.naporis)"));
    if (files.isEmpty())
        return;
    QStringList refused;
    std::optional<journal::RecordId> last;
    // Each file is read and recorded on its own. A failure is noted under the file's name in
    // `refused`, and the loop goes on to the next file.
    for (const QString& file : files) {
        const QString name = QFileInfo(file).fileName();
        try {
            inspection::InspectionRead read =
                inspection::LoadInspectionFile(common::PathFromQString(file));
            if (!read.inspection) {
                refused << QStringLiteral("%1: %2").arg(Quoted(name),
                                                        common::ToQString(read.problem));
                continue;
            }
            inspection::Inspection& x = *read.inspection;
            // A file with neither locality nor address is refused before anything is written.
            if (x.general.locality.empty() && x.general.address.empty()) {
                refused
                    << QStringLiteral("%1: в проверке не указан адрес объекта").arg(Quoted(name));
                continue;
            }
            journal::Recording recording = journal_->BeginRecording(journal::RecordOf(x));
            // The id Commit returns is kept, so the last recorded inspection can be selected after
            // the reload.
            last = recording.Commit();
        } catch (const std::exception& error) {
            refused << QStringLiteral("%1: %2").arg(Quoted(name), QString::fromUtf8(error.what()));
        }
    }
    Reload();
    if (last) {
        // The inspection may belong to a building other than the current one. Its stored object is
        // looked up first, then that building is selected, then the record.
        if (const std::optional<journal::StoredInspection> stored = journal_->Inspection(*last)) {
            SelectObject(stored->object);
            SelectRecord(*last);
        }
    }
    if (!refused.isEmpty()) {
        // For example, 5 chosen files with 2 refused gives "Записано в журнал проверок: 3 из 5",
        // followed by one line per refused file. When none are refused, nothing is shown.
        const int recorded = static_cast<int>(files.size() - refused.size());
        Tell(QMessageBox::Warning,
             QStringLiteral("Записано в журнал проверок: %1 из %2. Не записаны:\n%3")
                 .arg(recorded)
                 .arg(files.size())
                 .arg(refused.join(QLatin1Char('\n'))));
    }
}

QString JournalWindow::ChooseFile(FileChoice choice, const QString& proposed) {
    if (fileChooser_) {
        // The hook's first entry is the chosen file. An empty list means the choice was cancelled.
        const QStringList chosen = fileChooser_(choice, proposed);
        return chosen.isEmpty() ? QString() : chosen.front();
    }
    // Only Copy gets the .sqlite title and filter. Every other choice gets the CSV ones.
    const bool copy = choice == FileChoice::Copy;
    return QFileDialog::getSaveFileName(
        this, copy ? QStringLiteral("Сохранить копию журнала") : QStringLiteral("Экспорт в CSV"),
        proposed,
        copy ? QStringLiteral("Журнал проверок (*.sqlite)")
             : QStringLiteral("Таблица CSV (*.csv)"));
}

void JournalWindow::WriteCsv(const QString& path, const std::string& bytes, const char* what) {
    const std::filesystem::path file = common::PathFromQString(path);
    // Only std::system_error is caught here. Its code and the file go into the message, and `what`
    // names the contents in it.
    try {
        inspection::WriteFileAtomically(file, bytes);
    } catch (const std::system_error& error) {
        common::ShowFailure(
            common::ToQString(common::SaveFailureMessage(what, file, error.code())));
    }
}

void JournalWindow::ExportObjects() {
    const QString path =
        ChooseFile(FileChoice::ObjectsCsv,
                   DocumentsFolder() + QStringLiteral("/Объекты журнала %1.csv").arg(TodayText()));
    if (path.isEmpty())
        return;
    // The rows are taken from the model, so the file holds exactly the listed buildings, after the
    // search and due-only filter.
    std::vector<journal::ObjectSummary> listed;
    listed.reserve(objects_->rowCount());
    for (int row = 0; row < objects_->rowCount(); ++row)
        listed.push_back(objects_->Object(row));
    WriteCsv(path, journal::ObjectsCsv(listed), "список объектов");
}

void JournalWindow::ExportInspections() {
    if (!journal_)
        return;
    const QString path = ChooseFile(
        FileChoice::InspectionsCsv,
        DocumentsFolder() + QStringLiteral("/Проверки объектов %1.csv").arg(TodayText()));
    if (path.isEmpty())
        return;
    std::vector<journal::ObjectInspections> listed;
    listed.reserve(objects_->rowCount());
    bool read = false;
    // `read` is set only after every listed building has been read. A failure part way through
    // reports the error and writes no file.
    Attempt(QStringLiteral("Проверки не прочитаны из журнала"), [&] {
        for (int row = 0; row < objects_->rowCount(); ++row)
            listed.push_back(
                {objects_->Object(row), journal_->Inspections(objects_->Object(row).id)});
        read = true;
    });
    if (read)
        WriteCsv(path, journal::InspectionsCsv(listed), "проверки");
}

void JournalWindow::SaveCopy() {
    if (!journal_)
        return;
    const QString path =
        ChooseFile(FileChoice::Copy,
                   DocumentsFolder() + QStringLiteral("/Копия журнала %1.sqlite").arg(TodayText()));
    // An empty path means the user cancelled, and nothing is written.
    if (path.isEmpty())
        return;
    bool saved = false;
    Attempt(QStringLiteral("Копия журнала не сохранена"), [&] {
        journal_->SaveCopy(common::PathFromQString(path));
        saved = true;
    });
    // Success is confirmed with the chosen path in native form, shown in selectable text.
    if (saved)
        Tell(QMessageBox::Information, QStringLiteral("Копия журнала сохранена: %1.")
                                           .arg(Quoted(QDir::toNativeSeparators(path))));
}

void JournalWindow::Merge() {
    if (!journal_)
        return;
    const QModelIndexList rows = ui->Objects->selectionModel()->selectedRows();
    if (rows.size() != 2)
        return;
    // The two buildings are taken in the order selectedRows returns them. The dialog or the
    // mergeChooser_ hook decides which one is kept.
    const journal::ObjectSummary first = objects_->Object(rows[0].row());
    const journal::ObjectSummary second = objects_->Object(rows[1].row());
    std::optional<std::pair<journal::ObjectId, journal::ObjectId>> choice;
    if (mergeChooser_) {
        choice = mergeChooser_(first, second);
    } else {
        MergeDialog dialog(first, second, this);
        if (dialog.exec() == QDialog::Accepted)
            choice = std::pair(dialog.Kept(), dialog.Merged());
    }
    if (!choice)
        return;
    bool merged = false;
    Attempt(QStringLiteral("Объекты не объединены"), [&] {
        journal_->MergeObjects(choice->first, choice->second);
        merged = true;
    });
    // The lists are reloaded even after a failed merge. The kept building is selected only when
    // the merge succeeded.
    Reload();
    if (merged)
        SelectObject(choice->first);
}

void JournalWindow::SetNumbering(bool on) {
    if (!journal_)
        return;
    bool set = false;
    Attempt(QStringLiteral("Нумерация протоколов не изменена"), [&] {
        journal_->SetNumbering(on);
        set = true;
    });
    // When writing fails, the box goes back to its earlier state with signals blocked, so the
    // reset does not call SetNumbering again.
    if (!set) {
        const QSignalBlocker blocker(ui->Numbering);
        ui->Numbering->setChecked(!on);
    }
}

void JournalWindow::Tell(QMessageBox::Icon icon, const QString& text) {
    // When the notice_ hook is set, it receives the message in place of the message box.
    if (notice_) {
        notice_(icon, text);
        return;
    }
    common::Message message;
    message.icon = icon;
    message.text = text;
    message.buttons = {{QStringLiteral("OK"), QMessageBox::AcceptRole, QStyle::SP_DialogOkButton}};
    message.selectableText = true; // a path can be copied
    common::ShowMessage(this, message);
}
