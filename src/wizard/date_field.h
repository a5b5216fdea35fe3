#pragma once

#include <QDateEdit>

// The inspection date: a date edit with its drop-down calendar that takes a date typed from
// its first section however it was entered (Tab, Shift+Tab, a click, Home, Ctrl+A), where a
// plain date edit drops the keys unless one section is selected, and with or without the
// points ("09.12.2026", "09122026"). Tab and Shift+Tab leave it instead of walking through
// day, month and year; the arrow keys still step the section the caret is in; Alt+Down and F4
// drop the calendar down, as they do a list.
class DateField : public QDateEdit {
    Q_OBJECT

public:
    explicit DateField(QWidget* parent = nullptr);

protected:
    bool focusNextPrevChild(bool next) override;
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void ShowCalendar();

    // Whether the keys typed since the field was entered are a date under way, which the
    // field's own typing goes on with.
    bool typing_ = false;
    // The last digit filled its section and the field moved on by itself: the point typed
    // next belongs to the section just left, not to the one entered.
    bool movedOn_ = false;
};
