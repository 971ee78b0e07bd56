#pragma once
// A chart view whose mouse events and repaints go to a point drag handler.

#include <QChartView>

class clsChartDragHandler;

class DragChartView : public QChartView {
    Q_OBJECT
public:
    explicit DragChartView(QWidget* parent = nullptr);
    void setHandler(clsChartDragHandler* handler) { m_handler = handler; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    clsChartDragHandler* m_handler = nullptr;
};
