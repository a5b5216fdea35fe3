#include "wizard/date_field.h"

#include "common/qt_text.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>

DateField::DateField(QWidget* parent) : QDateEdit(parent) {}

bool DateField::focusNextPrevChild(bool next) {
    return QWidget::focusNextPrevChild(next);
}

void DateField::focusInEvent(QFocusEvent* event) {
    QDateEdit::focusInEvent(event);
    typing_ = false;
    movedOn_ = false;
    // Entered backwards, a date edit selects its last section, the year: a date typed there
    // would be lost.
    if (event->reason() == Qt::BacktabFocusReason)
        setSelectedSection(sectionAt(0));
}

void DateField::mousePressEvent(QMouseEvent* event) {
    typing_ = false;
    movedOn_ = false;
    QDateEdit::mousePressEvent(event);
}

// A date edit opens its calendar only on a press of its arrow: the keys press it.
void DateField::ShowCalendar() {
    QStyleOptionComboBox option;
    option.initFrom(this);
    option.editable = true;
    option.frame = true;
    option.subControls = QStyle::SC_All;
    const QPoint arrow =
        style()
            ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, this)
            .center();
    QMouseEvent press(QEvent::MouseButtonPress, arrow, mapToGlobal(arrow), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QDateEdit::mousePressEvent(&press);
    QMouseEvent release(QEvent::MouseButtonRelease, arrow, mapToGlobal(arrow), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QDateEdit::mouseReleaseEvent(&release);
}

void DateField::keyPressEvent(QKeyEvent* event) {
    if (calendarPopup() &&
        (event->key() == Qt::Key_F4 ||
         (event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier)))) {
        event->accept();
        ShowCalendar();
        return;
    }
    const QString text = event->text();
    if (!common::TypesCharacter(*event)) {
        typing_ = false;
        movedOn_ = false;
        QDateEdit::keyPressEvent(event);
        return;
    }
    if (movedOn_ && !text.at(0).isLetterOrNumber()) {
        movedOn_ = false;
        event->accept();
        return;
    }
    if (!typing_) {
        // The date starts at the first section unless the user chose one section to type into.
        const QString selected = lineEdit()->selectedText();
        const bool oneSection =
            !selected.isEmpty() && selected.size() == sectionText(currentSection()).size();
        if (!oneSection)
            setSelectedSection(sectionAt(0));
        typing_ = true;
    }
    const Section before = currentSection();
    QDateEdit::keyPressEvent(event);
    movedOn_ = text.at(0).isNumber() && currentSection() != before;
}
