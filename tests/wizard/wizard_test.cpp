/*
 * Tests for the wizard's main window, each run on a fresh window_ from WizardFixture, whose
 * helpers press the buttons and record what the program reports. refusals_ collects the messages
 * that keep the wizard on a step, failures_ the reported failures, and openedUrls_ the links that
 * were opened. The tests cover the first showing, moves between steps driven by strings of clicks,
 * and the requirement computed when leaving step 2. They also cover the input kept when going
 * back, keyboard focus and Tab order, and the About window. Tests of the About window look inside
 * its modal run through a zero-delay timer. The last tests send failures through
 * common::RunGuarded and through a throwing event handler.
 */
#include "support/wizard_fixture.h"
#include "wizard/general_data_panel.h"
#include "wizard/maker.h"
#include "wizard/tf_about.h"

#include <QDate>
#include <QDateEdit>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <functional>
#include <stdexcept>

namespace {

using Wizard = WizardFixture;

// The window is fixed in size, because its minimum and maximum sizes match and it has no minimize
// or maximize buttons.
TEST_F(Wizard, StartsOnStepOneWithBackDisabled) {
    EXPECT_EQ(window_->windowTitle(), QStringLiteral("Напорис 0.9[*]"));
    EXPECT_EQ(window_->size(), QSize(569, 535));
    EXPECT_EQ(window_->minimumSize(), window_->maximumSize());
    EXPECT_FALSE(window_->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(window_->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(Step(), 1);
    EXPECT_EQ(Find<QPushButton>("ButtonForward")->text(), QStringLiteral("Далее >>"));
    EXPECT_FALSE(Find<QPushButton>("ButtonBack")->isEnabled());
    EXPECT_EQ(Find<QDateEdit>("Data")->date(), Today);
    // Checking the text as well as the date ties the shown date format to the fixture's Today.
    EXPECT_EQ(Find<QDateEdit>("Data")->text(), QStringLiteral("05.03.2024"));
    // Equipment starts with nothing chosen: index -1 and empty text.
    EXPECT_EQ(Find<QComboBox>("Oborud")->currentIndex(), -1);
    EXPECT_TRUE(Find<QComboBox>("Oborud")->currentText().isEmpty());
    EXPECT_EQ(window_->JetCount(), 0);
    EXPECT_EQ(window_->JetFlow(), 0.0);
    // All four panels sit at the same point, so a change of step swaps panels in place instead of
    // moving the layout.
    for (const char* panel : {"Panel1", "Panel2", "Panel3", "Panel4"})
        EXPECT_EQ(Find(panel)->pos(), QPoint(64, 8)) << panel;
    EXPECT_FALSE(Find<QLabel>("Image1")->pixmap().isNull());
    EXPECT_FALSE(QApplication::windowIcon().isNull());
    // Centred on the desktop at its first showing.
    const QPoint offset = window_->frameGeometry().center() -
                          QGuiApplication::primaryScreen()->virtualGeometry().center();
    // Allows up to 2 pixels of rounding between the frame centre and the screen centre.
    EXPECT_LE(offset.manhattanLength(), 2) << offset.x() << ", " << offset.y();
}

// Each row is a run of clicks from the start: F forward, B back, Z choose "Жилое здание".
struct NavigationCase {
    // Case name, used for the test name and when gtest prints the case.
    const char* name;
    const char* clicks;
    // Step expected after all the clicks.
    int step;
    // UTF-8 literal, turned into a QString with fromUtf8 before the comparison.
    const char* forwardCaption;
    bool backEnabled;
    // Number of refusal messages expected during the whole run.
    int refusals;
    // Lets gtest print the case by its name instead of dumping the struct's bytes.
    friend void PrintTo(const NavigationCase& c, std::ostream* os) { *os << c.name; }
};

// Each parameter runs on its own fresh fixture, so the cases never share a window.
class Navigation : public WizardFixture, public ::testing::WithParamInterface<NavigationCase> {};

TEST_P(Navigation, MakesOneTransitionPerClick) {
    // Walks the click string up to its terminating NUL; a character other than F, B or Z is
    // skipped.
    for (const char* c = GetParam().clicks; *c; ++c) {
        switch (*c) {
        case 'F':
            Forward();
            break;
        case 'B':
            Back();
            break;
        case 'Z':
            ChooseType("Zhiloe");
            break;
        }
    }
    EXPECT_EQ(Step(), GetParam().step);
    EXPECT_EQ(Find<QPushButton>("ButtonForward")->text(),
              QString::fromUtf8(GetParam().forwardCaption));
    EXPECT_EQ(Find<QPushButton>("ButtonBack")->isEnabled(), GetParam().backEnabled);
    EXPECT_EQ(refusals_.size(), GetParam().refusals);
    // A click sequence must never report a failure; any that appear are printed one per line.
    EXPECT_TRUE(failures_.isEmpty()) << failures_.join('\n').toStdString();
}

// Passing step 2 needs a type, hence the Z in each run that gets further. For example, "FZFFF"
// reaches step 4, whose caption is "Отчет", and the last F leaves it there. "FZFFBBBF" goes back
// to step 1 and then forward to 2.
INSTANTIATE_TEST_SUITE_P(
    Steps, Navigation,
    ::testing::Values(NavigationCase{"ForwardFromOne", "F", 2, "Далее >>", true, 0},
                      NavigationCase{"ForwardFromTwo", "FZF", 3, "Далее >>", true, 0},
                      NavigationCase{"ForwardFromThree", "FZFF", 4, "Отчет", true, 0},
                      NavigationCase{"ForwardOnFourStays", "FZFFF", 4, "Отчет", true, 0},
                      NavigationCase{"BackFromTwo", "FB", 1, "Далее >>", false, 0},
                      NavigationCase{"BackFromThree", "FZFB", 2, "Далее >>", true, 0},
                      NavigationCase{"BackFromFour", "FZFFB", 3, "Далее >>", true, 0},
                      NavigationCase{"BackToStartAndForward", "FZFFBBBF", 2, "Далее >>", true, 0},
                      NavigationCase{"BackOnOneDoesNothing", "FBB", 1, "Далее >>", false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The refusals: step 2 stays as long as the parameters determine no requirement.
INSTANTIATE_TEST_SUITE_P(
    Refusals, Navigation,
    ::testing::Values(NavigationCase{"NoTypeChosen", "FF", 2, "Далее >>", true, 1},
                      NavigationCase{"EveryPressRefused", "FFF", 2, "Далее >>", true, 2},
                      NavigationCase{"RefusedThenTypeChosen", "FFZF", 3, "Далее >>", true, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Forward on step 2 with no building parameters is refused with exactly one message.
TEST_F(Wizard, RefusalSaysWhatIsMissing) {
    ReachStep(2);
    Forward();
    ASSERT_EQ(refusals_.size(), 1);
    EXPECT_EQ(refusals_.front(), QStringLiteral("Введите параметры здания!"));
}

// Choosing a type on step 1 and moving on leaves the jet results at zero: the requirement is
// computed only when leaving step 2.
TEST_F(Wizard, ForwardFromStepOneComputesNothing) {
    ChooseType("Zhiloe");
    Forward();
    EXPECT_EQ(window_->JetCount(), 0);
    EXPECT_TRUE(refusals_.isEmpty());
}

// With "Zhiloe", 17 entered in NumEtazh and DlCor ticked, leaving step 2 gives 3 jets at 2.5 each.
// The exact double comparison relies on the computation producing that value exactly.
TEST_F(Wizard, ForwardFromStepTwoComputesTheRequirement) {
    ReachStep(2);
    ChooseType("Zhiloe");
    TypeIntoSpin("NumEtazh", "17");
    Tick("DlCor");
    Forward();
    EXPECT_EQ(Step(), 3);
    EXPECT_EQ(window_->JetCount(), 3);
    EXPECT_EQ(window_->JetFlow(), 2.5);
}

// The filter returns false, so it only records Show and Hide events and the panels still receive
// them.
TEST_F(Wizard, NewPanelIsShownBeforeTheOldIsHidden) {
    QStringList events;
    struct Recorder : QObject {
        QStringList* events;
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::Show || event->type() == QEvent::Hide)
                *events << watched->objectName() +
                               (event->type() == QEvent::Show ? " shown" : " hidden");
            return false;
        }
    } recorder;
    recorder.events = &events;
    for (const char* panel : {"Panel1", "Panel2", "Panel3", "Panel4"})
        Find(panel)->installEventFilter(&recorder);
    ChooseType("Zhiloe");
    Forward();
    Forward();
    Back();
    // For each of the three moves the new panel appears before the old one is hidden, Back
    // included.
    const QStringList expected{"Panel2 shown",  "Panel1 hidden", "Panel3 shown",
                               "Panel2 hidden", "Panel2 shown",  "Panel3 hidden"};
    EXPECT_EQ(events, expected);
}

// Going back to step 1 and forward again keeps step 1 and step 2 input, the visibility of the
// PanelStal panel, and the computed result.
TEST_F(Wizard, GoingBackKeepsEverything) {
    TypeText(Find<QLineEdit>("MestoProverki"), QStringLiteral("ул. Ленина, 5"));
    ReachStep(2);
    ChooseType("Proisv");
    TypeIntoList("stepogn", QStringLiteral("IIIа"));
    TypeIntoSpin("V", "6000");
    Forward();
    ASSERT_EQ(Step(), 3);
    Back();
    Back();
    Forward();
    EXPECT_EQ(Find<QLineEdit>("MestoProverki")->text(), QStringLiteral("ул. Ленина, 5"));
    EXPECT_TRUE(Find<QRadioButton>("Proisv")->isChecked());
    // "IIIа" is expected at index 3 of the stepogn list.
    EXPECT_EQ(Find<QComboBox>("stepogn")->currentIndex(), 3);
    EXPECT_EQ(SpinText("V"), QStringLiteral("6000"));
    EXPECT_TRUE(Find("PanelStal")->isVisible());
    EXPECT_EQ(window_->JetCount(), 2);
    EXPECT_EQ(window_->JetFlow(), 5.0);
}

// Enter presses the focused button and nothing else; Escape presses none.
TEST_F(Wizard, EnterPressesOnlyTheFocusedButton) {
    // Key clicks act on the focused widget only while the window is active.
    QApplication::setActiveWindow(window_.get());
    auto* address = Find<QLineEdit>("MestoProverki");
    address->setFocus();
    // Return and Escape in a line edit must not press Forward, so the step stays 1.
    QTest::keyClick(address, Qt::Key_Return);
    QTest::keyClick(address, Qt::Key_Escape);
    EXPECT_EQ(Step(), 1);
    auto* forward = Find<QPushButton>("ButtonForward");
    forward->setFocus();
    QTest::keyClick(forward, Qt::Key_Return);
    EXPECT_EQ(Step(), 2);
    // Escape on the focused Forward button leaves the step unchanged.
    QTest::keyClick(forward, Qt::Key_Escape);
    EXPECT_EQ(Step(), 2);
}

// "<< Назад" goes out of use on step 1 while it has the focus: the focus moves to "Далее >>",
// so that the next Enter goes forward again instead of pressing "Выход" and ending the program
// with everything typed.
TEST_F(Wizard, BackToStepOneLeavesTheFocusOnForward) {
    QApplication::setActiveWindow(window_.get());
    // Waits until the window is really active, so the focus checks below see real focus changes.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    auto* forward = Find<QPushButton>("ButtonForward");
    auto* back = Find<QPushButton>("ButtonBack");
    TypeText(Find<QLineEdit>("MestoProverki"), QStringLiteral("ул. Ленина, 5"));

    // By mouse: Далее, Назад, then Enter.
    Forward();
    ASSERT_EQ(Step(), 2);
    Back();
    ASSERT_EQ(Step(), 1);
    // After a mouse Back to step 1, the focus must be on Forward so that Return goes forward.
    EXPECT_EQ(QApplication::focusWidget(), forward);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(Step(), 2);
    EXPECT_TRUE(window_->isVisible()) << "Enter ended the program";

    // By keys: Назад focused and pressed with Enter, then Enter again.
    back->setFocus(Qt::TabFocusReason);
    QTest::keyClick(back, Qt::Key_Return);
    ASSERT_EQ(Step(), 1);
    EXPECT_EQ(QApplication::focusWidget(), forward);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(Step(), 2);
    EXPECT_TRUE(window_->isVisible()) << "Enter ended the program";
    // The text typed before the round trips survives both of them.
    EXPECT_EQ(Find<QLineEdit>("MestoProverki")->text(), QStringLiteral("ул. Ленина, 5"));
}

TEST_F(Wizard, TabGoesThroughStepOneThenTheButtons) {
    QApplication::setActiveWindow(window_.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    Find("Data")->setFocus();
    QStringList order;
    // Nine Tab presses cover the six step-1 fields and the three enabled buttons, starting from
    // Data.
    for (int i = 0; i < 9; ++i) {
        order << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    // The back button is disabled on step 1 and the other panels hidden.
    const QStringList expected{"Data",   "Mesto",         "MestoProverki", "ObjName", "NameOrg",
                               "Oborud", "ButtonForward", "Button3",       "Button1"};
    EXPECT_EQ(order, expected);
}

TEST_F(Wizard, ExitClosesTheWindowOnAnyStep) {
    ReachStep(3);
    // Button3 is the exit button; it closes the window even from step 3.
    Click("Button3");
    EXPECT_FALSE(window_->isVisible());
}

TEST_F(Wizard, LinkOpensTheMakersSite) {
    // The click on Label2 is checked through openedUrls_ instead of an opened page.
    QTest::mouseClick(Find("Label2"), Qt::LeftButton);
    ASSERT_EQ(openedUrls_.size(), 1);
    EXPECT_EQ(openedUrls_.front(), QUrl(QString::fromUtf8(wizard::MakerAddress.data())));
}

TEST_F(Wizard, GeneralDataIsReadAsTyped) {
    TypeText(Find<QLineEdit>("Mesto"), QStringLiteral("г. Тверь"));
    TypeText(Find<QLineEdit>("MestoProverki"), QStringLiteral("ул. Советская, 1"));
    TypeText(Find<QLineEdit>("ObjName"), QStringLiteral("Школа №3"));
    TypeText(Find<QLineEdit>("NameOrg"), QStringLiteral("ООО «Пожсервис»"));
    // Typing "ств" is expected to complete to the list item "Ствол-водомер с манометром HPS", and
    // that full text is returned.
    TypeText(Find<QComboBox>("Oborud"), QStringLiteral("ств"));
    // The date is compared field by field against the fixture's Today.
    const common::GeneralData data = window_->Panel1()->GeneralData();
    EXPECT_EQ(data.date.day, Today.day());
    EXPECT_EQ(data.date.month, Today.month());
    EXPECT_EQ(data.date.year, Today.year());
    EXPECT_EQ(data.locality, "г. Тверь");
    EXPECT_EQ(data.address, "ул. Советская, 1");
    EXPECT_EQ(data.objectName, "Школа №3");
    EXPECT_EQ(data.organisation, "ООО «Пожсервис»");
    EXPECT_EQ(data.equipment, "Ствол-водомер с манометром HPS");
    EXPECT_EQ(window_->Panel1()->Address(), QStringLiteral("ул. Советская, 1"));
}

// Text not in the list leaves the index at -1, yet GeneralData returns it unchanged.
TEST_F(Wizard, EquipmentTakesFreeText) {
    TypeText(Find<QComboBox>("Oborud"), QStringLiteral("Манометр МП-100"));
    EXPECT_EQ(window_->Panel1()->GeneralData().equipment, "Манометр МП-100");
    EXPECT_EQ(Find<QComboBox>("Oborud")->currentIndex(), -1);
}

// The About window: modal, "Закрыть" focused, Escape ignored, the same window every time.
class About : public WizardFixture {
protected:
    void SetUp() override {
        WizardFixture::SetUp();
        // window_ is made the parent, and SetAboutWindow registers the window so that Button1
        // shows this instance.
        about_ = std::make_unique<Tf_about>(window_.get());
        window_->SetAboutWindow(about_.get());
    }
    void TearDown() override {
        // about_ is released before the base teardown runs, while window_, its parent, is still in
        // place.
        about_.reset();
        WizardFixture::TearDown();
    }
    // Runs `whileOpen` inside the modal showing; returns whether the window was then modal.
    void OpenAbout(std::function<void(Tf_about*)> whileOpen) {
        // Click blocks inside the modal run, so this zero-delay timer fires while the window is
        // open. It checks that about_ is the active modal widget, runs whileOpen, and then closes
        // the window.
        QTimer::singleShot(0, [this, whileOpen] {
            Tf_about* shown = qobject_cast<Tf_about*>(QApplication::activeModalWidget());
            EXPECT_EQ(shown, about_.get());
            if (shown)
                whileOpen(shown);
            // Without this reject the modal run would never end, and Click would never return.
            if (about_->isVisible())
                about_->reject();
        });
        Click("Button1");
    }
    std::unique_ptr<Tf_about> about_;
};

// After the run the window is hidden and the wizard has not left step 1.
TEST_F(About, ShowsModallyWithCloseFocused) {
    bool checked = false;
    OpenAbout([&](Tf_about* about) {
        EXPECT_EQ(about->windowTitle(), QStringLiteral("О программе"));
        EXPECT_EQ(about->size(), QSize(312, 206));
        EXPECT_EQ(about->focusWidget(), about->findChild<QPushButton*>("Button1"));
        EXPECT_EQ(about->findChild<QLabel*>("Label1")->text(), QStringLiteral("Напорис"));
        EXPECT_EQ(about->findChild<QLabel*>("Label2")->text(), QStringLiteral("Версия 0.9"));
        // Centred over the main window at its first showing.
        const QPoint offset = about->frameGeometry().center() - window_->frameGeometry().center();
        EXPECT_LE(offset.manhattanLength(), 2) << offset.x() << ", " << offset.y();
        checked = true;
    });
    EXPECT_TRUE(checked);
    EXPECT_FALSE(about_->isVisible());
    EXPECT_EQ(Step(), 1);
}

TEST_F(About, EscapeDoesNothingEnterCloses) {
    bool stayedOpen = false;
    bool closed = false;
    OpenAbout([&](Tf_about* about) {
        // Escape must leave the window open; Return on the focused Close button must close it.
        QTest::keyClick(about, Qt::Key_Escape);
        stayedOpen = about->isVisible();
        QTest::keyClick(about->focusWidget(), Qt::Key_Return);
        closed = !about->isVisible();
    });
    EXPECT_TRUE(stayedOpen);
    EXPECT_TRUE(closed);
}

TEST_F(About, CloseButtonCloses) {
    bool closed = false;
    OpenAbout([&](Tf_about* about) {
        QTest::mouseClick(about->findChild<QPushButton*>("Button1"), Qt::LeftButton);
        closed = !about->isVisible();
    });
    EXPECT_TRUE(closed);
}

// The window is moved by (20, 10) on its first showing. The second showing appears at the moved
// position, so the same instance is reused and not centred again.
TEST_F(About, OpensTheSameWindowWhereItWasClosed) {
    QPoint first;
    OpenAbout([&](Tf_about* about) {
        about->move(about->pos() + QPoint(20, 10));
        first = about->pos();
    });
    QPoint second;
    OpenAbout([&](Tf_about* about) { second = about->pos(); });
    EXPECT_EQ(second, first);
}

TEST_F(About, AddressOpensTheMakersSite) {
    OpenAbout([&](Tf_about* about) {
        // Label7 in the About window must open the same maker address as Label2 on the main
        // window.
        QTest::mouseClick(about->findChild<QLabel*>("Label7"), Qt::LeftButton);
    });
    ASSERT_EQ(openedUrls_.size(), 1);
    EXPECT_EQ(openedUrls_.front(), QUrl(QString::fromUtf8(wizard::MakerAddress.data())));
}

} // namespace

namespace {

// An event handler that fails, as a transition can.
struct Failing : QObject {
    // Throws only for QEvent::User events and passes every other event to QObject.
    bool event(QEvent* event) override {
        if (event->type() == QEvent::User)
            throw std::runtime_error("Ошибка записи");
        return QObject::event(event);
    }
};

// sendEvent delivers the event at once. The exception must come back as one failure message, with
// a period added to "Ошибка записи", and the wizard must still move forward afterwards.
TEST_F(Wizard, FailureEscapingAHandlerIsShownAndTheProgramGoesOn) {
    Failing failing;
    QEvent event(QEvent::User);
    QCoreApplication::sendEvent(&failing, &event);
    ASSERT_EQ(failures_.size(), 1);
    EXPECT_EQ(failures_.front(), QStringLiteral("Ошибка записи."));
    Forward();
    EXPECT_EQ(Step(), 2);
}

TEST_F(Wizard, FailureOfAGuardedHandlerGoesNoFurther) {
    // The operation fails only when it runs, as a write to a full disk does, so the rest of
    // the handler is there to be skipped.
    const std::function<void()> write = [] { throw std::runtime_error("disk full"); };
    bool after = false;
    // RunGuarded stops at the throw, so after stays false, and the message is recorded with a
    // period added.
    common::RunGuarded([&] {
        write();
        after = true;
    });
    EXPECT_FALSE(after);
    EXPECT_EQ(failures_, QStringList{"disk full."});
}

// Failures without a message of their own still say what happened.
TEST_F(Wizard, FailureWithoutAMessageIsNamed) {
    // A std::bad_alloc is reported as "Недостаточно памяти.", and a thrown int, which is not a
    // std::exception, as "Непредвиденная ошибка.", in the order they were thrown.
    common::RunGuarded([] { throw std::bad_alloc(); });
    common::RunGuarded([] { throw 42; });
    EXPECT_EQ(failures_, (QStringList{"Недостаточно памяти.", "Непредвиденная ошибка."}));
}

} // namespace
