/*
 * Starts the session from the recovery files an earlier run left. Each file is read, and one that
 * cannot be read or that the user declines is discarded. The first one accepted is shown and
 * adopted, and the loop stops, so later files are neither adopted nor discarded here. After
 * Release, a file named as the first argument is opened if the session allows leaving its entries.
 */
#include "wizard/start_up.h"

#include "common/messages.h"
#include "common/qt_text.h"
#include "common/utf8_path.h"
#include "inspection/inspection_file.h"
#include "inspection/inspection_name.h"
#include "inspection/inspection_session.h"
#include "inspection/recovery_file.h"

namespace wizard {

bool ResumeWork(InspectionSession& session, RecoveryFile& recovery, const QStringList& arguments,
                const RestoreQuestion& ask) {
    bool restored = false;
    for (const RecoveryFile::Left& left : recovery.LeftBehind()) {
        const inspection::InspectionRead read =
            inspection::LoadInspectionFile(common::PathFromQString(left.path));
        // A recovery file cut short by a crash in the middle of its writing cannot be, as it
        // is replaced whole; one that still cannot be read helps nobody.
        if (!read.inspection) {
            recovery.Discard(left);
            continue;
        }
        const QString name =
            common::ToQString(inspection::InspectionName(*read.inspection, read.file));
        // Without a question to ask, every readable file is discarded as if declined.
        if (!ask || !ask(name, left.written)) {
            recovery.Discard(left);
            continue;
        }
        session.ShowRestored(*read.inspection, common::ToQString(read.file));
        recovery.Adopt(left);
        restored = true;
        break;
    }
    recovery.Release();
    // Element 0 is the program itself; only element 1 is taken as a file to open.
    if (arguments.size() > 1 && session.MayLeave())
        session.OpenFile(arguments.at(1));
    return restored;
}

QString RestoreQuestionText(const QString& name, const QDateTime& written) {
    // The date always takes this fixed day-month-year form, whatever the locale.
    return QStringLiteral("Восстановить несохранённую проверку «%1» от %2?")
        .arg(name, written.toString(QStringLiteral("dd.MM.yyyy HH:mm")));
}

bool AskToRestore(QWidget* parent, const QString& name, const QDateTime& written) {
    return common::AskYesNo(parent, RestoreQuestionText(name, written));
}

} // namespace wizard
