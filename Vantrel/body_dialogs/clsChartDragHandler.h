#pragma once
// Makes the points of a chart's first series editable by hand: a drag moves
// the point under the mouse up or down within a range (all points with
// Shift), and the arrow keys nudge the point under the mouse, or the last one
// it passed over, by a twenty-fifth of the vertical axis's span.

#include <QObject>

class QChartView;
class QLineSeries;
class QPainter;
class clsChartDragHandler;

/// The dialog that routes the arrow keys to the handler of the chart under the mouse.
class INudgeOwner {
public:
    virtual ~INudgeOwner() = default;
    virtual void grabNudges(clsChartDragHandler* handler) = 0;
};

class clsChartDragHandler {
public:
    /// Pixels within which the mouse is over a point.
    static constexpr double hitRadius = 5.0;
    /// Half the side of the square that marks a dragged point.
    static constexpr int markerHalfSide = 20;

    void initialize(INudgeOwner* frm, QChartView* tchart_in, double minval_in, double maxval_in);
    /// Ends any drag; the remembered mouse position and point stay.
    void Reset();
    /// step_dir +1 up, -1 down; move_all sets every point to the nudged value.
    void nudge(double step_dir, bool move_all);

    void TheChart_OnMouseDown(Qt::KeyboardModifiers shift, int X, int y);
    void TheChart_OnMouseMove(Qt::KeyboardModifiers shift, int X, int y);
    void TheChart_OnMouseUp();
    void TheChart_OnAfterDraw(QPainter& painter) const;

    int clickedPoint() const { return clicked_pt; }
    bool movingAll() const { return move_all; }
    /// The index of series 0's point within hitRadius of (x, y), the nearest; -1 for none.
    int hitTest(double x, double y) const;

private:
    QLineSeries* series() const;
    void setValue(int idx, double value, bool all);

    QChartView* TheChart = nullptr;
    INudgeOwner* my_form = nullptr;
    int clicked_pt = -1;
    bool move_all = false;
    double minval = 0.0;
    double maxval = 0.0;
    int last_x = -1;
    int last_y = -1;
    int last_active_pt = -1;
};
