#pragma once
// Refusing numbers of several boxes that each fit their range but not each other (a control
// surface reaching past its surface's tip): one message naming the boxes and why, and the
// focus in the box to change, so nothing of the window is stored.

#include <optional>
#include <string>

class QLineEdit;

/// True when reason is empty; else the message "captions: reason.", the focus to box, and false.
bool holdsTogether(const std::optional<std::string>& reason, QLineEdit& box, const std::string& captions);
