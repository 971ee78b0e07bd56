/*
 * Shows a document through OpenGL and turns mouse, wheel and key input into changes of the view
 * state. Input and setters alter m_view, m_drag, the settings or the highlights and then call
 * redraw(), which asks Qt for a repaint; paintGL later draws from that state. The renderer exists
 * only between a successful initializeGL and releaseGL, so code that uses it checks for null. An
 * orbit or pan is first armed, then begins with the next press.
 */
#include "cad/view3d/CadView3D.h"

#include "cad/model/Document.h"
#include "cad/view/Palette.h"
#include "cad/view3d/Renderer3D.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QPainter>
#include <QWheelEvent>

namespace cad {

namespace {

constexpr double kOrbitDegreesPerPixel = 0.5;
constexpr double kWheelZoom = 1.2;

}  // namespace

CadView3D::CadView3D(QWidget* parent) : QOpenGLWidget(parent) {
    setFormat(coreProfileFormat());
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
}

// The renderer goes here, while the base class still has the context that its GL objects belong
// to.
CadView3D::~CadView3D() { releaseGL(); }

bool CadView3D::platformShowsOpenGL() {
    const QString platform = QGuiApplication::platformName();
    return platform != "offscreen" && platform != "minimal";
}

// Runs from the destructor and when the context is about to go, whichever comes first; a second
// call finds no renderer and returns.
void CadView3D::releaseGL() {
    if (!m_renderer) return;
    makeCurrent();
    m_renderer.reset();
    doneCurrent();
}

void CadView3D::setDocument(Document* doc) {
    // Only a weak handle is held, so document() gives null once the handle has expired. Highlights
    // are kept as entity handles, which mean nothing in another document, hence the clearing.
    m_doc = doc ? doc->selfHandle() : std::weak_ptr<Document*>();
    m_highlighted.clear();
    redraw();
}

Document* CadView3D::document() const {
    const auto self = m_doc.lock();
    return self ? *self : nullptr;
}

void CadView3D::setDisplaySettings(const DisplaySettings& settings) {
    m_settings = settings;
    redraw();
}

bool CadView3D::runViewWord(std::string_view word) {
    if (word == "VROT") {
        m_drag = Drag::OrbitWaiting;
        setCursor(Qt::SizeAllCursor);
        return true;
    }
    // Copied before the word runs, to tell afterwards whether it turned the view. A word for the
    // side already shown leaves the rotation equal and so keeps the zoom.
    const auto turned = m_view.rotation();
    if (!m_view.runViewWord(word)) return false;
    // a new side to look from shows the whole model; a new shading keeps the zoom
    if (m_view.rotation() != turned) zoomExtents();
    else redraw();
    return true;
}

void CadView3D::zoomExtents() {
    if (Document* doc = document()) m_view.zoomExtents(*doc);
    redraw();
}

void CadView3D::zoomBy(double factor) {
    m_view.zoomBy(factor);
    redraw();
}

void CadView3D::startPan() {
    m_drag = Drag::PanWaiting;
    setCursor(Qt::OpenHandCursor);
}

void CadView3D::cancelInteraction() {
    m_drag = Drag::None;
    unsetCursor();
}

Entity* CadView3D::entityAt(double x, double y) const {
    const Document* doc = document();
    return doc ? m_view.entityAt(*doc, x, y, m_settings.pickSize) : nullptr;
}

void CadView3D::setHighlighted(const Entity& e, bool on) {
    if (on) m_highlighted.insert(e.handle());
    else m_highlighted.erase(e.handle());
    redraw();
}

bool CadView3D::isHighlighted(const Entity& e) const { return m_highlighted.contains(e.handle()); }

void CadView3D::clearHighlights() {
    m_highlighted.clear();
    redraw();
}

void CadView3D::setRedrawSuspended(bool suspended) {
    m_suspended = suspended;
    // Many calls while suspended leave one flag, so resuming repaints once, or not at all if
    // nothing asked.
    if (!suspended && m_pendingRedraw) redraw();
}

void CadView3D::redraw() {
    if (m_suspended) {
        m_pendingRedraw = true;
        return;
    }
    m_pendingRedraw = false;
    update();
}

QImage CadView3D::renderFrame(QSize pixels, QString* why) const {
    const Document* doc = document();
    Document empty;
    FrameLook look{&m_alpha, m_settings, &m_highlighted};
    // A copy, so that the frame's size does not disturb the window size the widget's own view
    // works with.
    ViewState3D view = m_view;
    view.setWindowSize(pixels.width(), pixels.height());
    // The same part of the drawing at the frame's shape: the height stays, the width follows.
    return cad::renderFrame(doc ? *doc : empty, view, look, pixels, why);
}

int CadView3D::uploads() const { return m_renderer ? m_renderer->uploads() : 0; }

void CadView3D::initializeGL() {
    m_renderer = std::make_unique<Renderer3D>();
    // A failed start drops the renderer but keeps the reason in m_glProblem, which paintGL shows
    // in place of the drawing.
    if (!m_renderer->initialize(&m_glProblem)) m_renderer.reset();
    // Direct, so that the release runs inside the signal, while the context can still be made
    // current. Qt calls initializeGL again if the widget gets a new context, and the renderer is
    // then built afresh.
    connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, &CadView3D::releaseGL, Qt::DirectConnection);
}

void CadView3D::resizeGL(int w, int h) { m_view.setWindowSize(w, h); }

void CadView3D::paintGL() {
    const Document* doc = document();
    if (!m_renderer || !doc) {
        QPainter painter(this);
        painter.fillRect(rect(), paletteColor(m_settings.backgroundColor));
        if (!m_renderer) {
            painter.setPen(Qt::gray);
            painter.drawText(rect(), Qt::AlignCenter, "The 3-D view needs OpenGL 3.3: " + m_glProblem);
        }
        return;
    }
    const FrameLook look{&m_alpha, m_settings, &m_highlighted};
    // The widget's size is in logical pixels, the frame's in device pixels: 800 by 600 at ratio
    // 1.5 draws 1200 by 900.
    const qreal ratio = devicePixelRatioF();
    m_renderer->draw(*doc, m_view, look, QSize(int(width() * ratio), int(height() * ratio)));
}

void CadView3D::mousePressEvent(QMouseEvent* event) {
    setFocus();
    // The press that begins an armed orbit or pan is used up here, whatever its button, and emits
    // no mousePressed.
    if (m_drag == Drag::OrbitWaiting || m_drag == Drag::PanWaiting) {
        m_drag = m_drag == Drag::OrbitWaiting ? Drag::Orbiting : Drag::Panning;
        if (m_drag == Drag::Panning) setCursor(Qt::ClosedHandCursor);
        m_last = event->position().toPoint();
        return;
    }
    emit mousePressed(event->button(), event->modifiers(), event->position().x(), event->position().y());
}

void CadView3D::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    const QPoint d = p - m_last;
    if (m_drag == Drag::Orbiting) {
        // Sideways turns about the vertical (yaw), up and down about the span (pitch).
        auto r = m_view.rotation();
        // Adding 360 before fmod keeps the angle from going negative on a drag to the left: from
        // 10 degrees, 30 pixels left gives 10 - 15 + 360 = 355.
        r[2] = std::fmod(r[2] + d.x() * kOrbitDegreesPerPixel + 360.0, 360.0);
        r[0] = std::fmod(r[0] + d.y() * kOrbitDegreesPerPixel + 360.0, 360.0);
        m_view.setRotation(r);
        redraw();
    } else if (m_drag == Drag::Panning) {
        // Pixels are scaled to the view's width and height. With a view width of 200 over an 800
        // pixel widget, 40 pixels to the right pass -10. Only x is negated, since y grows downward
        // in the window.
        m_view.pan(-d.x() * m_view.width() / width(), d.y() * m_view.height() / height());
        redraw();
    }
    // Updated on every move, dragging or not, so each step covers just the movement since the last
    // event.
    m_last = p;
}

void CadView3D::mouseReleaseEvent(QMouseEvent*) {
    if (m_drag == Drag::Panning) cancelInteraction();
    else if (m_drag == Drag::Orbiting) m_drag = Drag::OrbitWaiting;   // orbit until Escape
}

void CadView3D::wheelEvent(QWheelEvent* event) {
    // The comparison flips the direction when the reverse setting is on. One step in and one out
    // cancel, their factors being reciprocal.
    const bool in = (event->angleDelta().y() > 0) != m_settings.reverseWheelMouseZoom;
    zoomBy(in ? kWheelZoom : 1.0 / kWheelZoom);
}

void CadView3D::keyPressEvent(QKeyEvent* event) {
    // Escape ends an orbit or pan and does nothing else: the window's own Escape waits for the next.
    if (event->key() == Qt::Key_Escape && interacting()) {
        cancelInteraction();
        event->accept();
        return;
    }
    int key = event->key();
    // The key goes out by reference: a directly connected slot that sets it to 0 has done so by
    // the next line, and the event is then accepted without reaching the base class.
    emit keyPressed(key, event->modifiers());
    if (key == 0) event->accept();
    else QOpenGLWidget::keyPressEvent(event);
}

}  // namespace cad
