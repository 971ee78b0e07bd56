#include "TempFolder.h"
#include "cad/model/CadError.h"
#include "cad/model/Document.h"
#include "cad/view/DrawingPrinter.h"
#include "cad/view/PagePreview.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>

#include <functional>

#include <gtest/gtest.h>

using namespace cad;

namespace {

/// The page size a PDF declares, in points.
QSizeF mediaBox(const std::string& path) {
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QString text = QString::fromLatin1(f.readAll());
    const auto m = QRegularExpression(R"(/MediaBox\s*\[\s*([\d.]+)\s+([\d.]+)\s+([\d.]+)\s+([\d.]+)\s*\])").match(text);
    if (!m.hasMatch()) return {};
    return QSizeF(m.captured(3).toDouble() - m.captured(1).toDouble(), m.captured(4).toDouble() - m.captured(2).toDouble());
}

struct PrinterFixture : ::testing::Test {
    Document doc;
    DrawingPrinter printer{&doc};
    PrinterFixture() {
        printer.printer().setPageSize(QPageSize(QPageSize::A4));
        printer.setMargins({10, 10, 10, 10});
    }
};

}  // namespace

TEST_F(PrinterFixture, PrintsToPdfOnThePaperAndOrientationChosen) {
    doc.add(LineData{{0, 0, 0}, {100, 50, 0}});
    testing_support::TempFolder folder;
    struct Case { int orientation; double w, h; };
    for (const Case c : {Case{1, 595, 842}, Case{2, 842, 595}}) {
        const std::string path = (folder.path() / ("page" + std::to_string(c.orientation) + ".pdf")).string();
        printer.printer().setOutputFormat(QPrinter::PdfFormat);
        printer.printer().setOutputFileName(QString::fromStdString(path));
        printer.setOrientation(c.orientation);
        EXPECT_EQ(printer.orientation(), c.orientation);
        printer.windowToExtents();
        printer.scaleToFit();
        printer.print();
        const QSizeF size = mediaBox(path);
        EXPECT_NEAR(size.width(), c.w, 1.0) << c.orientation;
        EXPECT_NEAR(size.height(), c.h, 1.0) << c.orientation;
        const PrinterInfo info = printer.printerInfo();
        EXPECT_EQ(info.widthMm, c.orientation == 1 ? 210 : 297);
        EXPECT_EQ(info.portName, path);
    }
    EXPECT_THROW(printer.setOrientation(3), CadError);
}

// A printer no one laid out prints the drawing as it stands fitted to the page, not the limits
// of a new drawing at a millimetre a unit (an airplane 25 ft long an eighth of the sheet wide);
// a window or scale set is kept to.
TEST_F(PrinterFixture, UntilLaidOutAPrintFitsTheDrawingToThePage) {
    doc.add(LineData{{-20, 5, 0}, {5, 15, 0}});
    testing_support::TempFolder folder;
    printer.printer().setOutputFormat(QPrinter::PdfFormat);
    printer.printer().setOutputFileName(QString::fromStdString((folder.path() / "print.pdf").string()));
    printer.setOrientation(1);   // 190 mm inside the margins
    printer.print();
    EXPECT_EQ(printer.printWindow(), (std::array<double, 4>{-20, 5, 5, 15}));
    EXPECT_DOUBLE_EQ(printer.printScale()[0] / printer.printScale()[1], 190.0 / 25.0);
    doc.add(LineData{{5, 15, 0}, {30, 15, 0}});   // the drawing grows: the next print fits it again
    printer.print();
    EXPECT_EQ(printer.printWindow(), (std::array<double, 4>{-20, 5, 30, 15}));
    EXPECT_DOUBLE_EQ(printer.printScale()[0] / printer.printScale()[1], 190.0 / 50.0);
    printer.setPrintScale(1.0, 1.0);
    printer.print();
    EXPECT_EQ(printer.printScale(), (std::array<double, 2>{1.0, 1.0}));
}

TEST_F(PrinterFixture, ScaleToFitAndWindowToExtents) {
    doc.add(LineData{{-20, 5, 0}, {80, 55, 0}});
    printer.setOrientation(1);   // 210 x 297 mm, 190 x 277 inside the margins
    printer.windowToExtents();
    EXPECT_EQ(printer.printWindow(), (std::array<double, 4>{-20, 5, 80, 55}));
    EXPECT_DOUBLE_EQ(printer.scaleToFit(), 1.9);   // the width decides
    EXPECT_EQ(printer.printScale(), (std::array<double, 2>{1.9, 1.0}));
    printer.setPrintWindow({0, 0, 0, 0});          // nothing to fit: the scale stays
    EXPECT_DOUBLE_EQ(printer.scaleToFit(), 1.9);
    EXPECT_THROW(printer.setPrintScale(0.0, 1.0), CadError);
    EXPECT_THROW(printer.setMargins({-1, 0, 0, 0}), CadError);
    EXPECT_EQ(printer.printScale(), (std::array<double, 2>{1.9, 1.0}));
}

TEST_F(PrinterFixture, PreviewShowsTheDrawingCentredAtScaleInBlackAndWhite) {
    CommonData red;
    red.color = 1;
    red.penWidth = 4.0;
    doc.add(EntityValue{red, LineData{{0, 0, 0}, {100, 0, 0}}, {}});
    printer.setOrientation(1);
    printer.setPrintWindow({0, -10, 100, 10});
    printer.setPrintScale(1.0, 1.0);               // 100 mm of the 210 mm sheet
    // An image 2 pixels a millimetre with an 8-pixel border: the sheet spans x 8 .. 428.
    QImage img(436, 610, QImage::Format_RGB32);
    QPainter p(&img);
    printer.paintPreview(p, img.rect());
    p.end();
    const int row = 8 + 297;                       // the line sits on the sheet's middle row
    const auto colourAt = [&](int x) { return img.pixel(x, row); };
    EXPECT_EQ(colourAt(8 + 30) & 0xffffff, 0xffffffu);         // paper left of the line
    EXPECT_GT(qRed(colourAt(8 + 210)), 180);                   // the line in colour
    EXPECT_LT(qGreen(colourAt(8 + 210)), 80);
    EXPECT_EQ(colourAt(8 + 210 - 110) & 0xffffff, 0xffffffu);  // it begins 50 mm left of the centre
    EXPECT_NE(colourAt(8 + 210 - 90) & 0xffffff, 0xffffffu);

    printer.setBlackAndWhite(true);
    QPainter q(&img);
    printer.paintPreview(q, img.rect());
    q.end();
    EXPECT_LT(qRed(colourAt(8 + 210)), 60);
}

TEST_F(PrinterFixture, ThePreviewWidgetDrawsThePageAnewAfterEveryChangeAndOnlyThen) {
    CommonData red;
    red.color = 1;
    doc.add(EntityValue{red, LineData{{0, 0, 0}, {100, 0, 0}}, {}});
    printer.setOrientation(1);
    printer.setPrintWindow({0, -10, 100, 10});
    printer.setPrintScale(1.0, 1.0);
    PagePreview preview(printer);
    preview.resize(436, 610);
    QImage before = preview.grab().toImage();
    EXPECT_EQ(preview.grab().toImage(), before);   // nothing changed: the same page

    const std::pair<const char*, std::function<void()>> changes[] = {
        {"margins", [&] { printer.setMargins({30, 30, 30, 30}); }},
        {"scale", [&] { printer.setPrintScale(0.5, 1.0); }},
        {"window", [&] { printer.setPrintWindow({-50, -10, 50, 10}); }},
        {"black and white", [&] { printer.setBlackAndWhite(true); }},
        {"orientation", [&] { printer.setOrientation(2); }},
        {"drawing", [&] { doc.add(LineData{{0, -5, 0}, {0, 5, 0}}); }},
        {"size", [&] { preview.resize(500, 610); }},
    };
    for (const auto& [what, change] : changes) {
        change();
        const QImage after = preview.grab().toImage();
        EXPECT_NE(after, before) << what;
        before = after;
    }
}
