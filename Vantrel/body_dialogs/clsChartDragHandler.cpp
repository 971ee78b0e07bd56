/*
 * Turns mouse and key input into changes of the y values in a chart's first line series; the x
 * values stay as loaded. Pressing picks a point by hitTest, moving sets it through setValue, and
 * releasing drops it. Between drags the handler remembers the mouse position and the last point
 * passed, from which nudge chooses its point. initialize supplies the chart and the range for
 * drags; before it there is no series and nothing is hit.
 */
#include "body_dialogs/clsChartDragHandler.h"

#include <QChartView>
#include <QLineSeries>
#include <QPainter>
#include <QValueAxis>

#include <cmath>

QLineSeries* clsChartDragHandler::series() const {
    // Looked up on each call and not kept, so a chart whose series were removed and rebuilt needs
    // no new initialize.
    if (!TheChart || !TheChart->chart() || TheChart->chart()->series().isEmpty()) return nullptr;
    return qobject_cast<QLineSeries*>(TheChart->chart()->series().first());
}

void clsChartDragHandler::initialize(INudgeOwner* frm, QChartView* tchart_in, double minval_in, double maxval_in) {
    my_form = frm;
    TheChart = tchart_in;
    clicked_pt = -1;
    move_all = false;
    minval = minval_in;
    maxval = maxval_in;
    last_x = -1;
    last_y = -1;
    last_active_pt = -1;
}

void clsChartDragHandler::Reset() {
    clicked_pt = -1;
    move_all = false;
}

int clsChartDragHandler::hitTest(double x, double y) const {
    QLineSeries* s = series();
    if (!s) return -1;
    int best = -1;
    // Starting at the radius and comparing with <= admits a point exactly 5 pixels off, such as 3
    // across and 4 down; of equally near points the later index wins.
    double bestDistance = hitRadius;
    for (int i = 0; i < s->count(); ++i) {
        const QPointF p = TheChart->chart()->mapToPosition(s->at(i), s);
        const double d = std::hypot(p.x() - x, p.y() - y);
        if (d <= bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

void clsChartDragHandler::setValue(int idx, double value, bool all) {
    QLineSeries* s = series();
    if (!s) return;
    if (!all) {
        s->replace(idx, QPointF(s->at(idx).x(), value));
        return;
    }
    QList<QPointF> pts = s->points();
    for (QPointF& p : pts) p.setY(value);
    s->replace(pts);
}

void clsChartDragHandler::TheChart_OnMouseDown(Qt::KeyboardModifiers shift, int X, int y) {
    clicked_pt = hitTest(X, y);
    // Shift must be the sole modifier: with Ctrl+Shift only the picked point moves.
    move_all = shift == Qt::ShiftModifier;
}

void clsChartDragHandler::TheChart_OnMouseMove(Qt::KeyboardModifiers, int X, int y) {
    if (clicked_pt != -1) {
        const double yval = TheChart->chart()->mapToValue(QPointF(X, y), series()).y();
        // a value beyond the range is ignored, not clamped: the point keeps the last one within it
        if (minval <= yval && yval <= maxval) setValue(clicked_pt, yval, move_all);
        TheChart->viewport()->update();
    } else {
        // where the mouse was: the point it has just passed over
        const int active_pt = hitTest(last_x, last_y);
        if (active_pt != -1) last_active_pt = active_pt;
    }
    last_x = X;
    last_y = y;
    if (my_form) my_form->grabNudges(this);
}

void clsChartDragHandler::TheChart_OnMouseUp() {
    clicked_pt = -1;
    move_all = false;
    if (TheChart) TheChart->viewport()->update();
}

void clsChartDragHandler::nudge(double step_dir, bool all) {
    int active_pt = hitTest(last_x, last_y);
    if (active_pt == -1) active_pt = last_active_pt;
    else last_active_pt = active_pt;
    QLineSeries* s = series();
    if (active_pt == -1 || !s || active_pt >= s->count()) return;
    const auto* axis = qobject_cast<QValueAxis*>(TheChart->chart()->axes(Qt::Vertical).value(0));
    if (!axis) return;
    // On an axis from 0 to 1 a step of +1 adds 1/25, so 0.5 becomes 0.54. With all set, the other
    // points take this point's new value, not a step of their own.
    const double new_value = (axis->max() - axis->min()) * step_dir / 25.0 + s->at(active_pt).y();
    setValue(active_pt, new_value, all);
    TheChart->viewport()->update();
}

void clsChartDragHandler::TheChart_OnAfterDraw(QPainter& painter) const {
    QLineSeries* s = series();
    if (clicked_pt == -1 || !s || clicked_pt >= s->count()) return;
    QPen pen(QColor(255, 255, 255));
    pen.setWidth(1);
    pen.setStyle(Qt::DotLine);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const QPoint p = TheChart->chart()->mapToPosition(s->at(clicked_pt), s).toPoint();
    painter.drawRect(QRect(QPoint(p.x() - markerHalfSide, p.y() - markerHalfSide),
                           QPoint(p.x() + markerHalfSide, p.y() + markerHalfSide)));
}
