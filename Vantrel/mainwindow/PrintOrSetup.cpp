#include "mainwindow/PrintOrSetup.h"

#include "cad/view/DrawingPrinter.h"
#include "ui/MessageBox.h"

#include <QFileInfo>
#include <QPrinter>

namespace {

/// The PDF file the printer writes, as a whole path; empty when it prints on paper.
std::string pdfFile(const QPrinter& printer) {
    if (printer.outputFormat() != QPrinter::PdfFormat || printer.outputFileName().isEmpty()) return {};
    return QFileInfo(printer.outputFileName()).absoluteFilePath().toStdString();
}

/// Whether the file may be written: there is none of that name, or the user lets it be replaced.
bool mayReplace(const std::string& file) {
    const QFileInfo there(QString::fromStdString(file));
    if (!there.exists() || there.isDir()) return true;   // a folder is refused by the print, saying why
    constexpr int kNo = 1;   // Enter keeps the file
    return ui::msgBox("The file \"" + file + "\" already exists.\r\n\r\nDo you want to replace it?", ui::Buttons::YesNo,
                      ui::Icon::Exclamation, "Vantrel Warning", kNo) == ui::Answer::Yes;
}

}  // namespace

bool printOrOfferSetup(QPrinter& printer, const std::function<void()>& print, const std::function<bool()>& setup) {
    for (;;) {
        const std::string pdf = pdfFile(printer);
        if (!pdf.empty() && !mayReplace(pdf)) return false;
        try {
            print();
            if (!pdf.empty())
                ui::msgBox("Printed to the PDF file \"" + pdf + "\".", ui::Buttons::OK, ui::Icon::Information,
                           "Vantrel");
            return true;
        } catch (const cad::PrinterUnavailable& e) {
            const std::string text = std::string(e.what()) +
                                     " Nothing was printed.\r\n\r\nIn Print Setup you can choose a printer, or a PDF file "
                                     "to print to. Open Print Setup now?";
            if (ui::msgBox(text, ui::Buttons::YesNo, ui::Icon::Exclamation, "Vantrel Warning") != ui::Answer::Yes) return false;
            if (!setup()) return false;
        }
    }
}
