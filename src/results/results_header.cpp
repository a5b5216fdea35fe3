/*
 * Paints the results grid's horizontal header as word-wrapped text centred in each section, and
 * picks a font size at which every header fits its column. JoinedWords glues slashes and hyphens
 * to the next character so that wrapping happens only at spaces. WrapsWhole lays such a text out
 * with QTextLayout to test one font, and FitFont steps the font down until every column passes.
 * paintSection draws the style's bare section and then the joined text through DrawHeaderText.
 * viewportEvent measures the same joined text and shows the plain text as a tooltip only when it
 * would not fit its cell.
 */
#include "results/results_header.h"

#include <QHelpEvent>
#include <QPainter>
#include <QTextLayout>
#include <QToolTip>
#include <algorithm>

namespace {

// DrawHeaderText and viewportEvent both use these flags, so the tooltip's fit test wraps and
// aligns the text exactly as painting does.
constexpr int TextFlags = Qt::AlignHCenter | Qt::TextWordWrap | Qt::TextExpandTabs;

} // namespace

void DrawHeaderText(QPainter& painter, const QRect& cell, const QString& text) {
    const int measured = painter.boundingRect(cell, TextFlags, text).height();
    // The band is never taller than the cell. Example: a cell at top 0 and 45 high with text
    // measuring 30 gives top (0 + 45 - 30) / 2 = 7, so the band spans 7 to 37. Text measuring 60
    // is clamped to 45 and starts at 0.
    const int height = std::min(measured, cell.height());
    // Cell bottom as an exclusive edge, the band's top truncated toward zero.
    const int top = (cell.top() + (cell.top() + cell.height()) - height) / 2;
    // With AlignTop in a band exactly as high as the measured text, the first line starts at the
    // band's top, and lines past the clamped height do not spill below the cell.
    painter.drawText(QRect(cell.left(), top, cell.width(), height), TextFlags | Qt::AlignTop, text);
}

// Always horizontal; ResultsView installs it in place of its default header.
ResultsHeader::ResultsHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

namespace {

// Headers wrap between words only, as "№ п/п" and "2.04.01-85*" must stay whole: a word
// joiner after each "/" and "-" inside a word keeps the line breaker from splitting there.
QString JoinedWords(const QString& text) {
    QString joined;
    // Room for eight joiners beyond the text; any more are still appended, just with reallocation.
    joined.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        joined += text.at(i);
        // No joiner goes before a space or after the last character, so "a- b" can still break at
        // its space. In "2.04.01-85*" the '-' is followed by '8' and gets one.
        const bool inside = i + 1 < text.size() && !text.at(i + 1).isSpace();
        if (inside && (text.at(i) == u'/' || text.at(i) == u'-'))
            joined += QChar(0x2060);
    }
    return joined;
}

// Whether the text, wrapped at the width, breaks only between words and stays within the
// height.
bool WrapsWhole(const QFont& font, const QString& text, int width, int height) {
    // Lays the text out line by line at the given width and checks each line twice: that it does
    // not end inside a word, and that it is no wider than the width.
    QTextLayout layout(text, font);
    QTextOption option(Qt::AlignHCenter);
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    const QFontMetricsF metrics(font);
    qreal used = 0;
    bool whole = true;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        const int end = line.textStart() + line.textLength();
        // end is one past the line's last character. A line that ends on a non-space, followed by
        // a non-space on the next line, was split mid-word.
        if (end < text.size() && !text.at(end - 1).isSpace() && !text.at(end).isSpace())
            whole = false;
        // WordWrap does not break a word longer than the line; the word sticks out instead, and
        // this catches it.
        if (line.naturalTextWidth() > width)
            whole = false;
        // Height is counted as one font line spacing per line and compared with the header's
        // height once all lines are laid out.
        used += metrics.lineSpacing();
    }
    layout.endLayout();
    return whole && used <= height;
}

} // namespace

void ResultsHeader::FitFont(const QFont& base, const QList<int>& widths) {
    // Hinting differs a little between screens; a header must also fit slightly narrower.
    constexpr int Slack = 2;
    // A font fits only when every header passes both at its column's width and at two pixels less;
    // a 22-pixel column is also tested at 20. Without a model the loop never runs and any font
    // fits.
    const auto fits = [&](const QFont& font) {
        for (int column = 0; column < widths.size() && model(); ++column) {
            const QString joined =
                JoinedWords(model()->headerData(column, orientation()).toString());
            // height() is the header's current height, so the view must fix it before calling
            // this; ResultsView does so in its constructor.
            if (!WrapsWhole(font, joined, widths[column], height()) ||
                !WrapsWhole(font, joined, widths[column] - Slack, height()))
                return false;
        }
        return true;
    };
    // Down from the grid's own size, in the unit the font was given in.
    QFont font = base;
    // A pixel-sized font steps down one pixel at a time to 8, a point-sized one half a point at a
    // time to 6. When nothing fits, the smallest size tried is kept. A base already below the
    // floor is used unchanged.
    if (base.pixelSize() > 0) {
        for (int size = base.pixelSize(); size >= 8; --size) {
            font.setPixelSize(size);
            if (fits(font))
                break;
        }
    } else {
        for (qreal size = base.pointSizeF(); size >= 6; size -= 0.5) {
            font.setPointSizeF(size);
            if (fits(font))
                break;
        }
    }
    setFont(font);
}

void ResultsHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    if (!rect.isValid())
        return;
    // CE_HeaderSection draws only the section's bevel, not its label, so the wrapped text drawn
    // below is the only text in the section.
    QStyleOptionHeader option;
    initStyleOption(&option);
    option.rect = rect;
    option.section = logicalIndex;
    // The bevel is always drawn raised, on top of whatever state initStyleOption set.
    option.state |= QStyle::State_Raised;
    style()->drawControl(QStyle::CE_HeaderSection, &option, painter, this);
    // save and restore keep the pen change from carrying into the next section painted with the
    // same painter.
    painter->save();
    painter->setPen(palette().color(QPalette::ButtonText));
    // The painted text carries the joiners, so it wraps the way FitFont measured it.
    if (model())
        DrawHeaderText(*painter, rect,
                       JoinedWords(model()->headerData(logicalIndex, orientation()).toString()));
    painter->restore();
}

bool ResultsHeader::viewportEvent(QEvent* event) {
    if (event->type() != QEvent::ToolTip || !model())
        return QHeaderView::viewportEvent(event);
    // A ToolTip event is a QHelpEvent, which carries both the viewport position and the global
    // one.
    const auto* help = static_cast<QHelpEvent*>(event);
    const int section = logicalIndexAt(help->pos());
    // Pointing past the last section hides any tooltip and consumes the event.
    if (section < 0) {
        QToolTip::hideText();
        return true;
    }
    const QString text = model()->headerData(section, orientation()).toString();
    // The cell spans the viewport's full height; passed to showText, it hides the tooltip once the
    // pointer leaves that section.
    const QRect cell(sectionViewportPosition(section), 0, sectionSize(section),
                     viewport()->height());
    // Measured with the header's current font, the one FitFont set, and with the joiners, so
    // exactly the headers the painter would cut get a tooltip. The tooltip itself shows the plain
    // text.
    const QRect needed = fontMetrics().boundingRect(QRect(0, 0, cell.width(), 0x3fffffff),
                                                    TextFlags, JoinedWords(text));
    if (needed.width() > cell.width() || needed.height() > cell.height())
        QToolTip::showText(help->globalPos(), text, viewport(), cell);
    else
        QToolTip::hideText();
    // The event is consumed in both cases, so QHeaderView's own tooltip handling never runs.
    return true;
}
