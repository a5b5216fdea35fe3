#pragma once

#include "protocol/report_check.h"

#include <QDialog>
#include <functional>

class QListWidget;

// The check before "Отчет" writes the protocol: each problem found, a line of its own that takes
// the inspector to its place, and the two ways on: "Вернуться к исправлению" (the default, on
// Enter and Escape too) and "Записать как есть".
class ReportCheckWindow : public QDialog {
    Q_OBJECT

public:
    enum class Choice { Return, WriteAsItIs, GoTo };
    struct Outcome {
        Choice choice = Choice::Return;
        int line = -1; // with GoTo: the line chosen, the inspection's lines first, then the rows'
    };

    ReportCheckWindow(const protocol::ReportCheck& check, QWidget* parent = nullptr);

    // Shows the check modal and says what the inspector chose. Tests replace the window.
    static Outcome Ask(QWidget* parent, const protocol::ReportCheck& check);
    using Answerer = std::function<Outcome(const protocol::ReportCheck& check)>;
    static Answerer SetAnswerer(Answerer answerer);

    Outcome Result() const { return outcome_; }

private:
    QListWidget* list_ = nullptr;
    Outcome outcome_;
};
