#pragma once

#include <QDateTime>
#include <QStringList>
#include <functional>

class QWidget;
class RecoveryFile;
class InspectionSession;

// What start-up does once the windows exist.
namespace wizard {

// Asked once for each recovery file left by a program that did not end cleanly, newest
// first, with the inspection's name (inspection::InspectionName) and when the file was
// written; true: restore it.
using RestoreQuestion = std::function<bool(const QString& name, const QDateTime& written)>;

// Offers what an earlier run left unsaved, then opens the file named on the command line
// (after asking, when restored entries would be left). Returns whether entries were restored.
bool ResumeWork(InspectionSession& session, RecoveryFile& recovery, const QStringList& arguments,
                const RestoreQuestion& ask);

// "Восстановить несохранённую проверку «ул. Ленина, 5, 10.12.2026» от 10.12.2026 16:05?"
QString RestoreQuestionText(const QString& name, const QDateTime& written);
// The question in a message box with "Да" and "Нет".
bool AskToRestore(QWidget* parent, const QString& name, const QDateTime& written);

} // namespace wizard
