#pragma once
// A design read from its drawing one component at a time. What stops a component's reading
// is named with the component; a component whose stored handles named entities no longer
// there is drawn again once all are read, the copy it left behind unnamed is removed, and
// the user is told.

#include "cad/model/Handle.h"

#include <functional>
#include <string>
#include <vector>

class drawing;
class IComponent;
class XData;

class ComponentReading {
public:
    explicit ComponentReading(drawing& draw);

    /// Runs read for the component called name ("the fuselage", "engine 2"); component is
    /// null for the design parameters. Throws VtError (vtErrDamagedComponent) naming the
    /// component for whatever damage stops its reading; the lost fuselage, which has a message
    /// of its own, and lack of memory pass as raised.
    void read(IComponent* component, const std::string& name, const XData& x, const std::function<void()>& read);

    /// Drops a component that left the design as it was read (its entities already erased).
    void forget(const IComponent* component);

    /// After the last component: each whose reading lost an entity (HeldEntities::lose) and
    /// drew nothing anew yet is drawn again as its views are read back; an entity no component
    /// holds that coincides with one it drew anew (kind, layer and place), which it left behind,
    /// is deleted, while the user's own entities stay; and the user is told, one box per
    /// component, unless tell is false (a trial reading). False when nothing was drawn again.
    bool drawLostAgain(bool tell = true);

    /// Throws VtError (vtErrDamagedComponent): "The drawing of <component> is damaged: <reason>."
    [[noreturn]] static void refuse(const std::string& component, const std::string& reason);

private:
    struct Read {
        IComponent* component;
        std::string name;
        cad::Handle drawnFrom;   // the handles the reading gave out: what it drew anew
        cad::Handle drawnTo;
    };
    drawing& m_draw;
    cad::Handle m_readingFrom;   // entities older than the reading were there when the file was saved
    std::vector<Read> m_reads;
};
