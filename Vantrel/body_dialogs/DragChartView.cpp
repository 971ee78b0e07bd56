/*
 * Passes the mouse events of a chart view to its drag handler and lets the handler draw on top of
 * the finished chart. Mouse events are accepted here and not given to QChartView, so its own
 * zooming and panning do not see them. Without a handler the view just shows its chart.
 */
#include "body_dialogs/DragChartView.h"

#include "body_dialogs/clsChartDragHandler.h"

#include <QMouseEvent>
#include <QPainter>

DragChartView::DragChartView(QWidget* parent) : QChartView(parent) {
    setRubberBand(QChartView::NoRubberBand);   // no zooming
    // Without tracking, Qt sends move events only while a button is down, and the handler could
    // not learn which point the mouse passes over.
    setMouseTracking(true);
    setDragMode(QGraphicsView::NoDrag);        // no panning
}

void DragChartView::mousePressEvent(QMouseEvent* event) {
    if (m_handler) m_handler->TheChart_OnMouseDown(event->modifiers(), event->position().toPoint().x(),
                                                   event->position().toPoint().y());
    event->accept();
}

void DragChartView::mouseMoveEvent(QMouseEvent* event) {
    if (m_handler) {
        const QPoint at = event->position().toPoint();
        m_handler->TheChart_OnMouseMove(event->modifiers(), at.x(), at.y());
        viewport()->setCursor(m_handler->hitTest(at.x(), at.y()) >= 0 || m_handler->clickedPoint() >= 0
                                  ? Qt::PointingHandCursor
                                  : Qt::ArrowCursor);
    }
    event->accept();
}

void DragChartView::mouseReleaseEvent(QMouseEvent* event) {
    if (m_handler) m_handler->TheChart_OnMouseUp();
    event->accept();
}

void DragChartView::paintEvent(QPaintEvent* event) {
    QChartView::paintEvent(event);
    if (!m_handler) return;
    QPainter painter(viewport());
    m_handler->TheChart_OnAfterDraw(painter);
}
