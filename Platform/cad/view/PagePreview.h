#pragma once
// A plain widget that shows a printer's page preview; a print preview window hosts it.

#include <QWidget>

namespace cad {

class DrawingPrinter;

class PagePreview : public QWidget {
    Q_OBJECT

public:
    explicit PagePreview(DrawingPrinter& printer, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    DrawingPrinter& m_printer;
};

}  // namespace cad
