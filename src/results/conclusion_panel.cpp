#include "results/conclusion_panel.h"

#include "common/messages.h"
#include "results/conclusion.h"
#include "ui_conclusion_panel.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

ConclusionPanel::ConclusionPanel(QWidget* parent)
    : QFrame(parent), ui(std::make_unique<Ui::ConclusionPanel>()) {
    ui->setupUi(this);
    ui->ComposeAgain->setToolTip(QStringLiteral(
        "Заменить текст выводов составленным по результатам проверки (Ctrl+Z вернёт прежний)"));
    connect(ui->Memo1, &QPlainTextEdit::textChanged, this, &ConclusionPanel::Changed);
    connect(ui->Memo1, &QPlainTextEdit::textChanged, this, [this] { ShowState(); });
    // The memo scrolls by lines and decides before it lays the text out again: once the
    // scroll bar came or a wrapped line moved, the line being typed may lie just below the
    // box. Looked at again once the layout settled.
    connect(ui->Memo1, &QPlainTextEdit::cursorPositionChanged, this, [memo = ui->Memo1] {
        QTimer::singleShot(0, memo, [memo] { memo->ensureCursorVisible(); });
    });
    connect(ui->ComposeAgain, &QPushButton::clicked, this,
            common::Guarded([this] { ComposeAgain(); }));
}

ConclusionPanel::~ConclusionPanel() = default;

void ConclusionPanel::SetConclusion(const QString& text) {
    ui->Memo1->setPlainText(text);
}

// The memo's text exactly as it stands: toPlainText() would turn a no-break space (pasted into
// a location or the address) into a plain one, and a composed memo would read as edited.
QString ConclusionPanel::Conclusion() const {
    QString text = ui->Memo1->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

void ConclusionPanel::SetBasis(const QString& basis) {
    if (basis == basis_)
        return;
    basis_ = basis;
    emit Changed();
    Refresh();
}

bool ConclusionPanel::Edited() const {
    return results::ConclusionEdited(Conclusion().toStdString(), basis_.toStdString());
}

// The basis follows only a composition the memo takes: an edited memo stays measured against
// what it was edited from, so that a change of the results since shows as stale.
void ConclusionPanel::Compose() {
    if (!Edited()) {
        const QString composed = composer_ ? composer_() : QString();
        SetConclusion(composed);
        SetBasis(composed);
    }
    Refresh();
}

void ConclusionPanel::Refresh() {
    stale_ = composer_ && composer_() != basis_;
    ShowState();
}

// Through the memo's own editing, so that Ctrl+Z brings the inspector's text back.
void ConclusionPanel::ComposeAgain() {
    const QString composed = composer_ ? composer_() : QString();
    QTextCursor cursor(ui->Memo1->document());
    cursor.select(QTextCursor::Document);
    cursor.insertText(composed);
    SetBasis(composed);
    Refresh();
    ui->Memo1->setFocus(Qt::OtherFocusReason);
}

void ConclusionPanel::FocusMemo() {
    ui->Memo1->setFocus(Qt::OtherFocusReason);
}

void ConclusionPanel::ShowState() {
    const bool edited = Edited();
    ui->ComposeAgain->setVisible(edited);
    ui->StaleNotice->setVisible(edited && stale_);
}
