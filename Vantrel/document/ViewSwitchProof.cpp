// A view switch reads back the view it leaves, draws each component again into its entities and
// stores the view it shows. Where a step's records hold nothing else, the drawing reads back as it
// did before the step, and what a check found of that drawing holds of this one.

#include "document/XData.h"
#include "document/drawing.h"

#include "cad/model/Block.h"
#include "cad/model/Document.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

/// The entries but the view shown and the checksum, which follows it.
std::vector<std::string> readEntries(const XData& x) {
    std::vector<std::string> read;
    for (const std::string_view entry : x.entries())
        if (!entry.starts_with("Drawing.currentView =") && !entry.starts_with("ParameterCheckSum =")) read.emplace_back(entry);
    return read;
}

}  // namespace

bool drawing::lastStepChangedNothingRead() const {
    if (!mydoc || !mydoc->lastStepShapeless()) return false;
    const cad::Block* parameters = mydoc->findBlock(XData::blockName);
    if (!parameters) return false;
    // extended data changed only on the parameter block's carriers
    for (const cad::Handle h : mydoc->lastStepEntities()) {
        const cad::Entity* e = mydoc->findEntity(h);
        if (!e || e->block() != parameters) return false;
    }
    XData before, now;
    for (const cad::Entity* carrier : parameters->entities()) {
        const cad::ExtendedData* was = mydoc->lastStepEarlierXData(carrier->handle());
        before.readMoreItems(was ? *was : carrier->xdata());
    }
    if (!now.loadVTLParameters(*mydoc)) return false;
    return readEntries(before) == readEntries(now);
}
