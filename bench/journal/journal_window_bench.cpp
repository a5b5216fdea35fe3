// The journal window at 10 000 buildings and 100 000 inspections (generated_journal.h), on real
// widgets of an offscreen application: from creating the window to its list painted (target
// under 150 ms), and one search keystroke to the list painted again (under 16 ms). Beside them,
// in the same run, the same SQL in the sqlite3 shell on the same file (sqlite_ms is its own
// timer), the reference for these figures and for the core's in journal_bench.cpp. The journal
// is opened once beforehand, as the program opens it once at its start; what that costs
// (quick_check over the whole file) is journal_bench's OpenJournal.
//   NAPORIS_JOURNAL_BENCH_DIR  where the scratch journal lives (default: the temporary folder)
#include "common/clock.h"
#include "generated_journal.h"
#include "journal/journal_window.h"
#include "wizard/application.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QLocale>
#include <QTableView>
#include <QTest>
#include <benchmark/benchmark.h>
#include <optional>

namespace {

using namespace generated_journal;

// Counts the paintings of a widget, so that a case ends when the list is on the screen.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) : widget_(widget) { widget->installEventFilter(this); }
    int Count() const { return count_; }
    // Processes events until the widget painted once more; false after a second without.
    bool WaitForPaint(int before) {
        QElapsedTimer waited;
        waited.start();
        while (count_ == before && waited.elapsed() < 1000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return count_ > before;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == widget_ && event->type() == QEvent::Paint)
            ++count_;
        return false;
    }

private:
    QWidget* widget_;
    int count_ = 0;
};

journal::Journal& OpenedJournal() {
    EnsureJournal();
    static journal::Journal journal = journal::Journal::Open(File());
    return journal;
}

void SetTheDay() {
    common::SetClock([] { return QDate(Today.year, Today.month, Today.day); });
}

QTableView* ObjectsOf(QWidget& window) {
    return window.findChild<QTableView*>(QStringLiteral("Objects"));
}

// Creating the window, loading the 10 000 buildings and the first one's inspections and chart,
// showing it, until the list is painted.
void ShowWindow(benchmark::State& state) {
    journal::Journal& journal = OpenedJournal();
    SetTheDay();
    int rows = 0;
    for (auto _ : state) {
        std::optional<JournalWindow> window;
        window.emplace();
        window->SetJournal(&journal);
        PaintCounter painted(ObjectsOf(*window)->viewport());
        window->show();
        if (!painted.WaitForPaint(0)) {
            state.SkipWithError("the list was not painted");
            return;
        }
        rows = ObjectsOf(*window)->model()->rowCount();
        state.PauseTiming();
        window.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
}
BENCHMARK(ShowWindow)->Unit(benchmark::kMillisecond);

// One key typed into the search, until the list is painted again: the first letter over all
// 10 000 buildings ("л", which every address holds), or the last of "ленина, 1".
void SearchKeystroke(benchmark::State& state) {
    journal::Journal& journal = OpenedJournal();
    SetTheDay();
    JournalWindow window;
    window.SetJournal(&journal);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        state.SkipWithError("the window is not on screen");
        return;
    }
    auto* search = window.findChild<QLineEdit*>(QStringLiteral("SearchEdit"));
    QTableView* objects = ObjectsOf(window);
    PaintCounter painted(objects->viewport());
    const bool firstLetter = state.range(0) == 0;
    const QString before = firstLetter ? QString() : QStringLiteral("ленина, ");
    const QString key = firstLetter ? QStringLiteral("л") : QStringLiteral("1");
    search->setText(before);
    QCoreApplication::processEvents();
    int rows = 0;
    for (auto _ : state) {
        const int count = painted.Count();
        QTest::sendKeyEvent(QTest::Click, search,
                            key == QStringLiteral("1") ? Qt::Key_1 : Qt::Key_L, key,
                            Qt::NoModifier);
        if (!painted.WaitForPaint(count)) {
            state.SkipWithError("the list was not painted again");
            return;
        }
        rows = objects->model()->rowCount();
        state.PauseTiming();
        search->setText(before);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
}
BENCHMARK(SearchKeystroke)->Arg(0)->Arg(1)->ArgName("lastOfLenina1")->Unit(benchmark::kMillisecond);

// The references: the window's query in the sqlite3 shell, a process each time; sqlite_ms is
// the query alone by the shell's own timer.
void ShellObjectList(benchmark::State& state) {
    EnsureJournal();
    double ms = 0;
    for (auto _ : state)
        ms = Shell("", journal::ObjectListSql);
    state.counters["sqlite_ms"] = ms;
}
BENCHMARK(ShellObjectList)->Unit(benchmark::kMillisecond)->Iterations(5);

void ShellSearchKeystroke(benchmark::State& state) {
    EnsureJournal();
    const std::string search = state.range(0) == 0 ? "л" : Search;
    double ms = 0;
    for (auto _ : state)
        ms = Shell(journal::FoldForSearch(search), journal::ObjectListSql);
    state.counters["sqlite_ms"] = ms;
}
BENCHMARK(ShellSearchKeystroke)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("lenina1")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    QApplication app(argc, argv);
    wizard::ApplyApplicationLook(app);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
