#pragma once
// The geometry the numeric helpers read and answer: the drawing's own point
// (x, y, z) and an ordered list of them, so outlines pass between the CAD
// model and the numerics without conversion.

#include "cad/model/Geometry.h"

#include <vector>

using Point3 = cad::Point;

/// Points in order, indexed from 0.
using PointList = std::vector<Point3>;
