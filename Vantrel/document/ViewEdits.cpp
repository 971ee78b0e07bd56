// An edit made in the views (a grip, MOVE, STRETCH, ...) is read back into the design as it
// ends, so the design never holds, unchecked, what its save would then refuse.

#include "document/drawing.h"

#include "cad/model/Document.h"
#include "cad/model/UndoGroup.h"
#include "document/AppClass.h"
#include "document/DesignCheck.h"
#include "document/DrawingExtensions.h"
#include "document/XData.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {
bool readingEdit = false;   // a refusal's own steps are no edit of the user's
}

std::vector<std::string> drawing::viewsEditedByLastStep() const {
    const std::vector<cad::Handle> changed = mydoc->lastStepEntities();
    // The design's own actions end by storing themselves: what they drew is read already.
    if (const cad::Block* parameters = mydoc->findBlock(XData::blockName))
        for (const cad::Entity* carrier : parameters->entities())
            if (std::find(changed.begin(), changed.end(), carrier->handle()) != changed.end()) return {};
    // An entity of a view not shown (selected by handle) is read back in its own view.
    std::vector<std::string> views;
    for (const cad::Handle h : changed) {
        if (!hitTest(h.text())) continue;
        std::string view = current_view;
        if (const cad::Entity* e = mydoc->findEntity(h))
            for (const char* name : {"TOP", "SIDE", "FRONT"})
                if (e->layer().starts_with(std::string(name) + "-")) view = name;
        if (std::find(views.begin(), views.end(), view) == views.end()) views.push_back(view);
    }
    return views;
}

void drawing::mydoc_StepEnded() {
    const auto& reread = drawingExtensions().rereadDesign;
    // A design replaced on the same drawing (while its successor reads) looks on.
    if (readingEdit || !m_whole || !mydoc || !reread || !app || app->current_drawing().get() != this) return;
    const std::vector<std::string> views = viewsEditedByLastStep();
    if (views.empty()) return;
    readingEdit = true;
    struct Done {
        ~Done() { readingEdit = false; }
    } done;
    std::optional<DesignFault> fault;
    std::vector<std::string> warnings;
    const std::string toldBefore = m_unweighableTold;
    m_heldWarnings = &warnings;
    try {
        const cad::UndoGroup readBack(*mydoc, cad::UndoGroup::Step::JoinsLast);
        for (const std::string& view : views) readBackView(view, nullptr);
        XData x;
        (void)saveToFile(x, false);
        fault = findDesignFault(x);
    } catch (...) {
        // the read-back that meets the edit next meets the same failure and reports it
    }
    m_heldWarnings = nullptr;
    if (!fault) {
        for (const std::string& warning : warnings) warn(warning);
        return;
    }
    const std::string refusal = "The edit was taken back: " + fault->describe("would hold") +
                                ", and a design holding it could not be saved.";
    m_unweighableTold = toldBefore;   // nothing of the refused edit was told
    cad::Document& doc = *mydoc;
    try {
        doc.withdrawLastStep();
        reread(doc);   // this design is replaced: nothing of it is touched afterwards
    } catch (...) {
        // what the drawing holds is as before the edit; the undo that reads it again reports the rest
    }
    warn(refusal);
}
