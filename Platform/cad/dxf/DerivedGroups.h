#pragma once
// Groups of a table record that the model has no field for and the writer writes all the same:
// derived from the record (a dimension style's second tolerance from its first) or fixed (a
// view's lens). A file's other value of one is kept as read and written in its place; one equal
// to what is derived is nothing to keep, so a drawing we wrote reads back holding none kept.

#include "cad/model/Entity.h"
#include "cad/model/Tables.h"

#include <functional>
#include <string>
#include <vector>

namespace cad::dxf {

struct DerivedGroup {
    int code;
    std::string text;   ///< as the writer writes it
};

std::vector<DerivedGroup> derivedGroups(const DimStyle& d);
std::vector<DerivedGroup> derivedGroups(const TextStyle& t);
std::vector<DerivedGroup> derivedGroups(const NamedView& v);
/// A radial or diametric dimension's leader length, which the model draws without.
std::vector<DerivedGroup> derivedGroups(const DimensionData& d);
/// The active viewport's.
std::vector<DerivedGroup> viewportDerivedGroups();

/// The derived group of that code; throws std::out_of_range for one not derived.
const DerivedGroup& derivedGroup(const std::vector<DerivedGroup>& derived, int code);

/// The groups kept as read, less those dropped answers true for and the subclass markers left
/// with nothing after them.
void dropGroups(std::vector<FileTag>& kept, const std::function<bool(const FileTag&)>& dropped);

/// The groups kept as read, less those that hold what would be derived.
void dropDerived(std::vector<FileTag>& kept, const std::vector<DerivedGroup>& derived);

}  // namespace cad::dxf
