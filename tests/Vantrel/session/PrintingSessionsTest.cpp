// Every way of printing, on a machine with no printer set up (as CI has none): a box names the
// condition and offers Print Setup, and the program goes on with the drawing as it was. A PDF
// file chosen there prints at once.

#include "ProgramSession.h"
#include "SessionScripts.h"

#include "FileContents.h"
#include "TempFolder.h"
#include "cad/model/Document.h"
#include "cad/view/CadView.h"
#include "cad/view/DrawingPrinter.h"
#include "mainwindow/PrintOrSetup.h"
#include "mainwindow/frmCAD.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/frmPrintPreview.h"
#include "ui/MessageBoxRecorder.h"
#include "performance/PerformanceChart.h"
#include "performance/PerformanceCharts.h"
#include "threed/window/frmThreeDView.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QPainter>
#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

using session::ProgramSession;
using session::runSession;

namespace {

constexpr const char* kNoPrinter = "No printer is set up on this computer.";

/// The preview's Print tool, pressed.
void pressPrint(QWidget& w) {
    auto& preview = dynamic_cast<frmPrintPreview&>(w);
    QAction* print = preview.findChild<QAction*>("Print");
    ASSERT_TRUE(print);
    print->trigger();
}

/// Answers the modal dialog that the action opens from within a dialog's script, where the
/// session's own answering does not reach: once its loop runs, then its close box.
void withinNextModal(const std::function<void(QWidget&)>& answer, const std::function<void()>& action) {
    QTimer::singleShot(0, [answer] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) return;
        answer(*modal);
        if (QApplication::activeModalWidget() == modal) modal->close();
    });
    action();
}

struct PrintPath {
    const char* name;
    std::function<void(ProgramSession&)> print;
};

const PrintPath kPaths[] = {
    {"QPRINT", [](ProgramSession& s) { s.run("QPRINT"); }},
    {"PPREVIEW, then Print", [](ProgramSession& s) { s.dialog(pressPrint).run("PPREVIEW"); }},
    {"PRINT, then Print", [](ProgramSession& s) { s.dialog(pressPrint).run("PRINT"); }},
    {"the 3-D window's Print",
     [](ProgramSession& s) { s.dialog([](QWidget& w) { dynamic_cast<frmThreeDView&>(w).tool("miPrint")->trigger(); }).run("3D"); }},
    {"the 3-D window's preview, then Print",
     [](ProgramSession& s) {
         s.dialog([](QWidget& w) {
              withinNextModal(pressPrint, [&] { dynamic_cast<frmThreeDView&>(w).tool("miPrintPreview")->trigger(); });
          }).run("3D");
     }},
    {"a click on a performance chart, its printer dialog confirmed",
     [](ProgramSession& s) {
         s.dialog([](QWidget& w) {
              auto& charts = dynamic_cast<PerformanceCharts&>(w);
              withinNextModal([](QWidget& d) { dynamic_cast<QPrintDialog&>(d).done(QDialog::Accepted); },
                              [&] { charts.chartMouseUp(*charts.shownChart(), Qt::LeftButton); });
          }).run("PERFORMANCECHARTS");
     }},
};

std::size_t boxesNaming(const ProgramSession& s, const std::string& text) {
    std::size_t n = 0;
    for (const auto& box : s.boxes())
        if (box.text.find(text) != std::string::npos) ++n;
    return n;
}

/// PSETUP choosing a PDF file in the session's folder; answers the file. The dialog's answer is
/// not read: the printer keeps what was chosen in it.
std::filesystem::path setUpPdfPrinter(ProgramSession& s) {
    const std::filesystem::path pdf = s.folder() / "print.pdf";
    s.dialog([&](QWidget& w) {
         QPrinter& printer = *dynamic_cast<QPrintDialog&>(w).printer();
         printer.setOutputFormat(QPrinter::PdfFormat);
         printer.setOutputFileName(QString::fromStdString(pdf.string()));
     }).run("PSETUP");
    return pdf;
}

}  // namespace

// Declined, the box leaves everything as it was and the next word works.
TEST(PrintingSessions, EveryPrintPathWithNoPrinterSaysSoAndGoesOn) {
    for (const PrintPath& path : kPaths) {
        runSession(path.name, [&](ProgramSession& s) {
            session::newDesign(s);
            const session::Snapshot before = s.snapshot();
            const bool modified = s.document().isModified();
            // No to every box: the 3-D window may tell of its model first.
            for (int i = 0; i < 4; ++i) s.answerBox(ui::Answer::No);
            path.print(s);
            EXPECT_EQ(boxesNaming(s, kNoPrinter), 1u) << path.name << "\n" << s.log();
            for (const auto& box : s.boxes())
                if (box.text.find(kNoPrinter) != std::string::npos) {
                    EXPECT_EQ(box.title, "Vantrel Warning");
                    EXPECT_NE(box.text.find("Print Setup"), std::string::npos) << box.text;
                }
            EXPECT_EQ(s.snapshot(), before) << path.name;
            EXPECT_EQ(s.document().isModified(), modified) << path.name;
            s.run("TOPVIEW");
        });
    }
}

// Taken, the box opens Print Setup; a PDF file chosen there is printed on at once, and the
// user told where it went. Declined, nothing more is asked. A PDF file that is there already
// is replaced only when the user says so.
TEST(PrintingSessions, APdfFileChosenInTheOfferedSetupPrintsAtOnce) {
    testing_support::TempFolder folder;
    const auto pdf = folder.path() / "drawing.pdf";
    cad::Document doc;
    doc.add(cad::LineData{{0, 0, 0}, {10, 5, 0}});
    cad::DrawingPrinter printer(&doc);
    ui::MessageBoxRecorder boxes;
    int setups = 0;
    const auto choosePdf = [&] {
        ++setups;
        printer.printer().setOutputFormat(QPrinter::PdfFormat);
        printer.printer().setOutputFileName(QString::fromStdString(pdf.string()));
        return true;
    };
    const auto print = [&] { return printOrOfferSetup(printer.printer(), [&] { printer.print(); }, choosePdf); };
    boxes.queueAnswer(ui::Answer::No);
    EXPECT_FALSE(print());
    EXPECT_EQ(setups, 0);
    boxes.queueAnswer(ui::Answer::Yes);
    EXPECT_TRUE(print());
    EXPECT_EQ(setups, 1);
    ASSERT_EQ(boxes.shown().size(), 3u);
    EXPECT_NE(boxes.shown()[1].text.find(kNoPrinter), std::string::npos) << boxes.shown()[1].text;
    EXPECT_EQ(boxes.shown()[2].text, "Printed to the PDF file \"" + pdf.string() + "\".");
    ASSERT_TRUE(std::filesystem::exists(pdf));
    EXPECT_GT(std::filesystem::file_size(pdf), 0u);

    std::ofstream(pdf) << "kept";
    boxes.clear();
    EXPECT_FALSE(print());   // the question's default keeps the file
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text,
              "The file \"" + pdf.string() + "\" already exists.\r\n\r\nDo you want to replace it?");
    EXPECT_EQ(testing_support::readFile(pdf), "kept");
    boxes.queueAnswer(ui::Answer::Yes);
    EXPECT_TRUE(print());
    EXPECT_NE(testing_support::readFile(pdf), "kept");
    EXPECT_EQ(boxes.shown().size(), 3u);
    EXPECT_EQ(setups, 1);
}

// QPRINT after Print Setup chose a PDF file, as the issue met it: the file is named where it
// went, and the next QPRINT asks before it replaces it.
TEST(PrintingSessions, QuickPrintsToAPdfFileSayWhereAndAskBeforeReplacing) {
    runSession("PSETUP to a PDF file, then QPRINT twice", [](ProgramSession& s) {
        session::newDesign(s);
        const std::filesystem::path pdf = setUpPdfPrinter(s);
        s.run("QPRINT");
        ASSERT_TRUE(std::filesystem::exists(pdf)) << s.log();
        EXPECT_EQ(boxesNaming(s, "Printed to the PDF file \"" + pdf.string() + "\"."), 1u);
        const std::string first = testing_support::readFile(pdf);

        s.answerBox(ui::Answer::No).run("QPRINT");
        EXPECT_EQ(boxesNaming(s, "already exists"), 1u);
        EXPECT_EQ(testing_support::readFile(pdf), first);
        EXPECT_EQ(boxesNaming(s, "Printed to the PDF file"), 1u);
        s.answerBox(ui::Answer::Yes).run("QPRINT");
        EXPECT_EQ(boxesNaming(s, "already exists"), 2u);
        EXPECT_EQ(boxesNaming(s, "Printed to the PDF file"), 2u);
    });
}

// QPRINT to a PDF drew the airplane about an eighth of the page wide: a printer no one laid out
// printed the limits of a new drawing at a millimetre a drawing unit. Until the print setup says
// a scale, the drawing as it stands fills the printable part of the page.
TEST(PrintingSessions, AQuickPrintFitsTheDrawingToThePage) {
    runSession("PSETUP to a PDF file, then QPRINT", [](ProgramSession& s) {
        session::newDesign(s);
        const std::filesystem::path pdf = setUpPdfPrinter(s);
        s.run("QPRINT");
        ASSERT_TRUE(std::filesystem::exists(pdf)) << s.log();
        // The sheet as it printed, drawn at 2 pixels a millimetre: the drawing's ink reaches across
        // the printable width or height, within a margin of a few millimetres.
        cad::DrawingPrinter& printer = s.window().cadForm()->CAD()->printer();
        const cad::PrinterInfo info = printer.printerInfo();
        QImage sheet(2 * info.widthMm + 16, 2 * info.heightMm + 16, QImage::Format_RGB32);
        {
            QPainter p(&sheet);
            printer.paintPreview(p, sheet.rect());
        }
        int left = sheet.width(), right = -1, top = sheet.height(), bottom = -1;
        // inside the margins, clear of the dotted line the preview draws along them
        const QRect inside = QRect(8 + 2 * 10, 8 + 2 * 10, 2 * (info.widthMm - 20), 2 * (info.heightMm - 20)).adjusted(3, 3, -3, -3);
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x)
                if (qGray(sheet.pixel(x, y)) < 200) {
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                }
        ASSERT_GE(right, left) << "nothing printed";
        const double widthShare = double(right - left) / inside.width(), heightShare = double(bottom - top) / inside.height();
        EXPECT_GT(std::max(widthShare, heightShare), 0.9) << widthShare << " of the width, " << heightShare << " of the height";
        const std::array<double, 4> margins = printer.margins();
        EXPECT_EQ(margins, (std::array<double, 4>{10, 10, 10, 10}));
    });
}
