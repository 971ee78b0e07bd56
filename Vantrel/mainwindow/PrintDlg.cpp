#include "mainwindow/PrintDlg.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace {

/// The settings the dialogs edit, from one printer to another.
void copySettings(const QPrinter& from, QPrinter& to) {
    to.setPrinterName(from.printerName());
    to.setOutputFormat(from.outputFormat());
    to.setOutputFileName(from.outputFileName());
    to.setPageLayout(from.pageLayout());
    to.setCopyCount(from.copyCount());
    to.setCollateCopies(from.collateCopies());
    to.setDuplex(from.duplex());
    to.setColorMode(from.colorMode());
    to.setPaperSource(from.paperSource());
    to.setResolution(from.resolution());
}

}  // namespace

QPrinter& PrintDlg::currentPrinter() {
    static QPrinter printer;
    return printer;
}

std::int32_t PrintDlg::ShowPageSetupDlg(QWidget* frmOwner) {
    QPrinter copy;
    copySettings(currentPrinter(), copy);
    QPageSetupDialog dialog(&copy, frmOwner);
    return dialog.exec() == QDialog::Accepted ? 0 : -1;
}

bool PrintDlg::ShowPrinter(QWidget* frmOwner, std::uint32_t PrintFlags) {
    // The dialog edits a copy, so a cancel leaves the current printer untouched.
    QPrinter copy;
    copySettings(currentPrinter(), copy);
    copy.setCollateCopies(PrintFlags & PD_COLLATE);
    if (PrintFlags & PD_PRINTTOFILE) copy.setOutputFormat(QPrinter::PdfFormat);
    QPrintDialog dialog(&copy, frmOwner);
    QAbstractPrintDialog::PrintDialogOptions options = dialog.options();
    options.setFlag(QAbstractPrintDialog::PrintSelection, !(PrintFlags & PD_NOSELECTION));
    options.setFlag(QAbstractPrintDialog::PrintPageRange, !(PrintFlags & PD_NOPAGENUMS));
    options.setFlag(QAbstractPrintDialog::PrintCurrentPage, !(PrintFlags & PD_NOCURRENTPAGE));
    options.setFlag(QAbstractPrintDialog::PrintToFile,
                    !(PrintFlags & (PD_DISABLEPRINTTOFILE | PD_HIDEPRINTTOFILE)));
    dialog.setOptions(options);
    if (PrintFlags & PD_CURRENTPAGE) dialog.setPrintRange(QAbstractPrintDialog::CurrentPage);
    if (dialog.exec() != QDialog::Accepted) return false;
    copySettings(copy, currentPrinter());
    return true;
}
