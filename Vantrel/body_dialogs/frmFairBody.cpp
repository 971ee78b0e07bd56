/*
 * Shows the shape of a body's frames as three charts whose points can be dragged or nudged, and
 * writes the edited values back to the body. loadCharts turns each frame's parameters into one
 * point per chart, and applyChanges reads the points back by the same index; until then edits live
 * only in the chart series. Heights are charted multiplied by the drawing scale, so both methods
 * use it. body is set only while runForm has the dialog open.
 */
#include "body_dialogs/frmFairBody.h"

#include "bodies/IBodyComponent.h"
#include "bodies/clsBody.h"
#include "body_dialogs/DragChartView.h"
#include "core_dialogs/EntryWidgets.h"
#include "core/text/NumberText.h"
#include "core/text/ProgramServices.h"
#include "document/AppClass.h"
#include "document/Components.h"
#include "document/Mirroring.h"
#include "document/drawing.h"
#include "ui/MessageBox.h"
#include "ui/CaptionFit.h"

#include <QCheckBox>
#include <QFont>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineSeries>
#include <QPushButton>
#include <QValueAxis>

#include <cmath>

namespace {

// The axis titles break into two lines.
const char* const upperTitle = "Upper<br>Curvature";
const char* const mirroredTitle = "Curvature";
const char* const lowerTitle = "Lower<br>Curvature";
const char* const heightTitle = "Height of<br>Max Width";

DragChartView* makeChart(QWidget* parent, int top) {
    auto* view = new DragChartView(parent);
    view->setGeometry(twips(120), twips(top), twips(9015), twips(1815));
    auto* chart = new QChart;
    chart->legend()->hide();
    chart->setMargins(QMargins(2, 2, 2, 2));
    chart->setBackgroundRoundness(0);
    auto* x = new QValueAxis;
    auto* y = new QValueAxis;
    QFont small = view->font();
    small.setPointSize(7);
    for (QValueAxis* a : {x, y}) {
        a->setLabelsFont(small);
        a->setTitleFont(small);
        a->setLabelFormat("%g");
    }
    y->setTickCount(5);   // more labels than five do not fit the chart's height
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    view->setChart(chart);
    return view;
}

QValueAxis* axis(DragChartView* view, Qt::Orientation o) {
    return qobject_cast<QValueAxis*>(view->chart()->axes(o).value(0));
}

void setTitle(DragChartView* view, const char* title) { axis(view, Qt::Vertical)->setTitleText(title); }

QLineSeries* newSeries(DragChartView* view) {
    // The series must join the chart before it can attach to the chart's axes.
    auto* s = new QLineSeries;
    view->chart()->addSeries(s);
    s->setColor(Qt::black);   // after the chart's theme has coloured it
    s->attachAxis(axis(view, Qt::Horizontal));
    s->attachAxis(axis(view, Qt::Vertical));
    return s;
}

/// The horizontal axis spans the chart's points.
void fitHorizontal(DragChartView* view) {
    // The bounds start reversed, so a chart without points still has lo above hi and its axis is
    // left as it was.
    double lo = 1e300, hi = -1e300;
    for (QAbstractSeries* s : view->chart()->series())
        for (const QPointF& p : static_cast<QXYSeries*>(s)->points()) {
            lo = std::min(lo, p.x());
            hi = std::max(hi, p.x());
        }
    if (lo > hi) return;
    // A single station would give an axis of no width; one at 3 is shown from 2 to 4.
    if (hi - lo < 1e-12) {
        lo -= 1.0;
        hi += 1.0;
    }
    axis(view, Qt::Horizontal)->setRange(lo, hi);
}

// Colours are set per point index, so this runs after the points have been appended.
void showMarkers(QLineSeries* s) {
    s->setPointsVisible(true);
    for (int i = 0; i < s->count(); ++i) s->setPointConfiguration(i, QXYSeries::PointConfiguration::Color, QColor(255, 0, 0));
}

}  // namespace

QLineSeries* frmFairBody::editedSeries(DragChartView* view) {
    return qobject_cast<QLineSeries*>(view->chart()->series().value(0));
}

frmFairBody::frmFairBody(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Fair Fuselage or Nacelle");
    setFixedSize(twips(9210), twips(7110));
    QFont f = font();
    f.setPointSize(8);
    setFont(f);
    Label1 = new QLabel("Number of Points around Body:", this);
    Label1->setGeometry(twips(120), twips(240), twips(2415), twips(255));
    NPoints = new QLineEdit(this);
    NPoints->setGeometry(twips(2520), twips(120), twips(1455), twips(375));
    m_bounds.bound(*NPoints, nullptr, "Number of Points around Body", quantity::count);
    mirrorUpperLower = new QCheckBox("Mirror Upper and Lower Curvature", this);
    // wider than designed: the platform's font runs wider than the design's
    mirrorUpperLower->setGeometry(twips(4560), twips(240), twips(4500), twips(255));
    QFont labelFont = font();
    labelFont.setPointSize(7);
    Label1->setFont(labelFont);
    UpperShape = makeChart(this, 720);
    LowerShape = makeChart(this, 2640);
    HeightMaxWidth = makeChart(this, 4560);
    for (DragChartView* v : {UpperShape, LowerShape}) axis(v, Qt::Vertical)->setRange(0.0, 1.0);
    Help = dialogButton(this, "Help", 240, 6600);
    btnApply = dialogButton(this, "Apply", 3960, 6600);
    OK = dialogButton(this, "OK", 5640, 6600);
    Cancel = dialogButton(this, "Cancel", 7320, 6600);
    // clicked comes from the user's action; a setChecked in code would not run the handler.
    connect(mirrorUpperLower, &QCheckBox::clicked, this, [this] { mirrorUpperLower_Click(); });
    connect(btnApply, &QPushButton::clicked, this, [this] { btnApply_Click(); });
    connect(OK, &QPushButton::clicked, this, [this] { OK_Click(); });
    connect(Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(Help, &QPushButton::clicked, this, [] { Macros::openDocument("help/Fairing.htm"); });

    UpperShapeHandler.initialize(this, UpperShape, 0.0, 1.0);
    LowerShapeHandler.initialize(this, LowerShape, 0.0, 1.0);
    // Dragging accepts practically any height here; applyChanges limits it to the frame's own top
    // and bottom.
    HeightMaxWidthHandler.initialize(this, HeightMaxWidth, -1e300, 1e300);
    UpperShape->setHandler(&UpperShapeHandler);
    LowerShape->setHandler(&LowerShapeHandler);
    HeightMaxWidth->setHandler(&HeightMaxWidthHandler);
    // The dialog sees every key before the control with the focus. Only the controls
    // themselves are watched: a key they ignore goes on to the dialog and is not seen twice.
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) w->installEventFilter(this);
    if (parent) move(parent->pos() + QPoint(twips(100), twips(100)));
    ui::fitCaptions(this);   // the design's captions were measured in a narrower type
}

void frmFairBody::runForm(IComponent* obj) {
    // The arrow keys do nothing until a chart handler takes the focus again.
    current_focus = nullptr;
    auto* owner = dynamic_cast<IBodyComponent*>(obj);
    if (!owner) return;
    setWindowTitle(owner->isFuselage() ? "Fair Fuselage" : "Fair Nacelle");
    body = &owner->getBody();
    // The window can be run again for another body, so a drag left over from the last run is ended
    // before new points are loaded.
    UpperShapeHandler.Reset();
    LowerShapeHandler.Reset();
    HeightMaxWidthHandler.Reset();
    loadCharts();
    setNPoints();
    m_closedByBox = false;
    exec();
    body = nullptr;
}

void frmFairBody::setNPoints() {
    if (!body) {
        NPoints->clear();
        return;
    }
    // The largest count among the frames is shown; applying gives that one count to every frame.
    long npts = 0;
    for (std::int32_t i = 0; i < body->getNFrontStations(); ++i)
        if (const vtlPolyline* p = body->getFrontStationOutline(i))
            npts = std::max<long>(npts, static_cast<long>(p->coordinates().size()));
    // a half frame: the whole frame counts its top and bottom once
    if (body->isSymmetric()) npts = 2 * (npts - 1);
    // A half outline of 11 points thus stands for a whole frame of 20.
    NPoints->setText(QString::number(npts));
}

void frmFairBody::loadCharts() {
    const double ds = theApp && theApp->current_drawing() ? theApp->current_drawing()->drawing_scale : 1.0;
    // Removing deletes the old series; the handlers look theirs up each time, so none keeps a
    // pointer to one.
    for (DragChartView* v : {UpperShape, LowerShape, HeightMaxWidth}) v->chart()->removeAllSeries();
    setTitle(UpperShape, upperTitle);
    setTitle(LowerShape, lowerTitle);
    setTitle(HeightMaxWidth, heightTitle);
    QLineSeries* top_shape_ser = newSeries(UpperShape);
    QLineSeries* bottom_shape_ser = newSeries(LowerShape);
    // Added before the top and bottom outlines, since the first series of a chart is the one
    // edited; those two are there only to be seen.
    QLineSeries* height_max_width_ser = newSeries(HeightMaxWidth);
    QLineSeries* top_ser = newSeries(HeightMaxWidth);
    QLineSeries* bottom_ser = newSeries(HeightMaxWidth);
    double maxtop = -1e300, minbottom = 1e300;
    for (std::int32_t idx = 0; idx < body->getNFrontStations(); ++idx) {
        const double x = body->getFrontStation(idx);
        double top_shape = 0, bottom_shape = 0, height_max_width = 0;
        body->getShapeParams(idx, top_shape, bottom_shape, height_max_width);
        const double top = body->getTop(x), bottom = body->getBottom(x);
        // The parameter is a fraction of the frame's height: with bottom -1, top 1 and 0.75 the
        // point lies at 0.5.
        const double Y = (1.0 - height_max_width) * bottom + height_max_width * top;
        maxtop = std::max(maxtop, top);
        minbottom = std::min(minbottom, bottom);
        top_shape_ser->append(x * ds, top_shape);
        bottom_shape_ser->append(x * ds, bottom_shape);
        height_max_width_ser->append(x * ds, Y * ds);
    }
    for (const Point3& p : body->side_upper.points) top_ser->append(p.x * ds, p.y * ds);
    for (const Point3& p : body->side_lower.points) bottom_ser->append(p.x * ds, p.y * ds);
    for (QLineSeries* s : {top_shape_ser, bottom_shape_ser, height_max_width_ser}) showMarkers(s);
    for (DragChartView* v : {UpperShape, LowerShape, HeightMaxWidth}) fitHorizontal(v);
    QValueAxis* h = axis(HeightMaxWidth, Qt::Vertical);
    // Spans the lowest bottom to the highest top; with no frames these are still the reversed
    // starting values, so the range is left alone.
    if (body->getNFrontStations() > 0) h->setRange(minbottom * ds, maxtop * ds);
}

void frmFairBody::Form_KeyDown(int key, Qt::KeyboardModifiers shift) {
    if (!current_focus) return;
    // A bit test, so Shift together with another modifier counts too; arrow keys carry a keypad
    // modifier on some platforms.
    const bool move_all = shift & Qt::ShiftModifier;
    if (key == Qt::Key_Up) current_focus->nudge(1.0, move_all);
    else if (key == Qt::Key_Down) current_focus->nudge(-1.0, move_all);
}

bool frmFairBody::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        Form_KeyDown(key->key(), key->modifiers());
    }
    return QDialog::eventFilter(watched, event);   // the control with the focus gets the key too
}

void frmFairBody::closeEvent(QCloseEvent* event) {
    m_closedByBox = true;
    QDialog::closeEvent(event);
}

// Ticking the box only hides the lower chart; its points stay, but applyChanges takes the upper
// values instead. Unticking writes over them, in the chart alone, so the body changes at the next
// apply.
void frmFairBody::mirrorUpperLower_Click() {
    if (!mirrorUpperLower->isChecked()) {
        LowerShape->setVisible(true);
        setTitle(UpperShape, upperTitle);
        QLineSeries* upper = editedSeries(UpperShape);
        QLineSeries* lower = editedSeries(LowerShape);
        if (!upper || !lower) return;
        // the lower curvatures restart from a copy of the upper ones
        for (int i = 0; i < upper->count() && i < lower->count(); ++i)
            lower->replace(i, QPointF(lower->at(i).x(), upper->at(i).y()));
    } else {
        LowerShape->setVisible(false);
        setTitle(UpperShape, mirroredTitle);
    }
}

// False means nothing was changed in the body: each refusal comes before the first reshapeFrame.
// OK_Click then keeps the dialog open.
bool frmFairBody::applyChanges() {
    if (!body) return false;
    const double ds = theApp && theApp->current_drawing() ? theApp->current_drawing()->drawing_scale : 1.0;
    if (!m_bounds.holds(*NPoints)) {
        NPoints->setFocus();
        return false;
    }
    // Rounded to a whole number; under the default rounding mode halves go to the even neighbour,
    // so 20.5 gives 20.
    const double typed = std::nearbyint(Functions::getNumber(NPoints->text().toStdString()));
    std::int32_t npts = static_cast<std::int32_t>(typed);
    // Outside this range the default count is put in with a notice and the apply goes on; the test
    // below covers that count as well.
    if (typed < 0.0 || typed > 10000.0) {
        npts = clsBody::defaultFramePoints();
        noticeEntry(*NPoints, "outside 0 to 10,000; the frames get " + std::to_string(npts) + " points.");
    }
    // a frame is built of four quarters of equal point counts
    if (!clsBody::validFramePointCount(npts)) {
        ui::msgBox(countMessage);
        NPoints->setFocus();
        return false;
    }
    QLineSeries* upper = editedSeries(UpperShape);
    QLineSeries* lower = editedSeries(LowerShape);
    QLineSeries* height = editedSeries(HeightMaxWidth);
    const bool mirrored = mirrorUpperLower->isChecked();
    // Stops at the shorter of frames and points, since points are matched to frames by index.
    for (std::int32_t idx = 0; idx < body->getNFrontStations() && idx < height->count(); ++idx) {
        const double x = body->getFrontStation(idx);
        const double Y = height->at(idx).y() / ds;
        const double top = body->getTop(x), bottom = body->getBottom(x);
        double h = 0.5;
        // The inverse of the sum in loadCharts: with bottom -1 and top 1, a Y of 0.5 gives 0.75.
        // Beyond the frame it is held at 0 or 1, and a frame with hardly any height gets the
        // middle instead of a division by nearly zero.
        if (top - bottom > 1e-8) h = Y > top ? 1.0 : Y < bottom ? 0.0 : (Y - bottom) / (top - bottom);
        const double upper_y = upper->at(idx).y();
        body->reshapeFrame(idx, upper_y, mirrored ? upper_y : lower->at(idx).y(), h, npts);
    }
    // Done once, after the loop, so mirror objects are updated from the finished body and not from
    // a half-reshaped one.
    if (theApp && theApp->current_drawing()) Mirroring::updateMirrorObjects(theApp->current_drawing()->mydoc);
    return true;
}

// Applying leaves the dialog open, and Cancel afterwards does not take the changes back. The view
// is switched first, even if the values are then refused.
void frmFairBody::btnApply_Click() {
    if (theApp && theApp->current_drawing() && theApp->current_drawing()->current_view != "FRONT")
        theApp->current_drawing()->showFrontView();
    applyChanges();
}

void frmFairBody::OK_Click() {
    if (applyChanges()) accept();
}
