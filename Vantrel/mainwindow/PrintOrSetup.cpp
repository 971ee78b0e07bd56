#include "mainwindow/PrintOrSetup.h"

#include "cad/view/DrawingPrinter.h"
#include "ui/MessageBox.h"

bool printOrOfferSetup(const std::function<void()>& print, const std::function<bool()>& setup) {
    for (;;) {
        try {
            print();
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
