#pragma once
// The drawing control of the CAD window, as the application object and the
// design document use it. The CAD window implements it around its view.

#include "cad/model/Geometry.h"

#include <optional>
#include <string>
#include <vector>

namespace cad {
class CadControl;
class Document;
class SelectionSet;
}
class drawing;

class ICadControl {
public:
    virtual ~ICadControl() = default;
    virtual cad::Document& activeDocument() = 0;
    virtual void redraw() = 0;                    ///< repaint the display (REDRAW)
    /// Repaints where the entities on these layers draw, after a change of whether they show;
    /// a control that cannot tell where repaints the display.
    virtual void repaintLayers(const std::vector<std::string>& names) {
        (void)names;
        redraw();
    }
    virtual void regen() = 0;                     ///< regenerate the drawing (REGEN)
    /// Repaints what changed since the display was painted; a control that cannot tell redraws.
    virtual void repaintChanges() { redraw(); }
    /// Paints now what changed, as the display's next paint would: the end of a step the user
    /// waits for, while its words still show. A control that paints as it changes does nothing.
    virtual void paintPending() {}
    /// Fits the view to the drawing's extents; sets the document's view centre and height.
    virtual void zoomExtents() = 0;
    /// Off suspends repainting while many entities change; on resumes it.
    virtual void setScreenUpdates(bool on) = 0;
    /// Ends the interactive command that runs, if any; nothing when none runs.
    virtual void cancelCommand() = 0;
    /// How many interactive commands run now (a nested one counts too).
    virtual int runningCommands() const = 0;
    /// Ends input the control waits for by itself (a real-time pan or zoom).
    virtual void endPendingInput() {}
    /// The user-input and command objects; nothing for a control without them.
    virtual cad::CadControl* control() { return nullptr; }
    /// Shows the prompt and waits for the user to pick one point (drawing units);
    /// nothing when the pick is cancelled. A control that cannot pick answers nothing.
    virtual std::optional<cad::Point> getPoint(const std::string& prompt) {
        (void)prompt;
        return std::nullopt;
    }
};

/// The components window: rebuilds its tree from a design, or empties it for none.
class IComponentsForm {
public:
    virtual ~IComponentsForm() = default;
    virtual void updateForm(drawing* draw) = 0;
};

/// The properties pane: shows the properties of a set's entities; null: of "Grip_SET".
class IPropertiesForm {
public:
    virtual ~IPropertiesForm() = default;
    virtual void RefreshProps(cad::SelectionSet* SelSet) = 0;
    /// Shows "Grip_SET" again when it no longer holds what the pane shows, or what it shows
    /// changed: a command deleted, undid or cleared them. The dispatcher asks after every
    /// command word.
    virtual void followSelection() = 0;
};
