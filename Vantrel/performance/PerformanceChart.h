#pragma once
// One chart of the performance window: line series over two value axes whose
// ranges follow the charting control's switches. An axis either has fixed ends
// or fits one or both of them to the points shown; Qt Charts fits nothing by
// itself, so the chart refits whenever points arrive or a switch changes.

#include <QChartView>
#include <QList>
#include <QPointF>

class QLineSeries;
class QPrinter;
class QValueAxis;

/// The range switches of one axis.
struct AxisScale {
    bool automatic = true;           ///< both ends fitted, whatever the two below say
    bool automatic_minimum = true;
    bool automatic_maximum = true;
    double minimum = 0.0;
    double maximum = 1.0;
    double increment = 0.0;          ///< step between labels; 0 picks a round one
    bool covers_points = false;      ///< a fixed end widens to take every point shown

    bool fitsMinimum() const { return automatic || automatic_minimum; }
    bool fitsMaximum() const { return automatic || automatic_maximum; }
};

class PerformanceChart final : public QChartView {
    Q_OBJECT
public:
    explicit PerformanceChart(QWidget* parent);

    void removeAllSeries();
    /// A new empty line series, last in the legend.
    QLineSeries* addSeries(const QString& title);
    QList<QLineSeries*> lineSeries() const;
    /// Appends the points of a sweep at once; those not finite are left out. Refit afterwards.
    static void addPoints(QLineSeries* series, const QList<QPointF>& points);

    /// A line above the plot saying what the chart cannot show; empty for none.
    void setNote(const QString& note);
    QString note() const;

    QValueAxis* axis(Qt::Orientation orientation) const;
    AxisScale& scale(Qt::Orientation orientation);
    /// Sets both axes' ranges from their switches, fitting the ends they leave
    /// automatic to the visible series.
    void fit();

    /// The chart on one page of printer, as large as the page allows.
    void print(QPrinter& printer);

signals:
    void mouseUp(Qt::MouseButton button);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void fitAxis(Qt::Orientation orientation);
    /// Each axis title in the largest type up to the theme's that fits along the plot.
    void fitAxisTitles();
    /// Fixed ticks until the next fit, which sets range and interval together.
    void holdTicks();

    QValueAxis* m_x;
    QValueAxis* m_y;
    AxisScale m_xScale;
    AxisScale m_yScale;
    double m_titlePoints;   // the theme's size of axis titles
};
