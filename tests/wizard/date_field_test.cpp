// The inspection date typed as the inspector types it, however the field was entered: after
// Ctrl+A, Home, a click anywhere in it, Tab or Shift+Tab; Shift+Tab leaves it backwards; its
// drop-down calendar stays.
#include "support/wizard_fixture.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QStyleOptionSpinBox>
#include <functional>

namespace {

class DateField : public WizardFixture {
public:
    using WizardFixture::Find;

protected:
    void SetUp() override {
        WizardFixture::SetUp();
        window_->activateWindow();
        // Focus and QApplication::focusWidget only follow once the window is active, so the cases
        // wait for it before they look up the field and send any keys.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
        date_ = Find<QDateEdit>("Data");
    }
    void Type(const QString& text) {
        // Each character goes to whichever widget holds the focus at that moment, so it follows
        // the field as it moves between sections; the typed strings are ASCII, which toLatin1
        // carries unchanged.
        for (const QChar c : text)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    }
    QDateEdit* date_ = nullptr;
};

// One way into the field: name labels the instantiated test, enter puts the focus into the field
// by some route, and typed is the keystrokes that follow.
struct EntryCase {
    const char* name;
    std::function<void(DateField&, QDateEdit*)> enter;
    const char* typed;
};

// The using declaration in DateField makes Find public so the case lambdas, which get only a
// DateField reference, can look up other controls.
class DateEntry : public DateField, public ::testing::WithParamInterface<EntryCase> {};

// Every case expects the same date and text, so typing "09122026" without points must land as
// "09.12.2026", just like typing the points.
TEST_P(DateEntry, TypedDateLands) {
    GetParam().enter(*this, date_);
    // Stops before typing if the entry route left the focus elsewhere, since the keys would then
    // go to another widget.
    ASSERT_EQ(QApplication::focusWidget(), date_);
    Type(QString::fromLatin1(GetParam().typed));
    EXPECT_EQ(date_->date(), QDate(2026, 12, 9)) << date_->text().toStdString();
    EXPECT_EQ(date_->text(), QStringLiteral("09.12.2026"));
}

// A point in the middle of the field's text: the day, the month or the year.
QPoint TextPoint(QDateEdit* date, double share) {
    // The edit-field rectangle comes from the style, so the point leaves out the frame and the
    // arrow button; for a field 200 px wide, share 0.4 gives left + 80, at the vertical centre.
    QStyleOptionSpinBox option;
    option.initFrom(date);
    const QRect text = date->style()->subControlRect(QStyle::CC_SpinBox, &option,
                                                     QStyle::SC_SpinBoxEditField, date);
    // The cast truncates, so the point never passes the share's pixel.
    return QPoint(text.left() + static_cast<int>(text.width() * share), text.center().y());
}

void ClickAt(QDateEdit* date, double share) {
    QTest::mouseClick(date, Qt::LeftButton, {}, TextPoint(date, share));
}

// The last lambda names each instantiation after its case, giving names such as
// Cases/DateEntry.TypedDateLands/CtrlA.
INSTANTIATE_TEST_SUITE_P(
    Cases, DateEntry,
    ::testing::Values(EntryCase{"CtrlA",
                                [](DateField&, QDateEdit* d) {
                                    d->setFocus(Qt::OtherFocusReason);
                                    QTest::keyClick(d, Qt::Key_A, Qt::ControlModifier);
                                },
                                "09.12.2026"},
                      EntryCase{"CtrlAWithoutPoints",
                                [](DateField&, QDateEdit* d) {
                                    d->setFocus(Qt::OtherFocusReason);
                                    QTest::keyClick(d, Qt::Key_A, Qt::ControlModifier);
                                },
                                "09122026"},
                      EntryCase{"Home",
                                [](DateField&, QDateEdit* d) {
                                    d->setFocus(Qt::OtherFocusReason);
                                    QTest::keyClick(d, Qt::Key_Home);
                                },
                                "09.12.2026"},
                      EntryCase{"EndThenCtrlA",
                                [](DateField&, QDateEdit* d) {
                                    d->setFocus(Qt::OtherFocusReason);
                                    QTest::keyClick(d, Qt::Key_End);
                                    QTest::keyClick(d, Qt::Key_A, Qt::ControlModifier);
                                },
                                "09.12.2026"},
                      EntryCase{"ClickOnTheYear", [](DateField&, QDateEdit* d) { ClickAt(d, 0.8); },
                                "09.12.2026"},
                      EntryCase{"ClickOnTheMonth",
                                [](DateField&, QDateEdit* d) { ClickAt(d, 0.4); }, "09.12.2026"},
                      EntryCase{"ClickAfterTheText",
                                [](DateField&, QDateEdit* d) { ClickAt(d, 0.9); }, "09.12.2026"},
                      EntryCase{"TabFromTheButtons",
                                [](DateField& f, QDateEdit*) {
                                    // Tab from Button1 must land in the date field, so the field
                                    // follows that button in the tab order.
                                    auto* about = f.Find<QPushButton>("Button1");
                                    about->setFocus(Qt::TabFocusReason);
                                    QTest::keyClick(about, Qt::Key_Tab);
                                },
                                "09.12.2026"},
                      EntryCase{"ShiftTabFromTheLocality",
                                [](DateField& f, QDateEdit*) {
                                    auto* locality = f.Find<QLineEdit>("Mesto");
                                    locality->setFocus(Qt::TabFocusReason);
                                    // Backtab with Shift, as Qt reports Shift+Tab, from the
                                    // locality field that follows the date.
                                    QTest::keyClick(locality, Qt::Key_Backtab, Qt::ShiftModifier);
                                },
                                "09.12.2026"}),
    [](const auto& info) { return std::string(info.param.name); });

// Shift+Tab leaves the field for the control before it, wherever the caret stands in it.
TEST_F(DateField, ShiftTabLeavesBackwards) {
    // A click on the year puts the caret in the last section, where Shift+Tab could instead move
    // to an earlier section; the test expects it to leave the widget.
    ClickAt(date_, 0.8); // the year
    ASSERT_EQ(QApplication::focusWidget(), date_);
    QTest::keyClick(date_, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), Find("Button1"));
    // And Tab forward from the year goes on to the locality.
    ClickAt(date_, 0.8);
    // Tab from the year must likewise leave the field, for Mesto, rather than stay inside.
    QTest::keyClick(date_, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Find("Mesto"));
}

// The arrow, Alt+Down and F4 drop the calendar down; a day chosen in it is the date.
struct CalendarCase {
    // Names the instantiated test, as in EntryCase.
    const char* name;
    // Opens the popup on a field that already has the focus.
    std::function<void(QDateEdit*)> open;
    int days; // Right presses in the calendar
};

class Calendar : public DateField, public ::testing::WithParamInterface<CalendarCase> {};

// The expectation rests on the calendar opening on Today, with each Right press moving one day:
// the F4 case presses three times and expects Today plus three days.
TEST_P(Calendar, DropsDownAndGivesTheDate) {
    EXPECT_TRUE(date_->calendarPopup());
    date_->setFocus(Qt::OtherFocusReason);
    GetParam().open(date_);
    QCalendarWidget* calendar = date_->calendarWidget();
    ASSERT_NE(calendar, nullptr);
    // The popup is shown asynchronously, so the test polls for up to 1000 ms instead of checking
    // at once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return calendar->isVisible(); }, 1000));
    for (int i = 0; i < GetParam().days; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !calendar->isVisible(); }, 1000));
    EXPECT_EQ(date_->date(), Today.addDays(GetParam().days));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Calendar,
    ::testing::Values(
        CalendarCase{"Arrow",
                     [](QDateEdit* d) {
                         // Clicks 6 px in from the right edge at mid height, aiming at the
                         // drop-down arrow, not the text.
                         QTest::mouseClick(d, Qt::LeftButton, {},
                                           QPoint(d->width() - 6, d->height() / 2));
                     },
                     1},
        CalendarCase{"AltDown",
                     [](QDateEdit* d) { QTest::keyClick(d, Qt::Key_Down, Qt::AltModifier); }, 2},
        CalendarCase{"F4", [](QDateEdit* d) { QTest::keyClick(d, Qt::Key_F4); }, 3}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
