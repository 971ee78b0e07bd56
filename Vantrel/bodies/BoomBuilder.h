#pragma once
// A boom: a nacelle without an engine, shaped from two diameters and a length
// at a reference point picked in one of the views.

#include "core/numerics/Point3.h"

#include <functional>
#include <memory>

class drawing;
class INacelle;

/// Makes a nacelle without an engine at ref (metres), not yet in the design, whose
/// component is also an IBodyComponent. The nacelle subsystem fills it in at start-up.
using BoomMaker = std::function<std::shared_ptr<INacelle>(drawing&, const Point3& ref)>;
BoomMaker& boomMaker();

namespace BoomBuilder {

/// The boom's plan outlines and two frames, its shape set by the radii and the length; it is
/// added to the design's nacelles. Nothing, and nullptr, without a boom maker.
std::shared_ptr<INacelle> insertBoom(drawing& draw, const Point3& ref, double radius1, double radius2,
                                                 double length);

}  // namespace BoomBuilder
