#include "common/qt_text.h"
#include "inspection/recovery_file.h"
#include "journal/journal.h"
#include "journal/journal_access.h"
#include "protocol/tf_progress.h"
#include "wizard/application.h"
#include "wizard/start_up.h"
#include "wizard/tf_1.h"
#include "wizard/tf_about.h"

#include <QDir>
#include <QLocale>
#include <QStandardPaths>
#include <chrono>

int main(int argc, char** argv) {
    wizard::SetUpProcess();
    wizard::Application app(argc, argv);
    QLocale::setDefault(QLocale::system());
    wizard::ApplyApplicationLook(app);

    // Unsaved entries are kept in the user's application-data folder while there are any.
    RecoveryFile recovery(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));

    // The journal lives in the local (not the roaming) application-data folder: roaming folders
    // are often network shares, where SQLite's write-ahead log does not work.
    const QString journalFolder =
        QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    QDir().mkpath(journalFolder);
    journal::JournalAccess journal(
        common::PathFromQString(QDir(journalFolder).filePath(QStringLiteral("journal.sqlite"))));
    // A test that kills the program in the middle of a recording asks for a pause there.
    if (const int pause = qEnvironmentVariableIntValue("NAPORIS_JOURNAL_PAUSE_MS"); pause > 0)
        journal::SetPauseInsideRecording(std::chrono::milliseconds(pause));

    // Created once each, in this order; the main window first, shown centred.
    TF_1 F_1;
    F_1.Session().SetRecoveryFile(&recovery);
    F_1.show();
    TF_progress F_progress(&F_1);
    Tf_about f_about(&F_1);
    F_1.SetProgressWindow(&F_progress);
    F_1.SetAboutWindow(&f_about);
    F_1.SetJournal(&journal);

    // What an earlier run left unsaved, and the file named by the command line or the desktop.
    wizard::ResumeWork(F_1.Session(), recovery, app.arguments(),
                       [&F_1](const QString& name, const QDateTime& written) {
                           return wizard::AskToRestore(&F_1, name, written);
                       });

    return app.exec();
}
