/*
 * Places a block reference in a drawing and keeps hold of it for later moves, turns, rescaling and
 * mirroring. createBlockInsert hands the new entity to the wrapper; from then on the readers ask
 * held() and fall back on a neutral value when it is empty, while the setters and move make their
 * change inside edit(). reshapedByLastStep stands apart: it compares the reference with its value
 * before the last step.
 */
#include "document/vtlBlockInsert.h"

#include "core/errors/VariableDump.h"
#include "core/numerics/Functions.h"
#include "core/numerics/ReadBackRoundOff.h"

#include "cad/model/CadError.h"

#include <cmath>
#include <variant>

void vtlBlockInsert::createBlockInsert(cad::Document& doc, Point3 pt, const std::string& Name, double sx, double sy,
                                       double rot, const std::string& layer_name) {
    cad::Entity* created = nullptr;
    // Cleared first, so that a reason left by an earlier call is not taken for this one's.
    m_damage.clear();
    try {
        created = &doc.addInsert("=" + Name, pt, sx, sy, rot, layer_name);
    } catch (const cad::MissingBlockError&) {
        // no such block or drawing file: the document gives no entity
    } catch (const cad::CadError& e) {
        m_damage = e.what();
    }
    // Also reached with a null pointer after either exception, so a failed call does not leave the
    // wrapper on the entity it held before.
    hold(created);
    if (created) finishCreate(layer_name);
}

void vtlBlockInsert::mirror(cad::Document& doc, Point3 pt1, Point3 pt2, bool delete_source) {
    mirrorThrough("BlockInsertSelection", doc, pt1, pt2, delete_source);
}

void vtlBlockInsert::move(Point3 start, Point3 Finish) {
    if (Finish == start) return;   // moves nothing
    edit([&](cad::Entity& e) {
        const Point3 d = Finish - start;
        cad::Matrix m;
        m.translate(d.x, d.y, d.z);
        e.transform(m);
    });
}

double vtlBlockInsert::rotation() const {
    const cad::Entity* e = held();
    return e ? e->data<cad::InsertData>().rotation : 0.0;
}

void vtlBlockInsert::rotation(double rot) {
    edit([&](cad::Entity& e) { e.change<cad::InsertData>().rotation = rot; });
}

void vtlBlockInsert::insertionPoint(Point3 new_pt) {
    edit([&](cad::Entity& e) { e.change<cad::InsertData>().insertionPoint = new_pt; });
}

std::optional<Point3> vtlBlockInsert::insertionPoint() const {
    const cad::Entity* e = held();
    if (!e) return std::nullopt;
    return e->data<cad::InsertData>().insertionPoint;
}

std::string vtlBlockInsert::reshapedByLastStep(double rescaled, Turn turn) const {
    const cad::Entity* e = held();
    const cad::Document* doc = e ? e->document() : nullptr;
    const cad::EntityValue* was = doc ? doc->lastStepEarlierValue(e->handle()) : nullptr;
    const auto* before = was ? std::get_if<cad::InsertData>(&was->data) : nullptr;
    if (!before) return {};
    const cad::InsertData& now = e->data<cad::InsertData>();
    using ReadBackRoundOff::alike;
    // Run twice, and the order matters. With an earlier X scale of 2 and rescaled 3, 6 is
    // expected: 7 fails on absolute values and counts as scaled, while -6 passes there and fails
    // only on signed values, so it counts as mirrored.
    const auto kept = [&](auto size) {
        return alike(size(now.xScale), size(before->xScale * rescaled)) &&
               alike(size(now.yScale), size(before->yScale * rescaled)) &&
               alike(size(now.zScale), size(before->zScale * rescaled));
    };
    if (!kept([](double scale) { return std::abs(scale); }))
        return "it is scaled, where its size comes from the design's numbers (its dialog changes them)";
    if (!kept([](double scale) { return scale; })) return "it is mirrored, where the design draws it one way round";
    // The remainder drops full turns: going from 0.1 to 0.1 + 2π gives about 0 and counts as not
    // turned.
    if (turn == Turn::NotRead && !alike(std::remainder(now.rotation - before->rotation, Functions::TWO_PI), 0.0))
        return "it is turned, where the design draws it square to the view";
    return {};
}

double vtlBlockInsert::Xscale() const {
    const cad::Entity* e = held();
    return e ? e->data<cad::InsertData>().xScale : 1.0;
}

void vtlBlockInsert::Xscale(double xs) {
    edit([&](cad::Entity& e) { e.change<cad::InsertData>().xScale = xs; });
}

std::string vtlBlockInsert::memberDump() const {
    return VariableDump().add("block_insert", held()).text();
}
