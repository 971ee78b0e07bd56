#pragma once
// The recovery copies a former run left, offered when the program starts and when a
// design opens.

#include <string>

namespace Actions {

/// Asks once about each recovery copy of the design in designFile (of every design when
/// empty: the start without a file), newest first, and opens the one the designer takes in
/// place of the drawing open now. Both files stay whatever he answers.
void offerRecoveryCopies(const std::string& designFile);

}  // namespace Actions
