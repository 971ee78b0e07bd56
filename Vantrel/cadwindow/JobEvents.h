#pragma once
// What the drawing window makes of the life of an interactive command: the
// prompt as the command line shows it, what a job's end does to the selection
// and the properties pane, and the line a failed job writes.

#include <QString>

namespace cadwindow {

/// The prompt trimmed and ending in a colon and a blank, so that what the user
/// types after it is the entry; empty when nothing is to be shown.
QString promptText(const QString& prompt);

enum class JobEndAction { Nothing, Refresh, EmptySelectionThenRefresh };
/// What the end of job number job does.
JobEndAction jobEndAction(int job);

/// The text of a job's failure code, without the line break before it; what the command said of
/// it, where it said something, stands for the code's own words.
QString jobErrorText(int code, const QString& words = {});

}  // namespace cadwindow
