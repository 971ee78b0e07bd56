#include "document/ComponentReading.h"

#include "cad/model/Document.h"
#include "core/drawing/CadLookup.h"
#include "core/drawing/EntityCoincidence.h"
#include "core/errors/VtError.h"
#include "document/Components.h"
#include "document/Mirroring.h"
#include "document/XData.h"
#include "document/drawing.h"
#include "ui/MessageBox.h"

#include <algorithm>
#include <cctype>
#include <new>
#include <utility>

namespace {

constexpr const char* sourceName = "Drawing::initializeFromFile";

/// A reason as the clause after "is damaged: ": its first word in lower case unless it is
/// a name or an abbreviation, no full stop.
std::string asClause(std::string reason) {
    while (!reason.empty() && (reason.back() == '.' || reason.back() == ' ')) reason.pop_back();
    if (reason.size() > 1 && std::isupper(static_cast<unsigned char>(reason[0])) &&
        std::islower(static_cast<unsigned char>(reason[1])))
        reason[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(reason[0])));
    return reason;
}

std::string capitalised(std::string name) {
    if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}

bool onMirrorLayer(const cad::Entity& e) { return std::string_view(e.layer()).ends_with("MIRROR"); }

std::string damaged(const std::string& component, const std::string& reason) {
    return "The drawing of " + component + " is damaged: " + asClause(reason) + ".";
}

}  // namespace

ComponentReading::ComponentReading(drawing& draw) : m_draw(draw), m_readingFrom(draw.mydoc->handleSeed()) {}

void ComponentReading::refuse(const std::string& component, const std::string& reason) {
    throw VtError(vtErrDamagedComponent, sourceName, damaged(component, reason));
}

void ComponentReading::read(IComponent* component, const std::string& name, const XData& x,
                            const std::function<void()>& read) {
    m_draw.held_entities.setReader(name);
    x.forgetUnholdable();
    const cad::Handle drawnFrom = m_draw.mydoc->handleSeed();
    try {
        read();
    } catch (const StoredHandleRefusal& e) {
        throw StoredHandleRefusal(e, damaged(name, e.description()));   // still known for what it is
    } catch (const VtError& e) {
        if (e.number() == vtErrDamagedDesign || e.number() == vtErrDamagedDataFile || e.number() == vtErrOutOfMemory) throw;
        refuse(name, e.description());
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& e) {
        refuse(name, e.what());
    }
    // A stored number no design holds would end in an overflow wherever the component is
    // drawn or analysed.
    if (!x.unholdable().empty()) refuse(name, "it stores " + x.unholdable() + ", a number no airplane has");
    m_reads.push_back({component, name, drawnFrom, m_draw.mydoc->handleSeed()});
}

void ComponentReading::forget(const IComponent* component) {
    std::erase_if(m_reads, [&](const Read& r) { return r.component == component; });
}

bool ComponentReading::drawLostAgain(bool tell) {
    cad::Document& doc = *m_draw.mydoc;
    const HeldEntities& held = m_draw.held_entities;
    bool drewAny = false;
    for (const Read& r : m_reads) {
        if (!r.component || held.lostBy(r.name).empty()) continue;
        std::vector<std::pair<cad::Handle, cad::Handle>> drawn{{r.drawnFrom, r.drawnTo}};
        // A component that drew nothing anew while it read draws what it lost as its views
        // are read back: each view draws anew what it lacks.
        if (r.drawnTo == r.drawnFrom) {
            const cad::Handle from = doc.handleSeed();
            r.component->resyncTopView();
            r.component->resyncSideView();
            r.component->resyncFrontView();
            // The fuselage's cg and neutral-point markers are drawn after every read-back of a view.
            if (r.component == m_draw.Fuselage.get()) {
                try {
                    m_draw.Fuselage->updateCGIndicator();
                } catch (const VtError&) {
                    // a design that cannot be weighed yet draws its markers at its first read-back
                }
            }
            drawn.emplace_back(from, doc.handleSeed());
        }
        std::vector<const cad::Entity*> drawnAnew;
        for (const cad::Entity* e : doc.modelSpace().entities())
            for (const auto& [from, to] : drawn)
                if (e->handle() >= from && e->handle() < to && !onMirrorLayer(*e)) drawnAnew.push_back(e);
        if (drawnAnew.empty()) continue;
        // What it drew before and no stored handle names any more lies where it has just been
        // drawn anew: kept, it would stand beside the new drawing as a stray copy. Anything else
        // no component holds, on its layers or not, is the user's own drawing and stays.
        std::vector<cad::Entity*> leftBehind;
        for (cad::Entity* e : doc.modelSpace().entities())
            if (e->handle() < m_readingFrom && !held.holds(e->handle()) &&
                std::ranges::any_of(drawnAnew,
                                    [&](const cad::Entity* anew) { return Functions::drawSameThing(*e, *anew); }))
                leftBehind.push_back(e);
        for (cad::Entity* e : leftBehind) {
            e->invalidate();
            doc.deleteEntity(*e);
        }
        drewAny = true;
        if (tell)
            ui::msgBox(capitalised(r.name) + " of this design had lost its drawing in a view; it was drawn again.",
                       ui::Buttons::OK, ui::Icon::Exclamation, "Vantrel Warning");
    }
    if (drewAny) Mirroring::updateMirrorObjects(&doc);
    return drewAny;
}
