#pragma once
// A coordinate triple and an ordered list of them: the geometry the numeric
// helpers read and answer. Plain values, so a caller holding the CAD layer's
// points converts at its boundary.

#include <vector>

struct Point3 {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    friend bool operator==(const Point3&, const Point3&) = default;
};

/// Points in order, indexed from 0.
using PointList = std::vector<Point3>;
