// The chart of a building's fire cocks: where each point stands, what its tooltip says, and a
// legend that keeps to its place with many fire cocks.
#include "journal/history_chart.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>
#include <ostream>

// Gives gtest a way to print QString values, so a failed EXPECT_EQ on tooltip text shows the text
// in quotes as UTF-8.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace journal {
namespace {

// Three inspections; fire cock 1 falls below the required flow at the last, fire cock 2's
// flow was not measured at the second.
CockHistory ThreeInspections() {
    // Each required-flow entry is tied to an inspection's RecordId (11, 12, 13). A cock point is
    // drawn only when its record is among these, as APointOfNoListedInspectionIsNotDrawn checks.
    CockHistory h;
    h.required = {{{5, 3, 2025}, 2.6, RecordId{11}},
                  {{5, 9, 2025}, 2.6, RecordId{12}},
                  {{5, 3, 2026}, 2.6, RecordId{13}}};
    // Fire cock 1 has a location, so its tooltip carries it in parentheses. Fire cock 2 has "" and
    // its tooltip has none. Each point is date, flow (nullopt when not measured), compliance and
    // record.
    h.cocks = {{"1",
                "этаж 1",
                {{{5, 3, 2025}, 2.9, true, RecordId{11}},
                 {{5, 9, 2025}, 2.7, true, RecordId{12}},
                 {{5, 3, 2026}, 2.45, false, RecordId{13}}}},
               {"2",
                "",
                {{{5, 3, 2025}, 2.8, true, RecordId{11}},
                 {{5, 9, 2025}, std::nullopt, false, RecordId{12}},
                 {{5, 3, 2026}, 2.9, true, RecordId{13}}}}};
    return h;
}

class Chart : public testing::Test {
protected:
    // The chart is sized, filled and shown, and the test waits until it is exposed, so positions
    // and tooltips come from a laid-out, visible widget. The ASSERT ends the test here if the
    // window never appears.
    void SetUp() override {
        chart_.resize(420, 220);
        chart_.SetHistory(ThreeInspections());
        chart_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart_));
    }
    // A point with no position fails the expectation, naming the cock and the point. It then
    // returns (0, 0), so the comparisons after it still run.
    QPointF At(std::size_t cock, std::size_t point) const {
        const std::optional<QPointF> position = chart_.PointPosition(cock, point);
        EXPECT_TRUE(position) << cock << ", " << point;
        return position.value_or(QPointF());
    }
    HistoryChart chart_;
};

// Y grows downward on the widget, so a larger flow has a smaller y: 2.9 at (0, 0) must lie above
// 2.8 at (1, 0). The unmeasured point (1, 1) has to sit more than 8 pixels below every measured
// one.
TEST_F(Chart, PointsStandByTheirDatesAndFlowsAndAMissingFlowOnTheAxis) {
    EXPECT_LT(At(0, 0).x(), At(0, 1).x());
    EXPECT_LT(At(0, 1).x(), At(0, 2).x());
    EXPECT_EQ(At(0, 0).x(), At(1, 0).x()); // one inspection, one place
    EXPECT_LT(At(0, 0).y(), At(1, 0).y()); // 2.9 above 2.8
    EXPECT_LT(At(0, 2).y(), chart_.height());
    // Not measured: on the date axis, below every measured point and its marker.
    for (const QPointF measured : {At(0, 0), At(0, 1), At(0, 2), At(1, 0), At(1, 2)})
        EXPECT_GT(At(1, 1).y(), measured.y() + 8);
    // Inside the widget, at both ends.
    EXPECT_GT(At(0, 0).x(), 0);
    EXPECT_LT(At(0, 2).x(), chart_.width());
}

TEST_F(Chart, HoveringAPointNamesTheFireCockDateFlowAndVerdict) {
    struct Case {
        std::size_t cock, point;
        QString text;
    };
    for (const Case& c : {Case{0, 2, "ПК 1 (этаж 1), 05.03.2026: 2,45 л/с — не соответствует"},
                          Case{1, 1, "ПК 2, 05.09.2025: расход не измерен — не соответствует"},
                          Case{1, 2, "ПК 2, 05.03.2026: 2,90 л/с — соответствует"}}) {
        // The hover lands one pixel right of and below the point's position, so the chart must
        // find a point near the cursor, not only at its exact pixel. Flows print with a decimal
        // comma and two decimals (2,45, 2,90), and the tooltip shown must equal PointText.
        const QPoint at = At(c.cock, c.point).toPoint() + QPoint(1, 1);
        QHelpEvent hover(QEvent::ToolTip, at, chart_.mapToGlobal(at));
        QApplication::sendEvent(&chart_, &hover);
        EXPECT_EQ(QToolTip::text(), c.text);
        EXPECT_EQ(chart_.PointText(c.cock, c.point), c.text);
    }
}

// With one date the time axis has no span. The point must still land in the middle half of the
// 420-pixel width, between 105 and 315.
TEST(ChartOf, OneInspectionStandsInTheMiddle) {
    CockHistory h = ThreeInspections();
    h.required.resize(1);
    for (CockSeries& s : h.cocks)
        s.points.resize(1);
    HistoryChart chart;
    chart.resize(420, 220);
    chart.SetHistory(h);
    const std::optional<QPointF> only = chart.PointPosition(0, 0);
    ASSERT_TRUE(only);
    EXPECT_GT(only->x(), 420 * 0.25);
    EXPECT_LT(only->x(), 420 * 0.75);
}

// Forty cocks, each with one point at flow 2.0 + cock/40 (2.025 up to 3.0). At 220 pixels high the
// legend must show more than 3 but fewer than 40 cocks, and at 2000 high all 40. The test is
// skipped where the font reports a line height of 1 or less, since then no line count can be
// measured.
TEST(ChartOf, ManyFireCocksFillTheLegendAndCountTheRest) {
    CockHistory h = ThreeInspections();
    h.cocks.clear();
    for (int cock = 1; cock <= 40; ++cock)
        h.cocks.push_back(
            {std::to_string(cock), "", {{{5, 3, 2026}, 2.0 + cock / 40.0, true, RecordId{13}}}});
    HistoryChart chart;
    if (QFontMetrics(chart.font()).height() <= 1)
        GTEST_SKIP() << "the platform has no fonts to measure the legend's lines with";
    chart.resize(420, 220);
    chart.SetHistory(h);
    EXPECT_GT(chart.LegendCocks(), 3);
    EXPECT_LT(chart.LegendCocks(), 40);
    chart.resize(420, 2000);
    EXPECT_EQ(chart.LegendCocks(), 40);
}

// Record 99 is not among the required entries' 11, 12 and 13, so point (0, 0) gets no position
// while (0, 1) still does. Cock 5 does not exist among the two, and asking for it gives nullopt
// instead of failing.
TEST(ChartOf, APointOfNoListedInspectionIsNotDrawn) {
    CockHistory h = ThreeInspections();
    h.cocks[0].points[0].record = RecordId{99};
    HistoryChart chart;
    chart.resize(420, 220);
    chart.SetHistory(h);
    EXPECT_FALSE(chart.PointPosition(0, 0));
    EXPECT_TRUE(chart.PointPosition(0, 1));
    EXPECT_FALSE(chart.PointPosition(5, 0));
}

} // namespace
} // namespace journal
