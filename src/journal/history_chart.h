#pragma once

#include "journal/chart_scale.h"
#include "journal/journal.h"

#include <QPointF>
#include <QRectF>
#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

// A building's fire cocks across its inspections, drawn: each fire cock's flow a line of its
// own colour (by its "№ ПК"), the required flow a dashed line, a failing point a cross rather
// than a dot, a flow that was not measured a hollow triangle on the date axis; the flow axis
// in litres per second round the flows (not from zero, so that a fall of a tenth shows), the
// inspections' dates along the bottom, evenly spaced, the legend at the right. Its own
// QPainter drawing: the Windows build has no Qt Charts.
class HistoryChart : public QWidget {
    Q_OBJECT

public:
    explicit HistoryChart(QWidget* parent = nullptr);

    void SetHistory(journal::CockHistory history);
    const journal::CockHistory& History() const { return history_; }
    // The inspection chosen in the list, marked by a band behind its points.
    void SetSelectedRecord(std::optional<journal::RecordId> record);

    // Where a fire cock's point is drawn (a missing flow: on the axis); none when the chart
    // shows no such point. The tooltip and the tests find points by it.
    std::optional<QPointF> PointPosition(std::size_t cock, std::size_t point) const;
    // What the tooltip says of a point: "ПК 2 (этаж 2), 05.03.2024: 2,45 л/с — не соответствует".
    QString PointText(std::size_t cock, std::size_t point) const;
    // How many fire cocks the legend names; the others are counted in its last line.
    int LegendCocks() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    struct Geometry {
        QRectF plot;   // inside the axes
        QRectF legend; // at the right
        journal::AxisScale scale;
        std::vector<double> x; // each inspection's place, oldest first
        int labelStride = 1;
        int legendCocks = 0;
        double Y(double flow) const {
            return plot.bottom() -
                   (flow - scale.bottom) / (scale.top - scale.bottom) * plot.height();
        }
    };
    Geometry Layout() const;
    // The inspection a fire cock's point belongs to, as an index into history_.required.
    std::optional<std::size_t> InspectionOf(const journal::CockPoint& point) const;
    QString CockName(const journal::CockSeries& series) const;
    QString Number(double value, int decimals) const;

    journal::CockHistory history_;
    std::optional<journal::RecordId> selected_;
};
