#pragma once
// The bounds of the model space's entities by the layer each names, so that a change of which
// layers show costs a look at the layers, and a step that edits a few entities a look at theirs:
// an entity's bounds before its change that are an edge of its layer's have that layer measured
// again, and its bounds after it are added as it is told of. A layer is measured again from its
// last measure and the entities joined since, unless an entity of that measure left its edge;
// then from all its members (the document's LayerMembers), or by a walk where it holds much of
// the drawing. A change of a block's entity has the layers of the references that draw the block
// measured again. An untold change walks again. Document's members that keep them are in
// LayerExtents.cpp.

#include "cad/CadInterface.h"
#include "cad/model/Geometry.h"
#include "cad/model/Handle.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

CAD_INTERFACE_BEGIN

namespace cad {

struct LayerExtents {
    struct Layer {
        Bounds bounds;
        Bounds measured;        // as the last measure found them
        // The entities placed on it or changed since that measure, some of them listed twice,
        // gone or moved to another layer since: sorted out as it is measured again.
        std::vector<Handle> joined;
        std::size_t members = 0;        // at the last measure
        std::uint64_t joinedFrom = 0;   // the order of the first entity placed after that measure
        bool measuredHolds = true;      // no entity of that measure left its edge since
    };
    std::unordered_map<std::string, Layer> byLayer;
    std::vector<std::string> remeasured;      // layers whose edge an entity left
    std::vector<std::string> changedBlocks;   // whose entities changed since the last measure
    std::uint64_t untold = 0;
    bool valid = false;
};

}  // namespace cad

CAD_INTERFACE_END
