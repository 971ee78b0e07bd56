#pragma once
// The drawing view: a widget that shows the model space of a document. It keeps the
// visible area (centre and height in drawing units), zooms and pans, paints from a
// cached picture of the entities, and raises the paint hook after every redraw so
// the program can draw its overlay.

#include "cad/CadInterface.h"
#include "cad/model/Document.h"
#include "cad/view/DisplaySettings.h"
#include "cad/view/DrawnWith.h"
#include "cad/view/GeometryCache.h"
#include "cad/view/ImageCache.h"
#include "cad/view/KeptPictures.h"
#include "cad/view/ViewPicture.h"
#include "cad/view/ViewTransform.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QRegion>
#include <QTimer>
#include <QTransform>

#include <cstdint>
#include <memory>
#include <optional>

CAD_INTERFACE_BEGIN

class QEventLoop;

namespace cad {

class DrawingPrinter;
class DrawingRenderer;
class Render;
struct RenderOptions;

class CadView : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit CadView(QWidget* parent = nullptr);
    ~CadView() override;

    /// The document shown; nullptr shows nothing. The view takes its centre and height
    /// from the document's settings (set it again after the document opens a file) and
    /// never owns it: a shown document that is destroyed leaves the view empty.
    void setDocument(Document* doc);
    Document* document() const;

    // ---- the visible area
    Point viewCenter() const { return m_view.center(); }
    /// Held as ViewTransform holds it; throws CadError for NaN.
    void setViewCenter(Point center);
    double viewHeight() const { return m_view.height(); }
    /// Held as ViewTransform holds it; throws CadError for NaN.
    void setViewHeight(double height);
    double viewWidth() const { return m_view.width(); }
    double pixelSize() const { return m_view.pixelSize(); }
    const ViewTransform& transform() const { return m_view; }
    QPointF toPixel(Point p) const { return m_view.toPixel(p); }
    Point toDrawing(QPointF pixel) const { return m_view.toWorld(pixel); }

    /// Magnifies by factor (1.5 in, 2/3 out).
    void zoomScale(double factor);
    void zoomWindow(Point a, Point b);
    /// The whole drawing fills the view; the limits when it is empty.
    void zoomExtents();
    /// Scales the visible size by factor about a drawing point, which keeps its pixel.
    void zoomAbout(Point fixed, double sizeFactor);
    /// The size factor of a wheel turn (120 a notch, forward positive): 1.1 a notch
    /// forward, 0.9 a notch back, the other way round when reversed; a part notch in part.
    static double wheelZoomFactor(int delta, bool reverse);
    /// The drawing follows the mouse while the left button is held; Escape, Enter or the
    /// right button ends it. Returns when it has ended.
    void realTimePan();
    /// As the pan, but dragging down enlarges the visible area and up magnifies, about
    /// the point where the drag began.
    void realTimeZoom();
    /// True while a real-time pan or zoom runs.
    bool isPanning() const { return m_panLoop != nullptr; }
    /// Ends the real-time pan or zoom that runs, as Escape does; nothing when none runs.
    void endRealTime();

    /// Paints every entity again, after a change that tells no area (a colour, a setting, a
    /// selection): no picture painted before shows again.
    void redraw();
    /// Paints again where the entities on these layers draw, after a change of whether they
    /// show; all of it where the drawing cannot tell them apart.
    void repaintLayers(const std::vector<std::string>& names);
    /// Recomputes what every entity shows, then paints: all of it, unless the view was told of
    /// every change since its picture and reads no image files.
    void regenerate();
    /// Paints what changed since the picture was painted: the areas the entities told of, or
    /// everything when something changed that told no area (a layer, a setting, a table), and
    /// regenerates after a change not told entity by entity.
    void repaintChanges();
    /// Paints into the picture now what the next paint of the view would: a step the user waits
    /// for ends with its paint, while its words still show.
    void paintPending();

    // ---- settings
    const DisplaySettings& displaySettings() const { return m_settings; }
    void setDisplaySettings(const DisplaySettings& settings);
    /// 0 none, 1 horizontal, 2 vertical, 3 both.
    int scrollBars() const { return m_scrollBars; }
    void setScrollBars(int bars);
    /// The drawing point under the mouse, or the view centre when the mouse is elsewhere.
    Point cursorPosition() const;

    /// Renders the view as it is now, overlay and grips included, into an image of the view's size.
    QImage renderToImage();
    /// The printer of the shown document, with its print settings.
    DrawingPrinter& printer();
    /// The spatial index of the shown model space, kept current by every change: what the
    /// view culls with and what picks, selections and snaps look through. Until it is built
    /// (in slices after a paint) or when memory ran out, they walk the drawing instead.
    geom::SpatialIndex& spatialIndex() { return m_bounds.index(); }
    /// The picture shows the drawing as it stands, from where the view looks: nothing is left
    /// for its next paint to do.
    bool nothingToPaint() const { return pictureCurrent() && !m_picture.stale(); }
    /// How many times every entity shown was painted: what a change that tells its areas spares.
    int wholePaints() const { return m_wholePaints; }
    /// How many entities were painted again into parts of the picture: what told changes cost.
    std::uint64_t entitiesRepainted() const { return m_entitiesRepainted; }

Q_SIGNALS:
    /// After the entities are painted, in every paint: the program's overlay draws here.
    void drawn(cad::Render& render);
    void coordMouseMove(cad::Point at);
    /// button 1 left, 2 right, 4 middle.
    void mouseDown(int button, cad::Point at);
    /// delta 120 a notch; setting cancel keeps the view from zooming itself.
    void mouseWheel(int delta, cad::Point at, bool& cancel);
    void viewChanged();
    /// The entities will be painted afresh (a redraw, zoom, pan, resize or change).
    void pictureDiscarded();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    /// The height that shows the drawing's kept view whole, its width too, in this viewport.
    double wholeHeight(const DrawingSettings& s) const;
    void connectDocument();
    /// Paints again what shows otherwise with the layers and settings as they now stand: where
    /// the entities of the layers turned draw, or a picture kept with them.
    void showLayersAndSettings();
    void entityChanged(const Entity& e, const Bounds& before);
    /// Repaints where e draws and drew (before): changed, every picture kept is told too;
    /// else only its layer turned, which the kept pictures know from their layers.
    void repaintWhereDrawn(const Entity& e, const Bounds& before, bool changed);
    /// A told change of a drawing area where entities at orders stand, in those pictures kept
    /// and, where what changed shows with the layers as they stand, in the picture.
    void areaChanged(const Bounds& area, bool shown, const OrderSpan& orders);
    /// The grips of the model space's entities that show them, as far as the view shows them.
    void paintGrips(QPainter& p, DrawingRenderer& renderer);
    void disconnectDocument();
    /// Shows the view moved, unless it stands there already.
    void moveTo(const ViewTransform& moved);
    void viewMoved();
    void updateScrollBars();
    /// screen: the widget's own paint, with the cursor; else an image of the view.
    void paintView(QPainter& p, bool screen);
    /// Paints the picture whole, or takes the one kept from where the view looks, then what
    /// changed since; not whole, only what changed since it was painted.
    void renderEntities(bool whole = true);
    void paintWhole(const RenderOptions& options);
    void paintStale(const RenderOptions& options);
    /// Paints the entities at orders into one rectangle of image (all of it when null), on
    /// ground; answers how many it painted.
    std::size_t renderRect(QImage& image, const QRect& area, const RenderOptions& options, const OrderSpan& orders, const QColor& ground);
    /// The drawing area whose entities may draw into area (pixels).
    Bounds reachingInto(const QRect& area) const;
    /// Repaints what a drawing area covers, with what entities at orders there draw beyond
    /// their bounds.
    void repaintArea(const Bounds& area, const OrderSpan& orders);
    /// The pixels of view where what lies in area may draw.
    QRect pixelsOf(const Bounds& area, const ViewTransform& view) const;
    int paintReach(const ViewTransform& view) const;
    RenderOptions renderOptions();
    void runRealTime(bool zoom);
    void dragBy(QPoint delta);
    void discardPicture();
    /// The picture painted whole again; those kept stay, as they follow every told change.
    void paintAfresh();
    /// A current picture kept, before the view moves or its layers turn.
    void keepPicture();
    /// The picture kept from where the view now looks, with the layers it now shows, made
    /// the picture with what changed since still to paint; false when none is kept.
    bool takeKeptPicture(const Document& doc);
    /// The picture shows the entities as they are, from where the view now looks.
    bool pictureCurrent() const { return m_pictureValid && m_picture.view == m_view; }
    /// Where the picture's pixels land in the view as it now stands; nothing where they
    /// would shrink or grow past anything the picture can show, or land far off the view.
    std::optional<QTransform> pictureMove() const;
    void refreshPicture();
    /// The index of the model space built from the event loop's next turn on, a slice a turn,
    /// when a paint found it unbuilt.
    void buildIndexSoon();

    std::weak_ptr<Document*> m_doc;
    int m_redrawSlot = 0;
    int m_layersSlot = 0;
    ViewTransform m_view;
    DisplaySettings m_settings;
    int m_scrollBars = 3;
    GeometryCache m_bounds;
    ImageCache m_images;
    ViewPicture m_picture;         // the entities as last painted, with what changed since
    bool m_pictureValid = false;
    KeptPictures m_kept;           // from where the view looked before
    // When the view moves the old picture moves along and is painted afresh: once a
    // drag rests, or on the event loop's next turn after a zoom.
    QTimer m_settle;
    QTimer m_refresh;
    bool m_indexSoon = false;
    int m_wholePaints = 0;
    bool m_rendering = false;   // the entities are being painted into the picture
    std::uint64_t m_entitiesRepainted = 0;
    bool m_updatingBars = false;
    QPoint m_lastMouse;
    bool m_mouseInside = false;
    bool m_dragging = false;
    bool m_realTimeZoom = false;   // what a left drag does inside the real-time loop
    bool m_dragZooms = false;
    Point m_zoomAnchor;
    QEventLoop* m_panLoop = nullptr;
    std::unique_ptr<DrawingPrinter> m_printer;
};

}  // namespace cad

CAD_INTERFACE_END
