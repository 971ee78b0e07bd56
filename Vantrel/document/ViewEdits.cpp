// An edit made in the views (a grip, MOVE, STRETCH, ...) is read back into the design as it
// ends, so the design never holds, unchecked, what its save would then refuse.

#include "document/drawing.h"

#include "cad/model/Document.h"
#include "cad/model/UndoGroup.h"
#include "document/DesignCheck.h"
#include "document/DrawingExtensions.h"
#include "document/XData.h"
#include "ui/MessageBox.h"

#include <algorithm>
#include <optional>
#include <string>

namespace {
bool readingEdit = false;   // a refusal's own steps are no edit of the user's
}

bool drawing::lastStepEditedViews() const {
    const std::vector<cad::Handle> changed = mydoc->lastStepEntities();
    // The design's own actions end by storing themselves: what they drew is read already.
    if (const cad::Block* parameters = mydoc->findBlock(XData::blockName))
        for (const cad::Entity* carrier : parameters->entities())
            if (std::find(changed.begin(), changed.end(), carrier->handle()) != changed.end()) return false;
    return std::any_of(changed.begin(), changed.end(), [this](cad::Handle h) { return hitTest(h.text()) != nullptr; });
}

void drawing::mydoc_StepEnded() {
    const auto& reread = drawingExtensions().rereadDesign;
    if (readingEdit || !mydoc || !reread || !lastStepEditedViews()) return;
    readingEdit = true;
    struct Done {
        ~Done() { readingEdit = false; }
    } done;
    std::optional<DesignFault> fault;
    try {
        const cad::UndoGroup readBack(*mydoc, cad::UndoGroup::Step::JoinsLast);
        resyncViews(nullptr);
        XData x;
        (void)saveToFile(x, false);
        fault = findDesignFault(x);
    } catch (...) {
        return;   // the read-back that meets the edit next meets the same failure and reports it
    }
    if (!fault) return;
    const std::string refusal = "The edit was taken back: " + fault->describe("would hold") +
                                ", and a design holding it could not be saved.";
    cad::Document& doc = *mydoc;
    try {
        doc.withdrawLastStep();
        reread(doc);   // this design is replaced: nothing of it is touched afterwards
    } catch (...) {
        // what the drawing holds is as before the edit; the undo that reads it again reports the rest
    }
    ui::msgBox(refusal, ui::Buttons::OK, ui::Icon::Exclamation, "Vantrel Warning");
}
