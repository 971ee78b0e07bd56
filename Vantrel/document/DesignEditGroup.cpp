#include "document/DesignEditGroup.h"

#include "document/AppClass.h"
#include "document/XData.h"
#include "document/drawing.h"

#include "cad/model/Document.h"

#include <exception>
#include <utility>

namespace {
DesignEditGroup* innermost = nullptr;
}

DesignEditGroup::DesignEditGroup(drawing& design, Shown shown)
    : m_design(design),
      m_doc(design.mydoc),
      m_unwinding(std::uncaught_exceptions()),
      m_wasCurrent(theApp && theApp->current_drawing().get() == &design),
      m_wasModified(m_doc && m_doc->isModified()),
      m_unchanged(m_doc ? m_doc->contentIdentity() : 0),
      m_viewsAsRead(m_doc && m_doc->undoDepth() == 0 && (m_doc->canRedo() || !m_doc->canUndo())),
      m_opened(m_doc ? m_doc->revision() : 0),
      m_openedIdentity(m_unchanged),
      m_outer(innermost) {
    innermost = this;
    if (!m_doc) return;
    m_parameters = parameters();
    m_resyncConnection = design.ResyncDone.connect([this] {
        if (m_readBack) return;
        m_readBack = true;
        m_unchanged = m_doc->contentIdentity();
        const XData* stored = m_design.formReadBack();   // what the read-back just stored
        m_parameters = stored ? *stored : parameters();
    });
    m_doc->beginUndoGroup();
    if (shown == Shown::AtItsEnd) m_redraw.emplace(*m_doc);
}

XData DesignEditGroup::parameters() const {
    try {
        XData x;
        (void)m_design.saveToFile(x, false);
        return x;
    } catch (...) {
        return {};   // the end's checkpoint meets the same failure and leaves it to the next save
    }
}

bool DesignEditGroup::designStays() const {
    return !m_wasCurrent || (theApp && theApp->current_drawing().get() == &m_design);
}

bool DesignEditGroup::viewsAsRead(const drawing& design) {
    for (const DesignEditGroup* g = innermost; g; g = g->m_outer)
        if (&g->m_design == &design) return g->m_viewsAsRead && g->m_doc && g->m_doc->revision() == g->m_opened;
    return false;
}

const XData* DesignEditGroup::formAsBegun(const drawing& design) {
    const DesignEditGroup* g = innermost;
    if (!g || &g->m_design != &design || !g->m_doc || g->m_readBack || g->m_doc->revision() != g->m_opened) return nullptr;
    return g->m_parameters.entries().empty() ? nullptr : &g->m_parameters;   // empty: it could not be written
}

void DesignEditGroup::nameChange(std::string change) {
    // Inner groups merge into the outermost, whose end is the step's.
    DesignEditGroup* g = innermost;
    while (g && g->m_outer) g = g->m_outer;
    if (g) g->m_change = std::move(change);
}

DesignEditGroup::~DesignEditGroup() {
    innermost = m_outer;
    end();
    if (m_outer || !theApp || !theApp->CAD) return;
    try {
        theApp->CAD->paintPending();
    } catch (...) {
        // the view's next paint tries again
    }
}

void DesignEditGroup::end() {
    if (!m_doc) return;
    m_redraw.reset();   // what it deleted and did not draw again goes, in the step
    const bool stays = designStays();
    if (stays) m_design.ResyncDone.disconnect(m_resyncConnection);
    if (std::uncaught_exceptions() > m_unwinding) {   // the action failed: take back what it did
        try {
            m_doc->rollBackUndoGroup();
        } catch (...) {
            // the rollback is complete; the first error is still on its way to its handler
        }
        return;
    }
    const drawing::NamedChange named(m_change);
    if (!stays) {
        m_doc->endUndoGroup();
        return;
    }
    // a dialog may change only the design's numbers (its goals, a weight), not its drawing
    // (a redraw that left every entity as it was leaves the drawing it began with)
    const std::uint64_t now = m_doc->contentIdentity();
    XData stored = parameters();   // compared, then checkpointed: taken once
    if ((now == m_unchanged || now == m_openedIdentity) && stored.entries() == m_parameters.entries()) {
        m_doc->endUndoGroupIntoLastStep();
        if (!m_wasModified) m_doc->setModified(false);
        return;
    }
    try {
        if (stored.entries().empty()) m_design.checkpoint();   // met a failure: the checkpoint meets it too
        else m_design.checkpoint(stored);
    } catch (...) {
        // the step keeps what the action did; the next save writes the block and reports
    }
    m_doc->endUndoGroup();
    if (m_outer || !theApp) return;
    // A dialog runs outside the command line, which has the pane follow the selection after
    // every word: what the action deleted (a cabin's seats) must not stay shown. The components
    // tree names what the step left (a tank it made, a propeller an engine made a jet dropped).
    if (theApp->fPropertiesForm) theApp->fPropertiesForm->followSelection();
    if (theApp->fComponentsForm && theApp->current_drawing().get() == &m_design)
        theApp->fComponentsForm->updateForm(&m_design);
}
