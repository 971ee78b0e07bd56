#include "commands/ModifyCommands.h"

#include "cad/commands/CadControl.h"
#include "cad/model/Document.h"
#include "commands/CommandFramework.h"
#include "commands/DraftingSupport.h"
#include "commands/SelectionCommands.h"
#include "document/AppClass.h"

#include <functional>
#include <string>
#include <vector>

namespace Actions {

namespace {

constexpr const char* kTempSelectionSet = "TempSelectionSet";

// What sets one modify command apart from the others.
struct ModifyRule {
    bool refusesLocked;        ///< an entity on a locked layer refuses the command
    const char* emptyRefusal;  ///< written for an empty selection
    bool hidesGrips;           ///< the selection's grips are off while the control works
};

// The selection keeps its members without their grips while it lives.
class GripsHidden {
public:
    GripsHidden() { hideGrips(); }
    ~GripsHidden() { showGrips(); }
    GripsHidden(const GripsHidden&) = delete;
    GripsHidden& operator=(const GripsHidden&) = delete;
};

void modify(const ModifyRule& rule, const std::function<void(cad::CadCommands&, cad::SelectionSet&)>& command) {
    cad::SelectionSet* GripSelSet = guardedSelection(rule.refusesLocked, rule.emptyRefusal);
    if (!GripSelSet) return;
    CommandUndoGroup group;
    if (rule.hidesGrips) {
        GripsHidden hidden;
        command(cadCommands(), *GripSelSet);
    } else {
        command(cadCommands(), *GripSelSet);
    }
}

// The scratch set of one EXPLODE, gone on every path.
class ScratchSet {
public:
    explicit ScratchSet(cad::Document& doc) : m_doc(doc), m_set(doc.selectionSet(kTempSelectionSet)) { m_set.clear(); }
    ~ScratchSet() {
        m_set.clear();
        m_doc.removeSelectionSet(kTempSelectionSet);
    }
    ScratchSet(const ScratchSet&) = delete;
    ScratchSet& operator=(const ScratchSet&) = delete;
    cad::SelectionSet& set() { return m_set; }

private:
    cad::Document& m_doc;
    cad::SelectionSet& m_set;
};

/// What EXPLODE left whole, counted by why, so that a step that changed nothing says why.
struct LeftWhole {
    int arrays = 0;   // block references of several rows or columns
    int plain = 0;    // kinds that have no parts: lines, arcs, texts, ...

    void note(const cad::Entity& e) {
        const auto* insert = e.as<cad::InsertData>();
        if (insert && cad::isArray(*insert)) ++arrays;
        else ++plain;
    }
    void tell() const {
        if (arrays)
            writeLine(std::to_string(arrays) + (arrays == 1 ? " array" : " arrays") +
                      " of block references stayed whole: an array's cells are no entities of their own "
                      "to explode into.");
        if (plain)
            writeLine(std::to_string(plain) + (plain == 1 ? " entity stayed as it is" : " entities stayed as they are") +
                      ": only block references, polylines and rectangles explode into parts.");
    }
};

}  // namespace

void moveEntity() {
    modify({true, kNoEntitiesSelected, false}, [](cad::CadCommands& c, cad::SelectionSet& s) { c.move(s); });
}

void copyEntity() {
    modify({false, kNoEntitiesSelected, true}, [](cad::CadCommands& c, cad::SelectionSet& s) { c.copy(s); });
}

void mirrorEntity() {
    modify({false, kNoEntitiesSelected, true}, [](cad::CadCommands& c, cad::SelectionSet& s) {
        // The design names its components' entities: they are mirrored as copies and kept, as
        // DELETE and CUTCLIP keep them, or the design would read itself back without them.
        if (okayToCut(s)) c.mirror(s);
        else c.mirror(s, std::nullopt, std::nullopt, false);
    });
}

void arrayCopy() {
    modify({false, kNoEntitiesSelected, true}, [](cad::CadCommands& c, cad::SelectionSet& s) { c.array(s); });
}

void rotateEntity() {
    modify({true, kNoEntitiesSelected, false}, [](cad::CadCommands& c, cad::SelectionSet& s) { c.rotate(s); });
}

void ScaleEntity() {
    modify({true, kNoEntitiesSelected, false}, [](cad::CadCommands& c, cad::SelectionSet& s) { c.scale(s); });
}

void trimEntity() {
    modify({false, "No cutting entities are selected.  Please select cutting entities before executing this command.", false},
           [](cad::CadCommands& c, cad::SelectionSet& s) { c.trim(s); });
}

void extendEntity() {
    modify({false, "No boundary entities are selected.  Please select boundary entities before executing this command.",
            false},
           [](cad::CadCommands& c, cad::SelectionSet& s) { c.extend(s); });
}

void breakEntity() {
    resetCAD();
    CommandUndoGroup group;
    cadCommands().breakEntity();
}

void explodeEntity() {
    cad::SelectionSet* chosen = guardedSelection(true, kNoEntitiesSelected);
    if (!chosen) return;
    cad::SelectionSet& GripSelSet = *chosen;
    // Each piece would leave its component's drawing; the selection stays as it is.
    if (const std::string refusal = replacementRefusal(GripSelSet); !refusal.empty()) {
        writeLine(refusal);
        return;
    }
    ScratchSet scratch(activeDocument());
    cad::SelectionSet& NewSelSet = scratch.set();
    LeftWhole whole;
    {
        const GripsHidden hidden;   // shown again on what stays selected, the step stopped or not
        ScreenUpdatesOff painting;
        CommandUndoGroup group;
        cad::Document& doc = activeDocument();
        const cad::Document::StoppableEdits stoppable(doc);
        // by handle: exploding one entity may take others along
        std::vector<cad::EntityRef> selected;
        for (const cad::Entity* e : GripSelSet.entities()) selected.emplace_back(*e);
        for (cad::EntityRef& ref : selected) {
            doc.stopPoint();
            cad::Entity* ent = ref.get();
            if (!ent) continue;
            const std::vector<cad::Entity*> elist = cadCommands().explode(*ent);
            if (elist.empty()) {
                NewSelSet.add(*ent);
                whole.note(*ent);
            }
            for (const cad::Entity* piece : elist) NewSelSet.add(*piece);
        }
    }
    whole.tell();
    GripSelSet.highlight = false;
    GripSelSet.clear();
    for (cad::Entity* e : NewSelSet.entities()) {
        e->setGripsShown(true);
        e->invalidate();
        GripSelSet.add(*e);
    }
    GripSelSet.highlight = true;
    refreshProperties(&GripSelSet);
}

}  // namespace Actions
