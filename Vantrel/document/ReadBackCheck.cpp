// A design that comes in is checked as its views read back, not only as it is stored: a
// drawing that disagrees with its numbers, or a shape that reads back degenerate (a segment
// of no span gives a sweep of 90°), would hold an invalid value from the first view switch
// on, and no save would take it; a read-back that erases part of a component's drawing
// would lose it at the next save.

#include "document/drawing.h"

#include "cad/model/Document.h"
#include "document/XData.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

std::optional<drawing::ReadBackFault> drawing::findReadBackFault() {
    cad::Document& doc = *mydoc;
    // Each view as the first read back, as the first view switch reads the view it leaves.
    const auto readingBack = [&](const char* view) {
        std::optional<ReadBackFault> fault;
        std::vector<std::string> untold;   // the trial's own warnings are no news to the user
        const auto trial = std::make_shared<drawing>();
        doc.beginUndoGroup();
        try {
            trial->initializeFromFile(app, doc, DesignRead::Restored);
            trial->m_heldWarnings = &untold;
            trial->m_trial = true;
            trial->readBackView(view, nullptr);
            fault = trial->takeUndrawn();
            // a value out of its range says more than the entity its redraw could not draw
            if (std::optional<DesignFault> held = findDesignFault(trial->storedForm())) fault = ReadBackFault{"", *held};
        } catch (...) {
            // the view switch that meets the same failure reports it
        }
        trial->m_heldWarnings = nullptr;
        trial->release();
        trial->detach();   // asked at every step: its slots would pile up in the document
        doc.rollBackUndoGroup();
        return fault;
    };
    for (const auto& [view, name] : {std::pair{"TOP", "top"}, std::pair{"SIDE", "side"}, std::pair{"FRONT", "front"}})
        if (std::optional<ReadBackFault> fault = readingBack(view)) return ReadBackFault{name, std::move(fault->fault)};
    return std::nullopt;
}
