#include "document/ComponentReading.h"

#include "cad/model/Document.h"
#include "core/drawing/CadLookup.h"
#include "core/errors/VtError.h"
#include "document/Components.h"
#include "document/Mirroring.h"
#include "document/XData.h"
#include "document/drawing.h"
#include "ui/MessageBox.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <new>
#include <ranges>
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

bool near(const cad::Point& a, const cad::Point& b, double tolerance) {
    return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance && std::abs(a.z - b.z) <= tolerance;
}

double distanceToSegment(const cad::Point& p, const cad::Point& a, const cad::Point& b) {
    const cad::Point ab = b - a, ap = p - a;
    const double length2 = ab.x * ab.x + ab.y * ab.y + ab.z * ab.z;
    const double t = length2 > 0.0 ? std::clamp((ap.x * ab.x + ap.y * ab.y + ap.z * ab.z) / length2, 0.0, 1.0) : 0.0;
    const cad::Point foot = a + cad::Point{ab.x * t, ab.y * t, ab.z * t};
    return std::hypot(p.x - foot.x, p.y - foot.y, p.z - foot.z);
}

/// Whether every vertex of p lies on q's straight segments.
bool liesOn(const std::vector<cad::Point>& p, const std::vector<cad::Point>& q, bool closed, double tolerance) {
    return std::ranges::all_of(p, [&](const cad::Point& v) {
        for (std::size_t i = 0; i + 1 < q.size() + (closed ? 1 : 0); ++i)
            if (distanceToSegment(v, q[i], q[(i + 1) % q.size()]) <= tolerance) return true;
        return q.size() == 1 && near(v, q.front(), tolerance);
    });
}

bool straight(const cad::PolylineData& p) {
    return p.splineFlag == cad::SplineFlag::Straight && std::ranges::all_of(p.bulges, [](double b) { return b == 0.0; });
}

/// Whether a and b draw the same thing: one kind on one layer, in one place to within a
/// millionth of their size. A path is the same with a vertex more or less along a straight
/// stretch: a component drawn anew may place a vertex where its older drawing had none.
bool coincide(const cad::Entity& a, const cad::Entity& b) {
    if (a.kind() != b.kind() || a.layer() != b.layer()) return false;
    const cad::Bounds ba = a.bounds(), bb = b.bounds();
    if (ba.empty() || bb.empty()) return false;
    const cad::Point diagonal = ba.max - ba.min;
    const double tolerance = 1e-6 * std::max(1.0, std::hypot(diagonal.x, diagonal.y, diagonal.z));
    if (!near(ba.min, bb.min, tolerance) || !near(ba.max, bb.max, tolerance)) return false;
    const auto samePath = [&](const std::vector<cad::Point>& p, const std::vector<cad::Point>& q, bool closed) {
        if (!closed && !(near(p.front(), q.front(), tolerance) && near(p.back(), q.back(), tolerance)) &&
            !(near(p.front(), q.back(), tolerance) && near(p.back(), q.front(), tolerance)))
            return false;
        return liesOn(p, q, closed, tolerance) && liesOn(q, p, closed, tolerance);
    };
    if (const auto* la = a.as<cad::LineData>()) {
        const auto& lb = b.data<cad::LineData>();
        return samePath({la->start, la->end}, {lb.start, lb.end}, false);
    }
    if (const auto* pa = a.as<cad::PolylineData>()) {
        const auto& pb = b.data<cad::PolylineData>();
        if (pa->closed() != pb.closed() || pa->vertices.empty() || pb.vertices.empty()) return false;
        if (straight(*pa) && straight(pb)) return samePath(pa->vertices, pb.vertices, pa->closed());
        return pa->vertices.size() == pb.vertices.size() &&
               std::ranges::equal(pa->vertices, pb.vertices, [&](auto& u, auto& v) { return near(u, v, tolerance); });
    }
    if (const auto* ia = a.as<cad::InsertData>()) return ia->blockName == b.data<cad::InsertData>().blockName;
    return true;
}

}  // namespace

ComponentReading::ComponentReading(drawing& draw) : m_draw(draw), m_readingFrom(draw.mydoc->handleSeed()) {}

void ComponentReading::refuse(const std::string& component, const std::string& reason) {
    throw VtError(vtErrDamagedComponent, sourceName,
                  "The drawing of " + component + " is damaged: " + asClause(reason) + ".");
}

void ComponentReading::read(IComponent* component, const std::string& name, const XData& x,
                            const std::function<void()>& read) {
    m_draw.held_entities.setReader(name);
    x.forgetUnholdable();
    const cad::Handle drawnFrom = m_draw.mydoc->handleSeed();
    try {
        read();
    } catch (const VtError& e) {
        if (e.number() == vtErrDamagedDesign || e.number() == vtErrOutOfMemory) throw;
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

bool ComponentReading::drawLostAgain() {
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
                std::ranges::any_of(drawnAnew, [&](const cad::Entity* anew) { return coincide(*e, *anew); }))
                leftBehind.push_back(e);
        for (cad::Entity* e : leftBehind) {
            e->invalidate();
            doc.deleteEntity(*e);
        }
        drewAny = true;
        ui::msgBox(capitalised(r.name) + " of this design had lost its drawing in a view; it was drawn again.",
                   ui::Buttons::OK, ui::Icon::Exclamation, "Vantrel Warning");
    }
    if (drewAny) Mirroring::updateMirrorObjects(&doc);
    return drewAny;
}
