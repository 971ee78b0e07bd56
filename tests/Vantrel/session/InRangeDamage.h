#pragma once
// Damage to a design file that keeps every stored value within its range: a number scaled by
// ten or a tenth, two related numbers scaled against each other, the drawing scale changed, a
// vertex of a component's outline moved or deleted, two handles of roles drawn alike (one
// layer, one kind of entity) exchanged. What the damage leaves may disagree with its drawing
// or within itself, never with a range.

#include "cad/model/Document.h"
#include "document/XData.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace session {

struct InRangeDamage {
    std::string what;                                      ///< "Wing1.semiSpan0 x 0.1"
    std::function<void(cad::Document&, XData&)> apply;   ///< on the file's drawing and parameters
};

/// Every such damage of the design file holds.
std::vector<InRangeDamage> inRangeDamage(const std::filesystem::path& file);

/// base's design with the damage applied and its checksum made anew, saved as out.
std::filesystem::path damagedCopy(const std::filesystem::path& base, const std::filesystem::path& out,
                                  const InRangeDamage& damage);

}  // namespace session
