#pragma once
// "Fair Fuselage" / "Fair Nacelle": the three shape parameters of every frame of
// a body plotted along it (upper and lower curvature, height of the widest
// point), edited by dragging and nudging, and applied by rebuilding every frame
// with one point count.

#include "body_dialogs/clsChartDragHandler.h"
#include "core_dialogs/EntryBounds.h"

#include <QDialog>

class DragChartView;
class IComponent;
class QCheckBox;
class QLabel;
class QLineEdit;
class QLineSeries;
class QPushButton;
class clsBody;

class frmFairBody : public QDialog, public INudgeOwner {
    Q_OBJECT
public:
    static constexpr const char* countMessage = "The number of points around the body must be a positive multiple of 4.";

    explicit frmFairBody(QWidget* parent = nullptr);

    /// Fairs the body of the fuselage or a nacelle; any other object shows nothing.
    void runForm(IComponent* obj);
    void grabNudges(clsChartDragHandler* handler) override { current_focus = handler; }
    /// Rebuilds every frame from the charts; false (and nothing applied) for a bad point count.
    bool applyChanges();
    /// The close box unloads the dialog: its next use starts afresh.
    bool closedByBox() const { return m_closedByBox; }

    QLabel* Label1;
    QLineEdit* NPoints;
    QCheckBox* mirrorUpperLower;
    DragChartView* UpperShape;
    DragChartView* LowerShape;
    DragChartView* HeightMaxWidth;
    QPushButton* Help;
    QPushButton* btnApply;
    QPushButton* OK;
    QPushButton* Cancel;

    clsChartDragHandler UpperShapeHandler;
    clsChartDragHandler LowerShapeHandler;
    clsChartDragHandler HeightMaxWidthHandler;
    clsChartDragHandler* currentFocus() const { return current_focus; }

    /// Series 0 of a chart: the edited one.
    static QLineSeries* editedSeries(DragChartView* view);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_KeyDown(int key, Qt::KeyboardModifiers shift);
    void mirrorUpperLower_Click();
    void btnApply_Click();
    void OK_Click();
    void setNPoints();
    void loadCharts();

    clsBody* body = nullptr;
    clsChartDragHandler* current_focus = nullptr;
    EntryBounds m_bounds;
    bool m_closedByBox = false;
};
