/*
 * Shows the warning for a protocol that was saved but not opened, or passes its text to a
 * replaceable sink instead. Both functions share one function-local static sink, and while that
 * sink is non-empty no message box appears.
 */
#include "protocol/protocol_warning.h"

#include "common/qt_text.h"
#include "protocol/protocol_file.h"

#include <QDir>
#include <QFileInfo>

namespace protocol {
namespace {

common::MessageSink& UnopenedProtocolSink() {
    // It is built on first use, so it exists before any call however statics are initialised.
    static common::MessageSink sink;
    return sink;
}

} // namespace

void ShowUnopenedProtocol(QWidget* parent, const QString& file,
                          const std::function<void(const QUrl& folder)>& openFolder) {
    const QString text =
        common::ToQString(UnopenedProtocolMessage(QDir::toNativeSeparators(file).toStdString()));
    if (UnopenedProtocolSink()) {
        UnopenedProtocolSink()(text);
        return;
    }
    // This is the index of "Открыть папку" in the button list below; OK is index 1, which Enter
    // and Escape both press.
    const int openButton = 0;
    const int pressed = common::ShowMessage(
        parent,
        {.icon = QMessageBox::Warning,
         .text = text,
         .buttons = {{common::ToQString(OpenFolderCaption), QMessageBox::ActionRole,
                      QStyle::SP_DirOpenIcon},
                     {QStringLiteral("OK"), QMessageBox::AcceptRole, QStyle::SP_DialogOkButton}},
         .defaultButton = 1,
         .escapeButton = 1,
         .selectableText = true});
    if (pressed == openButton && openFolder)
        openFolder(QUrl::fromLocalFile(QFileInfo(file).absolutePath()));
}

common::MessageSink SetUnopenedProtocolSink(common::MessageSink sink) {
    // std::exchange hands back the previous sink, so a test can put it back afterwards.
    return std::exchange(UnopenedProtocolSink(), std::move(sink));
}

} // namespace protocol
