/*
 * Builds the modal window that lists a ReportCheck's problems and records how the inspector goes
 * on from it. The constructor fills one list with the inspection's lines first and then the rows',
 * so an Outcome's line index maps back to the check in that same order. Each button, and each
 * activated line, stores an Outcome before closing the dialog. Ask hands the check to an installed
 * Answerer instead of showing the window, or else runs the dialog and returns the stored Outcome;
 * SetAnswerer swaps that function.
 */
#include "protocol/report_check_window.h"

#include "common/product.h"
#include "common/qt_text.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

namespace {

// A function-local static holds the one Answerer for the whole process and starts empty, and an
// empty Answerer means Ask shows the real window.
ReportCheckWindow::Answerer& CurrentAnswerer() {
    static ReportCheckWindow::Answerer answerer;
    return answerer;
}

} // namespace

ReportCheckWindow::ReportCheckWindow(const protocol::ReportCheck& check, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("ReportCheckWindow"));
    setWindowTitle(common::ToQString(common::ApplicationTitle));
    auto* layout = new QVBoxLayout(this);

    auto* intro = new QLabel(common::ToQString(protocol::ReportCheckIntro) +
                                 QStringLiteral("\nДвойной щелчок или Enter на строке ведёт к её "
                                                "месту."),
                             this);
    intro->setObjectName(QStringLiteral("ReportCheckIntro"));
    intro->setWordWrap(true);
    layout->addWidget(intro);

    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("ReportCheckList"));
    list_->setWordWrap(true);
    for (const protocol::InspectionProblem& problem : check.inspection)
        list_->addItem(common::ToQString(problem.line));
    for (const protocol::RowProblems& row : check.rows)
        list_->addItem(common::ToQString(row.line));
    // Makes the first line current, so Enter on the list has a line to activate straight away.
    list_->setCurrentRow(0);
    layout->addWidget(list_, 1);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* back = buttons->addButton(common::ToQString(protocol::ReturnToFixCaption),
                                           QDialogButtonBox::RejectRole);
    back->setObjectName(QStringLiteral("ReturnToFix"));
    QPushButton* write = buttons->addButton(common::ToQString(protocol::WriteAsItIsCaption),
                                            QDialogButtonBox::AcceptRole);
    write->setObjectName(QStringLiteral("WriteAsItIs"));
    back->setDefault(true);
    back->setAutoDefault(true);
    // Without autoDefault, focus on this button does not make it the default, so Enter still means
    // "Вернуться к исправлению".
    write->setAutoDefault(false);
    layout->addWidget(buttons);

    connect(back, &QPushButton::clicked, this, [this] {
        outcome_ = {Choice::Return, -1};
        reject();
    });
    connect(write, &QPushButton::clicked, this, [this] {
        outcome_ = {Choice::WriteAsItIs, -1};
        accept();
    });
    // A line takes the inspector to its place.
    connect(list_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        // The list's row is the Outcome's line: inspection lines come first, then the rows' lines,
        // as they were added above.
        outcome_ = {Choice::GoTo, list_->row(item)};
        accept();
    });
    // Escape and the close box reject and leave the outcome as it starts: back to the inspection.
    resize(560, 320);
    // Starts keyboard focus on the default button, so the first key press cannot write the
    // protocol.
    back->setFocus();
}

ReportCheckWindow::Outcome ReportCheckWindow::Ask(QWidget* parent,
                                                  const protocol::ReportCheck& check) {
    // With an Answerer installed, no window is built and the parent goes unused.
    if (CurrentAnswerer())
        return CurrentAnswerer()(check);
    ReportCheckWindow window(check, parent);
    // exec's return code is ignored; only the outcome stored by the clicked handler, or the
    // initial Return, decides.
    window.exec();
    return window.Result();
}

ReportCheckWindow::Answerer ReportCheckWindow::SetAnswerer(Answerer answerer) {
    // Returns the previous Answerer so a caller can put it back; installing an empty one brings
    // the window back.
    return std::exchange(CurrentAnswerer(), std::move(answerer));
}
