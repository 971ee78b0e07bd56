#pragma once
// Records the model does not take apart, kept group by group so a save writes them back.

#include "cad/CadInterface.h"
#include "cad/model/EntityData.h"
#include "cad/model/Handle.h"

#include <bitset>
#include <map>
#include <string_view>
#include <vector>

CAD_INTERFACE_BEGIN

namespace cad::dxf {

/// The groups of an entity without those the entity holds itself (its handle, owner, layer
/// and pen, the first of each in its common part). A record written without subclass
/// markers gets them, so it reads right in the format we write.
std::vector<FileTag> opaqueEntityTags(std::string_view type, const std::vector<FileTag>& all);

/// Subclass markers for a following record (a vertex of a mesh) written without them.
std::vector<FileTag> withSubclassMarkers(std::string_view type, const std::vector<FileTag>& all);

/// The group codes below 1000 an entity kind the drawing takes apart reads or writes itself;
/// null for a kind kept as read. Its other groups go to CommonData::fileGroups.
const std::bitset<1000>* modelledCodes(std::string_view type);

/// Whether a group of this code belongs to an entity's common part (AcDbEntity).
bool commonCode(int code);

/// Pointer groups through the handles that changed while reading.
void remapPointers(std::vector<FileTag>& tags, const std::map<Handle, Handle>& renamed);

}  // namespace cad::dxf

CAD_INTERFACE_END
