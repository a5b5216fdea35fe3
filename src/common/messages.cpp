/*
 * Builds every message box from a Message description through ShowMessage, with fixed kinds
 * layered on it: two questions, failure, warning and refusal. Failure, warning and refusal each
 * check a replaceable sink, a function-local static, and call it instead of opening a window when
 * one is set. RunGuarded catches any exception from a handler and routes it to ShowFailure, which
 * applies FailureText to the message first.
 */
#include "common/messages.h"

#include "common/failure_text.h"
#include "common/product.h"
#include "common/qt_text.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <algorithm>
#include <exception>
#include <new>

namespace common {
namespace {

MessageSink& FailureSink() {
    static MessageSink sink;
    return sink;
}

MessageSink& WarningSink() {
    static MessageSink sink;
    return sink;
}

RefusalSink& CurrentRefusalSink() {
    static RefusalSink sink;
    return sink;
}

// The refusal's and the failure's one button: "OK" as the program has always written it.
const QString Ok = QStringLiteral("OK");

} // namespace

int ShowMessage(QWidget* parent, const Message& message) {
    // The focus owner is recorded before the modal box takes the focus; QPointer turns null if
    // that widget is destroyed meanwhile, and the restore below is then skipped.
    const QPointer<QWidget> focus = QApplication::focusWidget();
    QMessageBox box(message.icon, ToQString(ApplicationTitle), message.text, QMessageBox::NoButton,
                    parent);
    // The texts quote what the user typed (addresses, file names): a "<b>" or a link there is
    // shown as typed, never formatted or opened.
    box.setTextFormat(Qt::PlainText);
    if (!message.informativeText.isEmpty()) {
        box.setInformativeText(message.informativeText);
        // The informative label is found by its object name; if the lookup fails, the details keep
        // Qt's own format and width.
        if (auto* details = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"))) {
            details->setTextFormat(Qt::PlainText);
            // Qt wraps the lines under the text to the text's own width; each line stays whole.
            int widest = 0;
            for (const QString& line : message.informativeText.split(QLatin1Char('\n')))
                widest = std::max(widest, details->fontMetrics().horizontalAdvance(line));
            // The label gets its longest line's width plus 2 pixels, capped at 480: a 300-pixel
            // line gives 302, and wider lines wrap at 480.
            details->setMinimumWidth(std::min(widest + 2, 480));
        }
    }
    if (message.selectableText)
        box.setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Button pictures are added only where the style asks for them.
    const bool pictures =
        box.style()->styleHint(QStyle::SH_DialogButtonBox_ButtonsHaveIcons, nullptr, &box);
    QList<QPushButton*> buttons;
    for (const MessageButton& button : message.buttons) {
        QPushButton* added = box.addButton(button.caption, button.role);
        if (pictures && button.picture)
            added->setIcon(box.style()->standardIcon(*button.picture, nullptr, &box));
        buttons << added;
    }
    // An index outside the buttons leaves Qt's own default or escape choice in place.
    if (message.defaultButton >= 0 && message.defaultButton < buttons.size())
        box.setDefaultButton(buttons[message.defaultButton]);
    if (message.escapeButton >= 0 && message.escapeButton < buttons.size())
        box.setEscapeButton(buttons[message.escapeButton]);
    box.exec();
    if (focus)
        focus->setFocus(Qt::OtherFocusReason);
    // When the clicked button is none of those added, indexOf gives -1 and the escape index is
    // returned, so closing the window counts as Escape.
    const int pressed = static_cast<int>(buttons.indexOf(box.clickedButton()));
    return pressed >= 0 ? pressed : message.escapeButton;
}

Answer AskYesNoCancel(QWidget* parent, const QString& text) {
    // The answer follows button order: 0 is Да, 1 Нет, and anything else, including the escape
    // index 2, Отмена.
    switch (ShowMessage(parent, {.icon = QMessageBox::Question,
                                 .text = text,
                                 .buttons = {{QStringLiteral("Да"), QMessageBox::YesRole},
                                             {QStringLiteral("Нет"), QMessageBox::NoRole},
                                             {QStringLiteral("Отмена"), QMessageBox::RejectRole}},
                                 .defaultButton = 0,
                                 .escapeButton = 2})) {
    case 0:
        return Answer::Yes;
    case 1:
        return Answer::No;
    default:
        return Answer::Cancel;
    }
}

bool AskYesNo(QWidget* parent, const QString& text) {
    return ShowMessage(parent, {.icon = QMessageBox::Question,
                                .text = text,
                                .buttons = {{QStringLiteral("Да"), QMessageBox::YesRole},
                                            {QStringLiteral("Нет"), QMessageBox::NoRole}},
                                .defaultButton = 0,
                                .escapeButton = 1}) == 0;
}

void ShowFailure(const QString& message) {
    // The "." rule comes before the sink check, so a sink receives the same text the box would
    // show.
    const QString text = ToQString(FailureText(message.toStdString()));
    if (FailureSink()) {
        FailureSink()(text);
        return;
    }
    ShowMessage(QApplication::activeWindow(),
                {.icon = QMessageBox::Critical,
                 .text = text,
                 .buttons = {{Ok, QMessageBox::AcceptRole, QStyle::SP_DialogOkButton}}});
}

void ShowWarning(QWidget* parent, const QString& text) {
    if (WarningSink()) {
        WarningSink()(text);
        return;
    }
    ShowMessage(parent, {.icon = QMessageBox::Warning,
                         .text = text,
                         .buttons = {{Ok, QMessageBox::AcceptRole, QStyle::SP_DialogOkButton}},
                         .selectableText = true});
}

void ShowRefusal(QWidget* parent, const QString& details) {
    const QString text = QStringLiteral("Введите параметры здания!");
    if (CurrentRefusalSink()) {
        CurrentRefusalSink()(text, details);
        return;
    }
    ShowMessage(parent, {.icon = QMessageBox::NoIcon,
                         .text = text,
                         .informativeText = details,
                         .buttons = {{Ok, QMessageBox::AcceptRole, QStyle::SP_DialogOkButton}}});
}

MessageSink SetFailureSink(MessageSink sink) {
    return std::exchange(FailureSink(), std::move(sink));
}

MessageSink SetWarningSink(MessageSink sink) {
    return std::exchange(WarningSink(), std::move(sink));
}

RefusalSink SetRefusalSink(RefusalSink sink) {
    return std::exchange(CurrentRefusalSink(), std::move(sink));
}

void RunGuarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::bad_alloc&) {
        ShowFailure(ToQString(OutOfMemoryMessage));
    } catch (const std::exception& e) {
        // The exception's message is read as UTF-8.
        ShowFailure(QString::fromUtf8(e.what()));
    } catch (...) {
        // Nothing to quote: an empty box would tell the user nothing.
        ShowFailure(ToQString(UnknownFailureMessage));
    }
}

} // namespace common
