#pragma once
// Every print of the program goes through here: a machine with no printer is an ordinary
// machine, so a printer that cannot be opened is told in a box that offers Print Setup
// (where a printer or a PDF file can be chosen), and nothing else changes. A print to a PDF
// file asks before it replaces one that is there, and says where the file went.

#include <functional>

class QPrinter;

/// Runs print, which prints on printer. When it finds no printer to open, a box names the
/// condition and offers setup; a printer chosen there is printed on at once, and the box comes
/// again should that one fail too. True when printed; false when the user let it be.
bool printOrOfferSetup(QPrinter& printer, const std::function<void()>& print, const std::function<bool()>& setup);
