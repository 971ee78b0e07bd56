#pragma once
// A point the user picks for an edit of the design shown: a new component's place, a new
// frame's station. The pick turns the event loop, where a word from the menu (NEW, OPEN, UNDO)
// may close the design or read it anew; the edit then has no design left to act on.

#include "core/numerics/Point3.h"

#include <optional>
#include <string>

class drawing;

struct DesignPick {
    std::optional<Point3> point;   ///< metres, in the design's axes; none when the pick was cancelled
    bool designGone = false;       ///< closed or replaced during the pick: the caller leaves it alone
};

/// Shows the prompt and waits for a point picked in design's current view.
DesignPick pickForDesign(const drawing& design, const std::string& prompt);

/// The model point (metres) of a point picked in the drawing's view "TOP", "SIDE" or "FRONT".
Point3 modelPointOfPick(const std::string& view, const Point3& picked, double drawing_scale);
