#pragma once

#include <QList>
#include <QMessageBox>
#include <QString>
#include <QStyle>
#include <functional>
#include <optional>

class QWidget;

// Every message window of the program: one builder, and the two kinds every part meets, the
// failure report that every escaping failure ends in and the refusal to leave step 2.
namespace common {

struct MessageButton {
    QString caption;
    QMessageBox::ButtonRole role = QMessageBox::AcceptRole;
    // Shown where the style gives the standard buttons their pictures.
    std::optional<QStyle::StandardPixmap> picture;
};

struct Message {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString text;
    QString informativeText; // under the text, when there is something to add to it
    QList<MessageButton> buttons;
    int defaultButton = 0;       // Enter
    int escapeButton = 0;        // Escape and the close box
    bool selectableText = false; // a path in the text can be copied
};

// Shows the message modal, titled "Напорис", and returns the index of the button pressed. The
// focus goes back where it was when the window closes.
int ShowMessage(QWidget* parent, const Message& message);

// "Да", "Нет" and "Отмена"; Enter answers "Да", Escape "Отмена".
enum class Answer { Yes, No, Cancel };
Answer AskYesNoCancel(QWidget* parent, const QString& text);
// "Да" and "Нет"; Enter answers "Да", Escape "Нет".
bool AskYesNo(QWidget* parent, const QString& text);

// Title "Напорис", critical icon, one "OK"; the "." rule applied to the message.
void ShowFailure(const QString& message);
// Title "Напорис", warning icon, one "OK": something the user should know that stopped nothing
// (the inspection not recorded in the journal, say).
void ShowWarning(QWidget* parent, const QString& text);
// Title "Напорис", "Введите параметры здания!", no icon, one "OK"; `details`, when given, says
// under it what is missing.
void ShowRefusal(QWidget* parent, const QString& details = {});

// Tests replace the message boxes; each setter returns the sink it replaced. An empty sink
// restores the message box.
using MessageSink = std::function<void(const QString& text)>;
MessageSink SetFailureSink(MessageSink sink);
using RefusalSink = std::function<void(const QString& text, const QString& details)>;
RefusalSink SetRefusalSink(RefusalSink sink);
MessageSink SetWarningSink(MessageSink sink);

// Runs a handler; an exception it raises is shown as a failure and goes no further.
void RunGuarded(const std::function<void()>& handler);

// Wraps a handler for connect(): exceptions never cross Qt's event loop.
template <class Handler> auto Guarded(Handler handler) {
    return [handler = std::move(handler)]() { RunGuarded(handler); };
}

} // namespace common
