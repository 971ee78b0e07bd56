#pragma once
// What the properties pane asks of the windows around it: the current
// selection, the command line, the colour picker and a point picked in the
// drawing. The drawing window's form supplies it.

#include "cad/model/Geometry.h"

#include <optional>
#include <string>

namespace cad {
class SelectionSet;
}

class PropertiesPaneHost {
public:
    virtual ~PropertiesPaneHost() = default;
    /// "Grip_SET" of the active drawing; nullptr when there is no drawing.
    virtual cad::SelectionSet* mainSelectionSet() = 0;
    // the command line
    virtual void addHistory(const std::string& message, bool lAddEnter) = 0;
    virtual void showPrompt() = 0;
    virtual void showCADPrompt(const std::string& prompt) = 0;
    /// The colour picker preset with index: the chosen index, or -1 when cancelled.
    virtual int pickColor(int index) = 0;
    /// One point picked in the drawing from base; nothing when cancelled.
    virtual std::optional<cad::Point> pickPoint(const cad::Point& base) = 0;
    /// The check that ends an edit's step drew the entities anew or took the edit back: the
    /// grips and the pane show the selection as it now stands, as after a command word.
    virtual void followSelection() = 0;
};
