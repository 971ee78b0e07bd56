#include "performance/PerformanceChart.h"

#include "cad/view/DrawingPrinter.h"

#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QLegend>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Below this an axis title is hard to read; one that still does not fit is cut by the charts.
constexpr double kSmallestTitlePoints = 6.0;
constexpr double kTitleSlack = 4.0;   // pixels the charts keep beside a title

double pointSize(const QFont& font) { return font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 0.75; }
constexpr double kMostLabels = 100.0;

/// 1, 2 or 5 times a power of ten, the smallest not below step.
double roundStep(double step) {
    if (!(step > 0.0) || !std::isfinite(step)) return 1.0;
    const double decade = std::pow(10.0, std::floor(std::log10(step)));
    for (double m : {1.0, 2.0, 5.0})
        if (m * decade >= step * (1.0 - 1e-9)) return m * decade;
    return 10.0 * decade;
}

}  // namespace

PerformanceChart::PerformanceChart(QWidget* parent) : QChartView(parent), m_x(new QValueAxis), m_y(new QValueAxis) {
    QChart* c = chart();
    c->setBackgroundBrush(Qt::white);
    c->setBackgroundRoundness(0);
    c->setMargins(QMargins(4, 4, 4, 4));
    c->legend()->setAlignment(Qt::AlignBottom);
    c->addAxis(m_x, Qt::AlignBottom);
    c->addAxis(m_y, Qt::AlignLeft);
    for (QValueAxis* a : {m_x, m_y}) {
        a->setLabelFormat(QStringLiteral("%.6g"));
        a->setTickType(QValueAxis::TicksDynamic);
        a->setTickAnchor(0.0);
    }
    setRenderHint(QPainter::Antialiasing);
    setFocusPolicy(Qt::NoFocus);   // a click prints or edits; it never checks the box being typed in
    m_titlePoints = pointSize(m_y->titleFont());
    fit();
}

void PerformanceChart::removeAllSeries() {
    holdTicks();
    chart()->removeAllSeries();
}

QLineSeries* PerformanceChart::addSeries(const QString& title) {
    holdTicks();
    auto* s = new QLineSeries;
    s->setName(title);
    chart()->addSeries(s);
    s->attachAxis(m_x);
    s->attachAxis(m_y);
    return s;
}

QList<QLineSeries*> PerformanceChart::lineSeries() const {
    QList<QLineSeries*> out;
    for (QAbstractSeries* s : chart()->series())
        if (auto* line = qobject_cast<QLineSeries*>(s)) out.append(line);
    return out;
}

void PerformanceChart::addPoints(QLineSeries* series, const QList<QPointF>& points) {
    if (!series) return;
    QList<QPointF> all = series->points();
    const qsizetype before = all.size();
    all.reserve(before + points.size());
    for (const QPointF& p : points)
        if (std::isfinite(p.x()) && std::isfinite(p.y())) all.append(p);
    // One replace redraws the series once; append() of a list redraws it once per point,
    // each time over every point it holds, which makes a long sweep quadratic.
    if (all.size() > before) series->replace(all);
}

void PerformanceChart::setNote(const QString& note) { chart()->setTitle(note); }

QString PerformanceChart::note() const { return chart()->title(); }

QValueAxis* PerformanceChart::axis(Qt::Orientation orientation) const {
    return orientation == Qt::Horizontal ? m_x : m_y;
}

AxisScale& PerformanceChart::scale(Qt::Orientation orientation) {
    return orientation == Qt::Horizontal ? m_xScale : m_yScale;
}

void PerformanceChart::holdTicks() {
    // Qt Charts ranges the axes anew as series come and go: dynamic ticks at an interval
    // made for another range (one a refused sweep left) would ask for billions of labels.
    for (QValueAxis* a : {m_x, m_y}) a->setTickType(QValueAxis::TicksFixed);
}

void PerformanceChart::fit() {
    fitAxis(Qt::Horizontal);
    fitAxis(Qt::Vertical);
    fitAxisTitles();
}

void PerformanceChart::fitAxisTitles() {
    // A new type changes the plot's size a little: fitted again against the plot it gives.
    for (int pass = 0; pass < 3; ++pass) {
        if (chart()->layout()) chart()->layout()->activate();   // the plot's size is known once laid out
        const QRectF plot = chart()->plotArea();
        const std::pair<QValueAxis*, double> sides[] = {{m_x, plot.width() - kTitleSlack}, {m_y, plot.height() - kTitleSlack}};
        bool changed = false;
        for (const auto& [axis, room] : sides) {
            QFont font = axis->titleFont();
            font.setPointSizeF(m_titlePoints);
            while (pointSize(font) > kSmallestTitlePoints && QFontMetricsF(font).horizontalAdvance(axis->titleText()) > room)
                font.setPointSizeF(std::max(kSmallestTitlePoints, pointSize(font) - 0.5));
            if (font == axis->titleFont()) continue;
            axis->setTitleFont(font);
            changed = true;
        }
        if (!changed) return;
    }
}

void PerformanceChart::resizeEvent(QResizeEvent* event) {
    QChartView::resizeEvent(event);
    fitAxisTitles();
}

void PerformanceChart::showEvent(QShowEvent* event) {
    QChartView::showEvent(event);
    fitAxisTitles();   // a hidden chart's titles may have changed since it was laid out
}

void PerformanceChart::fitAxis(Qt::Orientation orientation) {
    const AxisScale& s = scale(orientation);
    double lo = std::numeric_limits<double>::infinity(), hi = -lo;
    if (s.fitsMinimum() || s.fitsMaximum() || s.covers_points) {
        for (QLineSeries* series : lineSeries()) {
            if (!series->isVisible()) continue;
            for (const QPointF& p : series->points()) {
                const double v = orientation == Qt::Horizontal ? p.x() : p.y();
                lo = std::min(lo, v);
                hi = std::max(hi, v);
            }
        }
    }
    const bool points = lo <= hi;
    double min = s.minimum, max = s.maximum;
    bool fittedMin = s.fitsMinimum() && points, fittedMax = s.fitsMaximum() && points;
    if (fittedMin) min = lo;
    if (fittedMax) max = hi;
    // A fixed range may run downwards; the axis shows it upwards.
    if (min > max) std::swap(min, max);
    // A point beyond a fixed end would be drawn off the plot, as if it were not there.
    bool widened = false;
    if (s.covers_points && points) {
        if (lo < min) {
            min = lo;
            fittedMin = widened = true;
        }
        if (hi > max) {
            max = hi;
            fittedMax = widened = true;
        }
    }
    if (!(max > min)) {
        const double pad = min != 0.0 ? std::fabs(min) * 0.1 : 1.0;
        if (s.fitsMaximum() || !s.fitsMinimum()) max = min + pad;
        else min = max - pad;
    }
    // A range no axis can show (an end or its width not finite) gives the unit range.
    if (!std::isfinite(max - min)) {
        min = 0.0;
        max = 1.0;
    }
    // An increment that would label the axis more than kMostLabels times gives way to a round one.
    // A widened range takes a round step: the one set for the fixed range would crowd its labels.
    const auto ownStep = [&] { return !widened && s.increment > 0.0 && (max - min) / s.increment <= kMostLabels; };
    double step = ownStep() ? s.increment : roundStep((max - min) / 5.0);
    // Fitted ends land on a label.
    if (fittedMin) min = std::floor(min / step) * step;
    if (fittedMax) max = std::ceil(max / step) * step;
    if (!ownStep()) step = roundStep((max - min) / 5.0);
    // Dynamic ticks follow the interval at every change: a new range under the old
    // interval (or the reverse) could ask for millions of labels on the way.
    QValueAxis* a = axis(orientation);
    a->setTickType(QValueAxis::TicksFixed);
    a->setRange(min, max);
    a->setTickInterval(step);
    a->setTickType(QValueAxis::TicksDynamic);
}

void PerformanceChart::print(QPrinter& printer) {
    QPainter painter;
    cad::beginPrinting(painter, printer);
    const QRectF page(QPointF(0, 0), printer.pageLayout().paintRectPixels(printer.resolution()).size());
    render(&painter, page, rect(), Qt::KeepAspectRatio);
}

void PerformanceChart::mouseReleaseEvent(QMouseEvent* event) {
    QChartView::mouseReleaseEvent(event);
    emit mouseUp(event->button());
}
