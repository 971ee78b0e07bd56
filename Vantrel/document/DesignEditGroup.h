#pragma once
// One user action on a design as one undo step. When the action changed the
// drawing or the design's parameters, the step ends with the design's parameter
// block, so one UNDO takes model and drawing back together. A read-back of the views at its start (a
// property dialog reads the design back before it shows its values) is no change
// of the user's: when nothing else changed (a dialog cancelled, a station
// refused), the read-back's redraw joins the step before, as a read-back's redraw
// does elsewhere, and the action leaves no step of its own and the drawing as modified
// as it found it. The action redraws as a read-back does: a component drawn again as it was
// keeps its entities, so an OK that changes nothing changes nothing. The outermost action ends
// with the paint of what it changed, its words shown all the while it keeps the user waiting.

#include "cad/model/Document.h"
#include "document/XData.h"
#include "progress/WorkProgress.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class drawing;

class DesignEditGroup {
public:
    /// When the views show the action's changes.
    enum class Shown {
        AtItsEnd,    ///< what it drew again as it was costs nothing
        AsItGoes,    ///< a dialog that applies while it stays open (Apply) shows each change
    };
    explicit DesignEditGroup(drawing& design, Shown shown = Shown::AtItsEnd);
    ~DesignEditGroup();
    DesignEditGroup(const DesignEditGroup&) = delete;
    DesignEditGroup& operator=(const DesignEditGroup&) = delete;
    static void* operator new(std::size_t) = delete;

    /// True while the innermost action on design began on views that hold what the model
    /// drew or read (steps to redo, or nothing to undo) and nothing has changed since: a
    /// read-back would take over nothing, and its redraw would end the redo steps.
    static bool viewsAsRead(const drawing& design);
    /// The design's stored form as the innermost action on design began, while its drawing is as
    /// it began and nothing was read back (a dialog's opening, before it shows its values): the
    /// opening's read-back starts from it rather than taking it again. nullptr otherwise.
    static const XData* formAsBegun(const drawing& design);
    /// The action running is the change of one box, as typed ("Ref Position Y = -5 m"): a
    /// refusal of its step names it. Nothing outside an action.
    static void nameChange(std::string change);

private:
    /// The action's end: its step, or nothing when nothing changed.
    void end();
    /// False when a word run during a pick (NEW, OPEN) closed the design.
    bool designStays() const;
    /// The design's parameters as its block would store them; empty when they cannot be written.
    XData parameters() const;

    progress::Work m_waited{"Editing the drawing", progress::Uncounted::ShownAfterDelay};   // first made, last gone
    drawing& m_design;
    cad::Document* m_doc;
    int m_unwinding;
    bool m_wasCurrent;
    bool m_wasModified;
    std::uint64_t m_unchanged;   // the drawing's identity before the action, or after its first read-back
    XData m_parameters;   // as m_unchanged's drawing held them
    bool m_readBack = false;
    bool m_viewsAsRead;
    std::uint64_t m_opened;   // the drawing's revision when the action began
    std::uint64_t m_openedIdentity;   // and its identity
    std::optional<cad::Document::Redraw> m_redraw;   // ended before the step is
    DesignEditGroup* m_outer;
    int m_resyncConnection = 0;
    std::string m_change;   ///< the one box the action changed, when a dialog named it
};
