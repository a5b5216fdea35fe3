/*
 * Draws a building's fire-cock history in a widget of its own. SetHistory and SetSelectedRecord
 * store their data and ask for a repaint. Layout derives every position from the widget's size,
 * its font and history_, and paintEvent, the tooltip in event and PointPosition each compute it
 * afresh, so a point is hit-tested where it was drawn. A point goes at the x of the inspection it
 * belongs to, found by matching its record in history_.required. A point with no such inspection
 * is not drawn.
 */
#include "journal/history_chart.h"

#include "common/qt_text.h"

#include <QFontMetricsF>
#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Ten colours told apart on screen and by most colour-blind eyes (Tableau 10); more fire cocks
// than that repeat them, and the legend and the tooltip name each line.
const QColor Palette[] = {QColor(0x4e, 0x79, 0xa7), QColor(0xf2, 0x8e, 0x2b),
                          QColor(0x59, 0xa1, 0x4f), QColor(0xb0, 0x7a, 0xa1),
                          QColor(0x76, 0xb7, 0xb2), QColor(0xed, 0xc9, 0x48),
                          QColor(0x9c, 0x75, 0x5f), QColor(0xff, 0x9d, 0xa7),
                          QColor(0x79, 0x70, 0x6e), QColor(0xba, 0xb0, 0xac)};
const QColor RequiredColour(0xc0, 0x10, 0x10);
const QColor AxisColour(0x50, 0x50, 0x50);
const QColor GridColour(0xe2, 0xe2, 0xe2);

QColor ColourOf(std::size_t cock) {
    // Fire cocks past the tenth reuse colours by their index: cock 12 takes index 12 % 10 = 2, the
    // third colour.
    return Palette[cock % std::size(Palette)];
}

constexpr double MarkerRadius = 3.5;
constexpr double Gap = 6;         // between a text and what it labels
constexpr double LegendLine = 18; // the sample line in a legend entry
constexpr double MaxLegendWidth = 150;

void DrawDot(QPainter& p, QPointF at, const QColor& colour) {
    p.setPen(QPen(Qt::white, 1));
    p.setBrush(colour);
    // The white pen rings the dot, so that overlapping markers of different lines stay told apart.
    p.drawEllipse(at, MarkerRadius + 0.5, MarkerRadius + 0.5);
}

// A failing point: a cross, told from a dot by its shape as well as by nothing else.
void DrawCross(QPainter& p, QPointF at, const QColor& colour) {
    const double r = MarkerRadius + 1;
    p.setBrush(Qt::NoBrush);
    // A wide white stroke goes first and the coloured one over it, so the cross keeps a white edge
    // where it crosses lines and grid.
    for (const auto& [pen, width] : {std::pair{QColor(Qt::white), 4.5}, std::pair{colour, 2.2}}) {
        p.setPen(QPen(pen, width, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(at + QPointF(-r, -r), at + QPointF(r, r));
        p.drawLine(at + QPointF(-r, r), at + QPointF(r, -r));
    }
}

// A flow not measured: a hollow triangle standing on the axis.
void DrawMissing(QPainter& p, QPointF at, const QColor& colour) {
    const double r = MarkerRadius + 0.5;
    QPainterPath triangle;
    // The apex is 2r above the given point and the base runs through that point, so the triangle
    // stands on the date axis when it is drawn at plot.bottom.
    triangle.moveTo(at + QPointF(0, -2 * r));
    triangle.lineTo(at + QPointF(r, 0));
    triangle.lineTo(at + QPointF(-r, 0));
    triangle.closeSubpath();
    p.setPen(QPen(colour, 1.5));
    p.setBrush(Qt::white);
    p.drawPath(triangle);
}

// A line of text; never nothing, which a platform without fonts measures.
double LineHeight(const QFontMetricsF& metrics) {
    return std::max(metrics.height(), 1.0);
}

// Every step of the axis, counted rather than added up, so that no rounding drops the top.
std::vector<double> Ticks(const journal::AxisScale& scale) {
    std::vector<double> ticks;
    // The step count is rounded rather than truncated. With bottom 2.0, top 2.8 and step 0.2, a
    // quotient of 3.9999… becomes 4, giving five ticks from 2.0 to 2.8.
    const int steps = static_cast<int>(std::lround((scale.top - scale.bottom) / scale.step));
    for (int i = 0; i <= steps; ++i)
        ticks.push_back(scale.bottom + i * scale.step);
    return ticks;
}

QString DateText(const common::Date& date) {
    return common::ToQString(common::FormatDate(date));
}

} // namespace

HistoryChart::HistoryChart(QWidget* parent) : QWidget(parent) {
    // paintEvent fills the whole rect first, so Qt need not clear the background before painting.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(false);
}

void HistoryChart::SetHistory(journal::CockHistory history) {
    history_ = std::move(history);
    update();
}

void HistoryChart::SetSelectedRecord(std::optional<journal::RecordId> record) {
    // An unchanged selection skips the repaint.
    if (record == selected_)
        return;
    selected_ = record;
    update();
}

QSize HistoryChart::sizeHint() const {
    return {420, 220};
}

QSize HistoryChart::minimumSizeHint() const {
    return {260, 140};
}

QString HistoryChart::Number(double value, int decimals) const {
    return locale().toString(value, 'f', decimals);
}

QString HistoryChart::CockName(const journal::CockSeries& series) const {
    // The number comes first, then the location, then a fixed name, so every series has a label.
    if (!series.cock.empty())
        return QStringLiteral("ПК %1").arg(common::ToQString(series.cock));
    if (!series.location.empty())
        return common::ToQString(series.location);
    return QStringLiteral("ПК без номера");
}

std::optional<std::size_t> HistoryChart::InspectionOf(const journal::CockPoint& point) const {
    // This is a linear search over the inspections. A point whose record is not among them gets
    // nullopt and is left out of the drawing and the tooltip.
    for (std::size_t i = 0; i < history_.required.size(); ++i)
        if (history_.required[i].record == point.record)
            return i;
    return std::nullopt;
}

HistoryChart::Geometry HistoryChart::Layout() const {
    Geometry g;
    const QFontMetricsF metrics(font());
    const double line = LineHeight(metrics);
    const QRectF area = QRectF(rect()).adjusted(4, 4, -6, -4);

    // lowest starts at infinity, so the first flow taken sets it. highest starts at 0, and only a
    // larger flow raises it.
    double lowest = std::numeric_limits<double>::infinity(), highest = 0;
    auto take = [&](double flow) {
        lowest = std::min(lowest, flow);
        highest = std::max(highest, flow);
    };
    for (const journal::RequiredFlow& r : history_.required)
        take(r.jetFlow);
    // Unmeasured flows take no part in the range.
    for (const journal::CockSeries& s : history_.cocks)
        for (const journal::CockPoint& p : s.points)
            if (p.flow)
                take(*p.flow);
    // Room above the highest point and below the lowest for their markers.
    lowest *= 0.96;
    // For flows from 2.1 to 2.6, the range passed on becomes 2.016 to 2.704, and FlowAxis then
    // chooses the axis from it.
    highest *= 1.04;

    // The legend: as wide as its longest entry allows, no wider than MaxLegendWidth.
    double legendText = 0;
    for (const QString& fixed :
         {QStringLiteral("Требуемый расход"), QStringLiteral("Не соответствует"),
          QStringLiteral("Расход не измерен")})
        legendText = std::max(legendText, metrics.horizontalAdvance(fixed));
    for (const journal::CockSeries& s : history_.cocks)
        legendText = std::max(legendText, metrics.horizontalAdvance(CockName(s)));
    const double legendWidth = std::min(LegendLine + Gap + legendText, MaxLegendWidth);

    const double top = area.top() + line + Gap; // the axis title's line
    const double bottom = area.bottom() - line - Gap;
    // A first guess of the steps, from the height, gives the labels whose width sets the left.
    const int maxSteps = std::max(1, static_cast<int>((bottom - top) / (line * 1.6)));
    g.scale = journal::FlowAxis(lowest, highest, maxSteps);
    double labelWidth = 0;
    for (const double v : Ticks(g.scale))
        labelWidth = std::max(labelWidth, metrics.horizontalAdvance(Number(v, g.scale.decimals)));
    const double left = area.left() + labelWidth + Gap;
    const double right = area.right() - legendWidth - 2 * Gap;
    // The plot keeps at least 40 pixels of width even when the labels and the legend ask for more
    // than the widget has.
    g.plot = QRectF(QPointF(left, top), QPointF(std::max(right, left + 40), bottom));
    g.legend = QRectF(QPointF(g.plot.right() + 2 * Gap, top), QPointF(area.right(), bottom));

    const std::size_t n = history_.required.size();
    // Inspections evenly spaced, a margin inside the axes so that no marker sits on them.
    const double margin = std::min(20.0, g.plot.width() / 6);
    for (std::size_t i = 0; i < n; ++i)
        g.x.push_back(n == 1 ? g.plot.center().x()
                             : g.plot.left() + margin +
                                   (g.plot.width() - 2 * margin) * static_cast<double>(i) /
                                       static_cast<double>(n - 1));
    const double dateWidth = metrics.horizontalAdvance(QStringLiteral("00.00.0000")) + Gap;
    const double spacing = n > 1 ? (g.x[1] - g.x[0]) : g.plot.width();
    // When neighbouring inspections are at least a date's width apart, every date fits. Otherwise
    // the count is as many dates as fit between the margins, plus one, and LabelStride turns that
    // count into the step between labelled dates.
    const int fits =
        spacing >= dateWidth
            ? static_cast<int>(n)
            : std::max(1, static_cast<int>((g.plot.width() - 2 * margin) / dateWidth) + 1);
    g.labelStride = journal::LabelStride(static_cast<int>(n), fits);

    // Entries below the fire cocks: the required flow, and the markers the chart uses.
    int fixedEntries = 1;
    bool anyFailing = false, anyMissing = false;
    for (const journal::CockSeries& s : history_.cocks)
        for (const journal::CockPoint& p : s.points) {
            anyFailing = anyFailing || !p.compliant;
            anyMissing = anyMissing || !p.flow;
        }
    fixedEntries += (anyFailing ? 1 : 0) + (anyMissing ? 1 : 0);
    // rows is the number of whole text lines the legend's height holds.
    const int rows = static_cast<int>(g.legend.height() / line);
    const int cocks = static_cast<int>(history_.cocks.size());
    // When not every cock fits, one more row is given up for the "… и ещё N ПК" line. With 8 rows,
    // 3 fixed entries and 7 cocks, 4 cocks are named, then the count line, then the three fixed
    // entries.
    g.legendCocks = cocks <= rows - fixedEntries ? cocks : std::max(0, rows - fixedEntries - 1);
    return g;
}

int HistoryChart::LegendCocks() const {
    return Layout().legendCocks;
}

std::optional<QPointF> HistoryChart::PointPosition(std::size_t cock, std::size_t point) const {
    // Out-of-range indexes give nullopt instead of indexing the vectors.
    if (cock >= history_.cocks.size() || point >= history_.cocks[cock].points.size())
        return std::nullopt;
    const journal::CockPoint& p = history_.cocks[cock].points[point];
    const std::optional<std::size_t> at = InspectionOf(p);
    if (!at)
        return std::nullopt;
    // Layout is computed on each call, so the position matches the widget's current size.
    const Geometry g = Layout();
    return QPointF(g.x[*at], p.flow ? g.Y(*p.flow) : g.plot.bottom());
}

QString HistoryChart::PointText(std::size_t cock, std::size_t point) const {
    if (cock >= history_.cocks.size() || point >= history_.cocks[cock].points.size())
        return {};
    const journal::CockSeries& s = history_.cocks[cock];
    const journal::CockPoint& p = s.points[point];
    QString name = CockName(s);
    // The location is added in brackets only when the number names the cock. Otherwise the name
    // already is the location or the fixed text.
    if (!s.cock.empty() && !s.location.empty())
        name += QStringLiteral(" (%1)").arg(common::ToQString(s.location));
    const QString flow = p.flow ? QStringLiteral("%1 л/с").arg(Number(*p.flow, 2))
                                : QStringLiteral("расход не измерен");
    return QStringLiteral("%1, %2: %3 — %4")
        .arg(name, DateText(p.date), flow,
             p.compliant ? QStringLiteral("соответствует") : QStringLiteral("не соответствует"));
}

bool HistoryChart::event(QEvent* event) {
    // Only tooltip events are handled here; every other event goes to QWidget.
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const Geometry g = Layout();
    QString text;
    // Each point closer than the best so far replaces the text, so the nearest point within 8
    // pixels wins. A missing flow is measured at its triangle's place on the axis.
    double nearest = 8; // pixels: a point's marker and a little round it
    for (std::size_t c = 0; c < history_.cocks.size(); ++c)
        for (std::size_t i = 0; i < history_.cocks[c].points.size(); ++i) {
            const journal::CockPoint& p = history_.cocks[c].points[i];
            const std::optional<std::size_t> at = InspectionOf(p);
            if (!at)
                continue;
            const QPointF position(g.x[*at], p.flow ? g.Y(*p.flow) : g.plot.bottom());
            const double distance =
                std::hypot(position.x() - help->pos().x(), position.y() - help->pos().y());
            if (distance < nearest) {
                nearest = distance;
                text = PointText(c, i);
            }
        }
    // With no point near, any tooltip already shown is hidden. true is returned either way, so the
    // event is taken as handled here.
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), text, this);
    return true;
}

void HistoryChart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Base));
    p.setRenderHint(QPainter::Antialiasing);
    const QFontMetricsF metrics(font());
    const QColor text = palette().color(QPalette::Text);

    // With no inspections there is nothing to scale, so only a hint is drawn. The code below
    // relies on required having at least one entry, through front, back and x.
    if (history_.required.empty()) {
        p.setPen(palette().color(QPalette::PlaceholderText));
        p.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap,
                   QStringLiteral("Выберите объект в списке"));
        return;
    }

    const Geometry g = Layout();
    const double line = LineHeight(metrics);
    const std::size_t n = history_.required.size();

    // The inspection chosen in the list: a band behind everything else.
    for (std::size_t i = 0; selected_ && i < n; ++i)
        if (history_.required[i].record == *selected_) {
            // The band is at most half the spacing wide on each side, so bands of neighbouring
            // inspections do not overlap. With a single inspection it is 14 pixels on each side.
            const double half = n > 1 ? std::min(14.0, (g.x[1] - g.x[0]) / 2) : 14.0;
            p.fillRect(QRectF(g.x[i] - half, g.plot.top(), 2 * half, g.plot.height()),
                       palette().color(QPalette::Highlight).lighter(185));
        }

    // The flow axis: its title above it, a label and a grid line at every step.
    p.setPen(text);
    p.drawText(QRectF(4, 4, g.plot.right(), line), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Расход, л/с"));
    for (const double v : Ticks(g.scale)) {
        const double y = g.Y(v);
        // No grid line is drawn at the bottom tick, because the axis itself is drawn there.
        if (v > g.scale.bottom) {
            p.setPen(QPen(GridColour, 1));
            p.drawLine(QPointF(g.plot.left(), y), QPointF(g.plot.right(), y));
        }
        p.setPen(text);
        p.drawText(QRectF(0, y - line / 2, g.plot.left() - Gap, line),
                   Qt::AlignRight | Qt::AlignVCenter, Number(v, g.scale.decimals));
    }
    p.setPen(QPen(AxisColour, 1));
    p.drawLine(g.plot.bottomLeft(), g.plot.topLeft());
    p.drawLine(g.plot.bottomLeft(), g.plot.bottomRight());

    // The dates along the bottom, every stride-th where they do not all fit.
    const double dateWidth = metrics.horizontalAdvance(QStringLiteral("00.00.0000"));
    for (std::size_t i = 0; i < n; ++i) {
        p.setPen(QPen(AxisColour, 1));
        p.drawLine(QPointF(g.x[i], g.plot.bottom()), QPointF(g.x[i], g.plot.bottom() + 3));
        // Every inspection gets a tick mark, but only every labelStride-th one, counting from the
        // oldest, gets a date.
        if (i % static_cast<std::size_t>(g.labelStride) != 0)
            continue;
        // Kept inside the widget at both ends.
        const double left = std::clamp(g.x[i] - dateWidth / 2, 0.0, width() - dateWidth - 1);
        p.setPen(text);
        p.drawText(QRectF(left, g.plot.bottom() + Gap, dateWidth + 1, line), Qt::AlignCenter,
                   DateText(history_.required[i].date));
    }

    // The required flow: across the whole plot, through each inspection's figure.
    QPainterPath required;
    // The line starts at the plot's left edge at the oldest figure and ends at its right edge at
    // the newest, so it runs flat beyond the first and last inspections.
    required.moveTo(g.plot.left(), g.Y(history_.required.front().jetFlow));
    for (std::size_t i = 0; i < n; ++i)
        required.lineTo(g.x[i], g.Y(history_.required[i].jetFlow));
    required.lineTo(g.plot.right(), g.Y(history_.required.back().jetFlow));
    p.setPen(QPen(RequiredColour, 2, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawPath(required);

    // Each fire cock: its line, broken where a flow is missing, then its markers on top.
    p.setClipRect(g.plot.adjusted(-MarkerRadius * 2, -MarkerRadius * 2, MarkerRadius * 2, 1));
    for (std::size_t c = 0; c < history_.cocks.size(); ++c) {
        const journal::CockSeries& s = history_.cocks[c];
        p.setPen(QPen(ColourOf(c), 1.8));
        std::optional<QPointF> previous;
        for (const journal::CockPoint& point : s.points) {
            const std::optional<std::size_t> at = InspectionOf(point);
            // A point without an inspection or without a flow breaks the line, so no segment jumps
            // across a gap.
            if (!at || !point.flow) {
                previous.reset();
                continue;
            }
            const QPointF here(g.x[*at], g.Y(*point.flow));
            if (previous)
                p.drawLine(*previous, here);
            previous = here;
        }
    }
    // This second pass runs after all lines are drawn, so every marker lies over every line.
    bool anyFailing = false, anyMissing = false;
    for (std::size_t c = 0; c < history_.cocks.size(); ++c)
        for (const journal::CockPoint& point : history_.cocks[c].points) {
            const std::optional<std::size_t> at = InspectionOf(point);
            if (!at)
                continue;
            anyFailing = anyFailing || !point.compliant;
            anyMissing = anyMissing || !point.flow;
            if (!point.flow)
                DrawMissing(p, QPointF(g.x[*at], g.plot.bottom()), ColourOf(c));
            else if (point.compliant)
                DrawDot(p, QPointF(g.x[*at], g.Y(*point.flow)), ColourOf(c));
            else
                DrawCross(p, QPointF(g.x[*at], g.Y(*point.flow)), ColourOf(c));
        }
    p.setClipping(false);

    // The legend: the fire cocks that fit, then what the lines and markers mean.
    double y = g.legend.top();
    // Each entry draws its sample centred in a slot LegendLine wide, then its label, elided to the
    // legend's width, and moves y down one line. legendCocks was chosen in Layout so that all
    // entries fit in the rows.
    auto entry = [&](const QString& label, const auto& sample) {
        const QPointF middle(g.legend.left() + LegendLine / 2, y + line / 2);
        sample(middle);
        p.setPen(text);
        const double textLeft = g.legend.left() + LegendLine + Gap;
        p.drawText(QRectF(textLeft, y, g.legend.right() - textLeft, line),
                   Qt::AlignLeft | Qt::AlignVCenter,
                   metrics.elidedText(label, Qt::ElideRight, g.legend.right() - textLeft));
        y += line;
    };
    for (int c = 0; c < g.legendCocks; ++c)
        entry(CockName(history_.cocks[c]), [&](QPointF m) {
            p.setPen(QPen(ColourOf(c), 1.8));
            p.drawLine(m - QPointF(LegendLine / 2, 0), m + QPointF(LegendLine / 2, 0));
            DrawDot(p, m, ColourOf(c));
        });
    const int hidden = static_cast<int>(history_.cocks.size()) - g.legendCocks;
    // The count line has no sample.
    if (hidden > 0)
        entry(QStringLiteral("… и ещё %1 ПК").arg(hidden), [](QPointF) {});
    entry(QStringLiteral("Требуемый расход"), [&](QPointF m) {
        p.setPen(QPen(RequiredColour, 2, Qt::DashLine));
        p.drawLine(m - QPointF(LegendLine / 2, 0), m + QPointF(LegendLine / 2, 0));
    });
    // The marker explanations appear only when the chart shows such a marker, as counted in this
    // pass.
    if (anyFailing)
        entry(QStringLiteral("Не соответствует"), [&](QPointF m) { DrawCross(p, m, AxisColour); });
    if (anyMissing)
        entry(QStringLiteral("Расход не измерен"),
              [&](QPointF m) { DrawMissing(p, m + QPointF(0, MarkerRadius), AxisColour); });
}
