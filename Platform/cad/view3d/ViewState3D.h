#pragma once
// Where a 3-D view looks from and how it shows the model, without any drawing: the
// rotation (roll, pitch, yaw in degrees), the target point it turns about, the centre
// and height of the window on the view plane, and the shading. Parallel projection.
//
// Axes of the model: x aft, y starboard, z up. View coordinates: x right, y up, z
// towards the viewer, origin at the target. With all angles 0 the view looks down
// from +z with x to the right and y up (the plan, as the 2-D top view).

#include "cad/CadInterface.h"
#include "cad/model/Geometry.h"

#include <array>
#include <optional>
#include <string_view>

CAD_INTERFACE_BEGIN

namespace cad {

class Document;
class Entity;

enum class ShadeMode {
    Render,    ///< smooth shading, creases above 30 degrees kept sharp
    Shade,     ///< flat shading
    ShadeOn,   ///< flat shading with the edges drawn
    Hide,      ///< the visible edges only
    Wire,      ///< every edge
};

/// The axes of the view in model coordinates.
struct ViewAxes {
    Point right, up, back;   ///< back: from the target towards the viewer
};

class ViewState3D {
public:
    static constexpr int defaultModeValue = 64;

    /// Degrees: 0 roll (about x), 1 pitch (about y), 2 yaw (about z). The model turns by
    /// yaw first, then pitch, then roll, and is then seen as with all angles 0.
    const std::array<double, 3>& rotation() const { return m_rotation; }
    void setRotation(const std::array<double, 3>& degrees) { m_rotation = degrees; }
    /// Kept for its owner; the view itself does not read it.
    int modeValue() const { return m_modeValue; }
    void setModeValue(int value) { m_modeValue = value; }
    Point target() const { return m_target; }
    /// The point the view turns about; what the window shows stays where it is.
    void setTarget(Point p);
    /// The middle of the window on the view plane (view x and y).
    Point center() const { return m_center; }
    /// Held as a drawing's view holds its centre (ViewTransform), within the drawing's reach;
    /// NaN leaves it where it is.
    void setCenter(Point c);
    double height() const { return m_height; }
    /// Held as a drawing's view holds its height (ViewTransform): zooms stop at its limits;
    /// NaN leaves it as it is.
    void setHeight(double h);
    /// The window's width on the view plane, by the window's shape.
    double width() const { return m_height * m_pixelWidth / m_pixelHeight; }
    void setWindowSize(int pixelWidth, int pixelHeight);
    int pixelWidth() const { return m_pixelWidth; }
    int pixelHeight() const { return m_pixelHeight; }
    ShadeMode shadeMode() const { return m_shade; }
    void setShadeMode(ShadeMode mode) { m_shade = mode; }

    /// Runs a view word: VTOP, VBOTTOM, VFRONT (from port), VBACK (from starboard),
    /// VLEFT (from ahead), VRIGHT (from behind), VISW, VISE, VINE, VINW, VWORLD (the plan),
    /// RENDER, SHADE, SHADEON, HIDE, WIRE. False for any other word, which changes nothing.
    bool runViewWord(std::string_view word);

    ViewAxes axes() const;
    Point toView(Point model) const;
    Point toModel(Point view) const;
    /// The window position (pixels, y down) as a point of the plane through the target
    /// at right angles to the view.
    Point windowToDrawing(double px, double py) const;
    /// The model point's window position (pixels, y down); z as in view coordinates.
    Point drawingToWindow(Point model) const;

    /// Centres the view on everything the document holds and fits it in the window.
    void zoomExtents(const Document& doc);
    /// factor > 1 shows things larger.
    void zoomBy(double factor);
    /// Moves the window on the view plane by this much (view units).
    void pan(double dx, double dy);

    /// The entity nearest the viewer under the window position: a mesh whose face the
    /// pick ray crosses, or a curve passing within pickPixels of it.
    Entity* entityAt(const Document& doc, double px, double py, double pickPixels) const;

private:
    std::array<double, 3> m_rotation{0.0, 0.0, 0.0};
    int m_modeValue = defaultModeValue;
    Point m_target;
    Point m_center;
    double m_height = 1.0;
    int m_pixelWidth = 640;
    int m_pixelHeight = 480;
    ShadeMode m_shade = ShadeMode::Render;
};

/// The document's extents as six numbers: x low, y low, x high, y high, z low, z high.
std::array<double, 6> modelExtents(const Document& doc);

/// Roll, pitch and yaw in degrees that make the view's axes these (right, up, back orthonormal, right-handed).
std::array<double, 3> rotationOf(const ViewAxes& axes);

}  // namespace cad

CAD_INTERFACE_END
