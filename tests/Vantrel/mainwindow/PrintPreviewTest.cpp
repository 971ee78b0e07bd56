// The print preview and its page setup pane on a document's printer: margin
// texts, the page's printable part, the physical scale, what is refused, the
// stored placement and layout, and what a print to PDF measures.

#include "FakeComponents.h"
#include "TempConfigHome.h"
#include "TempFolder.h"
#include "FileContents.h"
#include "cad/model/Document.h"
#include "cad/view/CadView.h"
#include "cad/view/DrawingPrinter.h"
#include "core/settings/UnitSystems.h"
#include "core/text/NumberText.h"
#include "document/AppClass.h"
#include "document/drawing.h"
#include "mainwindow/frmPrintLayout.h"
#include "mainwindow/WindowPlacement.h"
#include "mainwindow/frmPrintPreview.h"
#include "registry/SettingsStore.h"
#include "ui/MessageBoxRecorder.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QComboBox>
#include <QDockWidget>
#include <QLineEdit>
#include <QMainWindow>
#include <QPageSize>
#include <QRadioButton>
#include <QScreen>
#include <QGuiApplication>
#include <QToolBar>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <sstream>

namespace {

// Millimetres in an inch, used for the expected margins: 12 inches are 304.8 mm.
constexpr double kInch = 25.4;

/// The page of an A4 sheet at 12.7 mm margins with one line of 100 drawing units.
class PrintPreviewTest : public testing_support::WithTempConfigHome {
protected:
    // The unit system is shared by the whole program and some tests switch it, so every test
    // begins by setting metric units again. Orientation 1 is portrait, and the four margins are in
    // millimetres in the order left, top, right, bottom.
    void SetUp() override {
        UnitSystems::SetMetricUnits();
        doc.add(cad::LineData{{0, 0, 0}, {100, 0, 0}});
        printer.printer().setPageSize(QPageSize(QPageSize::A4));
        printer.setOrientation(1);
        printer.setMargins({12.7, 12.7, 12.7, 12.7});
    }

    // The one shared page setup pane, the same widget the preview shows in its Page Setup dock.
    // Tests build a preview on their printer before they read or change it.
    frmPrintLayout& pane() { return frmPrintLayout::instance(); }

    // Declared before the printer, which keeps a pointer to it, so the document is built first and
    // destroyed last.
    cad::Document doc;
    cad::DrawingPrinter printer{&doc};
};

// Runs a shell command and returns what it wrote to its standard output. The bytes are appended by
// count, so NULs survive. A command that cannot be started gives an empty string, and the exit
// status is not reported.
std::string run(const std::string& command) {
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[4096];
        while (std::size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
        pclose(p);
    }
    return out;
}

}  // namespace

TEST_F(PrintPreviewTest, MarginTextsAreMillimetresByTheUnitSystem) {
    // A unit system to switch to, the text typed under it and the margin it stands for.
    struct Case {
        void (*units)();
        const char* text;
        std::optional<double> mm;   // nothing: no margin
    };
    // A bare number is in the system's own unit: "12" is 12 mm in metric units but 304.8 mm in
    // British and custom ones. A written unit wins over the system, so "0.5 in" is 12.7 mm in
    // either. Negative zero is a margin of 0, while an empty text, trailing letters, a decimal
    // comma or a unit of mass give none.
    const Case cases[] = {
        {UnitSystems::SetMetricUnits, "12", 12.0},       {UnitSystems::SetBritishUnits, "12", 12 * kInch},
        {UnitSystems::SetCustomUnits, "12", 12 * kInch}, {UnitSystems::SetMetricUnits, "0.5 in", 12.7},
        {UnitSystems::SetBritishUnits, "0.5 in", 12.7},  {UnitSystems::SetMetricUnits, "1 cm", 10.0},
        {UnitSystems::SetMetricUnits, "-0", 0.0},        {UnitSystems::SetMetricUnits, "", std::nullopt},
        {UnitSystems::SetMetricUnits, "wide", std::nullopt}, {UnitSystems::SetMetricUnits, "3 kg", std::nullopt},
        {UnitSystems::SetMetricUnits, "1e", std::nullopt},   {UnitSystems::SetMetricUnits, "0x10", std::nullopt},
        {UnitSystems::SetMetricUnits, "12abc", std::nullopt}, {UnitSystems::SetMetricUnits, "1,5", std::nullopt},
        {UnitSystems::SetMetricUnits, "-5", std::nullopt},   {UnitSystems::SetMetricUnits, "1e-320", std::nullopt},
        {UnitSystems::SetMetricUnits, "1e308", std::nullopt}, {UnitSystems::SetMetricUnits, "nan", std::nullopt},
    };
    for (const Case& c : cases) {
        c.units();
        const std::optional<double> mm = frmPrintPreview::toMM(c.text);
        // Whether there is a margin is settled first and fatally, because both values are read
        // after it.
        ASSERT_EQ(mm.has_value(), c.mm.has_value()) << c.text;
        if (mm) {
            EXPECT_NEAR(*mm, *c.mm, 1e-9) << c.text;
        }
    }
}

// Building the preview is enough to fill the pane and lay out the page, so everything here is
// checked without a single click.
TEST_F(PrintPreviewTest, OpeningLaysOutTheExtentsScaledToFitAndCentred) {
    frmPrintPreview window(printer);
    EXPECT_EQ(window.windowTitle(), "Vantrel Print Preview");
    QToolBar* bar = window.commandDock()->findChild<QToolBar*>("PrintToolbar");
    ASSERT_NE(bar, nullptr);
    QStringList tools;
    for (QAction* a : bar->actions()) tools << a->objectName();
    // The comparison fixes the order of the buttons as well as which ones there are.
    EXPECT_EQ(tools, (QStringList{"PageSetup", "PrintSetup", "Print", "Help"}));
    EXPECT_EQ(window.pageSetupDock()->windowTitle(), "Page Setup");
    EXPECT_EQ(window.pageSetupDock()->widget(), &pane());

    EXPECT_EQ(pane().LeftMargin->text(), "12.7 mm");
    EXPECT_TRUE(pane().Extent->isChecked());
    EXPECT_TRUE(pane().ScaleToFit->isChecked());
    EXPECT_TRUE(pane().Center->isChecked());
    EXPECT_FALSE(pane().PrintScale->isEnabled());
    EXPECT_TRUE(pane().Portrait->isChecked());
    EXPECT_EQ(pane().PrintScale->count(), 5);
    EXPECT_EQ(pane().PrintScale->itemText(2), "0.25          (Quarter Scale)");

    // 210 - 2 x 12.7 = 184.6 mm printable, kept whole: 185; the line fits it.
    const auto w = printer.printWindow();
    const auto s = printer.printScale();
    // The window is left, bottom, right, top in drawing units, and the first scale number over the
    // second is millimetres of paper per unit. Their product is the width on paper: about 100.217
    // units at 1.846 mm make 185 mm.
    EXPECT_NEAR((w[2] - w[0]) * s[0] / s[1], 185.0, 1e-9);
    // The line runs from x = 0 to 100, so a centred window has its middle at 50.
    EXPECT_NEAR((w[0] + w[2]) / 2, 50.0, 1e-9);
    // The scale comes from the exact printable width of 184.6 mm; the rounding to 185 touches the
    // window alone.
    EXPECT_NEAR(s[0] / s[1], 184.6 / 100.0, 1e-9);
}

TEST_F(PrintPreviewTest, EveryCaptionOfThePageSetupFitsInsideItsFrame) {
    frmPrintPreview window(printer);
    QWidget& form = pane();
    for (QWidget* w : form.findChildren<QWidget*>()) {
        // Frames, edit boxes and other containers have no caption of their own to be cut off, so
        // just buttons and labels are measured.
        if (!qobject_cast<QAbstractButton*>(w) && !qobject_cast<QLabel*>(w)) continue;
        const QString caption = qobject_cast<QAbstractButton*>(w) ? qobject_cast<QAbstractButton*>(w)->text()
                                                                   : qobject_cast<QLabel*>(w)->text();
        // The size hint is the width the caption needs in the current font; a narrower widget
        // would cut the text.
        EXPECT_LE(w->sizeHint().width(), w->width()) << caption.toStdString();
        // A widget's geometry is given in its parent's coordinates, which is what the parent's own
        // rectangle uses. The next check does the same one level up, for the frame within the
        // form.
        EXPECT_TRUE(w->parentWidget()->rect().contains(w->geometry())) << caption.toStdString();
        EXPECT_TRUE(form.rect().contains(w->parentWidget()->geometry())) << caption.toStdString();
    }
    // the two buttons of a row do not overlap
    EXPECT_LE(pane().Extent->geometry().right(), pane().View->geometry().left());
    EXPECT_LE(pane().Portrait->geometry().right(), pane().Landscape->geometry().left());
}

TEST_F(PrintPreviewTest, BritishMarginsShowInInches) {
    // Set before the preview is built, because that is when the margin texts are written.
    UnitSystems::SetBritishUnits();
    frmPrintPreview window(printer);
    // 12.7 mm are 0.5 in. The expected digits come from the program's own number formatting, so
    // the test does not depend on how many decimals it shows.
    EXPECT_EQ(pane().TopMargin->text().toStdString(), Macros::formatNumber(0.5) + " in");
}

TEST_F(PrintPreviewTest, ThePrintableWidthRoundsHalfToEven) {
    frmPrintPreview window(printer);
    // At one millimetre per unit the width of the window can be read directly as millimetres of
    // paper.
    printer.setPrintScale(1.0, 1.0);
    // 210 - 2 x 12.75 leaves exactly 184.5, halfway between two whole numbers. Half to even gives
    // 184, where ordinary rounding would give 185.
    printer.setMargins({12.75, 12.7, 12.75, 12.7});   // 184.5 mm
    printer.setPrintWindow({0, 0, 10, 10});
    // Centring replaces the width of 10 by 184 but keeps the middle at x = 5, so the window
    // becomes -87 to 97 and its two ends still add up to 10.
    window.centerPrintWindow();
    const auto w = printer.printWindow();
    EXPECT_NEAR(w[2] - w[0], 184.0, 1e-9);
    EXPECT_NEAR(w[0] + w[2], 10.0, 1e-9);
}

TEST_F(PrintPreviewTest, APickedScaleIsPhysicalThroughTheDesignsDrawingScale) {
    fakes::Log log;
    fakes::Factories factories{log};
    AppClass app;
    app.newDrawing(doc);
    // The scale is in drawing units per metre: about 3.28 units make a metre, so one unit is 304.8
    // mm.
    app.current_drawing()->drawing_scale = 1000.0 / 304.8;   // one drawing unit a foot
    frmPrintPreview window(printer);
    // The list of scales is disabled while the page is scaled to fit.
    pane().ScaleToFit->setChecked(false);
    EXPECT_TRUE(pane().PrintScale->isEnabled());
    pane().PrintScale->setCurrentIndex(2);
    // Changing the index from code does not emit activated(), which Qt keeps for a choice by the
    // user, so the signal is sent by hand.
    emit pane().PrintScale->activated(2);
    const auto s = printer.printScale();
    EXPECT_NEAR(s[0] / s[1], 76.2, 1e-9);   // a quarter of 304.8 mm
    // After the pick the box holds the bare number, without the "(Quarter Scale)" of the list
    // entry.
    EXPECT_EQ(pane().PrintScale->currentText().toStdString(), Macros::formatNumber(0.25));
    app.closeDrawing();
}

TEST_F(PrintPreviewTest, AScaleNotAboveZeroOrMarginsWithoutPaperAreNotApplied) {
    frmPrintPreview window(printer);
    pane().ScaleToFit->setChecked(false);
    // Read after fitting is switched off, so it is the scale that each refused text has to leave
    // in force.
    const auto before = printer.printScale();
    for (const char* typed : {"0", "-2", "none"}) {
        pane().PrintScale->setEditText(typed);
        // Setting the text from code does not count as finishing the edit, so the signal the pane
        // waits for is emitted here.
        emit pane().PrintScale->lineEdit()->editingFinished();
        EXPECT_EQ(printer.printScale(), before) << typed;
        // Unlike a margin box, the scale box drops the refused text and shows the scale in force.
        // With no drawing open a scale of 1 means 1000 mm per unit, hence the division: 1.846 mm
        // per unit would show as 0.001846.
        EXPECT_EQ(pane().PrintScale->currentText().toStdString(), Macros::formatNumber(before[0] / before[1] / 1000.0));
    }
    // Texts that begin like a number but do not end as one, and numbers at the far ends of what a
    // double holds: 1e308 is still finite, but a thousand times it is not.
    for (const char* typed : {"1e", "0x10", "12abc", "1e-320", "1e308"}) {
        pane().PrintScale->setEditText(typed);
        emit pane().PrintScale->lineEdit()->editingFinished();
        EXPECT_EQ(printer.printScale(), before) << typed;
    }
}

// A margin box that holds no margin, or one leaving no paper beside the margin in force
// opposite, is refused alone, as a dialog refuses a box: one message naming it, its text kept
// for mending, its margin in force; a margin typed into another box is applied all the same.
TEST_F(PrintPreviewTest, AMarginIsRefusedAloneAndTheOthersAreApplied) {
    ui::MessageBoxRecorder boxes;
    frmPrintPreview window(printer);
    // The opening shared by most of the messages. The limits follow the unit that was typed, so
    // for "0.6 m" the part from "500 mm" on is cut off and 0.5 m put in its place.
    const std::string range = "Left Margin: enter a number from 0.0 to 500 mm; ";
    // There are two separate limits: 500 mm for the box itself, and the paper. "200 mm" is within
    // the first, but the right margin of 12.7 mm leaves only 197.3 of the 210 mm.
    const struct {
        const char* typed;
        std::string message;
    } cases[] = {
        {"wide", range + "\"wide\" is not a number."},
        {"-1 mm", range + "\"-1 mm\" is below that."},
        {"1e", range + "\"1e\" is not a number."},
        {"12abc", range + "\"12abc\": \"abc\" does not convert to mm."},
        {"0.6 m", range.substr(0, range.find("500 mm")) + "0.5 m; \"0.6 m\" is beyond what the design can hold."},
        {"200 mm", "Left Margin: \"200 mm\" leaves no paper to print on beside the right margin of 12.7 mm; "
                   "enter a smaller margin."},
    };
    for (const auto& c : cases) {
        // The case before left a top margin of 20 mm and a refused text in the left box. Resetting
        // the printer and reloading the boxes from it clears both.
        printer.setMargins({12.7, 12.7, 12.7, 12.7});
        pane().updateMargins();
        boxes.clear();
        pane().LeftMargin->setText(c.typed);
        emit pane().LeftMargin->editingFinished();
        // Fatal, since the first message is read on the next line.
        ASSERT_EQ(boxes.shown().size(), 1u) << c.typed;
        EXPECT_EQ(boxes.shown().front().text, c.message);
        EXPECT_EQ(pane().LeftMargin->text(), c.typed) << "the refused text is kept";
        EXPECT_EQ(printer.margins(), (std::array<double, 4>{12.7, 12.7, 12.7, 12.7})) << c.typed;
        // The refused box keeps nothing else from being applied.
        pane().TopMargin->setText("20 mm");
        // Finishing the top box applies its own margin only. The left box still holds its refused
        // text, and the message count staying at 1 shows that it is not judged a second time.
        emit pane().TopMargin->editingFinished();
        EXPECT_EQ(boxes.shown().size(), 1u) << c.typed;
        EXPECT_EQ(printer.margins(), (std::array<double, 4>{12.7, 20.0, 12.7, 12.7})) << c.typed;
        EXPECT_EQ(pane().LeftMargin->text(), c.typed) << "the refused text is kept while another margin is applied";
    }
    // Beside a wide right margin the left one may grow only as far as the paper lets it.
    printer.setMargins({12.7, 12.7, 105.0, 12.7});
    // Puts the new right margin into the boxes before the left one is typed, so the pane and the
    // printer agree.
    pane().updateMargins();
    boxes.clear();
    pane().LeftMargin->setText("100 mm");
    emit pane().LeftMargin->editingFinished();
    EXPECT_TRUE(boxes.shown().empty()) << boxes.shown().front().text;
    // 100 + 105 = 205 mm of the 210 mm sheet, so 5 mm of paper remain and the margin is accepted.
    EXPECT_EQ(printer.margins(), (std::array<double, 4>{100.0, 12.7, 105.0, 12.7}));
}

TEST_F(PrintPreviewTest, OrientationAndCurrentViewReachThePrinter) {
    frmPrintPreview window(printer);
    pane().Landscape->setChecked(true);
    EXPECT_EQ(printer.orientation(), 2);
    // Centring would move and resize the window to whole millimetres; with it off the printer gets
    // the exact bounds of the view.
    pane().Center->setChecked(false);
    cad::DrawingSettings& s = doc.changeSettings();
    s.viewCenter = {5, 6, 0};
    s.viewWidth = 40;
    s.viewHeight = 30;
    pane().View->setChecked(true);
    // This printer was made from a document alone, so the view is the one stored there. Centre 5,
    // 6 with a size of 40 by 30 gives x from 5 - 20 = -15 to 25 and y from 6 - 15 = -9 to 21.
    EXPECT_EQ(printer.printWindow(), (std::array<double, 4>{-15, -9, 25, 21}));
}

TEST_F(PrintPreviewTest, TheCurrentViewIsWhatTheDrawingsWindowShows) {
    cad::CadView view;
    view.setDocument(&doc);
    view.resize(400, 300);
    view.show();
    view.setViewCenter({20, 30, 0});
    view.setViewHeight(60);   // the user's zoom, which the document's stored view does not follow
    // The preview works on the view's own printer here, not the fixture's; that is how the visible
    // part of the window becomes known to it.
    frmPrintPreview window(view.printer());
    pane().Center->setChecked(false);
    pane().View->setChecked(true);
    const cad::Bounds shown = view.transform().visible();
    // Compared exactly, as the bounds are handed over without rounding once centring is off. The
    // two checks after it tie those bounds to the zoom and centre set above.
    EXPECT_EQ(view.printer().printWindow(), (std::array<double, 4>{shown.min.x, shown.min.y, shown.max.x, shown.max.y}));
    EXPECT_NEAR(shown.max.y - shown.min.y, 60.0, 1e-9);
    EXPECT_NEAR((shown.min.x + shown.max.x) / 2, 20.0, 1e-9);
}

// Nothing kept yet: the preview takes most of the screen, as the main window does, not a
// square too small to read a sheet in.
TEST_F(PrintPreviewTest, AFirstPreviewFillsMostOfTheScreen) {
    const QRect area = primaryScreenArea();
    ASSERT_FALSE(area.isEmpty());
    frmPrintPreview window(printer);
    // The settings are empty in every test, so the preview falls back to the first-run placement.
    // Its size is compared, not its position.
    EXPECT_EQ(window.geometry().size(), firstRunPlacement(area).size());
    window.close();
}

TEST_F(PrintPreviewTest, PlacementAndLayoutAreStoredAndAPlacementOffEveryScreenComesBack) {
    // Stored before the preview exists, because it takes its placement from the settings as it
    // opens. The value lies far outside the screen's area.
    keystore::saveSetting("Vantrel", "Settings", "PrintPreviewLeft", "-300000");
    keystore::saveSetting("Vantrel", "Settings", "PrintPreviewTop", "-300000");
    {
        frmPrintPreview window(printer);
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        EXPECT_TRUE(screen.contains(window.geometry().topLeft())) << window.x() << "," << window.y();
        // Closing the window writes its placement and layout, so the settings are read after this
        // point.
        window.close();
    }
    EXPECT_EQ(keystore::getSetting("Vantrel", "Settings", "PrintPreviewLayoutVersion", ""), "200407");
    EXPECT_FALSE(keystore::getSetting("Vantrel", "Settings", "PrintPreviewLayout", "").empty());
    // The unusable position has been replaced by the one the window really had.
    EXPECT_NE(keystore::getSetting("Vantrel", "Settings", "PrintPreviewLeft", ""), "-300000");
}

TEST_F(PrintPreviewTest, APrintToPdfHasTheSheetsSizeAndTheDrawingsLengths) {
    if (run("command -v pdfinfo pdftoppm").empty()) GTEST_SKIP() << "poppler-utils is missing";
    testing_support::TempFolder folder;
    const std::string pdf = (folder.path() / "page.pdf").string();
    printer.printer().setOutputFormat(QPrinter::PdfFormat);
    printer.printer().setOutputFileName(QString::fromStdString(pdf));
    fakes::Log log;
    fakes::Factories factories{log};
    AppClass app;
    app.newDrawing(doc);
    // A thousand units to the metre makes one unit a millimetre, so at full scale the line of 100
    // units must measure 100 mm on the sheet.
    app.current_drawing()->drawing_scale = 1000.0;   // the drawing is in millimetres
    frmPrintPreview window(printer);
    pane().ScaleToFit->setChecked(false);
    pane().PrintScale->setEditText("1");   // full scale
    emit pane().PrintScale->lineEdit()->editingFinished();
    ui::MessageBoxRecorder boxes;
    window.CommandDock1_CommandClick("Print");
    // One message and no question, as the file does not exist yet.
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, "Printed to the PDF file \"" + pdf + "\".");
    // An A4 sheet of 210 x 297 mm is 595 x 842 points at 72 points to the inch.
    EXPECT_NE(run("pdfinfo " + pdf).find("595 x 842 pts (A4)"), std::string::npos)
        << run("pdfinfo " + pdf);

    // Ten pixels a millimetre: the line's dark run is 1000 pixels long.
    run("pdftoppm -r 254 -gray " + pdf + " " + (folder.path() / "page").string());
    // pdftoppm adds the page number and the extension to the name it is given.
    const std::string pgm = testing_support::readFile(folder.path() / "page-1.pgm");
    std::istringstream in(pgm);
    std::string magic;
    int width = 0, height = 0, maxval = 0;
    in >> magic >> width >> height >> maxval;
    // In a binary PGM exactly one whitespace byte separates the header from the pixels. Skipping
    // more would swallow pixels that happen to have the value of a blank.
    in.get();
    ASSERT_EQ(magic, "P5");
    // Offset of the first pixel. With one byte per pixel, pixel x of row y is at start + y * width
    // + x.
    const std::size_t start = static_cast<std::size_t>(in.tellg());
    int longest = 0;
    for (int y = 0; y < height; ++y) {
        // Takes the span from the first to the last dark pixel of a row, gaps included, and keeps
        // the longest over all rows. The cast to unsigned matters: where char is signed, white
        // (255) would read as -1 and count as dark.
        int first = -1, last = -1;
        for (int x = 0; x < width; ++x)
            if (static_cast<unsigned char>(pgm[start + std::size_t(y) * width + x]) < 128) {
                if (first < 0) first = x;
                last = x;
            }
        if (first >= 0) longest = std::max(longest, last - first + 1);
    }
    // Half a millimetre of tolerance, or 5 pixels, covers the thickness of the line's ends and the
    // smoothing of its edges.
    EXPECT_NEAR(longest / 10.0, 100.0, 0.5);

    pane().Landscape->setChecked(true);
    // Queued before the command, since the question is asked while it runs. The first print's
    // message, this question and the second print's message make the three boxes.
    boxes.queueAnswer(ui::Answer::Yes);   // the first print's file is replaced
    window.CommandDock1_CommandClick("Print");
    EXPECT_EQ(boxes.shown().size(), 3u);
    // The same sheet with its sides exchanged, which shows that the orientation reached the file
    // and not just the preview.
    EXPECT_NE(run("pdfinfo " + pdf).find("842 x 595 pts (A4)"), std::string::npos)
        << run("pdfinfo " + pdf);
    app.closeDrawing();
}
