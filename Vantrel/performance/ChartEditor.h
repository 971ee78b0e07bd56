#pragma once
// The editor a right click opens on a performance chart: its title, the legend,
// each axis's title, range and automatic switches, and each series' visibility,
// colour and markers. OK applies what was changed; Cancel and the close box
// leave the chart as it was. A range end left as shown keeps every digit; a typed
// one is refused, naming it, when it is no number an axis can end at or does not
// keep the minimum below the maximum.

#include "core_dialogs/EntryBounds.h"

#include <QColor>
#include <QDialog>

#include <vector>

class PerformanceChart;
class QCheckBox;
class QLineEdit;
class QLineSeries;
class QPushButton;

class ChartEditor final : public QDialog {
    Q_OBJECT
public:
    ChartEditor(PerformanceChart& chart, QWidget* owner);

    struct AxisControls {
        QLineEdit* title;
        QCheckBox* automatic;
        QCheckBox* automatic_minimum;
        QCheckBox* automatic_maximum;
        QLineEdit* minimum;
        QLineEdit* maximum;
        double shown_minimum;   ///< the range as the editor opened on it
        double shown_maximum;
    };
    struct SeriesControls {
        QLineSeries* series;
        QCheckBox* visible;
        QPushButton* colour;
        QCheckBox* markers;
        QColor chosen;
    };

    QLineEdit* Title;
    QCheckBox* ShowLegend;
    AxisControls Horizontal;
    AxisControls Vertical;
    std::vector<SeriesControls> Series;
    QPushButton* OK;
    QPushButton* Cancel;

private:
    AxisControls axisControls(Qt::Orientation orientation, const QString& name);
    void chooseColour(SeriesControls& row);
    /// False, with a message and the focus in the box, when a range end is refused.
    bool apply();

    PerformanceChart& m_chart;
    EntryBounds m_bounds;
};
