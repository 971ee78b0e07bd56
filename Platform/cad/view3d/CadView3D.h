#pragma once
// The 3-D view of a document: an OpenGL widget that shows its meshes as surfaces and
// its other entities as curves, turned, zoomed and shaded as its ViewState3D says.
// The palette's opacities are this view's own. Orbit (VROT) and real-time pan follow
// the mouse until the button is released or Escape is pressed.

#include "cad/CadInterface.h"
#include "cad/model/Handle.h"
#include "cad/view/DisplaySettings.h"
#include "cad/view3d/PaletteAlpha.h"
#include "cad/view3d/ViewState3D.h"

#include <QImage>
#include <QOpenGLWidget>
#include <QPoint>

#include <memory>
#include <set>
#include <string_view>

CAD_INTERFACE_BEGIN

namespace cad {

class Document;
class Entity;
class Renderer3D;

class CadView3D : public QOpenGLWidget {
    Q_OBJECT
public:
    explicit CadView3D(QWidget* parent = nullptr);
    ~CadView3D() override;
    /// Whether the windowing platform can show an OpenGL widget: the offscreen and minimal
    /// ones cannot (their frames still render offscreen through renderFrame).
    static bool platformShowsOpenGL();

    /// The document shown (not owned; shown as empty once it is gone).
    void setDocument(Document* doc);
    Document* document() const;

    ViewState3D& view() { return m_view; }
    const ViewState3D& view() const { return m_view; }
    PaletteAlpha& alpha() { return m_alpha; }
    const DisplaySettings& displaySettings() const { return m_settings; }
    void setDisplaySettings(const DisplaySettings& settings);

    /// A view or shading word of ViewState3D, or VROT, which starts orbiting. A view word
    /// fits the model in the window. False for another word.
    bool runViewWord(std::string_view word);
    void zoomExtents();
    void zoomBy(double factor);
    /// Real-time pan: dragging moves the drawing until the button comes up or Escape.
    void startPan();
    /// Ends an orbit or pan in progress; the view stays where it was taken.
    void cancelInteraction();
    bool interacting() const { return m_drag != Drag::None; }

    Point windowToDrawing(double x, double y) const { return m_view.windowToDrawing(x, y); }
    Entity* entityAt(double x, double y) const;
    void setHighlighted(const Entity& e, bool on);
    bool isHighlighted(const Entity& e) const;
    void clearHighlights();

    /// While suspended, redraw() waits; resuming redraws once.
    void setRedrawSuspended(bool suspended);
    void redraw();

    /// This view's frame at pixels size, drawn offscreen; null when OpenGL is missing (why says so).
    QImage renderFrame(QSize pixels, QString* why = nullptr) const;
    /// How many times this widget sent geometry to the GPU.
    int uploads() const;

signals:
    /// A press that starts no orbit or pan, at its position in the widget.
    void mousePressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, double x, double y);
    /// A key the view did not take; setting key to 0 keeps the widget from handling it.
    void keyPressed(int& key, Qt::KeyboardModifiers modifiers);

protected:
    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void paintGL() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    enum class Drag { None, OrbitWaiting, Orbiting, PanWaiting, Panning };
    void releaseGL();

    std::weak_ptr<Document*> m_doc;
    ViewState3D m_view;
    PaletteAlpha m_alpha;
    DisplaySettings m_settings;
    std::set<Handle> m_highlighted;
    std::unique_ptr<Renderer3D> m_renderer;
    QString m_glProblem;
    bool m_suspended = false;
    bool m_pendingRedraw = false;
    Drag m_drag = Drag::None;
    QPoint m_last;
};

}  // namespace cad

CAD_INTERFACE_END
