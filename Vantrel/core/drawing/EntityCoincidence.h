#pragma once
// Whether two entities draw the same thing, as a component drawn anew tells the copy it left
// behind from a user's own drawing on its layer.

namespace cad {
class Entity;
}

namespace Functions {

/// One kind on one layer, in one place to within a millionth of their size. Straight paths
/// (lines, polylines) are the same with a vertex more or less along a straight stretch, in
/// either direction; other kinds are compared by their bounds, inserts by their block too.
bool drawSameThing(const cad::Entity& a, const cad::Entity& b);

}  // namespace Functions
