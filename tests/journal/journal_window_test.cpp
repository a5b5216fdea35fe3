// The journal window driven as the inspector drives it, keys and clicks, against a real journal
// in a scratch folder: the lists, search, filter and order; what opens, repeats, deletes,
// imports, exports and merges; the keyboard; a protocol file that is gone.
#include "common/clock.h"
#include "common/messages.h"
#include "common/qt_text.h"
#include "inspection/inspection_file.h"
#include "journal/history_chart.h"
#include "journal/journal_window.h"
#include "journal/object_list_model.h"
#include "journal_fixture.h"
#include "protocol/protocol_warning.h"
#include "results/results_grid.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include <ostream>

// Makes googletest print a QString as quoted UTF-8 text in failure messages instead of raw bytes.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace journal {
namespace {

using namespace testing_support;
using testing::ElementsAre;
using testing::HasSubstr;

// Types a text key by key, Cyrillic letters included.
void TypeText(QWidget* widget, const QString& text) {
    // ASCII characters go through keyClick. Any other character is sent with the upper-case letter
    // as its key code, which is how Qt names keys, and with the character itself as the event's
    // text.
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(widget, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, widget, static_cast<Qt::Key>(c.toUpper().unicode()),
                                QString(c), Qt::NoModifier);
    }
}

// Answers the message box or dialog that opens next, once it is there.
void AnswerWhenModal(std::shared_ptr<std::function<void(QWidget*)>> answer, int attempts) {
    // Polls for the modal every 10 ms, up to the given number of attempts, and gives up silently
    // after that. The shared pointer keeps the answer alive across the queued callbacks.
    if (QWidget* modal = QApplication::activeModalWidget()) {
        (*answer)(modal);
        return;
    }
    if (attempts > 0)
        QTimer::singleShot(10, [answer, attempts] { AnswerWhenModal(answer, attempts - 1); });
}

// Must be called before the action that opens the modal, because that action blocks in the modal's
// own event loop. A zero timer runs inside that loop, and 500 attempts of 10 ms allow about five
// seconds.
void AnswerNextModal(std::function<void(QWidget*)> answer) {
    auto shared = std::make_shared<std::function<void(QWidget*)>>(std::move(answer));
    QTimer::singleShot(0, [shared] { AnswerWhenModal(shared, 500); });
}

class JournalWindowTest : public testing::Test {
protected:
    // A fixed today makes the due columns predictable. For example, 01.07.2026 plus six months is
    // 01.01.2027, which is 20 days after 12.12.2026.
    static inline const QDate Today{2026, 12, 12};

    void SetUp() override {
        // Each replaced hook keeps its previous value, so TearDown can put it back.
        previousClock_ = common::SetClock([] { return Today; });
        previousFailure_ = common::SetFailureSink([this](const QString& t) { failures_ << t; });
        previousWarning_ =
            protocol::SetUnopenedProtocolSink([this](const QString& t) { warnings_ << t; });
        // Overdue since 05.09.2026, with an earlier inspection.
        InspectionRecord older = Record("a1", {5, 9, 2025}, "ул. Ленина, 10");
        older.cocks = {{"1", "этаж 1", 2.9, true}, {"2", "этаж 2", 2.8, true}};
        older.tested = 2;
        older.failing = 0;
        // The four records: ул. Ленина, 10 was checked 05.09.2025 and 05.03.2026, so it has been
        // overdue since 05.09.2026; ул. Ленина, 9 was checked 01.07.2026; the school was checked
        // 01.12.2026.
        tenOld_ = RecordNow(journal_, older);
        InspectionRecord ten = Record("a2", {5, 3, 2026}, "ул. Ленина, 10");
        ten.tested = 5;
        ten.failing = 1;
        ten.organisation = "МЧС";
        // The protocol path points to a file that is never created.
        ten.protocolPath = common::Utf8FromPath(MissingProtocol());
        ten_ = RecordNow(journal_, ten);
        // Due in 20 days.
        nine_ = RecordNow(journal_, Record("b", {1, 7, 2026}, "ул. Ленина, 9"));
        // Tested this month; "Ёлкина" typed with "ё".
        InspectionRecord school = Record("c", {1, 12, 2026}, "ул. Ёлкина, 3", "г. Бор");
        school.objectName = "Школа № 2";
        school_ = RecordNow(journal_, school);

        window_ = std::make_unique<JournalWindow>();
        // Records each question and answers with answer_, so a test can say no before a delete.
        window_->SetQuestion([this](const QString& text) {
            questions_ << text;
            return answer_;
        });
        window_->SetNotice([this](QMessageBox::Icon, const QString& text) { notices_ << text; });
        // Returns what the test chose for this kind of file. A choice that was not set gives an
        // empty list, because std::map::operator[] adds one.
        window_->SetFileChooser([this](JournalWindow::FileChoice choice, const QString& proposed) {
            proposals_ << proposed;
            return chosen_[choice];
        });
        // Records each path handed to the desktop and reports back whether opens_ says it opened.
        window_->SetDocumentOpener([this](const QString& path, protocol::OpenVerdict verdict) {
            opened_ << path;
            verdict(opens_);
        });
        window_->SetUrlOpener([](const QUrl&) { return true; });
        QObject::connect(window_.get(), &JournalWindow::OpenInspection,
                         [this](RecordId id) { openSignals_.push_back(id); });
        QObject::connect(window_.get(), &JournalWindow::RepeatInspection,
                         [this](RecordId id) { repeatSignals_.push_back(id); });
        // The callbacks are hooked up before the journal is set, so the first load already reports
        // through them.
        window_->SetJournal(&journal_);
        window_->show();
        window_->activateWindow();
        // Keyboard events only reach the focused widget of an active window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    }

    void TearDown() override {
        // The window goes first, while the fixture's sinks are still in place, and only then are
        // the previous hooks restored.
        window_.reset();
        common::SetClock(std::move(previousClock_));
        common::SetFailureSink(std::move(previousFailure_));
        protocol::SetUnopenedProtocolSink(std::move(previousWarning_));
    }

    // Where the record of ул. Ленина, 10 says its protocol is: a file that is not there.
    std::filesystem::path MissingProtocol() const {
        return folder_ / "протоколы" / common::PathFromUtf8("нет такого.docx");
    }

    template <class W = QWidget> W* Find(const char* name) const {
        // A missing widget is recorded as a failure, but null is still returned, so callers must
        // be able to cope with it.
        W* widget = window_->findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QTableView* Objects() const { return Find<QTableView>("Objects"); }
    QTableView* Inspections() const { return Find<QTableView>("Inspections"); }

    // A column of a list as it shows.
    static QStringList Column(QTableView* view, int column) {
        // The display text of one column of a list, row by row, as the user sees it.
        QStringList texts;
        for (int row = 0; row < view->model()->rowCount(); ++row)
            texts << view->model()->index(row, column).data().toString();
        return texts;
    }
    QStringList Addresses() const { return Column(Objects(), ObjectListModel::ColAddress); }

    void ClickRow(QTableView* view, int row, Qt::KeyboardModifiers modifiers = {}) {
        const QModelIndex index = view->model()->index(row, 0);
        // Scrolling first keeps the row's rectangle inside the viewport, so the click lands on it.
        view->scrollTo(index);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers,
                          view->visualRect(index).center());
    }
    // As the window system sends a double click: press, release, the double click, release.
    void DoubleClickRow(QTableView* view, int row) {
        // Sends the full sequence a window system sends. A bare mouseDClick would lack the press
        // and release that come before it.
        const QPoint at = view->visualRect(view->model()->index(row, 0)).center();
        QTest::mousePress(view->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, at);
    }
    void ClickObject(const QString& address) {
        // The row is found by the displayed address. The ASSERT only returns from this helper, and
        // the calling test goes on.
        const int row = static_cast<int>(Addresses().indexOf(address));
        ASSERT_GE(row, 0) << address.toStdString();
        ClickRow(Objects(), row);
    }
    void ClickHeader(int column) {
        QHeaderView* header = Objects()->horizontalHeader();
        // Clicks the middle of the section, in the header viewport's coordinates.
        QTest::mouseClick(
            header->viewport(), Qt::LeftButton, {},
            QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                   header->height() / 2));
    }
    void Click(const char* button) { QTest::mouseClick(Find<QPushButton>(button), Qt::LeftButton); }
    void Search(const QString& text) {
        QLineEdit* search = Find<QLineEdit>("SearchEdit");
        search->setFocus();
        // The search is cleared and then typed one key at a time, so the window filters as it
        // would while the user types.
        search->clear();
        TypeText(search, text);
    }

    ScratchFolder folder_;
    // Declared after folder_, so the folder exists when the journal file is opened in it.
    Journal journal_ = Journal::Open(folder_ / "журнал.sqlite");
    RecordId tenOld_{}, ten_{}, nine_{}, school_{};
    std::unique_ptr<JournalWindow> window_;
    QStringList failures_, warnings_, questions_, notices_, proposals_, opened_;
    bool answer_ = true;
    bool opens_ = true;
    // The files each kind of chooser returns, set by each test before it clicks.
    std::map<JournalWindow::FileChoice, QStringList> chosen_;
    std::vector<RecordId> openSignals_, repeatSignals_;

private:
    common::Clock previousClock_;
    common::MessageSink previousFailure_, previousWarning_;
};

TEST_F(JournalWindowTest, ListsEachBuildingWithItsLastInspectionAndWhenTheNextIsDue) {
    // By locality, then address in the order of house numbers.
    EXPECT_THAT(Column(Objects(), ObjectListModel::ColLocality),
                ElementsAre("г. Бор", "г. Нижний Новгород", "г. Нижний Новгород"));
    // Addresses follow house numbers, so 9 comes before 10, where plain text order would put "10"
    // first.
    EXPECT_THAT(Addresses(), ElementsAre("ул. Ёлкина, 3", "ул. Ленина, 9", "ул. Ленина, 10"));
    EXPECT_THAT(Column(Objects(), ObjectListModel::ColObject),
                ElementsAre("Школа № 2", "Жилой дом", "Жилой дом"));
    EXPECT_THAT(Column(Objects(), ObjectListModel::ColLastDate),
                ElementsAre("01.12.2026", "01.07.2026", "05.03.2026"));
    // Shown as tested / failing.
    EXPECT_THAT(Column(Objects(), ObjectListModel::ColVerdict),
                ElementsAre("2 / 2", "2 / 2", "5 / 1"));
    EXPECT_THAT(Column(Objects(), ObjectListModel::ColNextDue),
                ElementsAre("01.06.2027", "01.01.2027", "05.09.2026"));
    // Overdue and soon due said in words, and tinted; the others neither.
    EXPECT_THAT(Column(Objects(), ObjectListModel::ColState),
                ElementsAre("", "через 20 дн.", "просрочена"));
    QAbstractItemModel* model = Objects()->model();
    EXPECT_FALSE(model->index(0, ObjectListModel::ColState).data(Qt::BackgroundRole).isValid());
    const QVariant due = model->index(1, ObjectListModel::ColState).data(Qt::BackgroundRole);
    const QVariant overdue = model->index(2, ObjectListModel::ColState).data(Qt::BackgroundRole);
    EXPECT_TRUE(due.isValid());
    EXPECT_TRUE(overdue.isValid());
    EXPECT_NE(due, overdue);
    EXPECT_EQ(Find<QLabel>("CountLabel")->text(), "Объектов: 3");
}

TEST_F(JournalWindowTest, TheChosenBuildingShowsItsInspectionsNewestFirstAndItsChart) {
    ClickObject("ул. Ленина, 10");
    // Both inspections of ул. Ленина, 10, newest first: date, number, tested, failing,
    // organisation.
    EXPECT_THAT(Column(Inspections(), 0), ElementsAre("05.03.2026", "05.09.2025"));
    EXPECT_THAT(Column(Inspections(), 1), ElementsAre("1/2026", "1/2025"));
    EXPECT_THAT(Column(Inspections(), 2), ElementsAre("5", "2"));
    EXPECT_THAT(Column(Inspections(), 3), ElementsAre("1", "0"));
    EXPECT_THAT(Column(Inspections(), 4), ElementsAre("МЧС", "ООО «Пламя»"));
    const CockHistory& history = Find<HistoryChart>("Chart")->History();
    ASSERT_EQ(history.required.size(), 2u);
    // The series are fire cocks 1 and 2 from both inspections, plus the third one of the newer
    // record.
    ASSERT_EQ(history.cocks.size(), 3u);
    EXPECT_EQ(history.cocks[0].points.size(), 2u); // fire cock 1 in both
    EXPECT_EQ(window_->CurrentRecord(), ten_);     // the newest until another is chosen
}

struct SearchCase {
    const char* name;
    QString typed;
    std::vector<QString> addresses;
    friend void PrintTo(const SearchCase& c, std::ostream* os) { *os << c.name; }
};

class Searching : public JournalWindowTest, public testing::WithParamInterface<SearchCase> {};

TEST_P(Searching, ListsWhatTheSearchFindsAsItIsTyped) {
    Search(GetParam().typed);
    // The empty vector of the last two cases expects no rows.
    EXPECT_THAT(Addresses(), testing::ElementsAreArray(GetParam().addresses));
    // The view follows the shorter list: no row of the longer one is left over.
    EXPECT_EQ(Objects()->verticalHeader()->count(), static_cast<int>(GetParam().addresses.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Searching,
    testing::Values(SearchCase{"Address", "ленина", {"ул. Ленина, 9", "ул. Ленина, 10"}},
                    SearchCase{"CaseAndBlanksDoNotCount", "УЛ.  ЛЕНИНА, 1", {"ул. Ленина, 10"}},
                    SearchCase{"EForYo", "елкина", {"ул. Ёлкина, 3"}},
                    SearchCase{"Locality", "бор", {"ул. Ёлкина, 3"}},
                    SearchCase{"ObjectName", "школа", {"ул. Ёлкина, 3"}},
                    SearchCase{"NotAcrossTwoFields", "бор ул", {}},
                    SearchCase{"Nothing", "Кстово", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(JournalWindowTest, SearchKeepsTheChosenBuildingOrChoosesTheFirstFound) {
    ClickObject("ул. Ленина, 10");
    Search(QStringLiteral("ленина"));
    // The chosen building is still in the list, so the choice and its newest record stay.
    EXPECT_EQ(window_->CurrentRecord(), ten_);
    // Shows listed buildings "of" all buildings when a search narrows the list.
    EXPECT_EQ(Find<QLabel>("CountLabel")->text(), "Объектов: 2 из 3");
    Search(QStringLiteral("школа"));
    // The chosen building is no longer listed, so the first one found becomes the choice.
    EXPECT_EQ(window_->CurrentRecord(), school_);
    Search(QStringLiteral("нет такого"));
    // With nothing found there is no current record, no inspections, and the actions that need a
    // building are disabled.
    EXPECT_EQ(window_->CurrentRecord(), std::nullopt);
    EXPECT_EQ(Inspections()->model()->rowCount(), 0);
    EXPECT_FALSE(Find<QPushButton>("OpenButton")->isEnabled());
    EXPECT_FALSE(Find<QPushButton>("ExportButton")->isEnabled());
}

TEST_F(JournalWindowTest, TheFilterKeepsTheOverdueAndThoseDueWithinThirtyDays) {
    QTest::mouseClick(Find<QCheckBox>("DueOnly"), Qt::LeftButton);
    // Ленина 9 is due in 20 days and Ленина 10 is overdue; the school is due in June and is left
    // out.
    EXPECT_THAT(Addresses(), ElementsAre("ул. Ленина, 9", "ул. Ленина, 10"));
    Search(QStringLiteral("10"));
    EXPECT_THAT(Addresses(), ElementsAre("ул. Ленина, 10"));
    QTest::mouseClick(Find<QCheckBox>("DueOnly"), Qt::LeftButton);
    // Unticking the filter keeps the search, so only number 10 is still listed.
    EXPECT_THAT(Addresses(), ElementsAre("ул. Ленина, 10"));
}

TEST_F(JournalWindowTest, ClickingAHeaderSortsByItsColumnAndAgainTheOtherWay) {
    ClickObject("ул. Ленина, 9");
    ClickHeader(ObjectListModel::ColLastDate);
    // The first click sorts ascending and the second reverses it.
    EXPECT_THAT(Column(Objects(), ObjectListModel::ColLastDate),
                ElementsAre("05.03.2026", "01.07.2026", "01.12.2026"));
    ClickHeader(ObjectListModel::ColLastDate);
    EXPECT_THAT(Column(Objects(), ObjectListModel::ColLastDate),
                ElementsAre("01.12.2026", "01.07.2026", "05.03.2026"));
    // Sorted by failing before tested, so "5 / 1" comes first with one failing.
    ClickHeader(ObjectListModel::ColVerdict); // failing fire cocks, then tested
    EXPECT_THAT(Column(Objects(), ObjectListModel::ColVerdict),
                ElementsAre("5 / 1", "2 / 2", "2 / 2"));
    ClickHeader(ObjectListModel::ColState);
    // Overdue, then due, then nothing to say.
    EXPECT_THAT(Column(Objects(), ObjectListModel::ColState),
                ElementsAre("просрочена", "через 20 дн.", ""));
    ClickHeader(ObjectListModel::ColAddress);
    // Sorting by address brings back the locality-then-address order.
    EXPECT_THAT(Addresses(), ElementsAre("ул. Ёлкина, 3", "ул. Ленина, 9", "ул. Ленина, 10"));
    // The chosen building stays chosen wherever it went.
    EXPECT_EQ(window_->CurrentRecord(), nine_);
    EXPECT_TRUE(Objects()->selectionModel()->isRowSelected(1, {}));
}

// Each way of opening and repeating names the chosen inspection.
TEST_F(JournalWindowTest, OpenAndRepeatNameTheChosenInspection) {
    ClickObject("ул. Ленина, 10");
    // The second row is the older inspection; both buttons act on it.
    ClickRow(Inspections(), 1);
    Click("OpenButton");
    Click("RepeatButton");
    EXPECT_THAT(openSignals_, ElementsAre(tenOld_));
    EXPECT_THAT(repeatSignals_, ElementsAre(tenOld_));

    Inspections()->setFocus();
    // Return in the inspections list opens the one chosen.
    QTest::keyClick(Inspections(), Qt::Key_Return);
    // The double click on the newest yields exactly one open, not one more for the presses before
    // it.
    DoubleClickRow(Inspections(), 0);
    EXPECT_THAT(openSignals_, ElementsAre(tenOld_, tenOld_, ten_));

    // Enter in the list of buildings, and in the search, opens the building's newest.
    ClickObject("ул. Ленина, 9");
    // Enter on the keypad counts like Return here.
    QTest::keyClick(Objects(), Qt::Key_Enter, Qt::KeypadModifier);
    Search(QStringLiteral("школа"));
    QTest::keyClick(Find<QLineEdit>("SearchEdit"), Qt::Key_Return);
    EXPECT_THAT(openSignals_, ElementsAre(tenOld_, tenOld_, ten_, nine_, school_));
    EXPECT_THAT(repeatSignals_, ElementsAre(tenOld_));
}

TEST_F(JournalWindowTest, DeleteAsksFirstAndDeletesOnlyOnYes) {
    ClickObject("ул. Ленина, 10");
    ClickRow(Inspections(), 1);
    answer_ = false;
    // Said no: nothing is deleted.
    QTest::keyClick(Inspections(), Qt::Key_Delete);
    ASSERT_EQ(questions_.size(), 1);
    EXPECT_THAT(
        questions_[0].toStdString(),
        HasSubstr("«г. Нижний Новгород, ул. Ленина, 10» от 05.09.2025 (протокол № 1/2025)"));
    EXPECT_EQ(Inspections()->model()->rowCount(), 2);

    answer_ = true;
    Click("DeleteButton");
    EXPECT_THAT(Column(Inspections(), 0), ElementsAre("05.03.2026"));
    EXPECT_FALSE(journal_.Inspection(tenOld_));
    // The last inspection of a building takes the building with it.
    Objects()->setFocus();
    // Delete in the list of buildings asks about that building's one remaining inspection, and
    // deleting it takes the building away as well.
    QTest::keyClick(Objects(), Qt::Key_Delete);
    EXPECT_THAT(Addresses(), ElementsAre("ул. Ёлкина, 3", "ул. Ленина, 9"));
    // One question for each Delete: the refused one, the button and the key.
    EXPECT_EQ(questions_.size(), 3);
    EXPECT_EQ(failures_, QStringList{});
}

TEST_F(JournalWindowTest, DeleteInTheSearchDeletesALetterNotAnInspection) {
    Search(QStringLiteral("ленина"));
    QLineEdit* search = Find<QLineEdit>("SearchEdit");
    search->setCursorPosition(0);
    // The cursor is at the start, so Delete removes the first letter.
    QTest::keyClick(search, Qt::Key_Delete);
    EXPECT_EQ(search->text(), "енина");
    EXPECT_EQ(questions_, QStringList{});
}

// The question as the program shows it: a real message box, "Да" on Enter.
TEST_F(JournalWindowTest, TheRealQuestionDeletesOnEnter) {
    // An empty function makes the window ask with a real message box.
    window_->SetQuestion({});
    ClickObject("ул. Ёлкина, 3");
    QString asked;
    AnswerNextModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        asked = box->text();
        // Return answers the box's default button, which must be the one that deletes.
        QTest::keyClick(box, Qt::Key_Return);
    });
    QTest::keyClick(Objects(), Qt::Key_Delete);
    EXPECT_THAT(asked.toStdString(), HasSubstr("ул. Ёлкина, 3"));
    EXPECT_THAT(Addresses(), ElementsAre("ул. Ленина, 9", "ул. Ленина, 10"));
}

// A complete inspection in another locality, with only one fire cock filled in, which counts as
// one tested in the journal.
inspection::Inspection InspectionAt(const std::string& address, common::Date date) {
    inspection::Inspection x = inspection::NewInspection(date);
    x.general.locality = "г. Кстово";
    x.general.address = address;
    x.general.objectName = "Детский сад";
    x.general.organisation = "ООО «Надзор»";
    x.requirement = {1, 2.5};
    results::PrepareResultsGrid(x.grid, 2, {});
    x.grid.SetCell(results::ColFlow, 1, "2,7");
    x.grid.SetCell(results::ColCompliance, 1, "Да");
    return x;
}

TEST_F(JournalWindowTest, ImportRecordsTheGoodFilesAndNamesTheBadOneWithItsReason) {
    const std::filesystem::path first = folder_ / "сад 1.naporis";
    const std::filesystem::path second = folder_ / "сад 2.naporis";
    const std::filesystem::path broken = folder_ / "обрезанный.naporis";
    inspection::SaveInspectionFile(first, InspectionAt("ул. Мира, 1", {3, 4, 2026}));
    inspection::SaveInspectionFile(second, InspectionAt("ул. Мира, 2", {4, 4, 2026}));
    const std::string text = inspection::WriteInspection(InspectionAt("ул. Мира, 3", {5, 4, 2026}));
    // The first half of a valid file, so reading stops partway through.
    WriteBytes(broken, text.substr(0, text.size() / 2));
    // The broken file sits between the good ones, so importing must go on past it.
    chosen_[JournalWindow::FileChoice::Import] = {common::QStringFromPath(first),
                                                  common::QStringFromPath(broken),
                                                  common::QStringFromPath(second)};
    Click("ImportButton");

    // The two imported buildings fall under "г. Кстово", between "г. Бор" and "г. Нижний
    // Новгород".
    EXPECT_THAT(Addresses(), ElementsAre("ул. Ёлкина, 3", "ул. Мира, 1", "ул. Мира, 2",
                                         "ул. Ленина, 9", "ул. Ленина, 10"));
    ASSERT_EQ(notices_.size(), 1);
    EXPECT_THAT(notices_[0].toStdString(), HasSubstr("Записано в журнал проверок: 2 из 3"));
    EXPECT_THAT(notices_[0].toStdString(), HasSubstr("«обрезанный.naporis»: файл обрезан"));
    // The notice names only the file that failed, not the ones that went in.
    EXPECT_THAT(notices_[0].toStdString(), testing::Not(HasSubstr("сад 1")));
    // The last recorded is the one shown, as it was in its file.
    ASSERT_TRUE(window_->CurrentRecord());
    const std::optional<StoredInspection> stored = journal_.Inspection(*window_->CurrentRecord());
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->record.address, "ул. Мира, 2");
    EXPECT_EQ(stored->record.tested, 1);
    // What is stored is the text of the loaded inspection written out again.
    EXPECT_EQ(stored->record.inspectionText,
              inspection::WriteInspection(*inspection::LoadInspectionFile(second).inspection));

    // The same files again replace their records rather than add to them.
    chosen_[JournalWindow::FileChoice::Import] = {common::QStringFromPath(first)};
    Click("ImportButton");
    ClickObject("ул. Мира, 1");
    EXPECT_EQ(Inspections()->model()->rowCount(), 1);
}

// Picks an item of the export button's menu with the keyboard, once the menu is open; returns
// what the menu offered.
QStringList ChooseFromMenuOf(QPushButton* button, int item) {
    QStringList offered;
    // Runs inside the menu's event loop, which the click below starts. Down is pressed item + 1
    // times because the first press only highlights the first item. The ASSERT returns only from
    // the lambda.
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (QAction* action : menu->actions())
            offered << action->text();
        for (int i = 0; i <= item; ++i)
            QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    QTest::mouseClick(button, Qt::LeftButton);
    // The click returns only after the menu closes, so offered has been filled by then.
    return offered;
}

TEST_F(JournalWindowTest, ExportWritesTheListedBuildingsAndTheirInspections) {
    // With the due filter on, only the listed buildings and their inspections are exported.
    QTest::mouseClick(Find<QCheckBox>("DueOnly"), Qt::LeftButton);
    const std::filesystem::path objects = folder_ / "объекты.csv";
    const std::filesystem::path inspections = folder_ / "проверки.csv";
    chosen_[JournalWindow::FileChoice::ObjectsCsv] = {common::QStringFromPath(objects)};
    chosen_[JournalWindow::FileChoice::InspectionsCsv] = {common::QStringFromPath(inspections)};
    EXPECT_THAT(ChooseFromMenuOf(Find<QPushButton>("ExportButton"), 0),
                ElementsAre("Список объектов…", "Проверки объектов списка…"));
    ChooseFromMenuOf(Find<QPushButton>("ExportButton"), 1);
    ASSERT_EQ(proposals_.size(), 2);
    // The proposed name carries today's date in the day.month.year form.
    EXPECT_THAT(proposals_[0].toStdString(), HasSubstr("Объекты журнала 12.12.2026.csv"));

    // A UTF-8 byte order mark, semicolons, CRLF line ends and "да"/"нет" for overdue.
    EXPECT_EQ(ReadBytes(objects),
              "\xEF\xBB\xBF"
              "Населённый пункт;Адрес;Объект;Последняя проверка;Проверено ПК;Не соответствуют;"
              "Следующая проверка;Просрочена\r\n"
              "г. Нижний Новгород;ул. Ленина, 9;Жилой дом;01.07.2026;2;2;01.01.2027;нет\r\n"
              "г. Нижний Новгород;ул. Ленина, 10;Жилой дом;05.03.2026;5;1;05.09.2026;да\r\n");
    const std::string lines = ReadBytes(inspections);
    // Cuts after the second CRLF to compare the header and the first row only.
    EXPECT_EQ(lines.substr(0, lines.find("\r\n", lines.find("\r\n") + 2) + 2),
              "\xEF\xBB\xBF"
              "Населённый пункт;Адрес;Объект;Дата проверки;Номер протокола;Проверено ПК;"
              "Не соответствуют;Организация;Протокол\r\n"
              "г. Нижний Новгород;ул. Ленина, 9;Жилой дом;01.07.2026;2/2026;2;2;ООО «Пламя»;"
              "/протоколы/b.docx\r\n");
    // One inspection of Ленина 9 and two of Ленина 10.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 4); // the header and three
    EXPECT_EQ(failures_, QStringList{});
}

TEST_F(JournalWindowTest, AnExportThatCannotBeWrittenSaysWhereAndWhy) {
    const std::filesystem::path nowhere =
        folder_ / "нет папки" / common::PathFromUtf8("объекты.csv");
    chosen_[JournalWindow::FileChoice::ObjectsCsv] = {common::QStringFromPath(nowhere)};
    ChooseFromMenuOf(Find<QPushButton>("ExportButton"), 0);
    ASSERT_EQ(failures_.size(), 1);
    EXPECT_THAT(failures_[0].toStdString(),
                HasSubstr("Не удалось сохранить список объектов в файл «" +
                          common::Utf8FromPath(nowhere) + "»"));
}

TEST_F(JournalWindowTest, TheNumberingSwitchIsKeptInTheJournal) {
    auto* numbering = Find<QCheckBox>("Numbering");
    EXPECT_FALSE(numbering->isChecked());
    // Clicks near the left edge, where the check box's square is.
    QTest::mouseClick(numbering, Qt::LeftButton, {}, QPoint(6, numbering->height() / 2));
    EXPECT_TRUE(journal_.Numbering());

    // The window holds a pointer to journal_, so it lets go of it before journal_ is reassigned.
    window_->SetJournal(nullptr, QStringLiteral("закрыт"));
    journal_ = Journal::Open(folder_ / "журнал.sqlite");
    JournalWindow another;
    another.SetJournal(&journal_);
    // A new window reads the switch back from the reopened file.
    EXPECT_TRUE(another.findChild<QCheckBox*>(QStringLiteral("Numbering"))->isChecked());
}

TEST_F(JournalWindowTest, MergeKeepsTheAddressTheUserPicksWithEveryInspection) {
    ClickObject("ул. Ленина, 9");
    // One building chosen is not enough to merge.
    EXPECT_FALSE(Find<QPushButton>("MergeButton")->isEnabled());
    // Ctrl-click adds ул. Ленина, 10 to the choice.
    ClickRow(Objects(), 2, Qt::ControlModifier); // ул. Ленина, 10
    ASSERT_TRUE(Find<QPushButton>("MergeButton")->isEnabled());
    QString offered;
    AnswerNextModal([&](QWidget* dialog) {
        // The building inspected last is offered first; the user keeps the other.
        // Whole in the tooltip; the button's text is cut where the font makes it too long.
        offered = dialog->findChild<QRadioButton*>(QStringLiteral("KeepFirst"))->toolTip() +
                  QLatin1Char('|') +
                  dialog->findChild<QRadioButton*>(QStringLiteral("KeepSecond"))->toolTip();
        auto* second = dialog->findChild<QRadioButton*>(QStringLiteral("KeepSecond"));
        // Clicks near the left edge, on the radio button's circle.
        QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(6, second->height() / 2));
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("MergeButton")),
                          Qt::LeftButton);
    });
    Click("MergeButton");
    EXPECT_EQ(offered, "г. Нижний Новгород, ул. Ленина, 9 — Жилой дом, проверка 01.07.2026|"
                       "г. Нижний Новгород, ул. Ленина, 10 — Жилой дом, проверка 05.03.2026");
    EXPECT_THAT(Addresses(), ElementsAre("ул. Ёлкина, 3", "ул. Ленина, 10"));
    // The kept building holds the inspections of both buildings, newest first.
    EXPECT_THAT(Column(Inspections(), 0), ElementsAre("01.07.2026", "05.03.2026", "05.09.2025"));
    EXPECT_EQ(failures_, QStringList{});
}

TEST_F(JournalWindowTest, MergeCancelledChangesNothing) {
    ClickObject("ул. Ленина, 9");
    ClickRow(Objects(), 2, Qt::ControlModifier);
    // Escape closes the dialog without merging.
    AnswerNextModal([](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
    Click("MergeButton");
    EXPECT_EQ(Addresses().size(), 3);
}

TEST_F(JournalWindowTest, KeyboardFindsMovesIntoTheListAndCloses) {
    Objects()->setFocus();
    Search(QStringLiteral("ленина"));
    Objects()->setFocus();
    // Ctrl+F moves to the search with its text selected, so typing replaces it.
    QTest::keyClick(Objects(), Qt::Key_F, Qt::ControlModifier);
    auto* search = Find<QLineEdit>("SearchEdit");
    EXPECT_TRUE(search->hasFocus());
    EXPECT_EQ(search->selectedText(), "ленина"); // typing replaces it
    // Down in the search moves into the list.
    QTest::keyClick(search, Qt::Key_Down);
    EXPECT_TRUE(Objects()->hasFocus());
    QTest::keyClick(Objects(), Qt::Key_Down);
    // From the first found row (Ленина 9) Down moves to Ленина 10, whose newest record becomes
    // current.
    EXPECT_EQ(window_->CurrentRecord(), ten_);
    // Escape in the list closes the window.
    QTest::keyClick(Objects(), Qt::Key_Escape);
    EXPECT_FALSE(window_->isVisible());
}

TEST_F(JournalWindowTest, AProtocolFileThatIsGoneIsSaidToBeGoneWithItsPath) {
    ClickObject("ул. Ленина, 10");
    Click("ProtocolButton");
    // A file that is not there is never handed to the desktop.
    EXPECT_EQ(opened_, QStringList{});
    ASSERT_EQ(notices_.size(), 1);
    EXPECT_THAT(notices_[0].toStdString(), HasSubstr("нет на месте"));
    EXPECT_THAT(notices_[0].toStdString(), HasSubstr(common::Utf8FromPath(MissingProtocol())));
}

TEST_F(JournalWindowTest, AProtocolFileIsHandedToTheDesktopAndAnUnopenedOneIsFound) {
    const std::filesystem::path protocol = folder_ / "протокол.docx";
    WriteBytes(protocol, "docx");
    InspectionRecord record = Record("d", {2, 12, 2026}, "ул. Мира, 1");
    record.protocolPath = common::Utf8FromPath(protocol);
    RecordNow(journal_, record);
    // The record was written straight into the journal, so the window only shows it after Reload.
    window_->Reload();
    ClickObject("ул. Мира, 1");
    Click("ProtocolButton");
    EXPECT_THAT(opened_, ElementsAre(common::QStringFromPath(protocol)));
    // The desktop now reports failure: this is a warning about the protocol, not a notice about a
    // missing file.
    opens_ = false;
    Click("ProtocolButton");
    ASSERT_EQ(warnings_.size(), 1);
    EXPECT_THAT(warnings_[0].toStdString(), HasSubstr(common::Utf8FromPath(protocol)));
    EXPECT_EQ(notices_, QStringList{});
}

TEST_F(JournalWindowTest, ReloadShowsARecordingMadeElsewhereKeepingSearchAndChoice) {
    Search(QStringLiteral("ленина"));
    ClickObject("ул. Ленина, 9");
    ClickRow(Inspections(), 0);
    InspectionRecord later = Record("b2", {10, 12, 2026}, "ул. Ленина, 9");
    const RecordId added = RecordNow(journal_, later);
    // Ленина 11 matches the search and must appear on reload.
    RecordNow(journal_, Record("e", {10, 12, 2026}, "ул. Ленина, 11"));
    window_->Reload();
    EXPECT_THAT(Addresses(), ElementsAre("ул. Ленина, 9", "ул. Ленина, 10", "ул. Ленина, 11"));
    EXPECT_THAT(Column(Inspections(), 0), ElementsAre("10.12.2026", "01.07.2026"));
    // The chosen inspection stays chosen even though a newer one of its building now comes first.
    EXPECT_EQ(window_->CurrentRecord(), nine_);
    EXPECT_NE(added, nine_);
}

TEST_F(JournalWindowTest, ACopyOfTheJournalHoldsEveryRecord) {
    const std::filesystem::path copy = folder_ / "копия.sqlite";
    chosen_[JournalWindow::FileChoice::Copy] = {common::QStringFromPath(copy)};
    Click("CopyButton");
    EXPECT_EQ(RawDatabase(copy).Int("SELECT count(*) FROM inspections"), 4);
    ASSERT_EQ(notices_.size(), 1);
    EXPECT_THAT(notices_[0].toStdString(), HasSubstr(common::Utf8FromPath(copy)));

    // Never over the journal itself.
    chosen_[JournalWindow::FileChoice::Copy] = {common::QStringFromPath(folder_ / "журнал.sqlite")};
    Click("CopyButton");
    // Refusing to save over the journal goes to the failure sink, and the journal keeps all three
    // buildings.
    ASSERT_EQ(failures_.size(), 1);
    EXPECT_THAT(failures_[0].toStdString(), HasSubstr("выбран сам файл журнала"));
    EXPECT_EQ(journal_.Objects("", false, {12, 12, 2026}).size(), 3u);
}

// A building whose inspections cannot be read leaves none of the building before to open or
// delete in its place.
TEST_F(JournalWindowTest, ABuildingThatCannotBeReadLeavesNothingToActOn) {
    ClickObject("ул. Ленина, 10");
    ASSERT_EQ(window_->CurrentRecord(), ten_);
    // Drops the table through another connection, behind the window's back.
    ASSERT_TRUE(RawDatabase(folder_ / "журнал.sqlite").Exec("DROP TABLE inspections"));
    ClickObject("ул. Ленина, 9");
    ASSERT_EQ(failures_.size(), 1);
    EXPECT_THAT(failures_[0].toStdString(), HasSubstr("Проверки объекта не прочитаны"));
    // Nothing of the building chosen before may remain current after the read fails.
    EXPECT_EQ(window_->CurrentRecord(), std::nullopt);
    EXPECT_EQ(Inspections()->model()->rowCount(), 0);
    EXPECT_TRUE(Find<HistoryChart>("Chart")->History().required.empty());
    EXPECT_FALSE(Find<QPushButton>("DeleteButton")->isEnabled());
}

TEST_F(JournalWindowTest, WithoutAJournalTheWindowSaysWhyAndOffersNothingElse) {
    // A null journal with a reason switches to the problem page and shows the reason.
    window_->SetJournal(nullptr, QStringLiteral("Журнал проверок не открыт: файл журнала "
                                                "«/home/и/journal.sqlite» повреждён."));
    EXPECT_EQ(Find<QStackedWidget>("Pages")->currentWidget(), Find("ProblemPage"));
    EXPECT_THAT(Find<QLabel>("ProblemText")->text().toStdString(),
                HasSubstr("«/home/и/journal.sqlite» повреждён"));
    EXPECT_FALSE(Find("OpenButton")->isVisible());
    EXPECT_FALSE(Find("Objects")->isVisible());
    // Setting the journal again brings back the list with all three buildings.
    window_->SetJournal(&journal_);
    EXPECT_TRUE(Find("Objects")->isVisible());
    EXPECT_EQ(Addresses().size(), 3);
}

} // namespace
} // namespace journal
