#include "cad/view/PagePreview.h"

#include "cad/view/DrawingPrinter.h"

#include <QPainter>

namespace cad {

PagePreview::PagePreview(DrawingPrinter& printer, QWidget* parent) : QWidget(parent), m_printer(printer) {
    setAutoFillBackground(false);
}

void PagePreview::paintEvent(QPaintEvent*) {
    QPainter p(this);
    m_printer.paintPreview(p, rect());
}

}  // namespace cad
