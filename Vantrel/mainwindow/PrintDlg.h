#pragma once
// The page-setup and printer dialogs over the program's current printer.

#include <cstdint>

class QPrinter;
class QWidget;

class PrintDlg {
public:
    // Printer dialog flags that have a counterpart here; the others are ignored.
    static constexpr std::uint32_t PD_NOSELECTION = 0x4, PD_NOPAGENUMS = 0x8, PD_COLLATE = 0x10,
                                   PD_PRINTTOFILE = 0x20, PD_DISABLEPRINTTOFILE = 0x80000,
                                   PD_HIDEPRINTTOFILE = 0x100000, PD_NOCURRENTPAGE = 0x800000,
                                   PD_CURRENTPAGE = 0x400000;

    /// The program's current printer, which printing without a document's own uses.
    static QPrinter& currentPrinter();

    /// The page-setup dialog on a copy of the current printer: 0 confirmed, -1
    /// cancelled. Nothing of the choice is kept.
    std::int32_t ShowPageSetupDlg(QWidget* frmOwner);
    /// The printer dialog; confirmed, its choices become the current printer's
    /// and the answer is true.
    bool ShowPrinter(QWidget* frmOwner, std::uint32_t PrintFlags);
};
