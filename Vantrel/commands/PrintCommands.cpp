#include "commands/PrintCommands.h"

#include "cad/view/CadView.h"
#include "cad/view/DrawingPrinter.h"
#include "commands/CommandFramework.h"
#include "document/AppClass.h"
#include "mainwindow/frmCAD.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/PrintOrSetup.h"
#include "mainwindow/frmPrintPreview.h"

namespace Actions {

namespace {
/// The printer of the drawing window's view: it keeps the print settings of its document.
cad::DrawingPrinter* viewPrinter() {
    if (!theApp || !theApp->fMainForm || !theApp->fMainForm->cadForm()) return nullptr;
    return &theApp->fMainForm->cadForm()->CAD()->printer();
}
}  // namespace

void printDrawing() {
    resetCAD();
    if (cad::DrawingPrinter* printer = viewPrinter()) frmPrintPreview::Run(*printer);
}

void setupPrinter() {
    resetCAD();
    if (cad::DrawingPrinter* printer = viewPrinter()) printer->setupDialog(theApp->fMainForm);
}

void quickPrintDrawing() {
    resetCAD();
    cad::DrawingPrinter* printer = viewPrinter();
    if (!printer) return;
    printOrOfferSetup(printer->printer(), [&] { printer->print(); },
                      [&] { return printer->setupDialog(theApp->fMainForm); });
}

}  // namespace Actions
