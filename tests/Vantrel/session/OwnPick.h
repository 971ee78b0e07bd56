#pragma once
// Where a click picks one entity and no other, as a designer aims at a line among others: a
// point of the entity's own lines, farther from every other entity shown than a pick reaches.

#include "ProgramSession.h"

#include "cad/model/Geometry.h"

#include <optional>
#include <string>

namespace cad {
class Document;
class Entity;
}

namespace session {

/// Whether a and b draw the same: one drawn over the other, which no pick tells apart.
bool drawnAlike(const cad::Entity& a, const cad::Entity& b);

/// A point of what e draws (its segments when it is a polyline, else anywhere in its extent, as
/// a pick finds it), and how far it lies from the nearest other entity shown.
struct OwnPoint {
    cad::Point at;
    double clearance = 0.0;   ///< 0 where another entity covers the whole of e (an insert's box)
};

/// Of e's points, the one farthest from every other entity shown that draws otherwise.
OwnPoint ownPoint(const cad::Document& doc, const cad::Entity& e);

/// The view zoomed about e's own point until a pick there finds e alone (or one drawn alike), and
/// the point; nullopt where another entity shown covers the whole of e.
std::optional<cad::Point> aimAt(ProgramSession& s, const cad::Entity& e);

/// A left click, as one step, where it picks e alone (the view zoomed as aimAt zooms); a failure
/// where no click does.
void clickOn(ProgramSession& s, const cad::Entity& e, const std::string& what);

}  // namespace session
