#pragma once

#include "journal/journal.h"
#include "protocol/desktop_opener.h"

#include <QDataStream>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

namespace Ui {
class JournalWindow;
}

// The record ids cross Qt's signals, whose metatypes want stream operators; Qt's own, for any
// enum, cannot take one of 64 bits.
namespace journal {
inline QDataStream& operator<<(QDataStream& stream, RecordId id) {
    return stream << static_cast<qint64>(id);
}
inline QDataStream& operator>>(QDataStream& stream, RecordId& id) {
    qint64 value = 0;
    stream >> value;
    id = RecordId{value};
    return stream;
}
} // namespace journal

class InspectionListModel;
class ObjectListModel;

// "Журнал проверок": the buildings of the journal with their last inspection and when the next
// is due, searched as the user types, filtered to those due, sorted by any column; the chosen
// building's inspections and its fire cocks' flows drawn. Opening and repeating an inspection
// are the main window's (the two signals); everything else the window does itself: the
// protocol file, deleting, importing, the copy, the CSV files, numbering and merging. A window
// of its own, not modal, one per program.
class JournalWindow : public QWidget {
    Q_OBJECT

public:
    explicit JournalWindow(QWidget* parent = nullptr);
    ~JournalWindow() override;

    // The journal it shows; null when the journal could not be opened: the window then says
    // why and where the file is (`problem`), and offers nothing else. The journal must outlive
    // the window or be replaced first.
    void SetJournal(journal::Journal* journal, const QString& problem = {});
    journal::Journal* ShownJournal() const { return journal_; }
    // After a recording elsewhere: the lists as the journal now has them, the search, filter,
    // order and choice kept.
    void Reload();

    // The building and the inspection chosen; none when there is none.
    std::optional<journal::ObjectId> CurrentObject() const;
    std::optional<journal::RecordId> CurrentRecord() const;

    // The dialogs and the desktop; tests replace them.
    enum class FileChoice { Import, ObjectsCsv, InspectionsCsv, Copy };
    // The chosen files (several for Import), or none when the user cancelled.
    using FileChooser = std::function<QStringList(FileChoice choice, const QString& proposed)>;
    using Question = std::function<bool(const QString& text)>;
    using Notice = std::function<void(QMessageBox::Icon icon, const QString& text)>;
    // Of two buildings, the one whose address stays and the one merged into it; none: cancel.
    using MergeChooser =
        std::function<std::optional<std::pair<journal::ObjectId, journal::ObjectId>>(
            const journal::ObjectSummary& first, const journal::ObjectSummary& second)>;
    using DocumentOpener = std::function<void(const QString& path, protocol::OpenVerdict verdict)>;
    using UrlOpener = std::function<bool(const QUrl& url)>;
    void SetFileChooser(FileChooser chooser) { fileChooser_ = std::move(chooser); }
    void SetQuestion(Question question) { question_ = std::move(question); }
    void SetNotice(Notice notice) { notice_ = std::move(notice); }
    void SetMergeChooser(MergeChooser chooser) { mergeChooser_ = std::move(chooser); }
    void SetDocumentOpener(DocumentOpener opener) { documentOpener_ = std::move(opener); }
    void SetUrlOpener(UrlOpener opener) { urlOpener_ = std::move(opener); }

signals:
    void OpenInspection(journal::RecordId record); // "Открыть проверку": in the wizard, as it was
    void RepeatInspection(journal::RecordId record); // "Повторить проверку"

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void SetUpViews();
    void SetUpCommands();
    void LoadObjects();
    void ApplyFilter();
    // Makes sure a listed building is the current one when there is any.
    void KeepAnObjectCurrent();
    void ShowObject(std::optional<journal::ObjectId> object);
    void SelectObject(journal::ObjectId object);
    void SelectRecord(std::optional<journal::RecordId> record);
    void UpdateCommands();
    void UpdateCount();
    std::optional<journal::ObjectSummary> CurrentSummary() const;

    // The commands.
    void OpenCurrent();
    void RepeatCurrent();
    void OpenProtocol();
    void DeleteCurrent();
    void Import();
    void ExportObjects();
    void ExportInspections();
    void SaveCopy();
    void Merge();
    void SetNumbering(bool on);
    void FocusSearch();

    QString ChooseFile(FileChoice choice, const QString& proposed);
    void Tell(QMessageBox::Icon icon, const QString& text);
    void WriteCsv(const QString& path, const std::string& bytes, const char* what);

    std::unique_ptr<Ui::JournalWindow> ui;
    ObjectListModel* objects_;
    InspectionListModel* inspections_;
    journal::Journal* journal_ = nullptr;
    std::optional<journal::ObjectId> shownObject_;
    bool focused_ = false;
    FileChooser fileChooser_;
    Question question_;
    Notice notice_;
    MergeChooser mergeChooser_;
    DocumentOpener documentOpener_;
    UrlOpener urlOpener_;
};
