#pragma once
// Prints a document's model space: the print window (a rectangle of the drawing) at a
// print scale (millimetres on paper per drawing units), centred in the page inside
// its margins. The same object draws the page as a preview, so both always agree.

#include "cad/CadInterface.h"
#include "cad/model/CadError.h"
#include "cad/model/Document.h"
#include "cad/view/GeometryCache.h"
#include "cad/view/ImageCache.h"

#include <QPrinter>

#include <array>
#include <functional>
#include <memory>
#include <string>

CAD_INTERFACE_BEGIN

class QPainter;
class QWidget;

namespace cad {

/// No printer to print on: none set up, or the one chosen cannot be opened. A state of the
/// machine, not a fault: the user can choose another printer or a file.
class PrinterUnavailable : public CadError {
public:
    using CadError::CadError;
};

/// Begins p on printer; throws PrinterUnavailable, naming why, when it cannot.
void beginPrinting(QPainter& p, QPrinter& printer);

struct PrinterInfo {
    std::string driverName, deviceName, portName;
    int widthMm = 0, heightMm = 0;        ///< the whole sheet as it lies (orientation applied)
    int widthPixels = 0, heightPixels = 0;
};

class DrawingPrinter {
public:
    explicit DrawingPrinter(const Document* doc = nullptr);
    ~DrawingPrinter();
    void setDocument(const Document* doc) { m_doc = doc ? doc->selfHandle() : std::weak_ptr<Document*>(); }

    /// (millimetres on paper, drawing units); both must be positive.
    std::array<double, 2> printScale() const { return m_scale; }
    void setPrintScale(double paperMm, double drawingUnits);
    /// (lower-left x, lower-left y, upper-right x, upper-right y) in drawing units.
    std::array<double, 4> printWindow() const { return m_window; }
    void setPrintWindow(const std::array<double, 4>& window);
    bool blackAndWhite() const { return m_blackAndWhite; }
    void setBlackAndWhite(bool on) { m_blackAndWhite = on; }
    /// (left, top, right, bottom) in millimetres.
    std::array<double, 4> margins() const { return m_margins; }
    void setMargins(const std::array<double, 4>& margins);
    /// 1 portrait, 2 landscape.
    int orientation() const;
    void setOrientation(int orientation);

    /// The print window becomes the extents of the drawing (its limits when empty).
    void windowToExtents();
    /// The drawing's current view (lower-left x, lower-left y, upper-right x, upper-right y):
    /// what the view showing it shows, else the view the document stores.
    std::array<double, 4> currentView() const;
    /// Paints the printable area (device units, with the device's dots per millimetre) in
    /// place of the model space: a view that draws the document otherwise (in 3-D) prints so.
    using SheetPainter = std::function<void(QPainter&, const QRectF& printable, double devicePerMm)>;
    void setSheetPainter(SheetPainter painter) { m_sheetPainter = std::move(painter); }
    /// The view that shows the document tells its visible area here.
    void setCurrentViewSource(std::function<Bounds()> source) { m_currentView = std::move(source); }
    /// The print scale at which the print window fits inside the margins; answers it
    /// as millimetres per drawing unit. A window of no size keeps the scale.
    double scaleToFit();
    PrinterInfo printerInfo() const;

    /// The printer dialog; its choices stay for later prints. True when accepted.
    bool setupDialog(QWidget* parent = nullptr);
    /// Prints on the current printer; throws PrinterUnavailable when there is none to open.
    /// Until a print window or scale is set, the drawing's extents are fitted to the page as
    /// they stand at the print.
    void print();
    void print(QPrinter& printer);
    /// The sheet as it will print, scaled into a rectangle of a painter: paper, margins, drawing.
    void paintPreview(QPainter& p, const QRect& target);
    QPrinter& printer() { return *m_printer; }

    const Document* document() const;   ///< null once the document is gone

private:
    QSizeF paperMm() const;
    void paintSheet(QPainter& p, const QRectF& sheet, double devicePerMm);
    void fitExtentsToPage();

    std::weak_ptr<Document*> m_doc;
    std::unique_ptr<QPrinter> m_printer;
    std::array<double, 2> m_scale{1.0, 1.0};
    std::array<double, 4> m_window{0.0, 0.0, 12.0, 9.0};
    std::array<double, 4> m_margins{10.0, 10.0, 10.0, 10.0};
    bool m_blackAndWhite = false;
    bool m_laidOut = false;   // a print window or scale was set: the print keeps to it
    ImageCache m_images;
    // Entity bounds and curves kept between paints while the drawing is unchanged.
    GeometryCache m_bounds;
    const Document* m_boundsDoc = nullptr;
    std::function<Bounds()> m_currentView;
    SheetPainter m_sheetPainter;
    std::uint64_t m_boundsRevision = 0;
};

}  // namespace cad

CAD_INTERFACE_END
