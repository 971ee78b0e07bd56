#include "cad/view/DrawingPrinter.h"

#include "cad/model/CadError.h"
#include "cad/view/DrawingRenderer.h"
#include "cad/view/GeometryCache.h"

#include <QPainter>
#include <QPrintDialog>

#include <algorithm>
#include <cmath>

namespace cad {

void beginPrinting(QPainter& p, QPrinter& printer) {
    // Without a printer set up, the printer falls back to a PDF file it has no name for. It is
    // not started then: a failed start leaves it active, refusing the file chosen next.
    const QString file = printer.outputFileName();
    if (printer.outputFormat() == QPrinter::PdfFormat && file.isEmpty())
        throw PrinterUnavailable("No printer is set up on this computer.");
    if (p.begin(&printer)) return;
    if (!file.isEmpty()) throw PrinterUnavailable("The file \"" + file.toStdString() + "\" cannot be written.");
    throw PrinterUnavailable("The printer \"" + printer.printerName().toStdString() + "\" cannot be opened.");
}

const Document* DrawingPrinter::document() const {
    const auto doc = m_doc.lock();
    return doc ? *doc : nullptr;
}

DrawingPrinter::DrawingPrinter(const Document* doc) : m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    setDocument(doc);
    m_printer->setFullPage(true);   // margins are ours, measured from the sheet's edge
    if (doc) {
        const DrawingSettings& s = doc->settings();
        m_window = {s.limitsMin.x, s.limitsMin.y, s.limitsMax.x, s.limitsMax.y};
    }
}

DrawingPrinter::~DrawingPrinter() = default;

void DrawingPrinter::setPrintScale(double paperMm, double drawingUnits) {
    if (!(paperMm > 0.0) || !(drawingUnits > 0.0) || !std::isfinite(paperMm / drawingUnits))
        throw CadError("The print scale needs a positive paper length and a positive drawing length.");
    m_scale = {paperMm, drawingUnits};
    m_laidOut = true;
}

void DrawingPrinter::setPrintWindow(const std::array<double, 4>& w) {
    m_window = {std::min(w[0], w[2]), std::min(w[1], w[3]), std::max(w[0], w[2]), std::max(w[1], w[3])};
    m_laidOut = true;
}

void DrawingPrinter::setMargins(const std::array<double, 4>& margins) {
    for (double m : margins)
        if (!(m >= 0.0)) throw CadError("Print margins cannot be negative.");
    m_margins = margins;
}

int DrawingPrinter::orientation() const { return m_printer->pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1; }

void DrawingPrinter::setOrientation(int orientation) {
    if (orientation != 1 && orientation != 2) throw CadError("The paper orientation is 1 (portrait) or 2 (landscape).");
    m_printer->setPageOrientation(orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
}

std::array<double, 4> DrawingPrinter::currentView() const {
    if (m_currentView) {
        const Bounds b = m_currentView();
        if (!b.empty()) return {b.min.x, b.min.y, b.max.x, b.max.y};
    }
    const Document* doc = document();
    if (!doc) return m_window;
    const DrawingSettings& s = doc->settings();
    const double cx = s.viewCenter.x, cy = s.viewCenter.y, w = s.viewWidth, h = s.viewHeight;
    return {cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2};
}

void DrawingPrinter::windowToExtents() {
    const Document* doc = document();
    if (!doc) return;
    const Bounds b = doc->extentsOrLimits();
    m_window = {b.min.x, b.min.y, b.max.x, b.max.y};
    m_laidOut = true;
}

QSizeF DrawingPrinter::paperMm() const { return m_printer->pageLayout().fullRect(QPageLayout::Millimeter).size(); }

double DrawingPrinter::scaleToFit() {
    const QSizeF paper = paperMm();
    const double w = paper.width() - m_margins[0] - m_margins[2], h = paper.height() - m_margins[1] - m_margins[3];
    const double dw = m_window[2] - m_window[0], dh = m_window[3] - m_window[1];
    if ((dw <= 0.0 && dh <= 0.0) || w <= 0.0 || h <= 0.0) return m_scale[0] / m_scale[1];
    const double fit = std::min(dw > 0.0 ? w / dw : 1e300, dh > 0.0 ? h / dh : 1e300);
    m_scale = {fit, 1.0};
    m_laidOut = true;
    return fit;
}

void DrawingPrinter::fitExtentsToPage() {
    // Not the user's layout: the next print fits the drawing as it stands then.
    windowToExtents();
    scaleToFit();
    m_laidOut = false;
}

PrinterInfo DrawingPrinter::printerInfo() const {
    PrinterInfo info;
    info.driverName = m_printer->outputFormat() == QPrinter::PdfFormat ? "PDF" : "CUPS";
    info.deviceName = m_printer->printerName().toStdString();
    info.portName = m_printer->outputFileName().toStdString();
    const QSizeF mm = paperMm();
    info.widthMm = static_cast<int>(std::lround(mm.width()));
    info.heightMm = static_cast<int>(std::lround(mm.height()));
    const QRect px = m_printer->pageLayout().fullRectPixels(m_printer->resolution());
    info.widthPixels = px.width();
    info.heightPixels = px.height();
    return info;
}

bool DrawingPrinter::setupDialog(QWidget* parent) {
    QPrintDialog dialog(m_printer.get(), parent);
    dialog.setWindowTitle(QObject::tr("Print Setup"));
    return dialog.exec() == QDialog::Accepted;
}

void DrawingPrinter::print() {
    // The window and scale a new printer starts with (the drawing's limits at a millimetre a unit)
    // put an airplane in a corner of the sheet.
    if (!m_laidOut) fitExtentsToPage();
    print(*m_printer);
}

void DrawingPrinter::print(QPrinter& printer) {
    printer.setFullPage(true);
    QPainter p;
    beginPrinting(p, printer);
    const double devicePerMm = printer.resolution() / 25.4;
    const QSizeF mm = printer.pageLayout().fullRect(QPageLayout::Millimeter).size();
    paintSheet(p, QRectF(0.0, 0.0, mm.width() * devicePerMm, mm.height() * devicePerMm), devicePerMm);
    p.end();
}

void DrawingPrinter::paintPreview(QPainter& p, const QRect& target) {
    p.fillRect(target, QColor(128, 128, 128));
    const QSizeF mm = paperMm();
    const double border = 8.0;
    const double perMm = std::min((target.width() - 2 * border) / mm.width(), (target.height() - 2 * border) / mm.height());
    if (!(perMm > 0.0)) return;
    const QSizeF size(mm.width() * perMm, mm.height() * perMm);
    const QRectF sheet(target.left() + (target.width() - size.width()) / 2, target.top() + (target.height() - size.height()) / 2,
                       size.width(), size.height());
    p.fillRect(sheet.translated(3, 3), QColor(64, 64, 64));   // the sheet's shadow
    p.save();
    p.translate(sheet.topLeft());
    paintSheet(p, QRectF(QPointF(0, 0), sheet.size()), perMm);
    p.restore();
    QPen dotted(QColor(160, 160, 160));
    dotted.setStyle(Qt::DotLine);
    p.setPen(dotted);
    p.setBrush(Qt::NoBrush);
    p.drawRect(sheet.adjusted(m_margins[0] * perMm, m_margins[1] * perMm, -m_margins[2] * perMm, -m_margins[3] * perMm));
}

void DrawingPrinter::paintSheet(QPainter& p, const QRectF& sheet, double devicePerMm) {
    p.fillRect(sheet, Qt::white);
    const Document* doc = document();
    if (!doc) return;
    const QRectF printable = sheet.adjusted(m_margins[0] * devicePerMm, m_margins[1] * devicePerMm, -m_margins[2] * devicePerMm,
                                            -m_margins[3] * devicePerMm);
    if (printable.width() <= 0.0 || printable.height() <= 0.0) return;
    if (m_sheetPainter) {
        p.save();
        p.setClipRect(printable, Qt::IntersectClip);
        m_sheetPainter(p, printable, devicePerMm);
        p.restore();
        return;
    }
    // The print window's centre lands on the printable area's centre.
    const double unitsPerDevice = m_scale[1] / m_scale[0] / devicePerMm;
    const Point windowCenter{(m_window[0] + m_window[2]) / 2, (m_window[1] + m_window[3]) / 2, 0.0};
    const QPointF offset = printable.center() - sheet.center();
    const Point sheetCenter{windowCenter.x - offset.x() * unitsPerDevice, windowCenter.y + offset.y() * unitsPerDevice, 0.0};
    const ViewTransform view(sheetCenter, sheet.height() * unitsPerDevice, sheet.size());

    RenderOptions options;
    options.background = Qt::white;
    options.blackAndWhite = m_blackAndWhite;
    options.dotsPerMm = devicePerMm;
    options.images = &m_images;
    p.save();
    p.translate(sheet.topLeft());
    p.setClipRect(printable.translated(-sheet.topLeft()), Qt::IntersectClip);
    p.setRenderHint(QPainter::Antialiasing);
    if (doc != m_boundsDoc || doc->revision() != m_boundsRevision) {
        m_bounds.clear();
        m_boundsDoc = doc;
        m_boundsRevision = doc->revision();
    }
    DrawingRenderer renderer(*doc, view, options);
    renderer.paintLayout(p, doc->modelSpace(), m_bounds);
    p.restore();
}

}  // namespace cad
