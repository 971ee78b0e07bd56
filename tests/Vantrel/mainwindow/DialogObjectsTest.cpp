// The colour and printer dialog objects and the drawing helpers.

#include "AnswerWindow.h"
#include "mainwindow/ColorDlg.h"
#include "mainwindow/PrintDlg.h"
#include "mainwindow/PropertyHelp.h"

#include <QApplication>
#include <QColorDialog>
#include <QImage>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using testing_support::answering;

namespace {

constexpr std::uint32_t kBlack = 0x000000, kWhite = 0xFFFFFF, kRed = 0x0000FF, kBlue = 0xFF0000;

std::uint32_t grey(int v) { return std::uint32_t(v) * 0x010101u; }

}  // namespace

TEST(PropertyHelp, GradatesColoursEvenlyFromTheFirstToTheLast) {
    std::vector<std::uint32_t> colors(256);
    PropertyHelp::GradateColors(colors, kBlack, kWhite);
    for (int i = 0; i < 256; ++i) ASSERT_EQ(colors[std::size_t(i)], grey(i)) << i;

    const struct {
        std::size_t count;
        std::uint32_t from, to;
        std::vector<std::uint32_t> expected;
    } cases[] = {
        {2, kRed, kBlue, {kRed, kBlue}},
        {3, 0x404040, 0x404040, {0x404040, 0x404040, 0x404040}},
        {1, kRed, kBlue, {kRed}},                         // one entry is the first colour
        {3, grey(0), grey(5), {grey(0), grey(2), grey(5)}},   // 2.5 rounds to the even 2
    };
    for (const auto& c : cases) {
        std::vector<std::uint32_t> out(c.count);
        PropertyHelp::GradateColors(out, c.from, c.to);
        EXPECT_EQ(out, c.expected) << c.count;
    }
}

TEST(PropertyHelp, TranslatesSystemColoursThroughThePalette) {
    EXPECT_EQ(PropertyHelp::TranslateColor(0x123456), 0x123456u);
    const QColor base = QApplication::palette().color(QPalette::Base);
    EXPECT_EQ(PropertyHelp::TranslateColor(PropertyHelp::kSystemColor | 5),
              std::uint32_t(base.red()) | std::uint32_t(base.green()) << 8 | std::uint32_t(base.blue()) << 16);
    EXPECT_EQ(PropertyHelp::TranslateColor(PropertyHelp::kSystemColor | 99), 0u);
}

TEST(PropertyHelp, FillGradPaintsOneBandAUnitHigh) {
    const struct {
        int height;
        int bands;
    } cases[] = {{100, 100}, {1, 1}, {0, 0}, {-3, 0}};
    for (const auto& c : cases) {
        QImage image(20, 120, QImage::Format_RGB32);
        image.fill(Qt::green);
        {
            QPainter p(&image);
            PropertyHelp help;
            help.setHDC(&p);
            help.FillGrad(2, 10, 18, 10 + c.height, kBlack, kWhite);
        }
        int painted = 0;
        for (int y = 0; y < image.height(); ++y) {
            if (image.pixelColor(2, y) == QColor(Qt::green)) continue;
            ++painted;
            for (int x = 2; x < 18; ++x) ASSERT_EQ(image.pixel(x, y), image.pixel(2, y)) << "row " << y;
            EXPECT_EQ(image.pixelColor(18, y), QColor(Qt::green));   // the right edge is not filled
        }
        EXPECT_EQ(painted, c.bands) << c.height;
        if (c.bands > 0) {
            EXPECT_EQ(image.pixelColor(2, 10), QColor(Qt::black));
        }
        if (c.bands > 1) {
            EXPECT_EQ(image.pixelColor(2, 10 + c.height - 1), QColor(Qt::white));
        }
    }
}

TEST(ColorDlg, KeepsItsOwnCustomColoursAcrossShows) {
    ColorDlg dlg;
    std::uint32_t c = kRed;
    answering<QColorDialog>(
        [](QColorDialog& d) {
            EXPECT_EQ(QColorDialog::customColor(0), QColor(Qt::black));
            QColorDialog::setCustomColor(0, QColor(Qt::blue));
            d.setCurrentColor(Qt::white);
            d.accept();
        },
        [&] { EXPECT_TRUE(dlg.Show(c)); });
    EXPECT_EQ(c, kWhite);
    EXPECT_EQ(dlg.customColors()[0], kBlue);

    QColorDialog::setCustomColor(0, QColor(Qt::yellow));   // another dialog's
    answering<QColorDialog>(
        [](QColorDialog& d) {
            EXPECT_EQ(QColorDialog::customColor(0), QColor(Qt::blue));
            d.reject();
        },
        [&] { EXPECT_FALSE(dlg.Show(c)); });
    EXPECT_EQ(c, kWhite);

    ColorDlg fresh;
    EXPECT_EQ(fresh.customColors()[0], kBlack);
}

TEST(PrintDlg, PageSetupAnswersAndKeepsNothing) {
    QPrinter& printer = PrintDlg::currentPrinter();
    printer.setPageOrientation(QPageLayout::Portrait);
    PrintDlg dlg;
    answering<QPageSetupDialog>(
        [](QPageSetupDialog& d) {
            d.printer()->setPageOrientation(QPageLayout::Landscape);
            d.accept();
        },
        [&] { EXPECT_EQ(dlg.ShowPageSetupDlg(nullptr), 0); });
    answering<QPageSetupDialog>([](QPageSetupDialog& d) { d.reject(); },
                                [&] { EXPECT_EQ(dlg.ShowPageSetupDlg(nullptr), -1); });
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);
}

TEST(PrintDlg, ThePrinterDialogChangesTheCurrentPrinterOnlyWhenConfirmed) {
    QPrinter& printer = PrintDlg::currentPrinter();
    printer.setCopyCount(1);
    PrintDlg dlg;
    answering<QPrintDialog>(
        [](QPrintDialog& d) {
            EXPECT_FALSE(d.testOption(QAbstractPrintDialog::PrintSelection));
            d.printer()->setCopyCount(3);
            d.reject();
        },
        [&] { dlg.ShowPrinter(nullptr, PrintDlg::PD_NOSELECTION); });
    EXPECT_EQ(printer.copyCount(), 1);
    answering<QPrintDialog>(
        [](QPrintDialog& d) {
            d.printer()->setCopyCount(3);
            d.done(QDialog::Accepted);
        },
        [&] { dlg.ShowPrinter(nullptr, 0); });
    EXPECT_EQ(printer.copyCount(), 3);
}
