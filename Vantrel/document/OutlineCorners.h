#pragma once
// The corners of an outline as drawn, whatever vertices draw them: a design reads an outline by
// its shape, so a vertex added along a straight edge or a corner rounded by a fillet leaves the
// shape it reads as it was.

#include "core/numerics/Point3.h"

#include <optional>
#include <string>
#include <vector>

class vtlPolyline;

/// The corners in drawing order, or why there are none to read.
struct OutlineCorners {
    PointList corners;
    std::string fault;           ///< empty when read: "it has an arc that rounds no corner"
    bool cornersAlone = false;   ///< drawn by its corners alone, no other vertex, no arc
};

/// A vertex on the straight line between its neighbours is no corner; an arc tangent to the
/// straight edges on both sides of it (a fillet) stands for the corner those edges meet in. An
/// open outline keeps its two ends. Any other arc cannot be read, nor an outline drawn as a curve
/// through its vertices.
OutlineCorners outlineCorners(const PointList& vertices, const std::vector<double>& bulges, bool closed);
OutlineCorners outlineCorners(const vtlPolyline& outline);

/// found renumbered to lie, in its own order (from any corner of a closed outline, either way
/// round), nearest the drawn corners: corner i of the answer plays drawn corner i's part.
/// found and drawn are of one size.
PointList matchedToDrawn(const PointList& found, const PointList& drawn, bool closed);

/// Why the outline is not read, when it is open where its component draws it closed (closed), or
/// the other way round; empty when it is as drawn.
std::string closureFault(const vtlPolyline& outline, bool closed);
/// The outline's corners in metres (scale: drawing units per metre) matched to drawn, the
/// points in metres its component draws it with, open or closed as closed says (points drawn in
/// one place, as a pointed tip's, each get that corner); or why the corners are not those of the
/// shape drawn, or why it is not drawn so.
OutlineCorners cornersLike(const vtlPolyline& outline, double scale, const PointList& drawn, bool closed);
/// The one shift (metres) that takes each drawn corner to the corner read in its place, beyond
/// what reading a view back rounds; nothing when the corners moved apart (a new shape). read and
/// drawn are of one size.
std::optional<Point3> shiftOf(const PointList& read, const PointList& drawn);
/// The outline's corners in metres, in its order; or why they are fewer than least.
OutlineCorners cornersOf(const vtlPolyline& outline, double scale, std::size_t least);
